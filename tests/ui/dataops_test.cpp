// SPDX-License-Identifier: GPL-3.0-or-later
// The record operations of the 记录 and 数据 menus: the direct entries and the
// replace, filter, sort and batch line-break dialogs, each acting on the record
// box of the window that opened it last.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "app/qtext.h"
#include "appfixture.h"
#include "dialogs/filter.h"
#include "dialogs/linebreaks.h"
#include "dialogs/replace.h"
#include "dialogs/sort.h"
#include "texts.h"
#include "widgets/inputfield.h"
#include "x11keys.h"

namespace tavelko::ui::testing {
namespace {

// The placeholder is put into a field as ordinary text, so text() alone can't tell it from what
// the user typed. The tests read the colour as well and compare it with placeholdergrey or
// usertextblack.
QRgb colour(QWidget* field)
{
    return InputField::of(field)->colour();
}

// Builds the success box of the replace dialog, which differs from the warnings and errors in
// carrying no icon. The caller passes the sentence for one replacement or for all of them.
Message replaced(const char* text)
{
    return {"替换成功", text, Icon::None, Buttons::Ok};
}

// Each dialog is a single object shared by the windows, so its fields, ticks and conditions
// outlive a hide and carry over from one table row to the next. A test that needs a given state
// has to set it after opening, since opening may itself preset fields.
class DataOps : public App {
protected:
    void SetUp() override
    {
        App::SetUp();
        start();
        // The dialogs are fetched only after start(), as the registry they come from is used from
        // that point on. The pointers are borrowed from the registry and the fixture never deletes
        // them.
        replace = &registry->replacedialog();
        filter = &registry->filterdialog();
        sort = &registry->sortdialog();
        lines = &registry->linebreaksdialog();
    }

    // As the sort and shortcut tests show, form1 is the window of Mode::Range and form2 that of
    // Mode::Enumeration. Tests that loop over the modes come through here, the others use the
    // forms directly.
    ModeWindow* window(Mode mode) const { return &registry->controller().modewindow(mode); }
    static void click(QWidget* dialog, const char* button)
    {
        QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
    }
    // Sets the text of a dialog field as typing it would leave it.
    static void fill(QWidget* dialog, const char* field, const char* text)
    {
        // setText does not pass through the key rules of the field, so a test can put in texts
        // that typing would refuse, such as "-3" or "abc" as a line length. The key rules have
        // tests of their own, which use type() instead.
        child<QLineEdit>(dialog, field)->setText(QString::fromUtf8(text));
    }
    static std::string textof(QWidget* dialog, const char* field)
    {
        return ss(child<QLineEdit>(dialog, field)->text());
    }

