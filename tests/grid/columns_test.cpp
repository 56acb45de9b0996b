// SPDX-License-Identifier: GPL-3.0-or-later
// The column layer: titles, widths, fonts, colours, alignment, read-only and
// hidden columns, and the cell store behind the row count.
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QImage>

#include "app/windowtexts.h"
#include "gridfixture.h"

namespace tavelko::ui::testing {
namespace {

// The row numbers here count the title row as row 0, so a grid of 3 rows holds data rows 1 and 2.
// cellRect measures in the viewport, where the title row takes no space; that is why the first
// data row starts at 0 although the header above it is 21 pixels high.
TEST(GridColumns, DimensionTableTakesItsLayout)
{
    auto host = dimensiontable();
    TTXStringGrid& grid = *host->grid;
    ASSERT_EQ(grid.colCount(), 4);
    ASSERT_EQ(grid.rowCount(), 3);
    const int widths[] = {40, 80, 263, 80};
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        const TTXColumn& description = grid.columns()[column];
        EXPECT_EQ(grid.model()->headerData(column, Qt::Horizontal).toString(),
                  q(text::dimensiontitles[static_cast<std::size_t>(column)]));
        EXPECT_EQ(description.width(), widths[column]);
        // The cell itself, the grid line between cells coming on top.
        EXPECT_EQ(grid.cellRect(column, 1).width(), widths[column]);
        EXPECT_EQ(grid.cellRect(column, 1).height(), 20);
        // Rows follow each other at the cell height plus one grid line: 20 + 1 = 21.
        EXPECT_EQ(grid.cellRect(column, 2).top(), grid.cellRect(column, 1).top() + 21);
        // A header section includes the grid line that cellRect leaves out, so the column of width
        // 80 has a section of 81.
        EXPECT_EQ(grid.horizontalHeader()->sectionSize(column), widths[column] + 1);
        // Fonts not set follow the grid's.
        EXPECT_EQ(description.font(), grid.font());
        EXPECT_EQ(description.title().font(), grid.font());
        EXPECT_EQ(description.font().pixelSize(), 13);
        EXPECT_EQ(description.alignment(), Qt::AlignLeft);
        EXPECT_EQ(description.title().alignment(), Qt::AlignLeft);
        EXPECT_EQ(description.readOnly(), column == 0);
    }
    EXPECT_EQ(grid.horizontalHeader()->height(), 21);
    EXPECT_EQ(grid.cellRect(0, 1).top(), 0);
    EXPECT_EQ(grid.cells(0, 2), "2");
    EXPECT_EQ(grid.cells(3, 2), q(text::allowed));
}

TEST(GridColumns, ConfigurationTableTakesItsLayout)
{
    auto host = configurationtable();
    TTXStringGrid& grid = *host->grid;
    const int widths[] = {40, 120, 64, 230, 40, 40};
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE(column);
        const TTXColumn& description = grid.columns()[column];
        EXPECT_EQ(description.title().caption(), QString::fromUtf8(configtitles[column]));
        EXPECT_EQ(grid.cellRect(column, 1).width(), widths[column]);
        EXPECT_EQ(description.font().pixelSize(), 13);
        EXPECT_EQ(description.title().font().pixelSize(), 13);
        // Only the name column can be written; the fixtures for editing rely on column 1 being the
        // one that opens for typing.
        EXPECT_EQ(description.readOnly(), column != 1);
        // Columns 4 and 5 act as buttons: navy and centred. The others take the palette's text
        // colour and the left edge.
        const bool button = column >= 4;
        EXPECT_EQ(description.alignment(), button ? Qt::AlignHCenter : Qt::AlignLeft);
        EXPECT_EQ(description.title().alignment(), button ? Qt::AlignHCenter : Qt::AlignLeft);
        EXPECT_EQ(description.fontColor(), button ? QColor(0, 0, 128) : grid.palette().color(QPalette::Text));
    }
    // The grid's own font is 11 while its columns report 13, so these columns carry fonts of their
    // own instead of following the grid.
    EXPECT_EQ(grid.font().pixelSize(), 11);
}

