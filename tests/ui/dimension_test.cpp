// SPDX-License-Identifier: GPL-3.0-or-later
// The multi-dimension window: the dimension count and its button, the pick
// lists of the table, the two parameter dialogs opened from a row, generating
// tuples, its record files and its typed face.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "app/qtext.h"
#include "appfixture.h"
#include "dialogs/rangeparameters.h"
#include "dialogs/setparameters.h"
#include "testfiles.h"
#include "texts.h"
#include "widgets/inputfield.h"
#include "widgets/stringgrid.h"
#include "x11keys.h"

namespace tavelko::ui::testing {
namespace {

// These four texts are what the table stores, not just labels. setrow writes them into cells, the
// pick lists are expected to offer exactly them, and every comparison is on the whole string, so a
// changed character here breaks many tests at once.
const char* const rangetype = "范围类型";
const char* const enumtype = "列举类型";
const char* const allowed = "允许";
const char* const notallowed = "不允许";

// Every cell text of the first rows, hidden rows included, and the row count.
struct Table {
    // Counts the heading row as well, so three dimensions give 4.
    int rows;
    // Indexed by row first and column second, with row 0 the heading: cells[3][1] is the type text
    // of dimension 3. The grid's own calls take the column first.
    std::vector<std::vector<std::string>> cells;
    // Compares the row count along with the texts, so a table that kept its texts but hid or
    // showed a row counts as different.
    bool operator==(const Table&) const = default;
};

// googletest finds this function through the namespace of Table and uses it when an EXPECT_EQ on
// two tables fails. The quotes around each cell keep empty texts visible in that output.
void PrintTo(const Table& table, std::ostream* out)
{
    *out << table.rows << " rows:";
    for (const auto& row : table.cells) {
        *out << " [";
        for (const auto& cell : row)
            *out << '"' << cell << "\" ";
        *out << ']';
    }
}

// Starts the application and keeps pointers to the widgets the tests drive. The helpers change the
// window through its grid, its input fields and mouse events. The parameterised suites below
// derive from this class, so they start from the same state.
class Dimension : public App {
protected:
    void SetUp() override
    {
        // The order matters: the base set-up and start() come first, because the lookups below
        // need form3 and the registry.
        App::SetUp();
        start();
        grid = child<TTXStringGrid>(form3, "maininfo");
        randomws = child<QLineEdit>(form3, "randomws");
        randomcount = child<QLineEdit>(form3, "randomcount");
        setws = child<QToolButton>(form3, "setws");
        // form4 and form5 point at objects the registry hands out by reference. The fixture does
        // not own them and must not delete them.
        form4 = &registry->rangeparameters();
        form5 = &registry->setparameters();
    }

    // Reads rows 0 to rows inclusive, whatever the grid's row count is. With the default of 6 a
    // table of three rows still yields seven, which is how tests see the texts of rows a smaller
    // count has hidden. Rows that were not filled read as empty strings.
    Table table(int rows = 6) const
    {
        Table t{grid->rowCount(), {}};
        for (int row = 0; row <= rows; ++row) {
            t.cells.emplace_back();
            for (int column = 0; column < 4; ++column)
                t.cells.back().push_back(ss(grid->cells(column, row)));
        }
        return t;
    }

    // Cells written as a configuration writes them.
    void setrow(int row, const char* type, const char* parameter, const char* repeat = allowed)
    {
        // setCells takes the column before the row. Column 0, the row number, is left as it is,
        // and nothing here changes the row count, so a row can also be written while it is hidden.
        grid->setCells(1, row, QString::fromUtf8(type));
        grid->setCells(2, row, QString::fromUtf8(parameter));
        grid->setCells(3, row, QString::fromUtf8(repeat));
    }

    void dimensions(const char* count)
    {
        // The text goes in through InputField, as in fill, and not through the line edit itself,
        // because the InputField also tracks the text's colour and the placeholder. The click is
        // handled before the call returns, so callers can check the grid at once.
        InputField::of(randomws)->settext(QString::fromUtf8(count));
        QTest::mouseClick(setws, Qt::LeftButton);
    }