    TForm6* replace = nullptr;
    TForm7* filter = nullptr;
    TForm8* sort = nullptr;
    TForm9* lines = nullptr;
};

// ---- 清除, 删除重复项, 批量删除换行, 统计 ----

TEST_F(DataOps, DirectEntriesRewriteTheirOwnWindowsRecordOnly)
{
    // A record is a run of values, each followed by two blanks, with \r\n between lines. Removing
    // repeats keeps the first of equal values, compares them as text and joins the lines: "3  1  3
    // 2  1  " becomes "3  1  2  ", while 5, 05 and 5.0 remain three values.
    const struct {
        const char* name;
        const char* entry;
        const char *before, *after;
    } rows[] = {
        {"clear", "clearing", "1  2  \r\n3  ", ""},
        {"repeats", "delrepeat", "3  1  3  2  1  ", "3  1  2  "},
        {"repeats across lines", "delrepeat", "1  2  \r\n2  3  ", "1  2  3  "},
        {"repeats as texts", "delrepeat", "5  05  5.0  a  A  ", "5  05  5.0  a  A  "},
        {"repeats with a leading blank", "delrepeat", " 1  2  1  ", "1  2  "},
        {"repeats of an empty record", "delrepeat", "", ""},
        {"line breaks", "delnewline", "1  2  \r\n3  4  ", "1  2  3  4  "},
        {"line breaks, none there", "delnewline", "1  2  ", "1  2  "},
        {"line breaks, only breaks", "delnewline", "\r\n\r\n", ""},
    };
    for (const Mode mode : modes) {
        for (const auto& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.name << " in " << windowtag(mode));
            // The marker goes into the window under test too and is overwritten there by the next
            // line. It contains a repeat on purpose, so clearing or removing repeats in the wrong
            // window would change it and be noticed.
            for (const Mode other : modes)
                window(other)->setrecord("7  7  ");
            window(mode)->setrecord(row.before);
            action(window(mode), row.entry)->trigger();
            EXPECT_EQ(window(mode)->record(), row.after);
            for (const Mode other : modes) {
                if (other != mode) {
                    EXPECT_EQ(window(other)->record(), "7  7  ");
                }
            }
        }
    }
    // These entries work without asking or reporting, so no box may have been shown by the end of
    // the loops.
    EXPECT_TRUE(platform.shown.empty());
}

// The line count is the number of breaks plus one, so a break at the very end opens one more line:
// two lines of three values with a final \r\n give 6 values and 3 lines. A lone \r\n gives 0
// values and 2 lines.
TEST_F(DataOps, StatisticsShowTheirExactBox)
{
    const struct {
        const char* record;
        const char* text;
    } rows[] = {
        {"1  2  3  ", "随机数数量：3\r随机数行数：1\r"},
        {"1  2  3  \r\n4  5  6  \r\n", "随机数数量：6\r随机数行数：3\r"},
        {"红  绿  \r\n\r\n(1,2)  ", "随机数数量：3\r随机数行数：3\r"},
        {"\r\n", "随机数数量：0\r随机数行数：2\r"},
    };
    for (const Mode mode : modes) {
        for (const auto& row : rows) {
            window(mode)->setrecord(row.record);
            // Makes sure the record box handed the text back unchanged, breaks included. Otherwise
            // a wrong count below could come from the box rather than from the counting.
            ASSERT_EQ(window(mode)->record(), row.record);
            // The box has to be announced before the trigger, because it comes up while the action
            // runs and an unannounced box fails the test. The other tests that expect a box keep
            // the same order.
            platform.expect({"统计信息", row.text, Icon::Information, Buttons::Ok});
            action(window(mode), "stating")->trigger();
            EXPECT_EQ(window(mode)->record(), row.record);
        }
        // An empty record shows nothing (an unexpected box fails the test).
        window(mode)->setrecord("");
        action(window(mode), "stating")->trigger();
    }
}

// The keys are sent to an ordinary input field of the window, not to the record box, so this also
// shows that the entries answer while the focus is elsewhere in the window.
TEST_F(DataOps, ShortcutsReachTheEntries)
{
    // Qt matches a window's shortcuts only while that window is active, so it is activated before
    // the first key is sent.
    activate(form2);
    QWidget* focused = child<QLineEdit>(form2, "randomitem");
    focused->setFocus(Qt::MouseFocusReason);
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(focused, key, modifiers); };
    form2->setrecord("1  1  \r\n2  ");
    press(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(form2->record(), "1  2  ");
    form2->setrecord("1  \r\n2  ");
    press(Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(form2->record(), "1  2  ");
    // The counts follow from the record the previous key left: "1  2  " holds two values on one
    // line. The F9 after it then empties that record.
    platform.expect({"统计信息", "随机数数量：2\r随机数行数：1\r", Icon::Information, Buttons::Ok});
    press(Qt::Key_S, Qt::ControlModifier);
    press(Qt::Key_F9, Qt::NoModifier);
    EXPECT_EQ(form2->record(), "");

    // The three Shift keys share the replace dialog and the two Ctrl keys for filtering share the
    // filter dialog. Only the visibility of the dialog is checked here; which kind or tab an entry
    // selects is left to the tests of those dialogs.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* dialog;
    } openers[] = {
        {Qt::Key_G, Qt::AltModifier, lines},      {Qt::Key_F6, Qt::ShiftModifier, replace},
        {Qt::Key_F7, Qt::ShiftModifier, replace}, {Qt::Key_F8, Qt::ShiftModifier, replace},
        {Qt::Key_D, Qt::ControlModifier, filter}, {Qt::Key_E, Qt::ControlModifier, filter},
        {Qt::Key_O, Qt::ControlModifier, sort},
    };
    for (const auto& opener : openers) {
        // The dialog of the previous round may have taken the activation and the focus with it, so
        // both are given back to the window before the next shortcut is sent.
        activate(form2);
        focused->setFocus(Qt::MouseFocusReason);
        press(opener.key, opener.modifiers);
        EXPECT_TRUE(opener.dialog->isVisible()) << opener.key;
        opener.dialog->hide();
    }
    // The dialogs are hidden by now, yet the controller still names the window that opened them:
    // hiding does not clear the opener.
    EXPECT_EQ(registry->controller().opener(DataDialog::LineBreaks), Mode::Enumeration);
    EXPECT_EQ(registry->controller().opener(DataDialog::Replace), Mode::Enumeration);
    EXPECT_EQ(registry->controller().opener(DataDialog::Filter), Mode::Enumeration);
    EXPECT_EQ(registry->controller().opener(DataDialog::Sort), Mode::Enumeration);
}

// ---- 批量换行 ----

TEST_F(DataOps, LineBreakDialogOpensFromEachWindow)
{
    for (const Mode mode : modes) {
        action(window(mode), "addnewline")->trigger();
        EXPECT_EQ(registry->controller().opener(DataDialog::LineBreaks), mode);
        EXPECT_TRUE(lines->isVisible());
        EXPECT_EQ(ss(lines->windowTitle()), "随机数批量换行");
        EXPECT_EQ(ss(child<QGroupBox>(lines, "info")->title()), "随机数批量换行");
        // The sentence the user reads is spread over three line edits, with the length to be typed
        // in the middle one. The brackets are added here only to mark where that field starts and
        // ends; its preset is 1.
        EXPECT_EQ(textof(lines, "Edit2") + "[" + textof(lines, "linerecord") + "]" + textof(lines, "Edit3"),
                  "每隔[1]个随机数记录换一行");
        EXPECT_TRUE(child<QLineEdit>(lines, "Edit2")->isReadOnly());
        EXPECT_FALSE(child<QLineEdit>(lines, "linerecord")->isReadOnly());
        // focusWidget() gives the child the dialog remembers as focused even when the dialog is
        // not the active window, whereas hasFocus() would need the activation as well.
        EXPECT_EQ(lines->focusWidget(), child<QLineEdit>(lines, "linerecord"));
        lines->hide();
    }
}

// Existing breaks are dropped before new ones are set, and no break follows the last value. With 3
// per line, "1  2  \r\n3  4  \r\n" is taken as 1 2 3 4 and gives "1  2  3  \r\n4  ". A length
// equal to or above the number of values leaves one line, and leading zeros do not matter: 007 is
// 7.
TEST_F(DataOps, LineBreakDialogBreaksTheRecord)
{
    const struct {
        const char *record, *perline, *after;
    } rows[] = {
        {"1  2  3  4  5  ", "2", "1  2  \r\n3  4  \r\n5  "},
        {"1  2  3  4  5  ", "5", "1  2  3  4  5  "},
        {"1  2  3  4  5  ", "7", "1  2  3  4  5  "},
        {"1  2  3  4  5  ", "007", "1  2  3  4  5  "},
        {"1  2  \r\n3  4  \r\n", "3", "1  2  3  \r\n4  "},
        {"1  2  3  4  ", "1", "1  \r\n2  \r\n3  \r\n4  "},
        {"\r\n", "2", "  "},
        {"", "2", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.record);
        form3->setrecord(row.record);
        // A successful run hides the dialog, so it is opened again for each row, which also makes
        // form3 its opener.
        action(form3, "addnewline")->trigger();
        fill(lines, "linerecord", row.perline);
        click(lines, "goaddnewline");
        EXPECT_EQ(form3->record(), row.after);
        EXPECT_FALSE(lines->isVisible());
        EXPECT_EQ(textof(lines, "linerecord"), row.perline); // 换行 keeps the length
    }
}

// An empty field is caught before the conversion and gets the same warning as 0. Text that is no
// number fails in the conversion and gets the error box, and so does 2147483648, which is one more
// than a signed 32-bit integer can hold.
TEST_F(DataOps, LineBreakDialogRefusesAndStaysOpen)
{
    const Message zero = warning("隔行的随机数记录数量不能为空或为0！");
    const struct {
        const char* perline;
        Message message;
    } rows[] = {
        {"", zero},
        {"0", zero},
        {"00", zero},
        {"-3", zero}, // pasted: a negative length is refused as 0 is
        {"2147483648", errorbox("'2147483648' is not a valid integer value")},
        {"abc", errorbox("'abc' is not a valid integer value")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.perline);
        form1->setrecord("1  2  3  ");
        // After a refusal the dialog is still open, so from the second row on this triggers the
        // entry on a visible dialog.
        action(form1, "addnewline")->trigger();
        fill(lines, "linerecord", row.perline);
        platform.expect(row.message);
        click(lines, "goaddnewline");
        EXPECT_TRUE(lines->isVisible());
        EXPECT_EQ(form1->record(), "1  2  3  ");
    }
    // The checks come before the record: an empty record is no excuse.
    form1->setrecord("");
    // The entry is not triggered again: the dialog is still open from the last row and form1 is
    // still its opener, so it acts on the record just emptied.
    fill(lines, "linerecord", "0");
    platform.expect(zero);
    click(lines, "goaddnewline");
    EXPECT_TRUE(lines->isVisible());
}

// Back removes the preset 1, the digits 1 and 2 are taken, and the letter, minus, point, blank,
// Enter, Alt+Q and Ctrl+V leave no trace. Home and Del then show that the editing keys still work,
// turning 12 into 2.
TEST_F(DataOps, LineLengthTakesDigitsOnly)
{
    activate(form1);
    action(form1, "addnewline")->trigger();
    auto* field = child<QLineEdit>(lines, "linerecord");
    field->setFocus(Qt::TabFocusReason);
    type(field, QStringLiteral("{Back}12a-. {Enter}{AltQ}{CtrlV}"));
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    type(field, QStringLiteral("{Home}{Del}"));
    EXPECT_EQ(field->text(), QStringLiteral("2"));
}

// The two ways out differ. After the close box the next opening still shows 12, while after 取消 it
// shows the preset 1 again. The record stays as it was in both cases.
TEST_F(DataOps, CancelResetsTheLineLengthTheCloseBoxDoesNot)
{
    form1->setrecord("1  2  3  ");
    action(form1, "addnewline")->trigger();
    fill(lines, "linerecord", "12");
    lines->close();
    EXPECT_FALSE(lines->isVisible());
    action(form1, "addnewline")->trigger();
    EXPECT_EQ(textof(lines, "linerecord"), "12");

    click(lines, "cancel");
    EXPECT_FALSE(lines->isVisible());
    EXPECT_EQ(form1->record(), "1  2  3  ");
    action(form1, "addnewline")->trigger();
    EXPECT_EQ(textof(lines, "linerecord"), "1");
}

// Both windows use the same dialog, so the second trigger moves its target from form1 to form2.
// Only the window that triggered last may be rewritten by the button.
TEST_F(DataOps, LineBreakFollowsTheLastOpener)
{
    form1->setrecord("1  2  3  ");
    form2->setrecord("a  b  c  ");
    action(form1, "addnewline")->trigger();
    action(form2, "addnewline")->trigger(); // the open dialog is taken over
    fill(lines, "linerecord", "2");
    click(lines, "goaddnewline");
    EXPECT_EQ(form2->record(), "a  b  \r\nc  ");
    EXPECT_EQ(form1->record(), "1  2  3  ");
}

// ---- 替换 ----

struct Kind {
    // The object name of the menu action that opens the dialog for this kind; the next field is
    // the radio button that must then be ticked.
    const char* entry;
    const char* button;
    std::string_view placeholder;
};
// The order matters: the tables below pick a kind by its index here, and the placeholders come
// from the same index of text::replacekinds. Index 0 matches one value, 1 a range and 2 a set of
// values.
const Kind kinds[] = {
    {"displaceonerandom", "replaceform1", text::replacekinds[0].placeholder},
    {"displacefwrandom", "replaceform2", text::replacekinds[1].placeholder},
    {"displaceljrandom", "replaceform3", text::replacekinds[2].placeholder},
};

// Before the first opening no kind is ticked and the field shows a general hint. Each entry then
// ticks its own kind and puts that kind's placeholder, but leaves the replacement text alone,
// which is why X is filled in once and still expected in each round.
TEST_F(DataOps, ReplaceDialogOpensForEachKindFromEachWindow)
{
    EXPECT_EQ(textof(replace, "replacinginfo"), "在这里输入");
    for (const char* button : {"replaceform1", "replaceform2", "replaceform3"})
        EXPECT_FALSE(child<QRadioButton>(replace, button)->isChecked());
    fill(replace, "replaceto", "X");
    for (const Mode mode : modes) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(::testing::Message() << kind.button << " from " << windowtag(mode));
            // Text typed earlier must give way to the placeholder on opening. Without this line
            // the check below could pass on a placeholder left from an earlier round.
            fill(replace, "replacinginfo", "typed before");
            action(window(mode), kind.entry)->trigger();
            EXPECT_EQ(registry->controller().opener(DataDialog::Replace), mode);
            EXPECT_TRUE(replace->isVisible());
            EXPECT_EQ(ss(replace->windowTitle()), "替换随机数");
            // The comparison goes through std::string so that the characters are compared; two
            // const char pointers would be compared by address.
            for (const char* button : {"replaceform1", "replaceform2", "replaceform3"})
                EXPECT_EQ(child<QRadioButton>(replace, button)->isChecked(), button == std::string(kind.button));
            EXPECT_EQ(textof(replace, "replacinginfo"), kind.placeholder);
            EXPECT_EQ(colour(child<QLineEdit>(replace, "replacinginfo")), placeholdergrey);
            EXPECT_EQ(textof(replace, "replaceto"), "X");
            EXPECT_EQ(replace->focusWidget(), child<QLineEdit>(replace, "replaceto"));
        }
        // The dialog is hidden only after the last kind, so the first entry of each window opens
        // it from hidden and the others switch the kind of a dialog already on screen.
        replace->hide();
    }
}

