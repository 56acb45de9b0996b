// SPDX-License-Identifier: GPL-3.0-or-later
// The input-field convention: grey placeholders that leave on entering and
// return on leaving an empty field, and the key filters of the number fields;
// in the dialogs, Esc from any field and the field that takes the typing.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/qtext.h"
#include "app/windowtexts.h"
#include "appfixture.h"
#include "dialogs/boxsize.h"
#include "dialogs/configcentre.h"
#include "dialogs/filter.h"
#include "dialogs/linebreaks.h"
#include "dialogs/rangeparameters.h"
#include "dialogs/replace.h"
#include "dialogs/setparameters.h"
#include "dialogs/sort.h"
#include "widgets/inputfield.h"
#include "x11keys.h"

namespace tavelko::ui::testing {
namespace {

// One row of the key test: a field, its text on entry, the keys typed and the text they leave.
struct Keys {
    const char* name;
    int form; // 1, 2, 3: mode windows; 4, 5: the parameter dialogs
    const char* field;
    // Empty means that nothing is set, and the field must already be empty once it has the focus.
    const char* before; // the field's text after entering it
    // Names in braces are single keys or key combinations, such as {Home} or {CtrlV}; other
    // characters are typed as they stand.
    const char* script;
    const char* after;
};

// The clipboard holds 77 when a row starts, hence "177" after {ShiftIns} and "x77" after {CtrlV}
// in the value set. Number fields ignore the Ctrl+letter keys but still obey Shift and Ctrl with
// Insert or Delete. A minus is judged by the whole text, selection included: with "-5" selected,
// typing "-" is refused and "-5" stays, although the new minus would have replaced the old one.
const Keys keystrokes[] = {
    {"MinusAfterDigits", 1, "smallvalue", "12", "-", "12-"},
    {"SecondMinusAnywhere", 1, "smallvalue", "12-", "{Home}-", "12-"},
    {"MinusAtTheStart", 1, "smallvalue", "12", "{Home}-", "-12"},
    {"SecondPoint", 1, "bigvalue", "1.5", ".{Home}.", "1.5"},
    {"MinusPointDigit", 1, "bigvalue", "", "-.5", "-.5"},
    {"LettersSpaceAndSigns", 1, "smallvalue", "", "a1 +b,2e", "12"},
    {"ChineseCharacters", 1, "smallvalue", "", "一1二", "1"},
    {"MinusReplacingSelectedMinus", 1, "smallvalue", "-5", "{ShiftHome}-", "-5"},
    {"BackspaceAndDelete", 1, "smallvalue", "123", "{Back}{Home}{Del}", "2"},
    {"DeleteInEveryFilteredField", 1, "precisiont", "0.5", "{Home}{Del}{Del}", "5"},
    {"DeleteInACount", 2, "randomcount", "123", "{Left}{Left}{Del}", "13"},
    {"DeleteInTheDimensionCount", 3, "randomws", "25", "{Home}{Del}", "5"},
    {"DeleteInTheRangeDialog", 4, "bigvalue", "-7", "{Home}{Del}", "7"},
    {"ShiftDeleteCuts", 1, "smallvalue", "123", "{ShiftHome}{ShiftDel}", ""},
    {"CutThenShiftInsertPastes", 1, "randomcount", "45", "{ShiftHome}{ShiftDel}{ShiftIns}{ShiftIns}", "4545"},
    {"CtrlInsertCopies", 1, "bigvalue", "12", "{ShiftHome}{CtrlIns}{End}{ShiftIns}", "1212"},
    {"AltTypesNothingInTheMinimum", 1, "smallvalue", "123", "{AltQ}{AltMinus}{AltDot}{AltE}", "123"},
    {"AltTypesNothingInACount", 1, "randomcount", "5", "{AltA}{Alt1}", "5"},
    {"AltTypesNothingInTheValueSet", 2, "randomitem", "x", "{AltQ}{AltMinus}", "x"},
    {"EnterChangesNothing", 1, "smallvalue", "4", "{Enter}", "4"},
    {"PasteKeyDoesNothing", 1, "smallvalue", "1", "{CtrlV}", "1"},
    {"SelectAllKeyDoesNothing", 1, "smallvalue", "12", "{CtrlA}3", "123"},
    {"CutKeyDoesNothing", 1, "bigvalue", "12", "{ShiftHome}{CtrlX}", "12"},
    {"UndoKeyDoesNothing", 1, "bigvalue", "12", "3{CtrlZ}", "123"},
    {"ShiftInsertStillPastes", 1, "smallvalue", "1", "{ShiftIns}", "177"},
    {"PrecisionRefusesMinus", 1, "precisiont", "", "-0.5-", "0.5"},
    {"PrecisionSecondPoint", 1, "precisiont", "", "0..1", "0.1"},
    {"CountDigitsOnly", 1, "randomcount", "", "-1.2 {Enter}3", "123"},
    {"CountPasteDoesNothing", 1, "randomcount", "5", "{CtrlV}", "5"},
    {"EnumCountDigitsOnly", 2, "randomcount", "", "1-.a2", "12"},
    {"ValueSetTakesAnything", 2, "randomitem", "", "红 a-.,", "红 a-.,"},
    {"ValueSetPastes", 2, "randomitem", "x", "{CtrlV}", "x77"},
    {"ValueSetSelectAll", 2, "randomitem", "ab", "{CtrlA}c", "c"},
    {"DimensionCountDigitsOnly", 3, "randomws", "2", "-.0x", "20"},
    {"DimensionTableCountDigitsOnly", 3, "randomcount", "", "9a9", "99"},
    {"RangeDialogMinimum", 4, "smallvalue", "", "-1-.5.", "-1.5"},
    {"RangeDialogPrecision", 4, "precisiont", "", "-0.1", "0.1"},
    {"EnumDialogValueSet", 5, "randomitem", "", "a b", "a b"},
};

class KeyFilters : public App, public ::testing::WithParamInterface<Keys> {
protected:
    // Maps a row's form number to its window. The mode windows come from the fixture, the two
    // parameter dialogs from the registry; 5 is the default branch.
    QWidget* form(int n) const
    {
        switch (n) {
        case 1: return form1;
        case 2: return form2;
        case 3: return form3;
        case 4: return &registry->rangeparameters();
        default: return &registry->setparameters();
        }
    }
};

// Enters the field as the Tab key would, sets the starting text, types the script and compares
// what is left.
TEST_P(KeyFilters, TypedTextIs)
{
    const Keys& keys = GetParam();
    start();
    // Set again for each row, because the rows that cut or copy change the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    QWidget* window = form(keys.form);
    // A widget gets the keyboard focus only in an active window, and the placeholder leaves on
    // that focus event.
    activate(window);
    // Looked up as a plain QWidget, because the field may be a line edit or the precision list;
    // its InputField serves both alike.
    QWidget* field = child(window, keys.field);
    InputField* rule = InputField::of(field);
    ASSERT_NE(rule, nullptr);
    // Focus comes before the text. Entering with Tab selects what a line edit holds, and a
    // selection would be replaced by the first key; text set afterwards leaves the caret at its
    // end, which rows such as "12" and "-" giving "12-" count on.
    field->setFocus(Qt::TabFocusReason);
    if (*keys.before)
        rule->settext(QString::fromUtf8(keys.before));
    // With an empty before this checks that entering removed the placeholder; otherwise the script
    // would run on the wrong text.
    ASSERT_EQ(rule->text(), QString::fromUtf8(keys.before));

    type(field, QString::fromUtf8(keys.script));

    EXPECT_EQ(ss(rule->text()), keys.after);
}

INSTANTIATE_TEST_SUITE_P(Fields, KeyFilters, ::testing::ValuesIn(keystrokes),
                         [](const auto& row) { return std::string(row.param.name); });

// Asks the filter function directly, without a window, about characters that the key rows cover
// only in part.
TEST(Filters, ControlCharactersOfTheDecimalFilters)
{
    // An empty field text, so that no refusal below can come from a minus or point already
    // present.
    const QString none;
    for (const KeyFilter filter : {KeyFilter::SignedDecimal, KeyFilter::UnsignedDecimal, KeyFilter::Digit}) {
        // Backspace arrives as a character too; a filter that stopped it would leave the user
        // unable to correct a number.
        EXPECT_TRUE(letthrough(filter, QChar(u'\b'), none));
        // The first six are the characters of Ctrl+A, C, V, X and Z and of Esc, which is why those
        // shortcuts do nothing in number fields.
        for (const char16_t c : {u'\x01', u'\x03', u'\x16', u'\x18', u'\x1a', u'\x1b', u'\t', u' ', u'+', u'e'})
            EXPECT_FALSE(letthrough(filter, QChar(c), none)) << int(c);
    }
    // Enter passes the two decimal filters but not the digit filter; in neither case does it
    // change the text, as the key rows show.
    EXPECT_TRUE(letthrough(KeyFilter::SignedDecimal, QChar(u'\r'), none));
    EXPECT_TRUE(letthrough(KeyFilter::UnsignedDecimal, QChar(u'\r'), none));
    EXPECT_FALSE(letthrough(KeyFilter::Digit, QChar(u'\r'), none));
    EXPECT_FALSE(letthrough(KeyFilter::Digit, QChar(u'.'), none));
    // Without a filter Ctrl+V gets through, so the value set can be pasted into.
    EXPECT_TRUE(letthrough(KeyFilter::None, QChar(u'\x16'), none));
}

using Placeholders = App;

// The field must have an InputField: the pointer is used unchecked.
QRgb colour(QWidget* field)
{
    return InputField::of(field)->colour();
}

// Compares text and colour right after the start, before any field has been entered. The dimension
// count is the exception: it starts with a real value, in black.
TEST_F(Placeholders, FieldsStartGreyWithTheirPlaceholders)
{
    start();
    const struct {
        QWidget* window;
        const char* field;
        std::string_view text;
        QRgb colour;
    } fields[] = {
        {form1, "smallvalue", text::minplaceholder, placeholdergrey},
        {form1, "bigvalue", text::maxplaceholder, placeholdergrey},
        {form1, "precisiont", text::precisionplaceholder, placeholdergrey},
        {form1, "randomcount", text::countplaceholder, placeholdergrey},
        {form2, "randomitem", text::itemplaceholder, placeholdergrey},
        {form2, "randomcount", text::countplaceholder, placeholdergrey},
        {form3, "randomws", text::initialws, usertextblack},
        {form3, "randomcount", text::countplaceholder, placeholdergrey},
        {&registry->rangeparameters(), "smallvalue", text::minplaceholder, placeholdergrey},
        {&registry->rangeparameters(), "bigvalue", text::maxplaceholder, placeholdergrey},
        {&registry->rangeparameters(), "precisiont", text::precisionplaceholder, placeholdergrey},
        {&registry->setparameters(), "randomitem", text::itemplaceholder, placeholdergrey},
    };
    for (const auto& f : fields) {
        QWidget* field = child(f.window, f.field);
        EXPECT_EQ(ss(InputField::of(field)->text()), f.text) << f.field;
        EXPECT_EQ(colour(field), f.colour) << f.field;
    }
    // The input method is off only in the four fields of the range window.
    for (const char* name : {"smallvalue", "bigvalue", "precisiont", "randomcount"})
        EXPECT_FALSE(child(form1, name)->testAttribute(Qt::WA_InputMethodEnabled)) << name;
    // A sample from the other windows, including a dialog field of the same name as one in the
    // range window, to show that the setting belongs to the window and not to the name.
    for (QWidget* field : {child(form2, "randomitem"), child(form2, "randomcount"), child(form3, "randomws"),
                           child(form3, "randomcount"), child(&registry->rangeparameters(), "smallvalue")})
        EXPECT_TRUE(field->testAttribute(Qt::WA_InputMethodEnabled)) << qPrintable(field->objectName());
}

// Walks through the range window by Tab. Each step checks both sides of the move: the field left
// has its grey text again, the field entered is empty.
TEST_F(Placeholders, TabbingInClearsAndTabbingOutRestores)
{
    start();
    activate(form1);
    // Activating the window puts the focus on the generation box, so the walk starts there.
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form1, "randomvalue"));
    QTest::keyClick(child<QLineEdit>(form1, "randomvalue"), Qt::Key_Tab);
    // Tab leaves the record box instead of typing a tab into it.
    QTest::keyClick(child<RecordBox>(form1, "randrecord"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>(form1, "smallvalue"));
    EXPECT_EQ(child<QLineEdit>(form1, "smallvalue")->text(), QString());
    EXPECT_EQ(colour(child<QLineEdit>(form1, "smallvalue")), usertextblack);

    QTest::keyClick(child<QLineEdit>(form1, "smallvalue"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form1, "bigvalue"));
    EXPECT_EQ(ss(child<QLineEdit>(form1, "smallvalue")->text()), text::minplaceholder);
    EXPECT_EQ(colour(child<QLineEdit>(form1, "smallvalue")), placeholdergrey);
    EXPECT_EQ(child<QLineEdit>(form1, "bigvalue")->text(), QString());

    // The precision list: its edit part follows the same rule.
    QTest::keyClick(child<QLineEdit>(form1, "bigvalue"), Qt::Key_Tab);
    // The list itself is the focus widget, not its inner line edit, so the rule has to work
    // through the list.
    EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>(form1, "precisiont"));
    EXPECT_EQ(child<QComboBox>(form1, "precisiont")->currentText(), QString());
    EXPECT_EQ(ss(child<QLineEdit>(form1, "bigvalue")->text()), text::maxplaceholder);
    QTest::keyClick(child<QComboBox>(form1, "precisiont"), Qt::Key_Tab);
    EXPECT_EQ(ss(child<QComboBox>(form1, "precisiont")->currentText()), text::precisionplaceholder);
    EXPECT_EQ(colour(child<QComboBox>(form1, "precisiont")), placeholdergrey);
}

