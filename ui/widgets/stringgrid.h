// SPDX-License-Identifier: GPL-3.0-or-later
// TTXStringGrid, the column grid: a table of text cells under one title row,
// whose columns are described one by one (title, width, fonts, colours,
// alignment, read-only, a drop-down pick list or an ellipsis button in the cell
// editor).
//
// Cells are addressed as in a string grid: column and row from 0, row 0 being the
// title row, so a grid of RowCount rows has RowCount - 1 data rows. Cell texts
// are kept by position whatever the row count: rows hidden by lowering the row
// count show their old texts again when it rises.
#pragma once

#include <QColor>
#include <QFont>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;

namespace tavelko::ui {

class TTXStringGrid;
class TTXColumn;

namespace gridparts {
class GridModel;
class GridDelegate;
class GridHeader;
class InplaceEdit;
class PickPopup;
} // namespace gridparts

// What the cell editor offers beside the text.
enum class TTXColButtonStyle {
    tcbsNone,       // a plain editor
    tcbsAutoSelect, // a drop-down button opening the column's pick list
    tcbsEllipse,    // a "..." button raising editButtonClick
};

// The title of one column. A property that was never written follows its
// default, read afresh each time: the grid's font, the grid's button colour,
// the grid's text colour, left alignment, empty caption.
class TTXColumnTitle {
public:
    QString caption() const;
    void setCaption(const QString& caption);
    QFont font() const;
    void setFont(const QFont& font);
    QColor color() const; // background
    void setColor(const QColor& color);
    QColor fontColor() const;
    void setFontColor(const QColor& color);
    Qt::Alignment alignment() const; // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter
    void setAlignment(Qt::Alignment alignment);
    // Every property follows its default again.
    void restoreDefaults();

private:
    friend class TTXColumn;
    explicit TTXColumnTitle(TTXColumn& column) : column_(column) {}
    void changed(bool allcolumns) const;

    TTXColumn& column_;
    std::optional<QString> caption_;
    std::optional<QFont> font_;
    std::optional<QColor> color_;
    std::optional<QColor> fontcolor_;
    std::optional<Qt::Alignment> alignment_;
};

// The description of one grid column. Properties that were never written follow
// the grid: its font, background and text colours, its default column width.
class TTXColumn {
public:
    TTXColumn(const TTXColumn&) = delete;
    TTXColumn& operator=(const TTXColumn&) = delete;

    TTXStringGrid& grid() const { return grid_; }
    int index() const;

    TTXColumnTitle& title() { return title_; }
    const TTXColumnTitle& title() const { return title_; }

    QColor color() const; // cell background
    void setColor(const QColor& color);
    QFont font() const; // cell text and the cell editor
    void setFont(const QFont& font);
    QColor fontColor() const; // cell text
    void setFontColor(const QColor& color);
    Qt::Alignment alignment() const; // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter
    void setAlignment(Qt::Alignment alignment);
    // A read-only column's cells change neither by typing nor by its pick list.
    bool readOnly() const;
    void setReadOnly(bool readonly);
    QStringList pickList() const { return picklist_; }
    void setPickList(const QStringList& items) { picklist_ = items; }
    // Rows the open pick list shows; 0 or more than the items: as many as the items.
    int dropDownRows() const { return dropdownrows_; }
    void setDropDownRows(int rows) { dropdownrows_ = rows; }
    TTXColButtonStyle buttonStyle() const { return buttonstyle_; }
    void setButtonStyle(TTXColButtonStyle style);
    // What a screen reader tells of the column's cells: the key that acts on
    // them. Unless set, the grid's hint for the column's button style.
    QString hint() const;
    void setHint(const QString& hint);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Pixels; -1 for a column that is not visible. Writing -1 stores nothing;
    // writing the grid's default width to a column that follows it keeps following.
    int width() const;
    void setWidth(int width);
    // Every property follows its default again; no pick list, no button.
    void restoreDefaults();

private:
    friend class TTXColumns;
    friend class TTXColumnTitle;
    friend class TTXStringGrid;
    explicit TTXColumn(TTXStringGrid& grid) : grid_(grid), title_(*this) {}
    void changed(bool allcolumns) const;