// The content is reset when the ticked kind changes, not on each click. That is why 5 is replaced
// by the placeholder of the third kind, while 2 4 survives a second click on the same button.
TEST_F(DataOps, TickingAnotherKindPutsItsPlaceholder)
{
    action(form1, "displaceonerandom")->trigger();
    fill(replace, "replacinginfo", "5");
    QTest::mouseClick(child<QRadioButton>(replace, "replaceform3"), Qt::LeftButton);
    EXPECT_TRUE(child<QRadioButton>(replace, "replaceform3")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(replace, "replaceform1")->isChecked());
    EXPECT_EQ(textof(replace, "replacinginfo"), text::replacekinds[2].placeholder);
    EXPECT_EQ(colour(child<QLineEdit>(replace, "replacinginfo")), placeholdergrey);
    // Clicking the ticked kind again changes nothing.
    fill(replace, "replacinginfo", "2 4");
    QTest::mouseClick(child<QRadioButton>(replace, "replaceform3"), Qt::LeftButton);
    EXPECT_EQ(textof(replace, "replacinginfo"), "2 4");
}

// A placeholder put under the cursor would mix with what the user types next. While the field has
// the focus, a change of kind therefore empties it, and the placeholder of the new kind appears in
// grey only once the field is left empty.
TEST_F(DataOps, AFieldBeingTypedIntoTakesANewKindEmpty)
{
    action(form1, "displaceonerandom")->trigger();
    activate(replace);
    auto* field = child<QLineEdit>(replace, "replacinginfo");
    field->setFocus(Qt::TabFocusReason);
    type(field, QStringLiteral("5"));
    action(form1, "displacefwrandom")->trigger(); // by its shortcut, the dialog still active
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(field->text(), QString());
    type(field, QStringLiteral("1 2"));
    EXPECT_EQ(field->text(), QStringLiteral("1 2"));
    // Left empty, it shows the new kind's placeholder.
    field->clear();
    child<QLineEdit>(replace, "replaceto")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ss(field->text()), text::replacekinds[1].placeholder);
    EXPECT_EQ(colour(field), placeholdergrey);
}