// The placeholder rule acts only on a placeholder or an empty field; text of any other kind
// survives a visit unchanged.
TEST_F(Placeholders, TextIsLeftAloneOnEnterAndExit)
{
    start();
    activate(form1);
    InputField::of(child<QLineEdit>(form1, "smallvalue"))->settext(QStringLiteral("3"));
    InputField::of(child<QLineEdit>(form1, "bigvalue"))->settext(QStringLiteral("  "));
    // Three moves give both filled fields one entry and one exit.
    child<QLineEdit>(form1, "smallvalue")->setFocus(Qt::TabFocusReason);
    child<QLineEdit>(form1, "bigvalue")->setFocus(Qt::TabFocusReason);
    child<QLineEdit>(form1, "randomvalue")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(child<QLineEdit>(form1, "smallvalue")->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(form1, "bigvalue")->text(), QStringLiteral("  ")); // spaces are not empty
    EXPECT_EQ(colour(child<QLineEdit>(form1, "smallvalue")), usertextblack);
    EXPECT_EQ(colour(child<QLineEdit>(form1, "bigvalue")), usertextblack);
}

// The count starts with a value, but once cleared it falls back to the placeholder, not to that
// value.
TEST_F(Placeholders, ClearedDimensionCountShowsItsPlaceholder)
{
    start();
    activate(form3);
    child<QLineEdit>(form3, "randomws")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(child<QLineEdit>(form3, "randomws")->text(), QStringLiteral("2"));
    // The text is the single character 2, so one Backspace empties the field.
    QTest::keyClick(child<QLineEdit>(form3, "randomws"), Qt::Key_Backspace);
    child<QLineEdit>(form3, "randomcount")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ss(child<QLineEdit>(form3, "randomws")->text()), text::wsplaceholder);
    EXPECT_EQ(colour(child<QLineEdit>(form3, "randomws")), placeholdergrey);
}