// A property that was not set is resolved against the grid when it is read, so a later change of
// the grid shows through. One that was set stays until restoreDefaults drops it.
TEST(GridColumns, UnsetPropertiesFollowTheGrid)
{
    auto host = configurationtable();
    TTXStringGrid& grid = *host->grid;
    TTXColumn& mode = grid.columns()[2]; // width never set

    grid.setDefaultColWidth(70);
    EXPECT_EQ(mode.width(), 70);
    EXPECT_EQ(grid.cellRect(2, 1).width(), 70);
    // Writing the default keeps the column following it; -1 stores nothing.
    mode.setWidth(70);
    mode.setWidth(-1);
    grid.setDefaultColWidth(90);
    EXPECT_EQ(mode.width(), 90);
    // 50 differs from the default of 90 in force, so it is stored, and the next change of the
    // default no longer reaches this column.
    mode.setWidth(50);
    grid.setDefaultColWidth(64);
    EXPECT_EQ(mode.width(), 50);

    // A font not set follows the grid's font; a font set stays.
    TTXColumn& unset = grid.columns().add();
    // Adding a description also adds a column to the grid, which had 6.
    EXPECT_EQ(grid.colCount(), 7);
    grid.setFont(sansfont(17));
    EXPECT_EQ(unset.font().pixelSize(), 17);
    EXPECT_EQ(unset.title().font().pixelSize(), 17);
    // Column 0 has its own font of 13, so the grid's 17 passes it by.
    EXPECT_EQ(grid.columns()[0].font().pixelSize(), 13);
    unset.setFont(sansfont(9));
    grid.setFont(sansfont(12));
    EXPECT_EQ(unset.font().pixelSize(), 9);

    unset.setPickList({QStringLiteral("a")});
    unset.setButtonStyle(TTXColButtonStyle::tcbsEllipse);
    // Dropping the stored font of 9 makes the column follow the grid again, whose font is 12 by
    // now. The pick list and the button style are reset with it.
    unset.restoreDefaults();
    EXPECT_EQ(unset.font().pixelSize(), 12);
    EXPECT_TRUE(unset.pickList().isEmpty());
    EXPECT_EQ(unset.buttonStyle(), TTXColButtonStyle::tcbsNone);
}

TEST(GridColumns, HiddenColumnTakesNoWidth)
{
    auto host = configurationtable();
    TTXStringGrid& grid = *host->grid;
    const int left = grid.cellRect(3, 1).left();
    grid.columns()[2].setVisible(false);
    // A hidden column reports -1, but its own width is not lost: showing it again brings back 64.
    EXPECT_EQ(grid.columns()[2].width(), -1);
    EXPECT_TRUE(grid.isColumnHidden(2));
    // The columns to the right move by the width and its grid line, 64 + 1 = 65.
    EXPECT_EQ(grid.cellRect(3, 1).left(), left - 65);
    grid.columns()[2].setVisible(true);
    EXPECT_EQ(grid.columns()[2].width(), 64);
    EXPECT_EQ(grid.cellRect(3, 1).left(), left);
}

TEST(GridColumns, DraggedBorderSetsTheWidth)
{
    auto host = dimensiontable();
    TTXStringGrid& grid = *host->grid;
    QSignalSpy titles(&grid, &TTXStringGrid::titleClick);
    QWidget* header = grid.horizontalHeader()->viewport();
    // The last pixel of section 1, where the header takes a press as a grip on the border: the
    // section is 81 wide, so its last pixel lies 80 after its start. The height of 10 is about the
    // middle of the 21-pixel header.
    const QPoint border(grid.horizontalHeader()->sectionViewportPosition(1) + 81 - 1, 10);
    QTest::mousePress(header, Qt::LeftButton, {}, border);
    QTest::mouseMove(header, border + QPoint(30, 0));
    QTest::mouseRelease(header, Qt::LeftButton, {}, border + QPoint(30, 0));
    // The drag of 30 pixels goes to the description as well as to the section: 80 + 30 = 110, with
    // the grid line not counted.
    EXPECT_EQ(grid.columns()[1].width(), 110);
    EXPECT_EQ(grid.cellRect(1, 1).width(), 110);
    // A release that ends a resize is no title click.
    EXPECT_EQ(titles.count(), 0);
}

TEST(GridColumns, TitlesShowCaptionsNotCellTexts)
{
    auto host = dimensiontable();
    TTXStringGrid& grid = *host->grid;
    // Row 0 of the cell store can be written and read like any row, but the header takes its text
    // from the column's caption.
    grid.setCells(1, 0, QStringLiteral("row zero"));
    EXPECT_EQ(grid.cells(1, 0), "row zero");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), q(text::dimensiontitles[1]));
    grid.columns()[1].title().setCaption(QStringLiteral("T"));
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "T");
}