// The first kind compares whole values as text, so 5 does not touch 15 or 25. The range compares
// numbers with both ends included, so 5 5 also takes 5.0 and 05. The set lists its values with
// blanks between them, so 2 4 takes 2 and 4 but not 24.
TEST_F(DataOps, ReplaceRewritesTheRecordAndSaysSo)
{
    const std::optional<Message> none;
    const struct {
        const char* name;
        int kind;
        // An empty replacement removes the value but not the blanks after it: taking 2 out of "1
        // 2  3  " leaves four blanks between 1 and 3.
        const char *content, *replacement;
        const char* button;
        // The result is written back as one line even if nothing matched, as with 7 in "1  2
        // \r\n3  ". A last value without blanks behind it is matched too, and none are added to
        // it.
        const char *before, *after;
        // Empty where no box may appear: when replacing one value finds no match, and when the
        // record is empty. Replacing everywhere in a record with values reports success even
        // without a match.
        std::optional<Message> box;
    } rows[] = {
        {"one value once", 0, "5", "X", "replaceone", "15  5  25  ", "15  X  25  ", replaced("已完成一处替换")},
        {"one value everywhere", 0, "5", "X", "replaceall", "5  5  5  ", "X  X  X  ", replaced("已完成所有替换")},
        {"one value, two lines", 0, "4", "X", "replaceone", "1  2  3  \r\n4  5  6  ", "1  2  3  X  5  6  ",
         replaced("已完成一处替换")},
        {"one value at the ends", 0, "5", "X", "replaceall", "5  1  5", "X  1  X", replaced("已完成所有替换")},
        {"one value, no match", 0, "7", "X", "replaceone", "1  2  3  ", "1  2  3  ", none},
        {"one value, no match, everywhere", 0, "7", "X", "replaceall", "1  2  \r\n3  ", "1  2  3  ",
         replaced("已完成所有替换")},
        {"one value, empty replacement", 0, "2", "", "replaceone", "1  2  3  ", "1    3  ", replaced("已完成一处替换")},
        {"markup stays text", 0, "<b>x</b>", "<i>", "replaceone", "<b>x</b>  ", "<i>  ", replaced("已完成一处替换")},
        {"range once", 1, "3 5", "X", "replaceone", "1  4  6  5  ", "1  X  6  5  ", replaced("已完成一处替换")},
        {"range everywhere", 1, "3 5", "X", "replaceall", "1  4  6  5  ", "1  X  6  X  ", replaced("已完成所有替换")},
        {"range of one number", 1, "5 5", "X", "replaceall", "5  5.0  05  6  ", "X  X  X  6  ",
         replaced("已完成所有替换")},
        {"set everywhere", 2, "2 4", "0", "replaceall", "1  2  3  4  24  ", "1  0  3  0  24  ",
         replaced("已完成所有替换")},
        {"three spaces pass", 2, "   ", "0", "replaceall", "1  ", "1  ", replaced("已完成所有替换")},
        {"empty record", 1, "9 3", "X", "replaceall", "", "", none},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        form2->setrecord(row.before);
        action(form2, kinds[row.kind].entry)->trigger();
        fill(replace, "replacinginfo", row.content);
        fill(replace, "replaceto", row.replacement);
        if (row.box)
            platform.expect(*row.box);
        click(replace, row.button);
        EXPECT_EQ(form2->record(), row.after);
        // The dialog hides after each accepted run, with or without a match. In the last row even
        // the reversed range 9 3 is accepted, because an empty record ends the run before the
        // bounds are looked at.
        EXPECT_FALSE(replace->isVisible());
        EXPECT_EQ(textof(replace, "replaceto"), row.replacement);
    }
}

// The content is tested for being empty, then for being one or two blanks. A range must have both
// ends, so 3 and a 3 with a blank before it are refused as incomplete, and its minimum may not
// exceed its maximum. What cannot be read as a number gets the error box.
TEST_F(DataOps, ReplaceRefusesAndStaysOpen)
{
    const struct {
        int kind;
        const char* content;
        const char* record;
        Message message;
    } rows[] = {
        {0, "", "1  ", warning("替换内容不能为空！")},
        {1, "", "1  ", warning("替换内容不能为空！")},
        {0, " ", "1  ", warning("替换内容不能为空格！")},
        {2, "  ", "1  ", warning("替换内容不能为空格！")},
        {2, "", "", warning("替换内容不能为空！")}, // before the record is looked at
        {1, "3", "1  ", warning("替换内容的最小值和最大值均不能为空！")},
        {1, " 3", "1  ", warning("替换内容的最小值和最大值均不能为空！")},
        {1, "9 3", "1  ", warning("替换内容的最小值不可大于最大值！")},
        {1, "a 5", "1  ", errorbox("'a' is not a valid floating point value")},
        {1, "1 5", "1  x  ", errorbox("'x' is not a valid floating point value")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.kind << " [" << row.content << "] on [" << row.record << "]");
        form1->setrecord(row.record);
        action(form1, kinds[row.kind].entry)->trigger();
        // Opening puts the placeholder back even if the kind is the same as before, so for the
        // other two kinds an empty row is tested with the placeholder standing in the field. Both
        // that and a field really emptied count as no content.
        if (*row.content)
            fill(replace, "replacinginfo", row.content);
        else if (row.kind == 0)
            fill(replace, "replacinginfo", ""); // emptied; otherwise the placeholder stands
        fill(replace, "replaceto", "Z");
        platform.expect(row.message);
        click(replace, "replaceall");
        EXPECT_TRUE(replace->isVisible());
        // A failure must leave no partly replaced record. With the range 1 5 on "1  x  " the first
        // value would match, but x cannot be converted, and the record keeps its 1 instead of
        // showing Z.
        EXPECT_EQ(form1->record(), row.record);
    }
}

// A single value takes no blanks. A range takes digits and one blank, so "-1.5a 2" leaves "15 2".
// In a range that begins with a blank, another blank acts like Backspace: with the cursor between
// 5 and 7 in " 57" it deletes the 5. The set takes blanks freely.
TEST_F(DataOps, ReplaceContentKeyRulesFollowTheKind)
{
    const struct {
        int kind;
        const char* before;
        const char* script;
        const char* after;
    } rows[] = {
        {0, "", "a 5-.{Enter}", "a5-."},
        {0, "", "{AltQ}1", "1"},
        {1, "", "1 9 ", "1 9"},
        {1, "", "-1.5a 2", "15 2"},
        {1, " 5", " ", " "}, // a space in a text that begins with one deletes
        {1, " 57", "{Left} ", " 7"},
        {1, "15", "{Back}{Home}{Del}", ""},
        {1, "", "{CtrlV}", ""},
        {2, "", "a b  c-.", "a b  c-."},
    };
    activate(form1);
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.kind << " " << row.script);
        action(form1, kinds[row.kind].entry)->trigger();
        activate(replace);
        auto* field = child<QLineEdit>(replace, "replacinginfo");
        field->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(field->text(), QString()); // the placeholder left on entering
        EXPECT_EQ(colour(field), usertextblack);
        // The text is set after the focus has arrived. The other way round, entering by Tab would
        // select the whole text and the first key of the script would replace it instead of adding
        // to it.
        field->setText(QString::fromUtf8(row.before));
        type(field, QString::fromUtf8(row.script));
        EXPECT_EQ(ss(field->text()), row.after);
        replace->hide();
        activate(form1);
    }
}

// Enter must not act as a click on one of the buttons. The content 1 matches the record, so a
// replacement set off by the key would show as X and bring up an unannounced box.
TEST_F(DataOps, EnterInAFieldReplacesNothing)
{
    form1->setrecord("1  ");
    action(form1, "displaceonerandom")->trigger();
    activate(replace);
    fill(replace, "replacinginfo", "1");
    auto* to = child<QLineEdit>(replace, "replaceto");
    to->setFocus(Qt::TabFocusReason);
    type(to, QStringLiteral("X{Enter}"));
    EXPECT_TRUE(replace->isVisible());
    EXPECT_EQ(form1->record(), "1  ");
}