// The placeholder must return only when the focus goes to another field, not when the whole window
// loses it. Otherwise grey text would appear in a field the user is still in.
TEST_F(Placeholders, LeavingAndReturningToTheWindowIsNoFocusMove)
{
    start();
    activate(form1);
    child<QLineEdit>(form1, "smallvalue")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(child<QLineEdit>(form1, "smallvalue")->text(), QString());

    // The field loses the keyboard focus here but stays its window's focus widget.
    activate(&registry->replacedialog()); // another window takes the focus
    EXPECT_FALSE(form1->isActiveWindow());
    EXPECT_EQ(child<QLineEdit>(form1, "smallvalue")->text(), QString());
    activate(form1);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form1, "smallvalue"));
    EXPECT_EQ(child<QLineEdit>(form1, "smallvalue")->text(), QString());

    // A popup, such as a context menu, takes the focus for a while with this reason. The event is
    // sent by hand, so the test needs no real popup.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(child<QLineEdit>(form1, "smallvalue"), &popup);
    EXPECT_EQ(child<QLineEdit>(form1, "smallvalue")->text(), QString());
}

// Focus that comes from showing the dialog counts as entering: the first field is cleared with no
// key pressed, while the next one keeps its placeholder.
TEST_F(Placeholders, DialogShownTheFirstTimeEntersItsFirstField)
{
    start();
    TForm4* dialog = &registry->rangeparameters();
    activate(dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog->smallvalue);
    EXPECT_EQ(dialog->smallvalue->text(), QString());
    EXPECT_EQ(colour(dialog->smallvalue), usertextblack);
    EXPECT_EQ(ss(dialog->bigvalue->text()), text::maxplaceholder);
}