    // A left click on a cell of the table, as a user makes it.
    void clickcell(int column, int row)
    {
        // cellRect is in viewport coordinates, which is why the click goes to the viewport. An
        // empty rectangle means there is no visible cell to hit. The ASSERT then leaves this
        // helper alone, and the calling test runs on with a recorded failure.
        const QRect cell = grid->cellRect(column, row);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // A left click on whatever lies on top of a cell, its editor included, as
    // the window system delivers it.
    void clickontop(int column, int row)
    {
        const QRect cell = grid->cellRect(column, row);
        ASSERT_FALSE(cell.isEmpty());
        // Sending the event to the window lets Qt choose the widget under the point, so an open
        // editor receives it. clickcell hands the event to the viewport directly and passes over
        // the editor. The point must be mapped to form3 because a window handle takes window
        // coordinates.
        QTest::mouseClick(form3->windowHandle(), Qt::LeftButton, {}, grid->viewport()->mapTo(form3, cell.center()));
    }

    static void fill(QLineEdit* edit, const char* text) { InputField::of(edit)->settext(QString::fromUtf8(text)); }
    static void fill(QComboBox* list, const char* text) { InputField::of(list)->settext(QString::fromUtf8(text)); }
    // The colour tells a typed text from a placeholder: tests compare it with usertextblack or
    // placeholdergrey, since the text alone would not show the difference.
    static QRgb colour(QWidget* field) { return InputField::of(field)->colour(); }

    TTXStringGrid* grid = nullptr;
    QLineEdit* randomws = nullptr;
    QLineEdit* randomcount = nullptr;
    QToolButton* setws = nullptr;
    TForm4* form4 = nullptr;
    TForm5* form5 = nullptr;
};

// ---- The dimension count

TEST_F(Dimension, CountGrowsAndShrinksAndHiddenRowsKeepTheirTexts)
{
    // A count of n makes n + 1 grid rows because of the heading, so "3" gives 4. New rows get
    // their number in column 0 and 允许 in column 3.
    dimensions("3");
    EXPECT_EQ(table(3),
              (Table{4, {{"", "", "", ""}, {"1", "", "", allowed}, {"2", "", "", allowed}, {"3", "", "", allowed}}}));

    setrow(2, enumtype, "a b", notallowed);
    setrow(3, rangetype, "1;6;1");
    dimensions("1");
    EXPECT_EQ(grid->rowCount(), 2);
    // parameters() reports the visible dimensions, so the two hidden rows with their texts do not
    // appear in the request.
    ASSERT_EQ(form3->parameters().request.rows.size(), 1u);

    // Rows 2 and 3 must return with what setrow gave them. Row 2 holds 不允许, so a return that reset
    // the flag to the default would show.
    dimensions("3");
    EXPECT_EQ(table(4), (Table{4,
                               {{"", "", "", ""},
                                {"1", "", "", allowed},
                                {"2", enumtype, "a b", notallowed},
                                {"3", rangetype, "1;6;1", allowed},
                                {"", "", "", ""}}}));

    // Only empty cells of columns 0 and 3 are filled when rows come back.
    grid->setCells(0, 3, QStringLiteral("x"));
    // Row 3 now has a text of its own in column 0 and an empty flag. After hiding and showing it,
    // "x" must survive while the flag is filled with 允许 again.
    grid->setCells(3, 3, QString());
    dimensions("1");
    dimensions("4");
    EXPECT_EQ(table(4).cells[3], (std::vector<std::string>{"x", rangetype, "1;6;1", allowed}));
    EXPECT_EQ(table(4).cells[4], (std::vector<std::string>{"4", "", "", allowed}));

    // 10000 is the largest count the window accepts; 10001 is among the refused counts below.
    dimensions("10000");
    EXPECT_EQ(grid->rowCount(), 10001);
    EXPECT_EQ(grid->cells(0, 10000), QStringLiteral("10000"));
    EXPECT_EQ(ss(grid->cells(3, 10000)), allowed);
    EXPECT_EQ(form3->parameters().request.rows.size(), 10000u);
}

TEST_F(Dimension, CountTypedAndPressed)
{
    activate(form3);
    randomws->setFocus(Qt::TabFocusReason);
    // End drops any selection, so Backspace removes one character. The expected "4" relies on the
    // field holding a single digit at the start.
    QTest::keyClick(randomws, Qt::Key_End);
    QTest::keyClick(randomws, Qt::Key_Backspace);
    QTest::keyClicks(randomws, QStringLiteral("4"));
    QTest::mouseClick(setws, Qt::LeftButton);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(randomws->text(), QStringLiteral("4"));
    // The button takes no focus.
    EXPECT_EQ(QApplication::focusWidget(), randomws);
}

struct CountRefusal {
    // Becomes part of the test's name, so it must be unique in its array and made of characters
    // googletest allows there, such as letters and digits.
    const char* name;
    const char* field; // nullptr: the field shows its placeholder
    Message message;
};

// Both count fields give this message, so both refusal arrays use it. notinteger("2a") yields
// "'2a' is not a valid integer value."
Message notinteger(const char* text)
{
    return {"Tavelko", std::string("'") + text + "' is not a valid integer value.", Icon::Error, Buttons::Ok};
}

// The rows also fix which message wins. A text equal to the placeholder counts as empty, a
// negative count gets the message for zero, and "0x0" is read as a hexadecimal zero. 2147483648 is
// one more than a signed 32-bit integer holds, so it is reported as not an integer and not as
// above 10000.
const CountRefusal countrefusals[] = {
    {"Empty", "", warning("随机数维数不能为空！")},
    {"Placeholder", nullptr, warning("随机数维数不能为空！")},
    {"TypedAsItsPlaceholder", "请输入随机数维数", warning("随机数维数不能为空！")},
    {"Zero", "0", warning("随机数维数不能为0！")},
    {"Zeros", "00", warning("随机数维数不能为0！")},
    {"PastedNegative", "-3", warning("随机数维数不能为0！")},
    {"SignedZero", "+0", warning("随机数维数不能为0！")},
    {"HexZero", "0x0", warning("随机数维数不能为0！")},
    {"AboveTenThousand", "10001", warning("随机数维数最高不可超过10000！")},
    {"Beyond32Bits", "2147483648", notinteger("2147483648")},
    {"NotANumber", "2a", notinteger("2a")},
};

class CountRefused : public Dimension, public ::testing::WithParamInterface<CountRefusal> {};

TEST_P(CountRefused, ShowsTheMessageAndChangesNothing)
{
    const CountRefusal& refusal = GetParam();
    setrow(1, rangetype, "1;6;1");
    dimensions("3");
    // Gives the last visible row a content, so that a refusal which still changed the table would
    // show in the comparison.
    setrow(3, enumtype, "a");
    const Table before = table();
    // An empty string and nullptr are different cases: the first leaves the field really empty,
    // the second makes it show its placeholder.
    if (refusal.field) {
        fill(randomws, refusal.field);
    } else {
        randomws->clear();
        // exit() does what leaving the field does, so the cleared field shows its placeholder
        // without the focus having to move.
        InputField::of(randomws)->exit();
    }
    const QString shown = randomws->text();
    // Must come before the click, because the message appears while the click is being handled.
    platform.expect(refusal.message);

    QTest::mouseClick(setws, Qt::LeftButton);

    EXPECT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(table(), before);
    EXPECT_EQ(randomws->text(), shown);
}

// The lambda names each test after its row, so a failure reads as, for example, CountRefused with
// the suffix HexZero and not with an index.
INSTANTIATE_TEST_SUITE_P(Counts, CountRefused, ::testing::ValuesIn(countrefusals),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Dimension, AnEditorInARowThatGoesOpensNoDialog)
{
    dimensions("3");
    // Both rows are ranges with valid parameters. If the current cell moved from row 3 to the
    // parameter column of row 2, the range dialog would open and the test would notice.
    setrow(2, rangetype, "0;1;0.1");
    setrow(3, rangetype, "1;6;1");
    activate(form3);
    clickcell(2, 3);
    ASSERT_TRUE(form4->isVisible());
    form4->hide();
    activate(form3);
    // Giving the table the focus brings the editor back in the current cell, here column 2 of row
    // 3. The two assertions after it make sure the test really starts with an editor in the row
    // about to go.
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_NE(grid->editor(), nullptr);
    ASSERT_EQ(grid->currentRow(), 3);

    dimensions("2");
    EXPECT_FALSE(form4->isVisible());
    EXPECT_FALSE(form5->isVisible());
    // The current row falls back to the last one left, and the column goes to 0, where no dialog
    // belongs.
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), 0);