// The two records are equal, so a replacement landing in the wrong window would show as a change
// of form1 and a missing change in form2.
TEST_F(DataOps, ReplaceFollowsTheLastOpener)
{
    form1->setrecord("1  2  ");
    form2->setrecord("1  2  ");
    action(form1, "displaceonerandom")->trigger();
    action(form2, "displaceonerandom")->trigger();
    fill(replace, "replacinginfo", "2");
    fill(replace, "replaceto", "X");
    platform.expect(replaced("已完成一处替换"));
    click(replace, "replaceone");
    EXPECT_EQ(form2->record(), "1  X  ");
    EXPECT_EQ(form1->record(), "1  2  ");
}

// The size is checked on the result before anything is written. The record has 9 characters and
// fits; with both 1s replaced by nine digits it would have 11 + 3 + 11 = 25, above the limit of
// 20.
TEST_F(DataOps, ARecordTooLargeForTheBoxIsNotReplaced)
{
    struct Limit {
        // The limit is a static setting of RecordBox and would outlast this test. The old value is
        // read when restore is constructed, before the limit is lowered, and the destructor puts
        // it back on whichever way the test is left.
        qsizetype before = RecordBox::limit();
        ~Limit() { RecordBox::setlimit(before); }
    } restore;
    RecordBox::setlimit(20);
    form3->setrecord("1  2  1  ");
    action(form3, "displaceonerandom")->trigger();
    fill(replace, "replacinginfo", "1");
    fill(replace, "replaceto", "123456789");
    platform.expect(warning("记录框最多容纳20个字符，加入这些内容后将超出！请先保存并清除记录。"));
    click(replace, "replaceall");
    EXPECT_TRUE(replace->isVisible());
    EXPECT_EQ(form3->record(), "1  2  1  ");
}

// ---- 筛选 / 筛除 ----