// ---- Esc and the focus in the dialogs

// Opens a dialog as its menu entry in the range window, or a dimension row's
// parameter cell, does; returns the dialog.
using Opener = QWidget* (*)(Registry&);

// Triggers the action and returns the dialog it is known to open. The tests go on typing
// afterwards, so opening must not wait until the dialog closes.
QWidget* byentry(Registry& registry, const char* entry, QWidget* dialog)
{
    action(&registry.rangewindow(), entry)->trigger();
    return dialog;
}

QWidget* boxsize(Registry& r)
{
    return byentry(r, "setrecordformheight", &r.boxsizedialog());
}
// The two parameter dialogs are opened through the controller, as a dimension row does, not by an
// action of the range window.
QWidget* rangeparameters(Registry& r)
{
    r.controller().openrangeparameter(1, "");
    return &r.rangeparameters();
}
QWidget* setparameters(Registry& r)
{
    r.controller().opensetparameter(1, "");
    return &r.setparameters();
}
// This entry and the next open the same dialog object; the tests type the replacement after this
// one and the bounds after the other.
QWidget* replaceone(Registry& r)
{
    return byentry(r, "displaceonerandom", &r.replacedialog());
}
QWidget* replacerange(Registry& r)
{
    return byentry(r, "displacefwrandom", &r.replacedialog());
}
QWidget* filterdialog(Registry& r)
{
    return byentry(r, "filtering", &r.filterdialog());
}
QWidget* sortdialog(Registry& r)
{
    return byentry(r, "sorting", &r.sortdialog());
}
QWidget* linebreaks(Registry& r)
{
    return byentry(r, "addnewline", &r.linebreaksdialog());
}
QWidget* configcentre(Registry& r)
{
    return byentry(r, "configmanaging", &r.configcentre());
}

