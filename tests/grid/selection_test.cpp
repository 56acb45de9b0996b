// SPDX-License-Identifier: GPL-3.0-or-later
// Which moves of the current cell are the user's own: clicks and keyboard moves
// raise selectCell with the cell; moves made by code, by rows coming and going,
// by title clicks and drags raise nothing. Clicks on cells and titles.
#include <QHeaderView>

#include "gridfixture.h"

namespace tavelko::ui::testing {
namespace {

struct SelectionFixture : ::testing::Test {
    std::unique_ptr<Host> host = configurationtable();
    TTXStringGrid& grid = *host->grid;
    QSignalSpy selected{&grid, &TTXStringGrid::selectCell};

    void SetUp() override
    {
        grid.setFocus();
        selected.clear();
    }

    std::pair<int, int> current() const { return {grid.currentColumn(), grid.currentRow()}; }
};

TEST_F(SelectionFixture, ClicksAndArrowKeysSelect)
{
    ASSERT_EQ(current(), std::make_pair(0, 1));
    clickcell(grid, 4, 2);
    clickcell(grid, 4, 2); // the current cell: nothing anew
    clickcell(grid, 1, 3);
    presskey(Qt::Key_Right);
    presskey(Qt::Key_Right);
    presskey(Qt::Key_Right); // from 详细参数 into 删除
    presskey(Qt::Key_Up);
    presskey(Qt::Key_Up);
    presskey(Qt::Key_Up); // at the top: no move
    const QVariantList expected[] = {{4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 2}, {4, 1}};
    ASSERT_EQ(selected.count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(selected[i], expected[i]) << i;
    EXPECT_EQ(current(), std::make_pair(4, 1));
}

TEST_F(SelectionFixture, MovesNotMadeByTheUserSelectNothing)
{
    grid.setCurrentCell(5, 3);
    EXPECT_EQ(current(), std::make_pair(5, 3));
    // The current row goes away: the current cell moves into the last row.
    grid.setRowCount(3);
    EXPECT_EQ(current(), std::make_pair(5, 2));
    grid.setRowCount(5);
    // A title click reports the title and moves nothing.
    QSignalSpy titles(&grid, &TTXStringGrid::titleClick);
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, titlecentre(grid, 1));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles[0], QVariantList({1, 0}));
    EXPECT_EQ(current(), std::make_pair(5, 2));
    // Other buttons choose no cell.
    clickcell(grid, 0, 1, Qt::RightButton);
    clickcell(grid, 0, 1, Qt::MiddleButton);
    EXPECT_EQ(current(), std::make_pair(5, 2));
    // A drag selects where it was pressed only.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, cellcentre(grid, 0, 1));
    QTest::mouseMove(grid.viewport(), cellcentre(grid, 2, 1));
    QTest::mouseMove(grid.viewport(), cellcentre(grid, 4, 1));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, cellcentre(grid, 4, 1));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0], QVariantList({0, 1}));
}

TEST_F(SelectionFixture, DeletingInTheHandlerLeavesTheSelectionInPlace)
{
    // The configuration centre's delete: rows move up, the last goes.
    QObject::connect(&grid, &TTXStringGrid::selectCell, &grid, [this](int column, int row) {
        if (column != 4)
            return;
        for (int r = row; r + 1 < grid.rowCount(); ++r)
            for (int c = 1; c < 4; ++c)
                grid.setCells(c, r, grid.cells(c, r + 1));
        for (int c = 0; c < 4; ++c)
            grid.setCells(c, grid.rowCount() - 1, QString());
        grid.setRowCount(grid.rowCount() - 1);
    });
    clickcell(grid, 4, 2);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cells(1, 1), "name1");
    EXPECT_EQ(grid.cells(1, 2), "name3");
    EXPECT_EQ(current(), std::make_pair(4, 2));
    // Clicking that same cell again does nothing.
    clickcell(grid, 4, 2);
    EXPECT_EQ(grid.rowCount(), 3);
    // The last row: the selection rests in the new last row, and nothing more goes.
    clickcell(grid, 4, 2);
    clickcell(grid, 0, 1);
    clickcell(grid, 4, 2);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(current(), std::make_pair(4, 1));
    EXPECT_EQ(grid.cells(1, 1), "name1");
    EXPECT_EQ(selected.count(), 3);
}

TEST_F(SelectionFixture, OpenNameIsWrittenBeforeTheHandlerRuns)
{
    // A name being typed lands in its own row, even when the click that ends
    // the edit deletes a row above it.
    QStringList namesseen;
    QObject::connect(&grid, &TTXStringGrid::selectCell, &grid, [&](int column, int row) {
        namesseen << grid.cells(1, 3);
        if (column != 4)
            return;
        for (int r = row; r + 1 < grid.rowCount(); ++r)
            for (int c = 1; c < 4; ++c)
                grid.setCells(c, r, grid.cells(c, r + 1));
        grid.setRowCount(grid.rowCount() - 1);
    });
    grid.setCurrentCell(1, 3);
    presskey(Qt::Key_F2);
    ASSERT_NE(grid.editor(), nullptr);
    grid.editor()->selectAll();
    typekeys(QStringLiteral("typed"));
    clickcell(grid, 4, 1);
    EXPECT_EQ(grid.editor(), nullptr);
    EXPECT_EQ(namesseen, QStringList({"typed"}));
    EXPECT_EQ(grid.cells(1, 1), "name2");
    EXPECT_EQ(grid.cells(1, 2), "typed");
    EXPECT_EQ(grid.rowCount(), 3);
}