TEST_F(DataOps, FilterDialogOpensOnItsTabFromEachWindow)
{
    // Until an entry has chosen between keeping and removing, the label and the button show
    // neutral texts. They are checked here first because an opening replaces them with the verb of
    // its tab.
    EXPECT_EQ(ss(child<QLabel>(filter, "Label1")->text()), "[筛选/筛除]条件：");
    EXPECT_EQ(ss(child<QPushButton>(filter, "gofilter")->text()), "筛[]");
    auto* tab = child<QTabWidget>(filter, "filtertab");
    ASSERT_EQ(tab->count(), 2);
    EXPECT_EQ(ss(tab->tabText(0)), "筛选");
    EXPECT_EQ(ss(tab->tabText(1)), "筛除");
    auto* way = child<QComboBox>(filter, "filterway");
    ASSERT_EQ(way->count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ss(way->itemText(i)), text::filterconditions[static_cast<std::size_t>(i)].caption);
    EXPECT_EQ(way->currentIndex(), 0);
    EXPECT_EQ(textof(filter, "filterinfo"), text::filterconditions[0].placeholder);
    EXPECT_EQ(colour(child<QLineEdit>(filter, "filterinfo")), placeholdergrey);
    // The long placeholder shows from its start.
    EXPECT_EQ(child<QLineEdit>(filter, "filterinfo")->cursorPosition(), 0);
    // 宋体-PUA stands for 宋体, which is drawn with the installed serif.
    EXPECT_EQ(QFontInfo(way->font()).family(), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(QFontInfo(child<QLineEdit>(filter, "filterinfo")->font()).family(), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(QFontInfo(way->font()).pixelSize(), 14);

    for (const Mode mode : modes) {
        // The dialog is not hidden between the two entries of a window, so the second one has to
        // switch the tab, title, label and button of a dialog that is already open.
        for (const bool keep : {true, false}) {
            SCOPED_TRACE(::testing::Message() << keep << " from " << windowtag(mode));
            (keep ? action(window(mode), "filtering") : action(window(mode), "delfiltering"))->trigger();
            const std::string verb = keep ? "筛选" : "筛除";
            EXPECT_EQ(registry->controller().opener(DataDialog::Filter), mode);
            EXPECT_TRUE(filter->isVisible());
            EXPECT_EQ(tab->currentIndex(), keep ? 0 : 1);
            EXPECT_EQ(ss(filter->windowTitle()), verb + "随机数");
            EXPECT_EQ(ss(child<QLabel>(filter, "Label1")->text()), verb + "条件：");
            EXPECT_EQ(ss(child<QPushButton>(filter, "gofilter")->text()), verb);
        }
        filter->hide();
    }
}

// What the button does depends on the tab shown at the click, not on the entry that opened the
// dialog. Opened for removing and switched to keeping, the range 3 5 leaves 4 and 5; removing
// would have left 1 and 6.
TEST_F(DataOps, ChangingTheTabChangesTheVerbAndTheAction)
{
    form1->setrecord("1  4  6  5  ");
    action(form1, "delfiltering")->trigger();
    auto* tab = child<QTabWidget>(filter, "filtertab");
    tab->setCurrentIndex(0); // as a click on the tab
    EXPECT_EQ(ss(filter->windowTitle()), "筛选随机数");
    EXPECT_EQ(ss(child<QLabel>(filter, "Label1")->text()), "筛选条件：");
    EXPECT_EQ(ss(child<QPushButton>(filter, "gofilter")->text()), "筛选");
    fill(filter, "filterinfo", "3 5");
    click(filter, "gofilter");
    EXPECT_EQ(form1->record(), "4  5  ");
}

TEST_F(DataOps, ChoosingAConditionPutsItsPlaceholder)
{
    activate(form1);
    action(form1, "filtering")->trigger();
    activate(filter);
    auto* way = child<QComboBox>(filter, "filterway");
    fill(filter, "filterinfo", "3 5");
    way->setFocus(Qt::TabFocusReason);
    // A stock QComboBox searches its items by typed letters and opens its list on a blank. Here
    // neither may change the choice, because a new choice would overwrite the condition text with
    // a placeholder.
    type(way, QStringLiteral("a1 "));
    EXPECT_EQ(way->currentIndex(), 0); // typing chooses nothing
    EXPECT_EQ(textof(filter, "filterinfo"), "3 5");
    type(way, QStringLiteral("{Down}"));
    EXPECT_EQ(way->currentIndex(), 1);
    EXPECT_EQ(textof(filter, "filterinfo"), text::filterconditions[1].placeholder);
    EXPECT_EQ(colour(child<QLineEdit>(filter, "filterinfo")), placeholdergrey);
}

// Unlike the line length, the condition and its text survive 取消, and they are shared by the
// windows and both tabs: form2 finds what was entered for form1.
TEST_F(DataOps, TheDialogKeepsItsConditionAndAStalePlaceholderIsNoCondition)
{
    form1->setrecord("1  4  6  5  ");
    action(form1, "filtering")->trigger();
    auto* way = child<QComboBox>(filter, "filterway");
    way->setCurrentIndex(2); // 大于
    fill(filter, "filterinfo", "4");
    click(filter, "cancel");
    EXPECT_FALSE(filter->isVisible());
    EXPECT_EQ(form1->record(), "1  4  6  5  ");

    action(form2, "delfiltering")->trigger();
    EXPECT_EQ(way->currentIndex(), 2);
    EXPECT_EQ(textof(filter, "filterinfo"), "4");

    // The field showing 大于's placeholder counts as empty when shown again.
    way->setCurrentIndex(3);
    way->setCurrentIndex(2);
    filter->close();
    action(form1, "filtering")->trigger();
    EXPECT_EQ(textof(filter, "filterinfo"), text::filterconditions[2].placeholder);
    platform.expect(warning("筛选条件不能为空！"));
    click(filter, "gofilter");
    EXPECT_TRUE(filter->isVisible());
    EXPECT_EQ(form1->record(), "1  4  6  5  ");
}

// Condition 0 is a range with both ends included, 1 equal text, 2 greater, 3 less, 4 at least, 5
// at most and 6 one of several values. Equality compares text, so 5 does not keep 5.0. Both tabs
// split the record between them, keep the order of the values and write a single line.
TEST_F(DataOps, FilterKeepsOrRemovesTheValuesThatMeetTheCondition)
{
    const struct {
        int condition;
        const char* text;
        const char *record, *kept, *removed;
    } rows[] = {
        {0, "3 5", "1  4  6  5  ", "4  5  ", "1  6  "},
        {1, "5", "5  15  5.0  ", "5  ", "15  5.0  "},
        {2, "4", "1  4  6  5  ", "6  5  ", "1  4  "},
        {3, "5", "1  4  6  5  ", "1  4  ", "6  5  "},
        {4, "5", "1  4  6  5  ", "6  5  ", "1  4  "},
        {5, "4", "1  4  6  5  ", "1  4  ", "6  5  "},
        {6, "1 6", "1  4  6  5  ", "1  6  ", "4  5  "},
        {2, "1", "1  2  \r\n3  4  ", "2  3  4  ", "1  "},
        {2, "9", "1  2  ", "", "1  2  "},
        {1, "红", "红  绿  ", "红  ", "绿  "},
        {6, "a", "a  b  ", "a  ", "b  "},
    };
    for (const auto& row : rows) {
        for (const bool keep : {true, false}) {
            SCOPED_TRACE(::testing::Message() << row.condition << " " << row.text << (keep ? " kept" : " removed"));
            form3->setrecord(row.record);
            (keep ? action(form3, "filtering") : action(form3, "delfiltering"))->trigger();
            // The condition has to be chosen before the text is filled in, since changing it puts
            // a placeholder over whatever the field holds.
            child<QComboBox>(filter, "filterway")->setCurrentIndex(row.condition);
            fill(filter, "filterinfo", row.text);
            click(filter, "gofilter");
            EXPECT_EQ(form3->record(), keep ? row.kept : row.removed);
            EXPECT_FALSE(filter->isVisible());
        }
    }
    // An empty record: the dialog only hides.
    form3->setrecord("");
    action(form3, "filtering")->trigger();
    // The combo box is still on condition 6 from the last row, where a is an acceptable text, so
    // the empty record is the only thing special about this run.
    fill(filter, "filterinfo", "a");
    click(filter, "gofilter");
    EXPECT_FALSE(filter->isVisible());
    EXPECT_EQ(form3->record(), "");
    EXPECT_TRUE(platform.shown.empty());
}

// As in the replace dialog, an empty condition is refused even if the record is empty too. Numeric
// conditions convert the values of the record as well, so 红 or $F brings up the error box, and the
// record stays whole although the 1 before it was already readable.
TEST_F(DataOps, FilterRefusesAndStaysOpen)
{
    const struct {
        int condition;
        const char* text;
        const char* record;
        Message message;
    } rows[] = {
        {0, "", "1  ", warning("筛选条件不能为空！")},
        {6, "", "", warning("筛选条件不能为空！")},
        {1, " ", "1  ", warning("筛选条件不能为空格！")},
        {6, "  ", "1  ", warning("筛选条件不能为空格！")},
        {0, "5 3", "1  ", warning("替换内容的最小值不可大于最大值！")},
        {0, "5", "1  ", warning("筛选条件的最小值和最大值均不能为空！")},
        {0, " 5", "1  ", warning("筛选条件的最小值和最大值均不能为空！")},
        {2, "x", "1  ", errorbox("'x' is not a valid floating point value")},
        {2, "1", "1  红  ", errorbox("'红' is not a valid floating point value")},
        {0, "1 5", "1  $F  ", errorbox("'$F' is not a valid floating point value")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.condition << " [" << row.text << "] on [" << row.record << "]");
        form2->setrecord(row.record);
        action(form2, "delfiltering")->trigger();
        child<QComboBox>(filter, "filterway")->setCurrentIndex(row.condition);
        fill(filter, "filterinfo", row.text);
        platform.expect(row.message);
        click(filter, "gofilter");
        EXPECT_TRUE(filter->isVisible());
        EXPECT_EQ(form2->record(), row.record);
    }
}

// The range follows the rules of the replace dialog: digits and a single blank, so the second
// blank in "-1.5a 2 3" is dropped and "15 23" remains. Equality takes anything but blanks, the
// comparisons take digits only, and condition 6 takes blanks as well.
TEST_F(DataOps, ConditionKeyRulesFollowTheCondition)
{
    const struct {
        int condition;
        const char* before;
        const char* script;
        const char* after;
    } rows[] = {
        {0, "", "-1.5a 2 3", "15 23"}, {0, " 57", "{Left} ", " 7"}, {1, "", "a -5.{Enter}", "a-5."},
        {2, "", "-5.5 x", "55"},       {5, "", "1 2", "12"},        {6, "", "a b-.", "a b-."},
        {6, "", "{AltQ}", ""},
    };
    activate(form1);
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.condition << " " << row.script);
        action(form1, "filtering")->trigger();
        activate(filter);
        // Done before the field gets the focus, so the placeholder of the new condition is in
        // place first and is then cleared on entering, before the starting text is set.
        child<QComboBox>(filter, "filterway")->setCurrentIndex(row.condition);
        auto* field = child<QLineEdit>(filter, "filterinfo");
        field->setFocus(Qt::TabFocusReason);
        field->setText(QString::fromUtf8(row.before));
        type(field, QString::fromUtf8(row.script));
        EXPECT_EQ(ss(field->text()), row.after);
        filter->hide();
        activate(form1);
    }
}

TEST_F(DataOps, FilterFollowsTheLastOpener)
{
    form1->setrecord("1  2  3  ");
    form2->setrecord("1  2  3  ");
    action(form1, "filtering")->trigger();
    action(form2, "delfiltering")->trigger(); // the open dialog follows: 筛除 on the enumeration window
    EXPECT_EQ(ss(filter->windowTitle()), "筛除随机数");
    child<QComboBox>(filter, "filterway")->setCurrentIndex(1);
    fill(filter, "filterinfo", "2");
    click(filter, "gofilter");
    EXPECT_EQ(form2->record(), "1  3  ");
    EXPECT_EQ(form1->record(), "1  2  3  ");
}