// The text a control holds: a field's, or the edit part of a list's.
std::string textof(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return ss(edit->text());
    if (auto* list = qobject_cast<QComboBox*>(control))
        return ss(list->currentText());
    // Only records the failure; the macros that also leave the function cannot be used where a
    // value is returned.
    ADD_FAILURE() << "no text in " << qPrintable(control->objectName());
    return {};
}

// One row of the Esc test.
struct Escape {
    const char* name;
    Opener open;
    const char* field; // where Esc is pressed
    const char* typed; // typed there first
    // Null skips the comparison, for controls such as tables that have no text; an empty string
    // would demand an empty field.
    const char* after; // the field's text once Esc closed the dialog; null: no text
};

// Esc hides a dialog without undoing what was typed, so after equals typed, except for the line
// length.
const Escape escapes[] = {
    {"BoxSize", boxsize, "pinfo", "150", "150"},
    {"RangeMinimum", rangeparameters, "smallvalue", "-2.5", "-2.5"},
    {"RangePrecision", rangeparameters, "precisiont", "0.1", "0.1"},
    {"ValueSet", setparameters, "randomitem", "a b", "a b"},
    {"ReplaceBounds", replacerange, "replacinginfo", "1 5", "1 5"},
    {"Replacement", replaceone, "replaceto", "x", "x"},
    {"FilterBounds", filterdialog, "filterinfo", "2 8", "2 8"},
    {"FilterCondition", filterdialog, "filterway", "", nullptr},
    {"SortOrder", sortdialog, "sortform1", "", nullptr},
    // Esc is 取消, which puts the line length back to 1.
    {"LineLength", linebreaks, "linerecord", "3", "1"},
    {"ConfigurationTable", configcentre, "configinfo", "", nullptr},
};

class EscCloses : public App, public ::testing::WithParamInterface<Escape> {};

// Esc is sent to the field and not to the dialog, because a field that filters its keys could
// swallow it.
TEST_P(EscCloses, TheDialogFromAField)
{
    const Escape& row = GetParam();
    start();
    // The range window is active first, as it is when its menu opens a dialog.
    activate(form1);
    QWidget* dialog = row.open(*registry);
    activate(dialog);
    QWidget* field = child(dialog, row.field);
    field->setFocus(Qt::TabFocusReason);
    type(field, QString::fromUtf8(row.typed));
    // Typing must not have closed the dialog already, or the check after Esc would prove nothing.
    ASSERT_TRUE(dialog->isVisible());

    type(field, QStringLiteral("{Esc}"));

    EXPECT_FALSE(dialog->isVisible());
    if (row.after) {
        EXPECT_EQ(textof(field), row.after);
    }
    // Esc must not carry out the dialog's action on the record.
    EXPECT_EQ(form1->record(), "");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EscCloses, ::testing::ValuesIn(escapes),
                         [](const auto& row) { return std::string(row.param.name); });