TEST(GridColumns, RowsHiddenByTheCountKeepTheirTexts)
{
    auto host = dimensiontable(4);
    TTXStringGrid& grid = *host->grid;
    grid.setCells(1, 3, q(text::enumtype));
    grid.setCells(2, 3, QStringLiteral("a b c"));
    const auto before = alltexts(grid);
    grid.setRowCount(2);
    EXPECT_EQ(grid.rowCount(), 2);
    // The model counts data rows only, one less than the grid's count.
    EXPECT_EQ(grid.model()->rowCount(), 1);
    grid.setRowCount(0); // the title row always stays
    EXPECT_EQ(grid.rowCount(), 1);
    grid.setRowCount(4);
    EXPECT_EQ(alltexts(grid), before);
    // Model row 2 is grid row 3, as the model has no title row. This is the "a b c" written above.
    EXPECT_EQ(grid.model()->data(grid.model()->index(2, 2)).toString(), "a b c");
}

// Ink of a colour family inside a rectangle of a picture of the grid.
struct Ink {
    // The start values lie beyond any real column, so the first hit replaces both. With a count of
    // 0 they stay as they are and give no position, so check the count before using the edges.
    int left = 1 << 20;
    int right = -1;
    int count = 0;
};

// Tests each pixel of the rectangle and keeps the outermost columns that match. QRect's bottom and
// right are the last pixels inside, hence the <=. The rectangle must lie within the image and be
// given in its pixels.
template <typename Test>
Ink inkin(const QImage& image, const QRect& rect, Test test)
{
    Ink ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (test(QColor(image.pixel(x, y)))) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ++ink.count;
            }
    return ink;
}

// Blue has to lead both other channels by more than 60. Pure (0, 0, 128) passes, and so does an
// edge pixel half blended with white, about (127, 127, 191). Black and grey have no lead at all.
bool navy(const QColor& c)
{
    return c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
}

// Dark in all channels and without a blue cast. Navy fails on its blue of 128, and a dark blue
// such as (0, 0, 60) fails on the distance between red and blue.
bool black(const QColor& c)
{
    return c.red() < 90 && c.green() < 90 && c.blue() < 90 && std::abs(c.red() - c.blue()) < 20;
}

TEST(GridColumns, CellsAndTitlesPaintAsDescribed)
{
    auto host = configurationtable();
    TTXStringGrid& grid = *host->grid;
    host->after->setFocus(); // no highlight in the grid
    const QImage image = grid.grab().toImage();
    // Cell rectangles are relative to the viewport and section positions to the header's viewport,
    // while the picture covers the whole grid. Both offsets bring them into the picture's
    // coordinates.
    const QPoint viewport = grid.viewport()->mapTo(&grid, QPoint(0, 0));
    const QPoint header = grid.horizontalHeader()->viewport()->mapTo(&grid, QPoint(0, 0));

    struct Case {
        const char* name;
        QRect rect; // in the grid's coordinates
        bool centred;
    };
    const Case cases[] = {
        {"name cell", grid.cellRect(1, 2).translated(viewport), false},
        {"delete cell", grid.cellRect(4, 2).translated(viewport), true},
        {"apply cell", grid.cellRect(5, 1).translated(viewport), true},
        {"name title", QRect(grid.horizontalHeader()->sectionViewportPosition(1), 0, 120, 20).translated(header),
         false},
        {"delete title", QRect(grid.horizontalHeader()->sectionViewportPosition(4), 0, 40, 20).translated(header),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag picks the colour as well: the centred columns are the navy ones. Each branch
        // also checks that the other colour is absent.
        if (c.centred) {
            const Ink ink = inkin(image, c.rect, navy);
            ASSERT_GT(ink.count, 10);
            EXPECT_EQ(inkin(image, c.rect, black).count, 0);
            const int middle = c.rect.left() + c.rect.width() / 2;
            // The middle of the ink may be off by 2 pixels, since glyphs seldom fill their advance
            // evenly. In a cell of 40 starting at 100 the middle is 120; ink from 108 to 130 gives
            // 119 and passes.
            EXPECT_LE(std::abs((ink.left + ink.right) / 2 - middle), 2);
        } else {
            const Ink ink = inkin(image, c.rect, black);
            ASSERT_GT(ink.count, 10);
            EXPECT_EQ(inkin(image, c.rect, navy).count, 0);
            EXPECT_GE(ink.left, c.rect.left() + 2);
            EXPECT_LE(ink.left, c.rect.left() + 4);
        }
    }
}

} // namespace
} // namespace tavelko::ui::testing