// ---- 排序 ----

TEST_F(DataOps, SortDialogPresetsTheKindOfItsOpener)
{
    // At the start ascending is ticked and neither way of comparing is, since that choice comes
    // with the window that opens the dialog. Descending is ticked once below and must survive the
    // openings that follow.
    EXPECT_TRUE(child<QRadioButton>(sort, "sortform1")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(sort, "sortway1")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(sort, "sortway2")->isChecked());
    child<QRadioButton>(sort, "sortform2")->click();
    for (const Mode mode : modes) {
        SCOPED_TRACE(windowtag(mode));
        // Ticks the opposite of what the opening should preset, so the checks below cannot pass on
        // a tick left from the round before. The range window presets sorting by number, the
        // others by characters.
        child<QRadioButton>(sort, mode == Mode::Range ? "sortway2" : "sortway1")->click();
        action(window(mode), "sorting")->trigger();
        EXPECT_EQ(registry->controller().opener(DataDialog::Sort), mode);
        EXPECT_TRUE(sort->isVisible());
        EXPECT_EQ(child<QRadioButton>(sort, "sortway1")->isChecked(), mode == Mode::Range);
        EXPECT_EQ(child<QRadioButton>(sort, "sortway2")->isChecked(), mode != Mode::Range);
        // The order is the user's, as last left.
        EXPECT_TRUE(child<QRadioButton>(sort, "sortform2")->isChecked());
        EXPECT_FALSE(child<QRadioButton>(sort, "sortform1")->isChecked());
    }
}

// By number, "3  10  2  " gives 2 3 10; by characters it gives 10 2 3, because 1 comes before 2
// and 3. Line breaks separate values like blanks do and are gone from the result.
TEST_F(DataOps, SortRewritesTheRecordAsOneLine)
{
    const struct {
        const char* record;
        bool bynumber, descending;
        const char* after;
    } rows[] = {
        {"3  10  2  ", true, false, "2  3  10  "},
        {"3  10  2  ", true, true, "10  3  2  "},
        {"3  10  2  ", false, false, "10  2  3  "},
        {"-5  3  -12  ", true, false, "-12  -5  3  "},
        {"1  2  \r\n3  ", true, false, "1  2  3  "},
        {"1  2  \r\n3  ", false, true, "3  2  1  "},
        {"b  A  c  ", false, false, "A  b  c  "},
        {"(1,2)  (0,5)  ", false, false, "(0,5)  (1,2)  "},
        {"1.5  ", true, false, "1.5  "},
        {"1   2  ", false, false, "1  2  "}, // runs of blanks make no empty items
        {" 3   1  ", true, false, "1  3  "},
        {"", true, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.record << (row.bynumber ? " by number" : " by characters")
                                          << (row.descending ? " descending" : ""));
        form2->setrecord(row.record);
        action(form2, "sorting")->trigger();
        // The way of comparing is clicked after the opening, because the opening presets it and
        // would undo an earlier choice. The order would survive, but the previous row may have
        // left the other one.
        child<QRadioButton>(sort, row.bynumber ? "sortway1" : "sortway2")->click();
        child<QRadioButton>(sort, row.descending ? "sortform2" : "sortform1")->click();
        click(sort, "gosort");
        EXPECT_EQ(form2->record(), row.after);
        EXPECT_FALSE(sort->isVisible());
    }
}

// form1 presets sorting by number, so no button needs to be ticked. The conversion takes only
// 32-bit integers and refuses 1.5 as well as 2147483648. A lone 1.5 passes in the table of the
// previous test, as a single value has nothing to be compared with.
TEST_F(DataOps, ANumericSortOfANonIntegerFailsAndStaysOpen)
{
    const struct {
        const char *record, *rejected;
    } rows[] = {{"1.5  2  ", "1.5"}, {"(1,2)  (0,5)  ", "(1,2)"}, {"3  2147483648  ", "2147483648"}};
    for (const auto& row : rows) {
        form1->setrecord(row.record);
        action(form1, "sorting")->trigger();
        platform.expect(errorbox(std::string("'") + row.rejected + "' is not a valid integer value"));
        click(sort, "gosort");
        EXPECT_TRUE(sort->isVisible());
        EXPECT_EQ(form1->record(), row.record);
    }
}

TEST_F(DataOps, SortFollowsTheLastOpener)
{
    form1->setrecord("3  1  2  ");
    form2->setrecord("b  a  c  ");
    action(form1, "sorting")->trigger();
    action(form2, "sorting")->trigger(); // the open dialog is taken over, with its kind preset again
    // form1 had preset sorting by number. Had that stayed, the letters of form2 would have failed
    // in the conversion instead of being sorted.
    EXPECT_TRUE(child<QRadioButton>(sort, "sortway2")->isChecked());
    click(sort, "gosort");
    EXPECT_EQ(form2->record(), "a  b  c  ");
    EXPECT_EQ(form1->record(), "3  1  2  ");
}

// ---- 取消 and the close box ----

TEST_F(DataOps, CancelAndTheCloseBoxOnlyHide)
{
    // Pairs an entry with the dialog it opens, so that the three ways out, 取消, the close box and
    // Escape, are tried on each of the four dialogs.
    const struct {
        const char* entry;
        QWidget* dialog;
    } rows[] = {
        {"displacefwrandom", replace},
        {"delfiltering", filter},
        {"sorting", sort},
        {"addnewline", lines},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(qPrintable(row.dialog->objectName()));
        for (int way = 0; way < 3; ++way) {
            form3->setrecord("2  1  2  ");
            action(form3, row.entry)->trigger();
            // The Escape of the last round is sent as a key to the dialog, so the dialog is made
            // the active window first.
            activate(row.dialog);
            if (way == 0)
                click(row.dialog, "cancel");
            else if (way == 1)
                row.dialog->close();
            else
                QTest::keyClick(row.dialog, Qt::Key_Escape);
            EXPECT_FALSE(row.dialog->isVisible()) << way;
            EXPECT_EQ(form3->record(), "2  1  2  ") << way;
        }
    }
    EXPECT_TRUE(platform.shown.empty());
}

// ---- undo and redo ----