    TTXStringGrid& grid_;
    TTXColumnTitle title_;
    std::optional<QColor> color_;
    std::optional<QFont> font_;
    std::optional<QColor> fontcolor_;
    std::optional<Qt::Alignment> alignment_;
    std::optional<bool> readonly_;
    std::optional<int> width_;
    QStringList picklist_;
    int dropdownrows_ = 7;
    TTXColButtonStyle buttonstyle_ = TTXColButtonStyle::tcbsNone;
    std::optional<QString> hint_;
    bool visible_ = true;
};

// The grid's column descriptions, description i belonging to grid column i.
class TTXColumns {
public:
    int count() const { return static_cast<int>(items_.size()); }
    TTXColumn& operator[](int index) { return *items_.at(static_cast<std::size_t>(index)); }
    const TTXColumn& operator[](int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    // A new description at the end, which adds a grid column.
    TTXColumn& add();

private:
    friend class TTXStringGrid;
    friend class TTXColumn;
    explicit TTXColumns(TTXStringGrid& grid) : grid_(grid) {}

    TTXStringGrid& grid_;
    std::vector<std::unique_ptr<TTXColumn>> items_;
};

class TTXStringGrid : public QTableView {
    Q_OBJECT

public:
    // A grid of the given columns and rows (title row included), one default
    // column description per column.
    explicit TTXStringGrid(QWidget* parent = nullptr, int colcount = 5, int rowcount = 5);
    ~TTXStringGrid() override;

    TTXColumns& columns() { return columns_; }
    const TTXColumns& columns() const { return columns_; }

    int colCount() const { return columns_.count(); }
    // Adds default descriptions or drops the last ones.
    void setColCount(int count);
    // Title row included; at least 1. Lowering it keeps the texts of the rows
    // it hides; an editor in a hidden row closes without writing.
    int rowCount() const;
    void setRowCount(int count);

    QString cells(int column, int row) const;
    void setCells(int column, int row, const QString& text);

    // The current cell; -1 while the grid has no data row.
    int currentColumn() const;
    int currentRow() const;
    // Moves the current cell without raising selectCell.
    void setCurrentCell(int column, int row);
    // The rectangle of a data cell in viewport coordinates; empty for the title row.
    QRect cellRect(int column, int row) const;
    // Scrolls as little as needed to show the row, also right after the row count changed.
    void scrollToRow(int row);

    int defaultColWidth() const { return defaultcolwidth_; }
    void setDefaultColWidth(int width);
    // Every row, the title row included, is this high.
    int defaultRowHeight() const { return defaultrowheight_; }
    void setDefaultRowHeight(int height);

    // The editor takes up every cell that becomes current while the grid has the
    // focus, and shows again after it was closed.
    bool alwaysShowEditor() const { return alwaysshoweditor_; }
    void setAlwaysShowEditor(bool on);
    // No cell text can be typed: characters, Backspace, Delete, cut, paste, drops
    // and input methods change nothing. Pick lists and the ellipsis still work.
    bool typingLocked() const { return typinglocked_; }
    void setTypingLocked(bool on);

    // What a screen reader tells of the cells of columns with this button
    // style and no hint of their own: the key that opens the pick list or
    // presses the ellipsis. Empty unless set.
    QString styleHint(TTXColButtonStyle style) const;
    void setStyleHint(TTXColButtonStyle style, const QString& hint);

