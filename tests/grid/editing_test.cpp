// SPDX-License-Identifier: GPL-3.0-or-later
// The cell editor: pick lists by mouse and keyboard, the ellipsis button,
// typing that changes nothing, the name editor, and the editor taking up cells.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>

#include "gridfixture.h"

namespace tavelko::ui::testing {
namespace {

// The button is a child of the line edit and is found by its object name. The result is null both
// when no editor is open and when the open editor has no button.
QToolButton* editbutton(TTXStringGrid& grid)
{
    return grid.editor() ? grid.editor()->findChild<QToolButton*>(QStringLiteral("editbutton")) : nullptr;
}

QStringList items(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// The highlighted item of the open list, or "" when none is.
QString highlighted(const QListWidget* list)
{
    // A list can have a current item that is not selected, so being current is not enough to count
    // as highlighted.
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// A failed ASSERT in here leaves only this helper, not the test that called it, so callers check
// grid.pickList() themselves before using the list.
void openbyclick(TTXStringGrid& grid)
{
    QToolButton* button = editbutton(grid);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickitem(QListWidget* list, int row)
{
    // visualItemRect is in the coordinates of the list's viewport, so the click has to go to the
    // viewport and not to the list.
    const QPoint centre = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
}

// The members depend on their order: the grid reference needs the host, and the spies need the
// grid. Destruction runs the other way, so the spies go before the grid they watch. The spies
// already listen when SetUp gives the grid the focus, so the first getEditText is recorded too.
struct DimensionFixture : ::testing::Test {
    std::unique_ptr<Host> host = dimensiontable();
    TTXStringGrid& grid = *host->grid;
    QSignalSpy edittexts{&grid, &TTXStringGrid::getEditText};
    QSignalSpy accepted{&grid, &TTXStringGrid::pickListAccepted};
    QSignalSpy edited{&grid, &TTXStringGrid::cellEdited};

    void SetUp() override
    {
        // In this table the focus alone opens the editor, with no key or click on a cell. A
        // failure here keeps the test body from running.
        grid.setFocus();
        ASSERT_NE(grid.editor(), nullptr);
    }

    // The editor on the cell, by a click as a user would.
    void takeup(int column, int row)
    {
        // A click on the current cell would take it up anew and raise getEditText again, so the
        // click is left out when the cell is already current. Tests that count signals clear their
        // spies after this call.
        if (grid.currentColumn() != column || grid.currentRow() != row)
            clickcell(grid, column, row);
        ASSERT_EQ(grid.currentColumn(), column);
        ASSERT_EQ(grid.currentRow(), row);
        ASSERT_NE(grid.editor(), nullptr);
    }
};

TEST_F(DimensionFixture, PickListChosenByMouse)
{
    takeup(1, 1);
    // SetUp and takeup have raised getEditText by now; only what the choice causes shall be
    // counted.
    edittexts.clear();
    openbyclick(grid);
    QListWidget* list = grid.pickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(items(list), QStringList({q(text::rangetype), q(text::enumtype)}));
    EXPECT_EQ(highlighted(list), ""); // the cell is empty

    clickitem(list, 1);
    EXPECT_EQ(grid.pickList(), nullptr);
    EXPECT_EQ(grid.cells(1, 1), q(text::enumtype));
    EXPECT_EQ(grid.editor()->text(), q(text::enumtype));
    ASSERT_EQ(accepted.count(), 1);
    // The arguments are column, row and the chosen text, the column first as in cells().
    EXPECT_EQ(accepted[0], QVariantList({1, 1, q(text::enumtype)}));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited[0], QVariantList({1, 1}));
    // The editor takes up its cell again.
    ASSERT_EQ(edittexts.count(), 1);
    EXPECT_EQ(edittexts[0], QVariantList({1, 1}));
    // The focus is back in the editor.
    EXPECT_TRUE(grid.editor()->hasFocus());
}

// Opens the list with Alt+Down and accepts in four ways: Return, Alt+Up, Alt+Down and the keypad's
// Enter. Plain Up and Down only move the highlight. A start text that is no item, such as "x",
// highlights nothing, and the first Down then lands on the first item.
TEST_F(DimensionFixture, PickListChosenByKeyboard)
{
    struct Case {
        const char* name;
        int row;
        QString start;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        QString highlightedatopen;
        QString result;
    };
    const Case cases[] = {
        {"Down then Enter",
         1,
         q(text::allowed),
         {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}},
         q(text::allowed),
         q(text::notallowed)},
        {"Up then Alt+Up",
         2,
         q(text::notallowed),
         {{Qt::Key_Up, Qt::NoModifier}, {Qt::Key_Up, Qt::AltModifier}},
         q(text::notallowed),
         q(text::allowed)},
        {"Alt+Down on the highlighted item",
         1,
         q(text::notallowed),
         {{Qt::Key_Down, Qt::AltModifier}},
         q(text::notallowed),
         q(text::notallowed)},
        {"Down from nothing takes the first",
         2,
         QStringLiteral("x"),
         {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}},
         "",
         q(text::allowed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is written before the cell is taken up. The rows alternate 1, 2, 1, 2, so each
        // case moves the editor to another cell, where it reads the new start text.
        grid.setCells(3, c.row, c.start);
        takeup(3, c.row);
        accepted.clear();
        QTest::keyClick(grid.editor(), Qt::Key_Down, Qt::AltModifier);
        QListWidget* list = grid.pickList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(highlighted(list), c.highlightedatopen);
        // The last key of a case closes the list, so the list pointer is not used after this loop.
        for (const auto& [key, modifiers] : c.keys)
            QTest::keyClick(list, key, modifiers);
        EXPECT_EQ(grid.pickList(), nullptr);
        EXPECT_EQ(grid.cells(3, c.row), c.result);
        // Accepting counts even when the text stays the same: the third case starts and ends on
        // the same item and still raises the signal once.
        ASSERT_EQ(accepted.count(), 1);
        EXPECT_EQ(accepted[0], QVariantList({3, c.row, c.result}));
    }
}

TEST_F(DimensionFixture, PickListClosedUnchanged)
{
    // Esc, a click outside, and accepting with nothing highlighted.
    struct Case {
        const char* name;
        QString start;
        std::function<void(QListWidget*)> close;
    };
    const Case cases[] = {
        {"Esc after moving", q(text::allowed),
         [](QListWidget* list) {
             // The highlight moves to the second item first, so Esc has a pending choice to drop.
             QTest::keyClick(list, Qt::Key_Down);
             QTest::keyClick(list, Qt::Key_Escape);
         }},
        {"Enter with nothing highlighted", "", [](QListWidget* list) { QTest::keyClick(list, Qt::Key_Return); }},
        {"Enter on a text that is no item", QStringLiteral("maybe"),
         [](QListWidget* list) { QTest::keyClick(list, Qt::Key_Return); }},
        {"Alt+Up with nothing highlighted", "",
         [](QListWidget* list) { QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier); }},
        {"a press outside", q(text::allowed), [this](QListWidget*) { windowclick(host->after, QPoint(5, 5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.setCells(3, 1, c.start);
        takeup(3, 1);
        edittexts.clear();
        accepted.clear();
        edited.clear();
        openbyclick(grid);
        QListWidget* list = grid.pickList();
        ASSERT_NE(list, nullptr);
        c.close(list);
        EXPECT_EQ(grid.pickList(), nullptr);
        EXPECT_EQ(grid.cells(3, 1), c.start);
        EXPECT_EQ(accepted.count(), 0);
        EXPECT_EQ(edited.count(), 0);
        // Only an accepted choice makes the editor take up its cell again; a list closed without
        // one raises no getEditText.
        EXPECT_EQ(edittexts.count(), 0);
        // The press outside may leave the focus elsewhere, and takeup needs an open editor, which
        // the grid has only while it holds the focus.
        grid.setFocus();
    }
}

TEST_F(DimensionFixture, PickListShowsItsRowsBelowTheEditor)
{
    takeup(1, 2);
    openbyclick(grid);
    QListWidget* list = grid.pickList();
    ASSERT_NE(list, nullptr);
    QWidget* popup = list->window();
    EXPECT_EQ(popup->objectName(), "picklist");
    // The list is a window of its own, so the two corners can be compared only in global
    // coordinates: the popup's top left lies on the editor's bottom left.
    EXPECT_EQ(popup->mapToGlobal(QPoint(0, 0)), grid.editor()->mapToGlobal(QPoint(0, grid.editor()->height())));
    EXPECT_GE(popup->width(), grid.editor()->width());
    // Two rows, all of them seen: no scroll bar.
    EXPECT_EQ(list->viewport()->height(), 2 * list->sizeHintForRow(0));
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);

    // Fewer rows than items scroll.
    grid.columns()[1].setDropDownRows(1);
    openbyclick(grid);
    list = grid.pickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->viewport()->height(), list->sizeHintForRow(0));
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
}

// The click lands on the button that opened the list. It must close the list without opening it
// again, so the pick list has to be gone after both press and release.
TEST_F(DimensionFixture, ButtonClickClosesTheOpenList)
{
    takeup(3, 1);
    openbyclick(grid);
    ASSERT_NE(grid.pickList(), nullptr);
    QToolButton* button = editbutton(grid);
    windowclick(button, button->rect().center());
    EXPECT_EQ(grid.pickList(), nullptr);
    EXPECT_EQ(grid.cells(3, 1), q(text::allowed));
}

// A double click takes the item after the cell's text and wraps at the end: with two items, the
// second double click is back at the start. Each step counts as an accepted choice, hence two
// signals.
TEST_F(DimensionFixture, DoubleClickStepsThroughThePickList)
{
    takeup(3, 1);
    QTest::mouseDClick(grid.editor(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(grid.cells(3, 1), q(text::notallowed));
    QTest::mouseDClick(grid.editor(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(grid.cells(3, 1), q(text::allowed));
    EXPECT_EQ(accepted.count(), 2);
}

// Sends 10 kinds of input to each of the 4 columns, once through the editor and once through the
// grid itself, and compares the whole table after each one.
TEST_F(DimensionFixture, NothingTypedChangesACell)
{
    // Backspace, Delete and cut need something to remove, and paste needs something to insert.
    // Without these texts the cases could pass on empty cells without proving anything.
    grid.setCells(1, 1, q(text::rangetype));
    grid.setCells(2, 1, QStringLiteral("0;1;0.1"));
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    // Taken after the writes above, so that they belong to the state that must not change.
    const auto before = alltexts(grid);
    struct Case {
        const char* name;
        std::function<void(QWidget*)> type;
    };
    const Case cases[] = {
        {"characters", [](QWidget* w) { typetext(w, QStringLiteral("abc1")); }},
        {"Chinese characters", [](QWidget* w) { typetext(w, QString::fromUtf8("红色")); }},
        {"Backspace", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Backspace); }},
        {"Delete", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Delete); }},
        {"paste", [](QWidget* w) { QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"cut", [](QWidget* w) { QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier); }},
        {"undo", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); }},
        {"input method",
         [](QWidget* w) {
             // An input method delivers its text in this event and not as key presses, so refusing
             // keys alone would let it through.
             QInputMethodEvent event;
             event.setCommitString(QString::fromUtf8("蓝"));
             QApplication::sendEvent(w, &event);
         }},
        {"Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }},
    };
    for (int column = 0; column < 4; ++column)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(column) + " " + c.name);
            takeup(column, 1);
            c.type(grid.editor());
            EXPECT_EQ(alltexts(grid), before);
            ASSERT_NE(grid.editor(), nullptr);
            // The editor must not show a text that its cell does not hold, even when the cell was
            // left alone.
            EXPECT_EQ(grid.editor()->text(), grid.cells(column, 1));
            // The grid itself, without its editor.
            c.type(&grid);
            EXPECT_EQ(alltexts(grid), before);
        }
    EXPECT_EQ(edited.count(), 0);
    // A cut that was let through would have replaced the clipboard's text even if the cell had
    // kept its own.
    EXPECT_EQ(QApplication::clipboard()->text(), "pasted");
}

TEST_F(DimensionFixture, EditorTakesUpEachCellOnce)
{
    // The grid took the focus with the current cell (0, 1).
    ASSERT_EQ(edittexts.count(), 1);
    EXPECT_EQ(edittexts[0], QVariantList({0, 1}));
    edittexts.clear();

    clickcell(grid, 2, 1);
    clickcell(grid, 2, 2);
    // Up in the single-line editor leaves it for the cell above, from (2, 2) to (2, 1), which is
    // taken up like a clicked cell.
    QTest::keyClick(grid.editor(), Qt::Key_Up);
    QTest::keyClick(grid.editor(), Qt::Key_Right); // the whole text is selected: next cell
    ASSERT_EQ(edittexts.count(), 4);
    EXPECT_EQ(edittexts[0], QVariantList({2, 1}));
    EXPECT_EQ(edittexts[1], QVariantList({2, 2}));
    EXPECT_EQ(edittexts[2], QVariantList({2, 1}));
    EXPECT_EQ(edittexts[3], QVariantList({3, 1}));
    edittexts.clear();

    // Leaving the grid and coming back to the same cell takes up nothing new;
    // a click on the current cell takes it up anew.
    host->after->setFocus();
    // Losing the focus closes the editor; the current cell stays, which is why it reopens at (3,
    // 1).
    EXPECT_EQ(grid.editor(), nullptr);
    grid.setFocus();
    ASSERT_NE(grid.editor(), nullptr);
    EXPECT_EQ(edittexts.count(), 0);
    clickcell(grid, 3, 1);
    ASSERT_EQ(edittexts.count(), 1);
    EXPECT_EQ(edittexts[0], QVariantList({3, 1}));
    EXPECT_EQ(grid.currentColumn(), 3);
}

// Three ways of taking up the current cell again are counted: a click in the open editor, Enter in
// it, and a click on the cell after the focus was away. Each raises getEditText once, and none
// counts as an edit.
TEST_F(DimensionFixture, ACellClickedOrEnteredAgainIsTakenUpAnew)
{
    takeup(2, 2);
    edittexts.clear();
    // On the open editor, as a user clicks it and presses Enter in it.
    windowclick(grid.editor(), grid.editor()->rect().center());
    QTest::keyClick(grid.editor(), Qt::Key_Return);
    // On the cell itself once the focus has left the grid.
    host->after->setFocus();
    ASSERT_EQ(grid.editor(), nullptr);
    clickcell(grid, 2, 2);
    ASSERT_EQ(edittexts.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(edittexts[i], QVariantList({2, 2})) << i;
    ASSERT_NE(grid.editor(), nullptr);
    EXPECT_TRUE(grid.editor()->hasFocus());
    EXPECT_EQ(edited.count(), 0);
    // Other buttons and the focus coming back take up nothing.
    clickcell(grid, 2, 2, Qt::RightButton);
    host->after->setFocus();
    grid.setFocus();
    EXPECT_EQ(edittexts.count(), 3);
}

// The window shown by the handler takes the activation from the grid, and hiding it gives the
// activation back. If that return raised getEditText again, the handler would reopen its window
// each time it was closed.
TEST_F(DimensionFixture, HandlerShowingAWindowIsNotCalledAgain)
{
    // As the dimension table opens its parameter dialogs from getEditText.
    QWidget dialog;
    dialog.resize(200, 100);
    int opened = 0;
    QObject::connect(&grid, &TTXStringGrid::getEditText, &grid, [&](int column, int) {
        // Only column 2 opens the window; taking up other cells must not add to the count.
        if (column != 2)
            return;
        ++opened;
        dialog.show();
        dialog.activateWindow();
    });
    clickcell(grid, 2, 2);
    EXPECT_EQ(opened, 1);
    // Runs the event loop until the window is active, so that the change of activation has reached
    // the grid before the count is checked again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.hide();
    host->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host->window));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(grid.currentColumn(), 2);
    EXPECT_EQ(grid.currentRow(), 2);
}

TEST_F(DimensionFixture, RowsRemovedUnderTheEditor)
{
    // The dimension count drops while the editor sits in a row that goes.
    grid.setRowCount(5);
    grid.setCells(2, 4, QStringLiteral("kept"));
    takeup(2, 4);
    edittexts.clear();
    // Created after takeup, so the selection made by its click is not counted.
    QSignalSpy selected(&grid, &TTXStringGrid::selectCell);
    // Row 4 goes, and the current cell moves to the last row left, 2, in the same column. The
    // editor takes up that cell once, but selectCell stays silent, as the user selected nothing.
    grid.setRowCount(3);
    EXPECT_EQ(grid.currentColumn(), 2);
    EXPECT_EQ(grid.currentRow(), 2);
    ASSERT_NE(grid.editor(), nullptr);
    EXPECT_TRUE(grid.editor()->hasFocus());
    // The editor must have moved along with the current cell and not stayed where row 4 was.
    EXPECT_EQ(grid.editor()->geometry(), grid.cellRect(2, 2));
    ASSERT_EQ(edittexts.count(), 1);
    EXPECT_EQ(edittexts[0], QVariantList({2, 2}));
    EXPECT_EQ(selected.count(), 0);
    // All data rows gone and back: the editor comes back at the first cell.
    grid.setRowCount(1);
    EXPECT_EQ(grid.editor(), nullptr);
    EXPECT_EQ(grid.currentRow(), -1);
    // The old position is not remembered: the current cell is the first data cell, (0, 1). The
    // text written in row 4 was kept meanwhile and is back.
    grid.setRowCount(5);
    EXPECT_EQ(grid.currentColumn(), 0);
    EXPECT_EQ(grid.currentRow(), 1);
    ASSERT_NE(grid.editor(), nullptr);
    EXPECT_EQ(grid.cells(2, 4), "kept");
    EXPECT_EQ(selected.count(), 0);
}

// Read-only does not keep the list from opening. The refusal comes on accepting, where the cell
// stays as it is and no pickListAccepted is raised.
TEST_F(DimensionFixture, ReadOnlyColumnRefusesItsPickList)
{
    grid.columns()[3].setReadOnly(true);
    takeup(3, 1);
    QTest::keyClick(grid.editor(), Qt::Key_Down, Qt::AltModifier);
    QListWidget* list = grid.pickList();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(grid.cells(3, 1), q(text::allowed));
    EXPECT_EQ(accepted.count(), 0);
}

// Here the focus alone is not relied on to open an editor: the tests open it by F2 or by typing.
// SetUp is therefore not needed, and the tests set focus and cell themselves.
struct ConfigurationFixture : ::testing::Test {
    std::unique_ptr<Host> host = configurationtable();
    TTXStringGrid& grid = *host->grid;
    QSignalSpy edited{&grid, &TTXStringGrid::cellEdited};