// Ctrl+Z in the record box takes back the last operation as one step and Ctrl+Y
// makes it again. The record each row starts from was set as a step of its own,
// so a second Ctrl+Z finds the record set before it.
TEST_F(DataOps, UndoTakesBackEachOperationAsOneStepAndRedoMakesItAgain)
{
    const QString read = exedir() + QStringLiteral("read.txt");
    {
        // The file lives in a block of its own so that its destructor closes it and writes out the
        // buffer before an operation reads it. Its final break does not reach the record, which is
        // expected as "8  9  ".
        QFile file(read);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("8  9  \r\n");
    }
    // Delays the trigger until the row is run. The name is kept as a plain pointer, which is fine
    // for the string literals passed here.
    const auto entry = [this](const char* name) { return [this, name] { action(form1, name)->trigger(); }; };
    const auto filtered = [this](const char* name, int condition, const char* text) {
        return [this, name, condition, text] {
            action(form1, name)->trigger();
            child<QComboBox>(filter, "filterway")->setCurrentIndex(condition);
            fill(filter, "filterinfo", text);
            click(filter, "gofilter");
        };
    };
    // The path is announced to the platform before the trigger, because the action asks for a file
    // while it runs.
    const auto opened = [this, read](const char* name) {
        return [this, read, name] {
            platform.expectopen(read);
            action(form1, name)->trigger();
        };
    };
    // These settings can only yield 7 twice, which makes the output of the random generator known
    // beforehand. In line mode the batch begins on a line of its own, so a \r\n is put before it.
    const auto generated = [this](bool linemode) {
        return [this, linemode] {
            form1->apply({{"7", "7", "1", "2"}, linemode});
            click(form1, "randombotton");
        };
    };
    const struct {
        const char* name;
        std::function<void()> operation;
        // In these rows undone repeats before and redone repeats after, line breaks included: an
        // operation that joins the lines must give them back on undo.
        const char *before, *after, *undone, *redone;
    } rows[] = {
        {"删除重复项", entry("delrepeat"), "3  1  3  \r\n1  2  ", "3  1  2  ", "3  1  3  \r\n1  2  ", "3  1  2  "},
        {"批量换行",
         [this] {
             action(form1, "addnewline")->trigger();
             fill(lines, "linerecord", "2");
             click(lines, "goaddnewline");
         },
         "1  2  3  4  5  ", "1  2  \r\n3  4  \r\n5  ", "1  2  3  4  5  ", "1  2  \r\n3  4  \r\n5  "},
        {"批量删除换行", entry("delnewline"), "1  2  \r\n3  4  ", "1  2  3  4  ", "1  2  \r\n3  4  ", "1  2  3  4  "},
        {"替换",
         [this] {
             action(form1, "displaceonerandom")->trigger();
             fill(replace, "replacinginfo", "5");
             fill(replace, "replaceto", "X");
             platform.expect(replaced("已完成所有替换"));
             click(replace, "replaceall");
         },
         "5  1  5  ", "X  1  X  ", "5  1  5  ", "X  1  X  "},
        {"筛选", filtered("filtering", 2, "4"), "1  4  6  5  ", "6  5  ", "1  4  6  5  ", "6  5  "},
        {"筛除", filtered("delfiltering", 2, "4"), "1  4  6  5  ", "1  4  ", "1  4  6  5  ", "1  4  "},
        {"排序",
         [this] {
             action(form1, "sorting")->trigger();
             child<QRadioButton>(sort, "sortway1")->click();
             child<QRadioButton>(sort, "sortform1")->click();
             click(sort, "gosort");
         },
         "3  10  \r\n2  ", "2  3  10  ", "3  10  \r\n2  ", "2  3  10  "},
        {"清除", entry("clearing"), "1  2  \r\n3  ", "", "1  2  \r\n3  ", ""},
        {"读取", opened("opening"), "1  2  ", "8  9  ", "1  2  ", "8  9  "},
        {"添加", opened("adding"), "1  2  ", "1  2  \r\n8  9  ", "1  2  ", "1  2  \r\n8  9  "},
        {"the output step", generated(false), "1  2  ", "1  2  7  7  ", "1  2  ", "1  2  7  7  "},
        {"the output step in line mode", generated(true), "1  2  ", "1  2  \r\n7  7  ", "1  2  ", "1  2  \r\n7  7  "},
    };
    activate(form1);
    auto* record = child<RecordBox>(form1, "randrecord");
    const auto press = [this, record](Qt::Key key) {
        QTest::keyClick(record, key, Qt::ControlModifier);
        return form1->record();
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Two records are set so that the history has a known floor. The first Ctrl+Z must give
        // the row's record and the second "0  "; an operation that took two steps would show an
        // intermediate text instead, and the second check would fail.
        form1->setrecord("0  ");
        form1->setrecord(row.before);
        row.operation();
        ASSERT_EQ(form1->record(), row.after);
        record->setFocus();
        EXPECT_EQ(press(Qt::Key_Z), row.undone);
        EXPECT_EQ(press(Qt::Key_Z), "0  ");
        // The first redo sets the row's record again and the second repeats the operation, so both
        // steps must still be there after being undone.
        EXPECT_EQ(press(Qt::Key_Y), row.undone);
        EXPECT_EQ(press(Qt::Key_Y), row.redone);
        EXPECT_EQ(press(Qt::Key_Y), row.redone); // nothing further to redo
        EXPECT_EQ(press(Qt::Key_Z), row.undone);
    }
    EXPECT_TRUE(platform.done());
}

// The output step's batch is a step of the record box only: the generation
// box keeps showing it after the record box takes it back.
TEST_F(DataOps, UndoingTheOutputStepLeavesTheGenerationBox)
{
    activate(form1);
    form1->setrecord("1  ");
    form1->apply({{"7", "7", "1", "2"}, false});
    click(form1, "randombotton");
    auto* record = child<RecordBox>(form1, "randrecord");
    record->setFocus();
    QTest::keyClick(record, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form1->record(), "1  ");
    // The undo belongs to the record box alone, so the line edit with the last batch is read
    // separately and must still hold both values.
    EXPECT_EQ(ss(child<QLineEdit>(form1, "randomvalue")->text()), "7  7  ");
}

// Typing keeps its own steps between the operations'; an operation that
// changes nothing is no step.
TEST_F(DataOps, TypingAndOperationsUndoInTurn)
{
    // Four steps arise: the record set, the typed 3 with its blanks, the removal of repeats and
    // the typed 4. The second Alt+F finds no repeats and must add none; if it did, one Ctrl+Z
    // would appear to do nothing and the expected texts would be off by one.
    activate(form1);
    auto* record = child<RecordBox>(form1, "randrecord");
    form1->setrecord("1  1  2  ");
    record->setFocus();
    QTest::keyClick(record, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(record, QStringLiteral("3  "));
    QTest::keyClick(record, Qt::Key_F, Qt::AltModifier); // 删除重复项
    EXPECT_EQ(form1->record(), "1  2  3  ");
    QTest::keyClick(record, Qt::Key_F, Qt::AltModifier); // nothing left to remove
    // The operation rewrote the record, so the cursor is moved to the end again before typing goes
    // on; the 4 has to land behind the last value.
    QTest::keyClick(record, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(record, QStringLiteral("4"));
    // The three keys of the first typing are taken back together, from "1  1  2  3  " to "1  1  2
    // ". The last entry is the empty record from before the first one was set.
    const char* const undone[] = {"1  2  3  ", "1  1  2  3  ", "1  1  2  ", ""};
    for (const char* expected : undone) {
        QTest::keyClick(record, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(form1->record(), expected);
    }
    // Runs the same steps forward. The final text is listed twice because the fifth Ctrl+Y finds
    // nothing left to redo and must leave the record alone.
    const char* const redone[] = {"1  1  2  ", "1  1  2  3  ", "1  2  3  ", "1  2  3  4", "1  2  3  4"};
    for (const char* expected : redone) {
        QTest::keyClick(record, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(form1->record(), expected);
    }
}

} // namespace
} // namespace tavelko::ui::testing