    // The parameter cell of the row that stays opens its dialog as ever.
    clickcell(2, 2);
    EXPECT_TRUE(form4->isVisible());
    // The maximum tells the rows apart: 1 comes from row 2's "0;1;0.1", while row 3's "1;6;1"
    // would show 6.
    EXPECT_EQ(form4->bigvalue->text(), QStringLiteral("1"));
}

// ---- Pick lists, and nothing typed

QStringList items(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QString highlighted(const QListWidget* list)
{
    // A list widget can have a current item that is not selected. Such an item is not highlighted
    // for the user, so it counts as none.
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

TEST_F(Dimension, PickListsChooseKeepOnEscAndOnNothingHighlighted)
{
    activate(form3);
    clickcell(1, 1);
    ASSERT_NE(grid->editor(), nullptr);

    // Opened on an empty cell: nothing highlighted, and Enter keeps the cell.
    QTest::keyClick(grid->editor(), Qt::Key_Down, Qt::AltModifier);
    // The pointer has to be fetched again after each opening, since pickList() returns null once
    // the list has closed.
    QListWidget* list = grid->pickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(items(list), QStringList({qs(rangetype), qs(enumtype)}));
    EXPECT_EQ(highlighted(list), QString());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(grid->pickList(), nullptr);
    EXPECT_EQ(grid->cells(1, 1), QString());

    // Down highlights the first item; Enter writes it; no dialog opens.
    QTest::keyClick(grid->editor(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(grid->pickList(), Qt::Key_Down);
    QTest::keyClick(grid->pickList(), Qt::Key_Return);
    EXPECT_EQ(ss(grid->cells(1, 1)), rangetype);
    EXPECT_FALSE(form4->isVisible());
    EXPECT_FALSE(form5->isVisible());

    // The repeat flag: opened on its item, Esc keeps it, Enter takes the next.
    clickcell(3, 2);
    QTest::keyClick(grid->editor(), Qt::Key_Down, Qt::AltModifier);
    list = grid->pickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(items(list), QStringList({qs(allowed), qs(notallowed)}));
    EXPECT_EQ(highlighted(list), qs(allowed));
    // Down moves the highlight to 不允许 before Esc, so the unchanged cell shows that Esc discards a
    // moved highlight and not just an untouched list.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(grid->pickList(), nullptr);
    EXPECT_EQ(ss(grid->cells(3, 2)), allowed);
    QTest::keyClick(grid->editor(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(grid->pickList(), Qt::Key_Down);
    QTest::keyClick(grid->pickList(), Qt::Key_Return);
    EXPECT_EQ(ss(grid->cells(3, 2)), notallowed);

    // By mouse: the drop-down button, then an item.
    clickcell(1, 2);
    // The drop-down button is a child of the editor and is found by its object name, so renaming
    // it breaks this lookup.
    auto* button = grid->editor()->findChild<QToolButton*>(QStringLiteral("editbutton"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    list = grid->pickList();
    ASSERT_NE(list, nullptr);
    // visualItemRect is in the list's viewport coordinates, hence the click on the viewport. Item
    // 1 is the second entry, 列举类型.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(ss(grid->cells(1, 2)), enumtype);

    // Compares the whole table, so a choice written to a neighbouring cell would show too. Both
    // parameter cells are still empty.
    EXPECT_EQ(table(2), (Table{3, {{"", "", "", ""}, {"1", rangetype, "", allowed}, {"2", enumtype, "", notallowed}}}));
}

TEST_F(Dimension, NothingTypedReachesACell)
{
    setrow(1, rangetype, "1;6;1");
    const Table before = table();
    // Without a text on the clipboard the Ctrl+V below would have nothing to paste and would prove
    // nothing.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    activate(form3);
    // Column 2 is left out because a click there in a range row opens the dialog.
    for (const int column : {0, 1, 3}) {
        SCOPED_TRACE(column);
        clickcell(column, 1);
        QLineEdit* editor = grid->editor();
        ASSERT_NE(editor, nullptr);
        // With the texts a real X11 keyboard gives these keys.
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_X, QStringLiteral("x"), Qt::NoModifier);
        // This event has no usual key code and carries its character only as text, so an editor
        // that filtered by key code alone would let it through.
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QStringLiteral("红"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier);
        // A control combination carries a control character as its text: 0x16 for Ctrl+V and 0x18
        // for Ctrl+X.
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier);
        // Checked for each column while the editor is open, because a text could stand in the
        // editor without having reached the cell yet.
        EXPECT_EQ(editor->text(), grid->cells(column, 1));
    }
    EXPECT_EQ(table(), before);
}

// ---- The parameter dialogs

TEST_F(Dimension, RangeDialogOpensFromItsRowPresetAndWritesIt)
{
    // Row 1 is there to be left alone: its "a b" is checked after OK to show that the dialog wrote
    // to row 2.
    setrow(1, enumtype, "a b");
    setrow(2, rangetype, "0;1;0.1");
    activate(form3);
    clickcell(2, 2);
    ASSERT_TRUE(form4->isVisible());
    EXPECT_FALSE(form5->isVisible());
    // The cell text splits at the semicolons into minimum, maximum and precision, so "0;1;0.1"
    // presets 0, 1 and 0.1.
    EXPECT_EQ(form4->smallvalue->text(), QStringLiteral("0"));
    EXPECT_EQ(form4->bigvalue->text(), QStringLiteral("1"));
    EXPECT_EQ(form4->precisiont->currentText(), QStringLiteral("0.1"));
    // The casts give the list one element type, as the precision is a combo box and the other two
    // are line edits.
    for (QWidget* field : {static_cast<QWidget*>(form4->smallvalue), static_cast<QWidget*>(form4->bigvalue),
                           static_cast<QWidget*>(form4->precisiont)})
        EXPECT_EQ(colour(field), usertextblack);

    // Just the maximum changes. The result "0;2;0.1" therefore shows that OK joins it with the two
    // preset values.
    fill(form4->bigvalue, "2");
    QTest::mouseClick(form4->ok, Qt::LeftButton);

    EXPECT_FALSE(form4->isVisible());
    EXPECT_EQ(ss(grid->cells(2, 2)), "0;2;0.1");
    EXPECT_EQ(ss(grid->cells(2, 1)), "a b");
    // OK also resets the dialog: an empty minimum and grey placeholders in the other two, so
    // nothing of this row is left for the next one.
    EXPECT_EQ(form4->smallvalue->text(), QString());
    EXPECT_EQ(ss(form4->bigvalue->text()), text::maxplaceholder);
    EXPECT_EQ(colour(form4->bigvalue), placeholdergrey);
    EXPECT_EQ(ss(form4->precisiont->currentText()), text::precisionplaceholder);
    EXPECT_EQ(colour(form4->precisiont), placeholdergrey);

    // Opened next for an empty parameter cell: an empty minimum with the focus,
    // the placeholders in the other two.
    dimensions("3");
    setrow(3, rangetype, "");
    activate(form3);
    clickcell(2, 3);
    ASSERT_TRUE(form4->isVisible());
    // QApplication::focusWidget() needs an active window of this application, so the wait has to
    // come before the focus is checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form4));
    EXPECT_EQ(QApplication::focusWidget(), form4->smallvalue);
    EXPECT_EQ(form4->smallvalue->text(), QString());
    EXPECT_EQ(ss(form4->bigvalue->text()), text::maxplaceholder);
    EXPECT_EQ(ss(form4->precisiont->currentText()), text::precisionplaceholder);
}

TEST_F(Dimension, OKPressedByEnterInAField)
{
    setrow(1, rangetype, "");
    activate(form3);
    clickcell(2, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form4));
    QTest::keyClicks(form4->smallvalue, QStringLiteral("1"));
    // Taking the focus must remove the placeholder. Otherwise the typed 6 would be added to it and
    // the cell would not read "1;6;1".
    form4->bigvalue->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form4->bigvalue, QStringLiteral("6"));
    form4->precisiont->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form4->precisiont, QStringLiteral("1"));
    QTest::keyClick(form4->precisiont, Qt::Key_Return);

    EXPECT_EQ(ss(grid->cells(2, 1)), "1;6;1");
    EXPECT_FALSE(form4->isVisible());
    EXPECT_EQ(form4->smallvalue->text(), QString());
    EXPECT_EQ(ss(form4->bigvalue->text()), text::maxplaceholder);
    EXPECT_EQ(ss(form4->precisiont->currentText()), text::precisionplaceholder);
}

TEST_F(Dimension, EnumerationDialogOpensFromItsRowPresetAndWritesIt)
{
    setrow(1, enumtype, "a b c");
    setrow(2, enumtype, "x");
    activate(form3);
    clickcell(2, 1);
    ASSERT_TRUE(form5->isVisible());
    EXPECT_FALSE(form4->isVisible());
    EXPECT_EQ(form5->randomitem->text(), QStringLiteral("a b c"));
    EXPECT_EQ(colour(form5->randomitem), usertextblack);

    // Written exactly as typed, spaces and all.
    fill(form5->randomitem, "  红 绿  蓝 ");
    QTest::mouseClick(form5->ok, Qt::LeftButton);
    EXPECT_FALSE(form5->isVisible());
    // The leading, double and trailing spaces must all reach the cell. Row 2 is checked as well,
    // to show that it was not written.
    EXPECT_EQ(ss(grid->cells(2, 1)), "  红 绿  蓝 ");
    EXPECT_EQ(ss(grid->cells(2, 2)), "x");
    EXPECT_EQ(form5->randomitem->text(), QString());
}

TEST_F(Dimension, AClosedDialogOpensAgainFromTheCurrentCell)
{
    enum class Way { Click, Enter, ClickFromAnotherControl };
    const struct {
        const char* name;
        int row;
        Way way;
    } rows[] = {
        {"range, click", 1, Way::Click},
        {"range, Enter", 1, Way::Enter},
        {"range, click from the count", 1, Way::ClickFromAnotherControl},
        {"enumeration, click", 2, Way::Click},
        {"enumeration, Enter", 2, Way::Enter},
        {"enumeration, click from the count", 2, Way::ClickFromAnotherControl},
    };
    setrow(1, rangetype, "1;6;1");
    setrow(2, enumtype, "a b");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The cast on one branch is needed because TForm4* and TForm5* have no common type of
        // their own; the other branch then converts to QDialog*.
        QDialog* dialog = row.row == 1 ? static_cast<QDialog*>(form4) : form5;
        activate(form3);
        // The pass before may have left column 2 of the same row current. Going through column 0
        // first makes the next click a real change of cell.
        clickcell(0, row.row);
        clickcell(2, row.row);
        ASSERT_TRUE(dialog->isVisible());
        dialog->close();
        // The table takes its cell back without a dialog.
        activate(form3);
        ASSERT_NE(grid->editor(), nullptr);
        ASSERT_FALSE(dialog->isVisible());
        // Puts a value that differs from the cell into the closed dialog. When it opens again the
        // field must show the cell's value, 1 or "a b", so a dialog that merely reappeared with
        // its old fields would be noticed.
        if (row.row == 1)
            fill(form4->smallvalue, "0");
        else
            fill(form5->randomitem, "x");

        switch (row.way) {
        // The editor already covers the cell here, so the click has to go to whatever is on top.
        case Way::Click: clickontop(2, row.row); break;
        case Way::Enter: type(QApplication::focusWidget(), QStringLiteral("{Enter}")); break;
        case Way::ClickFromAnotherControl:
            randomcount->setFocus(Qt::TabFocusReason);
            // Moving the focus to the count closes the editor, so this click arrives at a table
            // without one, unlike Way::Click.
            ASSERT_EQ(grid->editor(), nullptr);
            clickontop(2, row.row);
            break;
        }

        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(grid->currentColumn(), 2);
        EXPECT_EQ(grid->currentRow(), row.row);
        // Preset from the cell again.
        if (row.row == 1)
            EXPECT_EQ(form4->smallvalue->text(), QStringLiteral("1"));
        else
            EXPECT_EQ(form5->randomitem->text(), QStringLiteral("a b"));
        dialog->close();
    }
}

TEST_F(Dimension, ParameterCellsOfOtherRowsOpenNothing)
{
    dimensions("3");
    // All three rows carry valid range parameters, so the type alone decides. An empty type and an
    // unknown one must both open nothing.
    setrow(1, "", "1;6;1");
    setrow(2, "其他", "1;6;1");
    setrow(3, rangetype, "1;6;1");
    activate(form3);
    clickcell(2, 1);
    clickcell(2, 2);
    EXPECT_FALSE(form4->isVisible());
    EXPECT_FALSE(form5->isVisible());
    // Cells of the other columns of a typed row open nothing either.
    for (const int column : {0, 1, 3})
        clickcell(column, 3);
    EXPECT_FALSE(form4->isVisible());
    EXPECT_FALSE(form5->isVisible());
}

struct DialogRefusal {
    const char* name;
    const char* minimum; // nullptr: the field shows its placeholder
    const char* maximum;
    const char* precision;
    Message message;
};

const DialogRefusal dialogrefusals[] = {
    {"MinimumShowsPlaceholder", nullptr, "6", "1", warning("最小值不能为空！")},
    {"MinimumEmpty", "", "6", "1", warning("最小值不能为空！")},
    {"MaximumShowsPlaceholder", "1", nullptr, "1", warning("最大值不能为空！")},
    {"MaximumTypedAsItsPlaceholder", "1", "在这里输入最大值", "1", warning("最大值不能为空！")},
    {"PrecisionShowsPlaceholder", "1", "6", nullptr, warning("请输入精确度！")},
    {"MinimumAboveMaximum", "5", "3", "1", warning("最小值不可大于最大值！")},
    {"FractionAboveOne", "0", "10", "1.5", warning("精确度不能为大于1的小数！")},
    {"PrecisionZero", "0", "1", "0", warning("精确度不能为0！")},
    {"PastedNegativePrecision", "0", "1", "-1", warning("精确度不能为负数！")},
    {"MaximumNotAMultiple", "0", "1", "0.3", warning("最小值和最大值必须能被精确度整除！")},
    {"MinimumNotAMultiple", "0.5", "3", "1", warning("最小值和最大值必须能被精确度整除！")},
    {"MinimumNotANumber",
     "a",
     "6",
     "1",
     {"Tavelko", "'a' is not a valid floating point value.", Icon::Error, Buttons::Ok}},
    {"PrecisionNotANumber",
     "1",
     "6",
     "1..",
     {"Tavelko", "'1..' is not a valid floating point value.", Icon::Error, Buttons::Ok}},
};

class RangeDialogRefuses : public Dimension, public ::testing::WithParamInterface<DialogRefusal> {};

TEST_P(RangeDialogRefuses, ShowsTheMessageAndStaysOpen)
{
    const DialogRefusal& refusal = GetParam();
    // An empty parameter cell opens the dialog with its placeholders, which is the state the
    // nullptr entries leave untouched.
    setrow(1, rangetype, "");
    setrow(2, rangetype, "0;1;1");
    activate(form3);
    clickcell(2, 1);
    ASSERT_TRUE(form4->isVisible());
    if (refusal.minimum)
        fill(form4->smallvalue, refusal.minimum);
    if (refusal.maximum)
        fill(form4->bigvalue, refusal.maximum);
    if (refusal.precision)
        fill(form4->precisiont, refusal.precision);
    // Taken after filling, so that the comparison at the end shows a refused OK leaves the user's
    // input as it was.
    const QStringList fields = {form4->smallvalue->text(), form4->bigvalue->text(), form4->precisiont->currentText()};
    const Table before = table();
    platform.expect(refusal.message);

    QTest::mouseClick(form4->ok, Qt::LeftButton);

    EXPECT_EQ(platform.shown.size(), 1u);
    EXPECT_TRUE(form4->isVisible());
    EXPECT_EQ(table(), before);
    EXPECT_EQ(QStringList({form4->smallvalue->text(), form4->bigvalue->text(), form4->precisiont->currentText()}),
              fields);
}

INSTANTIATE_TEST_SUITE_P(Fields, RangeDialogRefuses, ::testing::ValuesIn(dialogrefusals),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Dimension, EnumerationDialogRefusesAnEmptySet)
{
    setrow(1, enumtype, "");
    activate(form3);
    clickcell(2, 1);
    ASSERT_TRUE(form5->isVisible());
    const Table before = table();
    // nullptr has to come first: the placeholder is there only until the first fill. The cast is
    // needed because a bare nullptr and string literals give the list no common element type.
    for (const char* set : {static_cast<const char*>(nullptr), "", "在这里输入随机数集合，各个随机数之间用空格隔开"}) {
        SCOPED_TRACE(set ? set : "placeholder");
        if (set)
            fill(form5->randomitem, set);
        platform.expect(warning("随机数集合不能为空！"));
        QTest::mouseClick(form5->ok, Qt::LeftButton);
        EXPECT_TRUE(form5->isVisible());
        EXPECT_EQ(table(), before);
    }
}

TEST_F(Dimension, DialogsWriteToTheRowThatOpenedThem)
{
    dimensions("3");
    setrow(1, enumtype, "");
    setrow(2, rangetype, "");
    activate(form3);
    clickcell(2, 2);
    ASSERT_TRUE(form4->isVisible());
    // The open dialog has become the active window, so the main window must be activated again
    // before its table is clicked.
    activate(form3);
    clickcell(2, 1);
    ASSERT_TRUE(form5->isVisible());
    ASSERT_TRUE(form4->isVisible()); // both open at once

    // Another cell made current meanwhile receives nothing.
    activate(form3);
    // Makes a cell in row 3 current. Each dialog must remember its own row, since following the
    // current cell would now write to row 3.
    clickcell(3, 3);
    fill(form5->randomitem, "a b");
    // The dialogs finish in the opposite order to their opening, so neither may depend on being
    // the last one opened.
    QTest::mouseClick(form5->ok, Qt::LeftButton);
    fill(form4->smallvalue, "1"), fill(form4->bigvalue, "6"), fill(form4->precisiont, "1");
    QTest::mouseClick(form4->ok, Qt::LeftButton);

    EXPECT_EQ(table(3), (Table{4,
                               {{"", "", "", ""},
                                {"1", enumtype, "a b", allowed},
                                {"2", rangetype, "1;6;1", allowed},
                                {"3", "", "", allowed}}}));
}

TEST_F(Dimension, ADialogWhoseRowIsGoneWritesNothing)
{
    dimensions("4");
    setrow(3, rangetype, "");
    setrow(4, enumtype, "");
    activate(form3);
    clickcell(2, 3);
    ASSERT_TRUE(form4->isVisible());
    activate(form3);
    clickcell(2, 4);
    ASSERT_TRUE(form5->isVisible());
    // All fields are filled with valid values before the rows go. OK would therefore write
    // something if the rows still existed.
    fill(form4->smallvalue, "1"), fill(form4->bigvalue, "6"), fill(form4->precisiont, "1");
    fill(form5->randomitem, "a b");
    dimensions("2");
    const Table before = table();

    QTest::mouseClick(form4->ok, Qt::LeftButton);
    QTest::mouseClick(form5->ok, Qt::LeftButton);

    // table() reads rows 0 to 6, so the hidden rows 3 and 4 are compared too. A write that was
    // merely out of sight would fail here.
    EXPECT_EQ(table(), before);
    EXPECT_FALSE(form4->isVisible());
    EXPECT_FALSE(form5->isVisible());
    dimensions("4");
    EXPECT_EQ(grid->cells(2, 3), QString());
    EXPECT_EQ(grid->cells(2, 4), QString());
}

// ---- Generating

struct Press {
    const char* name;
    // One entry per dimension: type, parameters, repeat flag. The case with "" and "?" as flags
    // draws two tuples from sets of a single value, so both flags must allow repeats.
    std::vector<DimensionRow> rows;
    const char* count;
    bool linemode;
    const char* record; // before the presses
    // How often the button is pressed; each press draws a new batch of count tuples.
    int presses;
    // What the value field shows after the last press. In the first case press one takes 6 7 6 and
    // then indices 1 2 0, giving (6,绿) (7,蓝) (6,红). Press two takes the seventh draw, 9, the
    // sequence starts again with 6 7, and indices 1 1 2 give (9,绿) (6,绿) (7,蓝).
    const char* generated;
    // The whole record after all presses. In continuous mode batches follow each other directly;
    // in line mode a CRLF separates them from each other and from the "x" that was there.
    const char* recorded;
};

// The scripted seeds draw, with ten grid values, 6 7 6 5 8 2 9 and, with three
// values in a set, the indices 1 1 1 1 2 0 2; each dimension draws all its
// values before the next one starts.
const Press presses[] = {
    {"RangeThenSetContinuous",
     {{rangetype, "1;10;1", allowed}, {enumtype, "红 绿 蓝", allowed}},
     "3",
     false,
     "",
     2,
     "(9,绿)  (6,绿)  (7,蓝)  ",
     "(6,绿)  (7,蓝)  (6,红)  (9,绿)  (6,绿)  (7,蓝)  "},
    {"RangeThenSetLineMode",
     {{rangetype, "1;10;1", allowed}, {enumtype, "红 绿 蓝", allowed}},
     "3",
     true,
     "x",
     2,
     "(9,绿)  (6,绿)  (7,蓝)  ",
     "x\r\n(6,绿)  (7,蓝)  (6,红)  \r\n(9,绿)  (6,绿)  (7,蓝)  "},
    {"OneDimension", {{enumtype, "红 绿 蓝", "不允许"}}, "3", false, "", 1, "(绿)  (蓝)  (红)  ", "(绿)  (蓝)  (红)  "},
    {"ThreeDimensionsRepeatCellUnknown",
     {{rangetype, "0;0.9;0.1", allowed}, {enumtype, "a", ""}, {rangetype, "-3;-3;1", "?"}},
     "2",
     false,
     "",
     1,
     "(0.5,a,-3)  (0.6,a,-3)  ",
     "(0.5,a,-3)  (0.6,a,-3)  "},
};

class DimGenerate : public Dimension, public ::testing::WithParamInterface<Press> {};

TEST_P(DimGenerate, WritesTheTuples)
{
    const Press& press = GetParam();
    // The first text is the dimension count, then come the number of tuples with the rows, then
    // the line mode. Deriving the count from rows.size() keeps the two in step.
    ASSERT_TRUE(form3->apply({std::to_string(press.rows.size()), {press.count, press.rows}, press.linemode}));
    form3->setrecord(press.record);
    const Table before = table();

    // The presses share one scripted sequence of draws, so the expected texts depend on how many
    // came before.
    for (int i = 0; i < press.presses; ++i)
        QTest::mouseClick(child<QPushButton>(form3, "randombotton"), Qt::LeftButton);

    EXPECT_EQ(ss(child<QLineEdit>(form3, "randomvalue")->text()), press.generated);
    EXPECT_EQ(form3->record(), press.recorded);
    EXPECT_EQ(table(), before);
    EXPECT_TRUE(platform.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Tuples, DimGenerate, ::testing::ValuesIn(presses),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Dimension, NoRepeatsInAPositionAcrossTheBatch)
{
    // From 0 to 1 in steps of 0.1 there are 11 values, and 11 tuples are asked for. Without
    // repeats each value must therefore appear exactly once, while the second dimension may repeat
    // "a" every time.
    ASSERT_TRUE(form3->apply({"2", {"11", {{rangetype, "0;1;0.1", notallowed}, {enumtype, "a", allowed}}}, false}));
    QTest::mouseClick(child<QPushButton>(form3, "randombotton"), Qt::LeftButton);
    std::vector<std::string> tuples;
    const std::string batch = ss(child<QLineEdit>(form3, "randomvalue")->text());
    for (std::size_t at = 0; at < batch.size();) {
        const std::size_t end = batch.find("  ", at);
        // Each tuple, the last included, is followed by two spaces. The check must stop the test
        // here, because npos + 2 wraps round to 1 and the loop would not end.
        ASSERT_NE(end, std::string::npos);
        tuples.push_back(batch.substr(at, end - at));
        at = end + 2;
    }
    // The order drawn does not matter, so both sides are in string order: "(0,a)" comes before
    // "(0.1,a)" because a comma sorts before a full stop.
    std::sort(tuples.begin(), tuples.end());
    EXPECT_EQ(tuples, (std::vector<std::string>{"(0,a)", "(0.1,a)", "(0.2,a)", "(0.3,a)", "(0.4,a)", "(0.5,a)",
                                                "(0.6,a)", "(0.7,a)", "(0.8,a)", "(0.9,a)", "(1,a)"}));
}

struct GenerateRefusal {
    const char* name;
    std::vector<DimensionRow> rows;
    const char* count; // nullptr: the field shows its placeholder
    Message message;
};

// "词1 词2 … 词N"
std::string words(int n)
{
    std::string set;
    for (int i = 1; i <= n; ++i)
        set += (i > 1 ? " 词" : "词") + std::to_string(i);
    return set;
}

const GenerateRefusal generaterefusals[] = {
    {"CountShowsPlaceholder", {{rangetype, "1;6;1", allowed}}, nullptr, warning("随机数数量不能为空！")},
    {"CountOfZeros", {{rangetype, "1;6;1", allowed}}, "00", warning("随机数数量不能为0！")},
    {"SecondRowWithoutType", {{rangetype, "1;6;1", allowed}, {"", "a b", allowed}}, "3", warning("请选择生成类型！")},
    {"UnknownType", {{"其他", "a b", allowed}}, "3", warning("请选择生成类型！")},
    {"TypeWithoutParameters",
     {{rangetype, "1;6;1", allowed}, {enumtype, "", allowed}},
     "3",
     warning("请输入详细参数！")},
    {"FirstRowReportedFirst", {{"", "", allowed}, {enumtype, "", allowed}}, "3", warning("请选择生成类型！")},
    {"RangeTextTheDialogRefuses", {{rangetype, "5;3;1", allowed}}, "3", warning("最小值不可大于最大值！")},
    {"RangeTextNotAMultiple",
     {{enumtype, "a", allowed}, {rangetype, "0;1;0.3", allowed}},
     "3",
     warning("最小值和最大值必须能被精确度整除！")},
    {"RangeTextNotANumber",
     {{rangetype, "a;6;1", allowed}},
     "3",
     {"Tavelko", "'a' is not a valid floating point value.", Icon::Error, Buttons::Ok}},
    {"CountBeyond32Bits", {{rangetype, "1;6;1", allowed}}, "2147483648", notinteger("2147483648")},
    {"RangeCapacity",
     {{rangetype, "0;1;0.1", notallowed}},
     "12",
     {"随机数生成出错",
      "不允许重复情况下，可生成随机数数量小于生成的随机数总数，生成出错！\r出错位置：第1维\r生成类型：范围类型\r"
      "可生成随机数数量：11\r生成的随机数总数：12\r随机数详细参数：最小值：0　最大值：1　精确度：0.1",
      Icon::Error, Buttons::Ok}},
    {"SetCapacityInTheSecondRow",
     {{rangetype, "1;6;1", notallowed}, {enumtype, "a b", notallowed}},
     "3",
     {"随机数生成出错",
      "不允许重复情况下，可生成随机数数量小于生成的随机数总数，生成出错！\r出错位置：第2维\r生成类型：列举类型\r"
      "可生成随机数数量：2\r生成的随机数总数：3\r随机数集合：a b",
      Icon::Error, Buttons::Ok}},
    // A set of 100,000 words shows the words that begin within its first 200
    // characters, so that 确定 stays on the screen.
    {"LongSetShortened",
     {{enumtype, words(100000), notallowed}},
     "200000",
     {"随机数生成出错",
      "不允许重复情况下，可生成随机数数量小于生成的随机数总数，生成出错！\r出错位置：第1维\r生成类型：列举类型\r"
      "可生成随机数数量：100000\r生成的随机数总数：200000\r随机数集合："
          + words(52) + " …（共100000个）",
      Icon::Error, Buttons::Ok}},
};

class DimGenerateRefuses : public Dimension, public ::testing::WithParamInterface<GenerateRefusal> {};

TEST_P(DimGenerateRefuses, ShowsTheMessageAndLeavesBothBoxesAndTheTable)
{
    const GenerateRefusal& refusal = GetParam();
    // apply() must accept these rows even though they cannot be generated from. It limits the
    // number of rows, while types, parameters and the count are judged when the button is pressed.
    ASSERT_TRUE(
        form3->apply({std::to_string(refusal.rows.size()), {refusal.count ? refusal.count : "", refusal.rows}, true}));
    // apply() is given an empty count for these rows; clearing and leaving the field then makes it
    // show its placeholder.
    if (!refusal.count) {
        randomcount->clear();
        InputField::of(randomcount)->exit();
    }
    // Both boxes get a content beforehand, so that a refused press which cleared or extended
    // either of them would be noticed.
    child<QLineEdit>(form3, "randomvalue")->setText(QStringLiteral("9  9  "));
    form3->setrecord("1  2  \r\n9  9  ");
    const Table before = table();
    // Covers what table() does not read: the count fields and the line mode.
    const DimParameters parameters = form3->parameters();
    platform.expect(refusal.message);

    QTest::mouseClick(child<QPushButton>(form3, "randombotton"), Qt::LeftButton);

    EXPECT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(ss(child<QLineEdit>(form3, "randomvalue")->text()), "9  9  ");
    EXPECT_EQ(form3->record(), "1  2  \r\n9  9  ");
    EXPECT_EQ(table(), before);
    EXPECT_EQ(form3->parameters(), parameters);
}

INSTANTIATE_TEST_SUITE_P(Tables, DimGenerateRefuses, ::testing::ValuesIn(generaterefusals),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Record files

TEST_F(Dimension, TuplesSavedAndReadBackThroughTheWindow)
{
    ASSERT_TRUE(form3->apply({"2", {"3", {{rangetype, "1;10;1", allowed}, {enumtype, "红 绿 蓝", allowed}}}, true}));
    QTest::mouseClick(child<QPushButton>(form3, "randombotton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(form3, "randombotton"), Qt::LeftButton);
    // The record was empty at the start, so each batch is followed by its CRLF. In the line mode
    // case above, which starts from "x", the CRLF comes before each batch instead.
    const std::string record = "(6,绿)  (7,蓝)  (6,红)  \r\n(9,绿)  (6,绿)  (7,蓝)  \r\n";
    ASSERT_EQ(form3->record(), record);

    const QString path = exedir() + QStringLiteral("tuples.rand");
    // The answer to the file dialog and the expected message must both be in place before the
    // action is triggered, as both are used while it runs.
    platform.expectsave(path);
    platform.expect({"保存成功", "记录保存成功！", Icon::Information, Buttons::Ok});
    action(form3, "saving")->trigger();
    // The file is written in GBK, where 绿 is C2 CC, 蓝 is C0 B6 and 红 is BA EC. The CRLF at the end
    // of the record does not count as a third line, so linecount is 2.
    EXPECT_EQ(filebytes(path), "[main]\r\nmode=dwmode\r\n[recordline]\r\nlinecount=2\r\n"
                               "1=(6,\xC2\xCC)  (7,\xC0\xB6)  (6,\xBA\xEC)  \r\n"
                               "2=(9,\xC2\xCC)  (6,\xC2\xCC)  (7,\xC0\xB6)  \r\n");

    // Read from the range window, the file goes to the multi-dimension window.
    form3->setrecord("x");
    // Each window gets a different record, so the checks can tell which one the file replaced.
    form1->setrecord("range");
    activate(form1);
    platform.expectopen(path);
    action(form1, "opening")->trigger();
    EXPECT_TRUE(form3->isVisible());
    EXPECT_FALSE(form1->isVisible());
    // Lines read back are joined by CRLF with none after the last, so the result lacks the final
    // line break the record had when it was saved.
    EXPECT_EQ(form3->record(), "(6,绿)  (7,蓝)  (6,红)  \r\n(9,绿)  (6,绿)  (7,蓝)  ");
    EXPECT_EQ(form1->record(), "range");
}

// ---- The typed face

TEST_F(Dimension, ApplyAndParametersRoundTrip)
{
    const DimParameters three{
        "3", {"5", {{rangetype, "0;1;0.1", allowed}, {enumtype, "3 5 7", notallowed}, {"", "", ""}}}, true};
    ASSERT_TRUE(form3->apply(three));
    EXPECT_EQ(form3->parameters(), three);
    // apply() numbers the row but keeps an empty repeat flag empty. The count button, by contrast,
    // fills 允许 into an empty one.
    EXPECT_EQ(table(3).cells[3], (std::vector<std::string>{"3", "", "", ""}));
    // Black means that applied texts count as the user's own and not as placeholders.
    EXPECT_EQ(colour(randomws), usertextblack);
    EXPECT_EQ(colour(randomcount), usertextblack);
    EXPECT_TRUE(child<QCheckBox>(form3, "randomnewline")->isChecked());

    // Fewer rows: the rows that go lose their contents, so setws brings them
    // back as new rows.
    const DimParameters one{"1", {"", {{enumtype, "a", allowed}}}, false};
    ASSERT_TRUE(form3->apply(one));
    EXPECT_EQ(form3->parameters(), one);
    // Row 2 held "3 5 7" with 不允许 until apply() dropped it. It must now come back empty with 允许,
    // whereas rows hidden by the count button keep their texts.
    dimensions("3");
    EXPECT_EQ(
        table(3),
        (Table{4, {{"", "", "", ""}, {"1", enumtype, "a", allowed}, {"2", "", "", allowed}, {"3", "", "", allowed}}}));
}

TEST_F(Dimension, ApplyRefusesADimensionCountOutsideItsBounds)
{
    ASSERT_TRUE(form3->apply({"2", {"4", {{rangetype, "1;6;1", allowed}, {enumtype, "a", allowed}}}, true}));
    const DimParameters before = form3->parameters();
    const Table cells = table();
    const struct {
        std::size_t rows;
        Message message;
    } cases[] = {{0, warning("随机数维数不能为0！")}, {10001, warning("随机数维数最高不可超过10000！")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        platform.expect(c.message);
        // Every value differs from the current state, so a partly applied request would show. The
        // text "7" is within the bounds by itself; the refusal comes from the number of rows.
        EXPECT_FALSE(form3->apply({"7", {"9", std::vector<DimensionRow>(c.rows, {enumtype, "b", allowed})}, false}));
        EXPECT_EQ(form3->parameters(), before);
        EXPECT_EQ(table(), cells);
    }
    // The bounds themselves are taken.
    EXPECT_TRUE(form3->apply({"10000", {"1", std::vector<DimensionRow>(10000, {enumtype, "b", allowed})}, false}));
    // 10000 dimensions and the heading make 10001 rows, and the last one is read to show that it
    // was filled.
    EXPECT_EQ(grid->rowCount(), 10001);
    EXPECT_EQ(ss(grid->cells(2, 10000)), "b");
}

} // namespace
} // namespace tavelko::ui::testing
