// SPDX-License-Identifier: GPL-3.0-or-later
// Grids set up as the two tables of the application use them, in a window of
// their own with a line edit before and after them in the tab order.
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "app/windowtexts.h"
#include "widgets/stringgrid.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tavelko::ui::testing {

inline QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QFont sansfont(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    return font;
}

struct Host {
    QWidget window;
    QLineEdit* before;
    TTXStringGrid* grid;
    QLineEdit* after;

    explicit Host(int columns, int rows)
    {
        window.resize(620, 300);
        before = new QLineEdit(&window);
        before->setObjectName(QStringLiteral("before"));
        before->setGeometry(10, 2, 100, 20);
        grid = new TTXStringGrid(&window, columns, rows);
        after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        after->setGeometry(10, 270, 100, 20);
    }

    void show()
    {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// The dimension table: 4 columns, the row number read-only, two pick lists,
// the editor always shown, nothing typed.
inline std::unique_ptr<Host> dimensiontable(int rows = 3)
{
    auto host = std::make_unique<Host>(4, rows);
    TTXStringGrid& grid = *host->grid;
    grid.setObjectName(QStringLiteral("maininfo"));
    grid.setGeometry(11, 30, 490, 120);
    grid.setFont(sansfont(13));
    grid.setDefaultColWidth(115);
    grid.setDefaultRowHeight(20);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid.setAlwaysShowEditor(true);
    grid.setTypingLocked(true);
    static constexpr int widths[] = {40, 80, 263, 80};
    for (int column = 0; column < 4; ++column) {
        TTXColumn& description = grid.columns()[column];
        description.title().setCaption(q(text::dimensiontitles[static_cast<std::size_t>(column)]));
        description.setWidth(widths[column]);
        description.setDropDownRows(0);
    }
    grid.columns()[0].setReadOnly(true);
    grid.columns()[1].setButtonStyle(TTXColButtonStyle::tcbsAutoSelect);
    grid.columns()[1].setPickList({q(text::rangetype), q(text::enumtype)});
    grid.columns()[1].setDropDownRows(2);
    grid.columns()[3].setButtonStyle(TTXColButtonStyle::tcbsAutoSelect);
    grid.columns()[3].setPickList({q(text::allowed), q(text::notallowed)});
    grid.columns()[3].setDropDownRows(2);
    for (int row = 1; row < rows; ++row) {
        grid.setCells(0, row, QString::number(row));
        grid.setCells(3, row, q(text::allowed));
    }
    host->show();
    return host;
}

inline const char* const configtitles[] = {"编号", "配置名称", "生成模式", "详细参数", "删除", "应用"};

// The configuration table: 6 columns, only the names editable, the last two
// centred in navy, the editor shown on demand.
inline std::unique_ptr<Host> configurationtable(int rows = 4)
{
    auto host = std::make_unique<Host>(6, rows);
    TTXStringGrid& grid = *host->grid;
    grid.setObjectName(QStringLiteral("configinfo"));
    grid.setGeometry(16, 30, 561, 215);
    grid.setFont(sansfont(11));
    grid.setDefaultColWidth(64);
    grid.setDefaultRowHeight(20);
    static constexpr int widths[] = {40, 120, -1, 230, 40, 40};
    for (int column = 0; column < 6; ++column) {
        TTXColumn& description = grid.columns()[column];
        description.title().setCaption(QString::fromUtf8(configtitles[column]));
        description.setWidth(widths[column]);
        description.setFont(sansfont(13));
        description.title().setFont(sansfont(13));
        description.setReadOnly(column != 1);
    }
    for (int column : {4, 5}) {
        grid.columns()[column].setAlignment(Qt::AlignHCenter);
        grid.columns()[column].title().setAlignment(Qt::AlignHCenter);
        grid.columns()[column].setFontColor(QColor(0, 0, 128));
        grid.columns()[column].title().setFontColor(QColor(0, 0, 128));
    }
    for (int row = 1; row < rows; ++row) {
        grid.setCells(0, row, QString::number(row));
        grid.setCells(1, row, QStringLiteral("name%1").arg(row));
        grid.setCells(2, row, QStringLiteral("mode%1").arg(row));
        grid.setCells(3, row, QStringLiteral("(%1)").arg(row));
        grid.setCells(4, row, QString::fromUtf8("删除"));
        grid.setCells(5, row, QString::fromUtf8("应用"));
    }
    host->show();
    return host;
}

// Types a text key by key, Chinese characters included.
inline void typetext(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Types a text on the keyboard: each key goes to the widget with the focus.
inline void typekeys(const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        typetext(focus, QString(c));
    }
}

inline void presskey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// A click delivered through the top-level window, as the window system does,
// so that an open pick list sees presses outside it.
inline void windowclick(QWidget* target, QPoint position)
{
    QWidget* window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, position));
}

// Mouse actions on cells, delivered through the window as a user's would be.
inline QPoint cellcentre(const TTXStringGrid& grid, int column, int row)
{
    return grid.cellRect(column, row).center();
}

inline void clickcell(TTXStringGrid& grid, int column, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(grid.viewport(), button, {}, cellcentre(grid, column, row));
}

inline QPoint titlecentre(const TTXStringGrid& grid, int column)
{
    const QHeaderView* header = grid.horizontalHeader();
    return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2};
}

// The texts of every cell of the grid, row by row, title row included.
inline std::vector<std::vector<QString>> alltexts(const TTXStringGrid& grid)
{
    std::vector<std::vector<QString>> texts;
    for (int row = 0; row < grid.rowCount(); ++row) {
        texts.emplace_back();
        for (int column = 0; column < grid.colCount(); ++column)
            texts.back().push_back(grid.cells(column, row));
    }
    return texts;
}

} // namespace tavelko::ui::testing