TEST_F(SelectionFixture, ReleasesOverCellsAreClicks)
{
    QSignalSpy clicks(&grid, &TTXStringGrid::cellClick);
    clickcell(grid, 3, 2);
    clickcell(grid, 3, 2);
    clickcell(grid, 2, 1, Qt::RightButton);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(5, grid.viewport()->height() - 3)); // no cell
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0], QVariantList({3, 2}));
    EXPECT_EQ(clicks[1], QVariantList({3, 2}));
}

TEST_F(SelectionFixture, CtrlHomeAndCtrlEndGoToTheFirstAndLastRow)
{
    grid.setCurrentCell(3, 2);
    presskey(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(current(), std::make_pair(3, 3));
    presskey(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(current(), std::make_pair(3, 1));
    presskey(Qt::Key_Home, Qt::ControlModifier); // there already: no move
    // Home and End go to the first and the last column of the row.
    presskey(Qt::Key_End);
    EXPECT_EQ(current(), std::make_pair(5, 1));
    presskey(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(current(), std::make_pair(5, 3));
    presskey(Qt::Key_Home);
    EXPECT_EQ(current(), std::make_pair(0, 3));
    const QVariantList expected[] = {{3, 3}, {3, 1}, {5, 1}, {5, 3}, {0, 3}};
    ASSERT_EQ(selected.count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(selected[i], expected[i]) << i;
    // The selection moves with the cell: nothing stays selected behind it.
    EXPECT_EQ(grid.selectionModel()->selectedIndexes(), QModelIndexList({grid.currentIndex()}));
    EXPECT_EQ(grid.editor(), nullptr);
}

TEST_F(SelectionFixture, CtrlHomeAndCtrlEndLeaveTheNameEditor)
{
    // As Up and Down do: the name is written into its own row.
    grid.setCurrentCell(1, 2);
    presskey(Qt::Key_F2);
    ASSERT_NE(grid.editor(), nullptr);
    grid.editor()->selectAll();
    typekeys(QStringLiteral("new"));
    QTest::keyClick(grid.editor(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(current(), std::make_pair(1, 3));
    EXPECT_EQ(grid.cells(1, 2), "new");
    EXPECT_EQ(grid.editor(), nullptr);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0], QVariantList({1, 3}));
}

TEST_F(SelectionFixture, TabLeavesTheGrid)
{
    presskey(Qt::Key_Tab);
    EXPECT_TRUE(host->after->hasFocus());
    EXPECT_EQ(selected.count(), 0);
    // From the name editor too, which writes its name first.
    grid.setFocus();
    grid.setCurrentCell(1, 2);
    typekeys(QStringLiteral("n"));
    ASSERT_NE(grid.editor(), nullptr);
    QTest::keyClick(grid.editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(host->before->hasFocus());
    EXPECT_EQ(grid.cells(1, 2), "n");
    EXPECT_EQ(current(), std::make_pair(1, 2));
}

TEST(GridSelection, EditorArrowKeysSelectInTheDimensionTable)
{
    auto host = dimensiontable(4);
    TTXStringGrid& grid = *host->grid;
    grid.setFocus();
    QSignalSpy selected(&grid, &TTXStringGrid::selectCell);
    ASSERT_NE(grid.editor(), nullptr);
    QTest::keyClick(grid.editor(), Qt::Key_Down);
    QTest::keyClick(grid.editor(), Qt::Key_Right);
    QTest::keyClick(grid.editor(), Qt::Key_End); // an empty cell: both sides at once
    QTest::keyClick(grid.editor(), Qt::Key_Left);
    ASSERT_EQ(selected.count(), 4);
    EXPECT_EQ(selected[0], QVariantList({0, 2}));
    EXPECT_EQ(selected[1], QVariantList({1, 2}));
    EXPECT_EQ(selected[2], QVariantList({3, 2}));
    EXPECT_EQ(selected[3], QVariantList({2, 2}));
    ASSERT_NE(grid.editor(), nullptr);
    EXPECT_TRUE(grid.editor()->hasFocus());
}

TEST(GridSelection, CtrlHomeAndCtrlEndInTheDimensionTable)
{
    auto host = dimensiontable(4);
    TTXStringGrid& grid = *host->grid;
    grid.setFocus();
    grid.setCurrentCell(2, 2);
    QSignalSpy selected(&grid, &TTXStringGrid::selectCell);
    QSignalSpy edittexts(&grid, &TTXStringGrid::getEditText);
    ASSERT_NE(grid.editor(), nullptr);
    QTest::keyClick(grid.editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(grid.editor(), Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected[0], QVariantList({2, 3}));
    EXPECT_EQ(selected[1], QVariantList({2, 1}));
    // The editor takes up each cell it lands on.
    ASSERT_EQ(edittexts.count(), 2);
    EXPECT_EQ(edittexts[0], QVariantList({2, 3}));
    EXPECT_EQ(edittexts[1], QVariantList({2, 1}));
    ASSERT_NE(grid.editor(), nullptr);
    EXPECT_TRUE(grid.editor()->hasFocus());
    EXPECT_EQ(grid.selectionModel()->selectedIndexes(), QModelIndexList({grid.currentIndex()}));
}

} // namespace
} // namespace tavelko::ui::testing