// One row of the test that shows a dialog twice.
struct Showing {
    const char* name;
    Opener open;
    // An object name. The filter dialog starts on its tab bar, which Qt itself names
    // qt_tabwidget_tabbar.
    const char* field; // has the focus each time the dialog is shown
    // Differs from field in each row, so a dialog that merely kept its old focus would fail.
    const char* away;  // had the focus when the dialog was closed
    const char* typed; // typed on the next showing
    const char* text;  // the field's text then; null: no text
};

const Showing showings[] = {
    {"BoxSize", boxsize, "pinfo", "ok", "150", "150"},
    // A field left with the focus gets its placeholder back.
    {"RangeParameters", rangeparameters, "smallvalue", "bigvalue", "-2.5", "-2.5"},
    {"SetParameters", setparameters, "randomitem", "ok", "a b", "a b"},
    {"Replace", replaceone, "replaceto", "cancel", "x", "x"},
    {"Filter", filterdialog, "qt_tabwidget_tabbar", "filterinfo", "", nullptr},
    {"Sort", sortdialog, "sortform1", "gosort", "", nullptr},
    // Shown, the field's text is selected: typing replaces it.
    {"LineBreaks", linebreaks, "linerecord", "goaddnewline", "3", "3"},
    {"ConfigurationCentre", configcentre, "configinfo", "configsave", "", nullptr},
};

class ShownAgain : public App, public ::testing::WithParamInterface<Showing> {};

// Opens a dialog, moves the focus away, closes it and opens it again: the focus must be back on
// the first field, ready for typing.
TEST_P(ShownAgain, TheFirstFieldTakesTheTyping)
{
    const Showing& row = GetParam();
    start();
    activate(form1);
    QWidget* dialog = row.open(*registry);
    activate(dialog);
    EXPECT_EQ(ss(QApplication::focusWidget()->objectName()), row.field) << "first showing";
    QWidget* away = child(dialog, row.away);
    // A hidden window remembers its focus widget, so without a reset on showing, the second
    // opening would start here.
    away->setFocus(Qt::TabFocusReason);
    dialog->close();
    activate(form1);

    // The same object is shown again, so state from the first showing could survive in it.
    ASSERT_EQ(row.open(*registry), dialog);
    // Only waits, where the first showing called activate: opening must make the dialog active by
    // itself.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QWidget* field = QApplication::focusWidget();
    ASSERT_EQ(ss(field->objectName()), row.field);
    // Typed into whatever has the focus, with no help from the test in finding the field.
    type(field, QString::fromUtf8(row.typed));
    if (row.text) {
        EXPECT_EQ(textof(field), row.text);
    }
    // Applies only where the field left has a placeholder: buttons have no InputField and are
    // passed over. For the range parameters, bigvalue was empty at closing and must show its grey
    // text again.
    if (const InputField* left = InputField::of(away); left && !left->placeholder().isEmpty()) {
        EXPECT_EQ(left->text(), left->placeholder());
        EXPECT_EQ(left->colour(), placeholdergrey);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ShownAgain, ::testing::ValuesIn(showings),
                         [](const auto& row) { return std::string(row.param.name); });

// Switching mode windows hides one and shows the other, which must not count as leaving the field
// either.
TEST_F(Placeholders, FocusedFieldKeepsItsEmptyTextWhileItsWindowIsHidden)
{
    start();
    activate(form1);
    child<QLineEdit>(form1, "smallvalue")->setFocus(Qt::TabFocusReason);
    // Alt+C in the range window switches to the enumeration window; Alt+B below switches back.
    QTest::keyClick(child<QLineEdit>(form1, "smallvalue"), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(form2->isVisible());
    ASSERT_FALSE(form1->isVisible());
    EXPECT_EQ(child<QLineEdit>(form1, "smallvalue")->text(), QString());

    activate(form2);
    QTest::keyClick(child<QLineEdit>(form2, "randomvalue"), Qt::Key_B, Qt::AltModifier);
    activate(form1);
    // Asks the window for its own focus widget, which it keeps even while hidden.
    EXPECT_EQ(form1->focusWidget(), child<QLineEdit>(form1, "smallvalue"));
    EXPECT_EQ(child<QLineEdit>(form1, "smallvalue")->text(), QString());

    // A real move to another field still brings the placeholder back after the round trip.
    child<QLineEdit>(form1, "bigvalue")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ss(child<QLineEdit>(form1, "smallvalue")->text()), text::minplaceholder);
}

} // namespace
} // namespace tavelko::ui::testing