    // The open cell editor, or nullptr.
    QLineEdit* editor() const;
    // The list of the open pick list, or nullptr.
    QListWidget* pickList() const;
    // Writes an open editor's text into its own cell and closes the editor.
    void commitEditor();

signals:
    // The cell editor has taken up a cell other than the one it held last,
    // takes up the current cell anew after a left click on it or Enter on it,
    // or reloads its cell after a pick-list choice. Taking the focus back
    // with the cell it held raises nothing.
    void getEditText(int column, int row);
    // A character (printable, or Backspace) is about to reach the grid or its
    // editor; setting it to QChar() discards it, another character replaces it.
    void keyPress(QChar& key);
    // The user made a data cell current: a left click on a cell that was not the
    // current one, or a keyboard move. Moves made by code, by rows coming and
    // going, by title clicks or by dragging raise nothing.
    void selectCell(int column, int row);
    // The ellipsis button was pressed, or the ellipsis editor was double-clicked
    // or got Ctrl+Enter.
    void editButtonClick(int column, int row);
    // A pick-list item was accepted and written into the cell.
    void pickListAccepted(int column, int row, const QString& text);
    // The user changed a cell's text: a committed edit or a pick-list choice.
    void cellEdited(int column, int row);
    // A left button released over a data cell or a title, not ending a resize.
    void cellClick(int column, int row);
    void titleClick(int column, int row);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyboardSearch(const QString& search) override;

protected slots:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TTXColumn;
    friend class TTXColumnTitle;
    friend class TTXColumns;
    friend class gridparts::GridDelegate;
    friend class gridparts::GridHeader;
    friend class gridparts::GridModel;
    friend class gridparts::InplaceEdit;
    friend class gridparts::PickPopup;

    int linewidth() const { return showGrid() ? 1 : 0; }
    void columnchanged(int column, bool allcolumns);
    void applycolumn(int column);
    void applycolumns();
    void applyedittriggers();
    void sectionresized(int column, int newsize);
    bool gridfocused() const;
    void showeditorifwanted();
    QWidget* makeeditor(QWidget* parent, const QModelIndex& index);
    void storeedit(const QModelIndex& index, const QString& text, bool editorreadonly);
    bool editorkey(gridparts::InplaceEdit* editor, QKeyEvent* event);
    bool filtercharacter(QKeyEvent* event, QString& replacement);
    void navigate(QKeyEvent* event);
    // Ctrl+Home and Ctrl+End: the first or the last data row, in the same
    // column, raising selectCell as a keyboard move does.
    void gotoendrow(bool last);
    // A left click on the current cell or Enter on it: the open editor takes
    // the cell up anew, or the editor that takes it up next.
    void takeupagain();
    void openpicklist(gridparts::InplaceEdit* editor);
    void pickaccepted(gridparts::InplaceEdit* editor, const std::optional<QString>& item);
    void steppicklist(gridparts::InplaceEdit* editor);
    void buttonclicked(gridparts::InplaceEdit* editor);
    // Whether the text is wider than the column shows; its cells then tell it as a tooltip.
    bool textcut(int column, const QString& text) const;
    void paintcell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void painttitle(QPainter* painter, const QRect& rect, int column) const;

    TTXColumns columns_;
    gridparts::GridModel* model_;
    gridparts::GridDelegate* delegate_;
    gridparts::GridHeader* header_;
    QPointer<gridparts::InplaceEdit> editor_;
    QPointer<gridparts::PickPopup> popup_;
    int defaultcolwidth_ = 64;
    int defaultrowheight_ = 24;
    bool alwaysshoweditor_ = false;
    bool typinglocked_ = false;
    // Guards: no editor shows while one is closing or the rows are changing.
    int quiet_ = 0;
    bool applying_ = false;
    bool tookup_ = false;
    // The cell the editor took up last (getEditText is raised for another one).
    int lastcolumn_ = -1;
    int lastrow_ = -1;
    QKeyEvent* seenkey_ = nullptr;
    std::array<QString, 3> stylehints_; // by TTXColButtonStyle
};

} // namespace tavelko::ui