    // Opens the name editor of a row with F2.
    QLineEdit* editname(int row)
    {
        // presskey is given no widget, so the grid must hold the focus first. The result is null
        // if F2 opened nothing, which callers check.
        grid.setFocus();
        grid.setCurrentCell(1, row);
        presskey(Qt::Key_F2);
        return grid.editor();
    }
};

TEST_F(ConfigurationFixture, NameEditorWritesItsOwnRow)
{
    QLineEdit* editor = editname(2);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    typetext(editor, QString::fromUtf8("我的配置"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter commits and closes this editor, unlike in the dimension table, where it stays open on
    // its cell.
    EXPECT_EQ(grid.editor(), nullptr);
    EXPECT_EQ(grid.cells(1, 2), QString::fromUtf8("我的配置"));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited[0], QVariantList({1, 2}));

    // Keys that type nothing start no edit.
    grid.setCurrentCell(1, 3);
    // (with the texts a keyboard gives them)
    const std::pair<Qt::Key, char16_t> keys[] = {
        {Qt::Key_Delete, 0x7f}, {Qt::Key_Escape, 0x1b}, {Qt::Key_Insert, 0}, {Qt::Key_F5, 0}};
    for (const auto& [key, character] : keys) {
        const QString typed = character ? QString(QChar(character)) : QString();
        QTest::sendKeyEvent(QTest::Click, &grid, key, typed, Qt::NoModifier);
        EXPECT_EQ(grid.editor(), nullptr) << key;
    }
    // Ctrl+C gives the character U+0003, again a text that is not printable. It must neither open
    // the editor nor replace the name.
    QTest::sendKeyEvent(QTest::Click, &grid, Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
    EXPECT_EQ(grid.editor(), nullptr);
    EXPECT_EQ(grid.cells(1, 3), "name3");
    // Typing on the grid starts an edit that replaces the name.
    typekeys(QStringLiteral("xy"));
    ASSERT_NE(grid.editor(), nullptr);
    EXPECT_EQ(grid.editor()->text(), "xy");
    // Committed by the window before a table operation, in its own row.
    grid.setCurrentCell(0, 1);
    EXPECT_EQ(grid.cells(1, 3), "xy");
    editor = editname(1);
    // There is no selectAll before this: F2 opens the editor with the name selected, so one typed
    // character replaces it and the cell ends as "z", not "name1z".
    typetext(editor, QStringLiteral("z"));
    // Writes and closes as Enter does, without a key press. The row edited before must keep its
    // "xy".
    grid.commitEditor();
    EXPECT_EQ(grid.editor(), nullptr);
    EXPECT_EQ(grid.cells(1, 1), "z");
    EXPECT_EQ(grid.cells(1, 3), "xy");
}

TEST_F(ConfigurationFixture, EscapeKeepsTheName)
{
    QLineEdit* editor = editname(1);
    ASSERT_NE(editor, nullptr);
    typetext(editor, QStringLiteral("other"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(grid.editor(), nullptr);
    EXPECT_EQ(grid.cells(1, 1), "name1");
    // A dropped edit is not reported, even though the text in the editor had changed.
    EXPECT_EQ(edited.count(), 0);
}

TEST_F(ConfigurationFixture, NameEditorHoldsNoLineBreak)
{
    struct Case {
        const char* name;
        QString arriving;
        // The expected text. A break becomes one space, and CR LF counts as one break: "a\r\nb"
        // gives "a b". LF CR is two breaks, so "a\n\rb" gives two spaces.
        QString name_;
    };
    const Case cases[] = {
        {"CR LF", QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        {"lone CR and LF", QStringLiteral("a\rb\nc"), QStringLiteral("a b c")},
        {"two breaks", QStringLiteral("\n\n"), QStringLiteral("  ")},
        {"LF CR", QStringLiteral("a\n\rb"), QStringLiteral("a  b")},
        {"none", QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pasted.
        QApplication::clipboard()->setText(c.arriving);
        QLineEdit* editor = editname(1);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor->text(), c.name_);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(grid.cells(1, 1), c.name_);
        // From an input method, after a typed character.
        editor = editname(2);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        typetext(editor, QStringLiteral("x"));
        // The commit string reaches the editor without passing through paste or key presses, so it
        // needs the same conversion on its own path. The typed "x" comes first, so "a\r\nb" ends
        // as "xa b".
        QInputMethodEvent event;
        event.setCommitString(c.arriving);
        QApplication::sendEvent(editor, &event);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(grid.cells(1, 2), "x" + c.name_);
    }
    // Typed line breaks are refused.
    QLineEdit* editor = editname(3);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    typetext(editor, QStringLiteral("ab"));
    // Ctrl+J and Ctrl+M stand for the control characters LF and CR. Typed, they are dropped and
    // not turned into spaces, so the text stays "ab".
    QTest::keyClick(editor, Qt::Key_J, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "ab");
}

TEST_F(ConfigurationFixture, ReadOnlyColumnsTakeNoTyping)
{
    const auto before = alltexts(grid);
    // These are the columns without the name column, 1, the only one that can be written.
    for (int column : {0, 2, 3, 4, 5}) {
        SCOPED_TRACE(column);
        grid.setFocus();
        grid.setCurrentCell(column, 1);
        typekeys(QStringLiteral("ab"));
        // Whether typing opens an editor on a read-only column is left open. If one is there, its
        // deleting keys and its commit must not change the cell either.
        if (QLineEdit* editor = grid.editor()) {
            QTest::keyClick(editor, Qt::Key_Delete);
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        EXPECT_EQ(alltexts(grid), before);
    }
    EXPECT_EQ(edited.count(), 0);
}

TEST_F(ConfigurationFixture, KeyPressDiscardsAndReplacesCharacters)
{
    // The character comes by reference, so the handler can change it before the grid uses it. A
    // null character discards the key.
    QObject::connect(&grid, &TTXStringGrid::keyPress, &grid, [](QChar& key) {
        if (key == u'x')
            key = QChar();
        else if (key == u'a')
            key = u'A';
    });
    grid.setFocus();
    grid.setCurrentCell(1, 1);
    presskey(Qt::Key_X); // discarded: no edit starts
    EXPECT_EQ(grid.editor(), nullptr);
    // The filter works on the key that starts the edit and on those typed in the open editor: "a"
    // becomes "A" and opens it, "x" is dropped, "b" stays, and the last "x" is dropped, which
    // leaves "Ab".
    typekeys(QStringLiteral("axbx"));
    ASSERT_NE(grid.editor(), nullptr);
    EXPECT_EQ(grid.editor()->text(), "Ab");
    QTest::keyClick(grid.editor(), Qt::Key_Return);
    EXPECT_EQ(grid.cells(1, 1), "Ab");
}

TEST_F(ConfigurationFixture, EllipsisRaisesItsEvent)
{
    // Column 3 is read-only, yet its editor opens and carries the button; the style only decides
    // that pressing it raises editButtonClick.
    grid.columns()[3].setButtonStyle(TTXColButtonStyle::tcbsEllipse);
    QSignalSpy clicks(&grid, &TTXStringGrid::editButtonClick);
    struct Case {
        const char* name;
        int row;
        std::function<void(QLineEdit*)> press;
    };
    const Case cases[] = {
        {"button", 2,
         [](QLineEdit* editor) {
             QTest::mouseClick(editor->findChild<QToolButton*>(QStringLiteral("editbutton")), Qt::LeftButton);
         }},
        {"double click", 3, [](QLineEdit* editor) { QTest::mouseDClick(editor, Qt::LeftButton, {}, QPoint(4, 4)); }},
        {"Ctrl+Enter", 1, [](QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count of 1 below shows that one press raises the signal
        // exactly once.
        clicks.clear();
        grid.setFocus();
        grid.setCurrentCell(3, c.row);
        presskey(Qt::Key_F2);
        QLineEdit* editor = grid.editor();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->findChild<QToolButton*>(QStringLiteral("editbutton")), nullptr);
        c.press(editor);
        ASSERT_EQ(clicks.count(), 1);
        EXPECT_EQ(clicks[0], QVariantList({3, c.row}));
        // The event leaves the text to its handler: with none connected, the cell of row 2 still
        // reads "(2)".
        EXPECT_EQ(grid.cells(3, c.row), QStringLiteral("(%1)").arg(c.row));
        // Closes the editor, so the next case opens its own with F2 in another row.
        grid.commitEditor();
    }
}

} // namespace
} // namespace tavelko::ui::testing
