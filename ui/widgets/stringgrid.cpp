// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/stringgrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <unordered_map>

#include "widgets/contrast.h"

namespace tavelko::ui {

namespace {

// Width of the drop-down and ellipsis buttons at the editor's right edge.
constexpr int buttonwidth = 16;

// Stores the value and tells whether anything changed. An empty slot differs from every value,
// even from the default shown in its place, so setting a column's colour to the grid's present
// colour pins it and the column stops following the grid.
template <typename T>
bool store(std::optional<T>& slot, const T& value)
{
    if (slot && *slot == value)
        return false;
    slot = value;
    return true;
}

constexpr int cellinset = 2; // before a cell's left-aligned text

// Reduces an alignment to one of left, right or centre, so stored values compare equal whatever
// vertical flags came with them. Right wins over centre when both are set; none of the two, or
// justify, gives left.
Qt::Alignment horizontal(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return Qt::AlignRight;
    if (alignment & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// One line of text in a rectangle: left-aligned text starts `inset` pixels in,
// right-aligned text ends 3 pixels before the right side, centred text is
// centred; vertically centred, clipped to the rectangle.
void drawtext(QPainter* painter, const QRect& rect, const QString& text, Qt::Alignment alignment, int inset)
{
    QRect area = rect;
    const Qt::Alignment side = horizontal(alignment);
    if (side == Qt::AlignLeft)
        area.setLeft(rect.left() + inset);
    else if (side == Qt::AlignRight)
        area.setRight(rect.right() - 3);
    // The clip is intersected with the one the painter already has, so a partial repaint stays
    // within its region. The save and restore keep this clip from reaching the caller's next
    // drawing.
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->drawText(area, static_cast<int>(side | Qt::AlignVCenter) | Qt::TextSingleLine, text);
    painter->restore();
}

// A cell holds one line: a line break that arrives by paste, drop or input
// method becomes a blank (CR LF counts as one line break), and typing one is
// refused.
class LineBreakValidator final : public QValidator {
public:
    using QValidator::QValidator;

    // Rewrites the input in place and accepts it, so a paste with line breaks goes in changed
    // rather than being rejected as a whole. The caret is moved along: "a", CR, LF, "b" with the
    // caret at 4 becomes "a b" with the caret at 3.
    State validate(QString& input, int& position) const override
    {
        if (!input.contains(u'\r') && !input.contains(u'\n'))
            return Acceptable;
        QString blanked;
        blanked.reserve(input.size());
        int cursor = position;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c == u'\r' && i + 1 < input.size() && input.at(i + 1) == u'\n') {
                // The LF at i + 1 disappears, so a caret beyond it moves back by one. A caret
                // between CR and LF keeps its number and so stands just after the blank.
                if (i + 1 < position)
                    --cursor;
                ++i;
                blanked += u' ';
            } else {
                blanked += (c == u'\r' || c == u'\n') ? QChar(u' ') : c;
            }
        }
        input = blanked;
        position = cursor;
        return Acceptable;
    }
};

} // namespace

namespace gridparts {

// Cell texts by position, independent of the row and column counts. The model's
// rows are the grid's data rows: model row r is grid row r + 1.
class GridModel final : public QAbstractTableModel {
public:
    explicit GridModel(TTXStringGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

    // The title row, grid row 0, is drawn by the header and is no model row, hence the one less. A
    // valid parent gets 0, since the cells of a table have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_ - 1; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }

    // Rows arrive as model rows and are turned into grid rows by adding 1. The tooltip exists only
    // while the column is too narrow for the text, and the accessible description only while the
    // hint is not empty.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::ToolTipRole) { // the whole text of a cell too narrow for it
            const QString shown = text(index.column(), index.row() + 1);
            return grid_.textcut(index.column(), shown) ? QVariant(shown) : QVariant();
        }
        if (role == Qt::AccessibleDescriptionRole) {
            const QString hint = grid_.columns()[index.column()].hint();
            return hint.isEmpty() ? QVariant() : QVariant(hint);
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return text(index.column(), index.row() + 1);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
            || section >= grid_.columns().count())
            return {};
        return grid_.columns()[section].title().caption();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    // A position with no entry reads as a null string, so unset and emptied cells look the same.
    QString text(int column, int row) const
    {
        const auto found = cells_.find(key(column, row));
        return found == cells_.end() ? QString() : found->second;
    }

    // Takes a text for positions beyond the present counts too; it shows once the grid grows to
    // them. An empty text removes the entry, which keeps the map down to cells that have a text.
    void settext(int column, int row, const QString& text)
    {
        if (column < 0 || row < 0)
            return;
        if (text.isEmpty())
            cells_.erase(key(column, row));
        else
            cells_[key(column, row)] = text;
        // Announced only for a cell the views can address: grid row 0 has no model row, and a
        // position outside the counts has no index. With an editor open on the cell, this signal
        // is what brings the new text into it.
        if (row >= 1 && row < rows_ && column < columns_) {
            const QModelIndex cell = index(row - 1, column);
            emit dataChanged(cell, cell);
        }
    }

    int gridrows() const { return rows_; }

    // Changes the row count, title row included, between the begin and end calls the views rely
    // on; their ranges are model rows, both ends included. Going from 1 to 4 inserts rows 0 to 2,
    // and from 4 back to 2 removes rows 1 to 2. The texts of removed rows stay in cells_ and
    // return when the grid grows again.
    void setgridrows(int rows)
    {
        if (rows > rows_) {
            beginInsertRows({}, rows_ - 1, rows - 2);
            rows_ = rows;
            endInsertRows();
        } else if (rows < rows_) {
            beginRemoveRows({}, rows - 1, rows_ - 2);
            rows_ = rows;
            endRemoveRows();
        }
    }

    // The grid must have a description for every column the model reports, as data() and
    // headerData() index into them. setColCount() therefore adds descriptions before calling this
    // and drops them after it.
    void setcolumns(int columns)
    {
        if (columns > columns_) {
            beginInsertColumns({}, columns_, columns - 1);
            columns_ = columns;
            endInsertColumns();
        } else if (columns < columns_) {
            beginRemoveColumns({}, columns, columns_ - 1);
            columns_ = columns;
            endRemoveColumns();
        }
    }

private:
    // The row takes the high 32 bits and the column the low ones: column 2, row 3 gives 3 * 2^32 +
    // 2 = 12884901890. The cast through quint32 keeps the sign of a negative column from spreading
    // over the row's half.
    static quint64 key(int column, int row)
    {
        return (static_cast<quint64>(static_cast<quint32>(row)) << 32) | static_cast<quint32>(column);
    }

    TTXStringGrid& grid_;
    std::unordered_map<quint64, QString> cells_;
    // Counts the title row, so 1 means a grid without data rows; setRowCount() lets it go no
    // lower.
    int rows_ = 1;
    int columns_ = 0;
};

// The in-place editor: one line, with the column's button at its right edge.
class InplaceEdit final : public QLineEdit {
public:
    InplaceEdit(TTXStringGrid& grid, QWidget* parent, const QModelIndex& index, TTXColButtonStyle buttonstyle)
        : QLineEdit(parent), cell(index), style(buttonstyle), grid_(grid)
    {
        setObjectName(QStringLiteral("inplaceedit"));
        setFrame(false);
        setValidator(new LineBreakValidator(this));
        if (style == TTXColButtonStyle::tcbsNone)
            return;
        button = new QToolButton(this);
        button->setObjectName(QStringLiteral("editbutton"));
        // The button must not take the focus: the delegate stores and closes an editor that loses
        // it, and the button would vanish under the click.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        // Ends the text before the button, which lies on top of the line edit.
        setTextMargins(0, 0, buttonwidth, 0);
        if (style == TTXColButtonStyle::tcbsAutoSelect) {
            button->setArrowType(Qt::DownArrow);
            // The list opens on the press, as a drop-down list does.
            connect(button, &QToolButton::pressed, this, [this] { grid_.openpicklist(this); });
        } else {
            button->setText(QStringLiteral("..."));
            connect(button, &QToolButton::clicked, this, [this] { grid_.buttonclicked(this); });
        }
    }

    // The cell taken up; column and model row.
    QPersistentModelIndex cell;
    // The column's style when the editor was made. Keys and double clicks go by this copy, so they
    // match the button actually present even if the column's style changes while the editor is
    // open.
    TTXColButtonStyle style;
    QToolButton* button = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLineEdit::resizeEvent(event);
        if (button)
            button->setGeometry(width() - buttonwidth, 0, buttonwidth, height());
    }

    // A click in the editor is a click on its cell.
    void mousePressEvent(QMouseEvent* event) override
    {
        // The line edit places its caret first. The editor covers its cell, so the grid's own
        // mousePressEvent() does not see this press and the cell is taken up again from here.
        QLineEdit::mousePressEvent(event);
        if (event->button() == Qt::LeftButton)
            grid_.takeupagain();
    }

    // After selecting a word as usual, a double click stands for the column's button: it reports
    // an ellipsis click, or steps to the next pick list item without opening the list.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseDoubleClickEvent(event);
        if (event->button() != Qt::LeftButton)
            return;
        if (style == TTXColButtonStyle::tcbsEllipse)
            grid_.buttonclicked(this);
        else if (style == TTXColButtonStyle::tcbsAutoSelect)
            grid_.steppicklist(this);
    }

    // A read-only editor takes no composed text either.
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        if (isReadOnly()) {
            event->ignore();
            return;
        }
        QLineEdit::inputMethodEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // An event left ignored goes on to the parent widgets and so to the grid, which would move
        // the current cell. Accepting it here stops, say, Left at the start of the text from
        // leaving the cell.
        QLineEdit::keyPressEvent(event);
        // Sideways keys stay in the editor unless the grid took them already.
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End: event->accept(); break;
        default: break;
        }
    }

private:
    TTXStringGrid& grid_;
};

// The open pick list: a list of the column's items under (or above) the editor.
class PickPopup final : public QFrame {
public:
    // The popup is a child of the editor, so it cannot outlive it, and closeEditor() recognises by
    // the parent which editor an open list belongs to. It deletes itself when closed.
    PickPopup(TTXStringGrid& grid, InplaceEdit* editor, const TTXColumn& column)
        : QFrame(editor, Qt::Popup | Qt::FramelessWindowHint), grid_(grid), editor_(editor)
    {
        setObjectName(QStringLiteral("picklist"));
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        list = new QListWidget(this);
        list->setObjectName(QStringLiteral("picklistitems"));
        list->setFrameShape(QFrame::NoFrame);
        list->setFont(column.font());
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->addItems(column.pickList());

        // Highlighted: the item equal to the editor's text, else none (an
        // explicitly empty current item also keeps the list from choosing the
        // first item when it takes the focus).
        const qsizetype found = column.pickList().indexOf(editor->text());
        // The comparison is exact, case included, and the first of several equal items is
        // highlighted.
        if (found >= 0) {
            list->setCurrentRow(static_cast<int>(found));
        } else {
            list->setCurrentIndex(QModelIndex());
            list->clearSelection();
        }
        // Two filters are needed because keys go to the list itself while mouse events go to its
        // viewport.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);

        const int count = list->count();
        const int wanted = column.dropDownRows();
        // A wanted number of zero or less, or one not below the item count, shows all items. With
        // 20 items, 8 wanted gives 8 rows and room for a scroll bar; 0 wanted gives 20 rows and no
        // scroll bar.
        const int rows = wanted > 0 && wanted < count ? wanted : count;
        const int scrollbar = rows < count ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        // At least as wide as the editor, or wide enough for the longest item. The 2 is the
        // frame's one pixel line on both sides.
        resize(std::max(editor->width(), list->sizeHintForColumn(0) + scrollbar + 2),
               rows * list->sizeHintForRow(0) + 2);
        if (found >= 0)
            list->scrollToItem(list->item(static_cast<int>(found)));
    }

    QListWidget* list;

    void popup()
    {
        const QPoint below = editor_->mapToGlobal(QPoint(0, editor_->height()));
        const QRect screen = editor_->screen()->availableGeometry();
        // Opens below the editor unless the list would pass the screen's lower end. With the
        // screen ending at 1080, the editor from 980 to 1000 and a height of 120, 1000 + 120 is
        // too far, so the list goes to 980 - 120 = 860.
        int y = below.y();
        if (y + height() > screen.y() + screen.height())
            y = editor_->mapToGlobal(QPoint(0, 0)).y() - height();
        // The inner maximum keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow. A list wider than the screen then starts at the screen's left
        // edge.
        const int x = std::clamp(below.x(), screen.x(), std::max(screen.x(), screen.x() + screen.width() - width()));
        move(x, y);
        list->setFocus();
        show();
    }

protected:
    // The list fills the frame exactly, however small its own size hints.
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        list->setGeometry(contentsRect());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // A popup also gets the presses made outside it, in its own coordinates, so its rectangle
        // tells the two apart. A press inside that reaches the frame is just remembered for the
        // release.
        if (rect().contains(event->position().toPoint())) {
            pressedinside_ = true;
            return;
        }
        // A press on the drop-down button closes the list and must not open it again.
        if (editor_ && editor_->button
            && editor_->button->rect().contains(editor_->button->mapFromGlobal(event->globalPosition().toPoint())))
            setAttribute(Qt::WA_NoMouseReplay);
        cancel();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (pressedinside_ && !list->geometry().contains(event->position().toPoint()))
            cancel();
    }

    // Watches the list's keys and the viewport's mouse. Enter and Alt with Up or Down take the
    // highlighted item, Escape closes without one, and other keys go on to the list, which moves
    // the highlight.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == list && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: accept(); return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
                if (key->modifiers() & Qt::AltModifier) {
                    accept();
                    return true;
                }
                return false;
            case Qt::Key_Escape: cancel(); return true;
            default: return false;
            }
        }
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (object == list->viewport() && (press || event->type() == QEvent::MouseButtonRelease)) {
            // Only now is the event known to be a mouse event.
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The press is noted but passed on, so the list still highlights the item under it.
            // The item is taken on the release.
            if (press && mouse->button() == Qt::LeftButton) {
                pressedinside_ = true;
            } else if (!press && mouse->button() == Qt::LeftButton) {
                // A release over an item takes it without asking where the press began. A release
                // over blank space closes the list only when the press was made inside.
                if (QListWidgetItem* item = list->itemAt(mouse->position().toPoint())) {
                    list->setCurrentItem(item);
                    accept();
                } else if (pressedinside_) {
                    cancel();
                }
                // The release of the press that opened the list does nothing.
                return true;
            }
        }
        return false;
    }

private:
    // Closes the list, then hands the choice to the grid; an item that is current but not
    // highlighted counts as no choice. The text is copied and the editor held by a guarded pointer
    // beforehand, since closing can set off other events. The popup deletes itself through
    // deleteLater(), so grid_ can still be read after close().
    void accept()
    {
        if (done_)
            return;
        done_ = true;
        std::optional<QString> item;
        if (QListWidgetItem* current = list->currentItem(); current && current->isSelected())
            item = current->text();
        const QPointer<InplaceEdit> editor = editor_;
        close();
        if (editor)
            grid_.pickaccepted(editor, item);
    }

    void cancel()
    {
        done_ = true;
        close();
    }

    // However the popup gets hidden, done_ is set, so a late key or mouse release can no longer
    // make a choice.
    void hideEvent(QHideEvent* event) override
    {
        QFrame::hideEvent(event);
        done_ = true;
    }

    TTXStringGrid& grid_;
    QPointer<InplaceEdit> editor_;
    bool pressedinside_ = false;
    bool done_ = false;
};

// Connects the view's editing with the grid: the view asks it to create, fill, store and draw, and
// the grid does the work, because the column descriptions and the signals are there.
class GridDelegate final : public QStyledItemDelegate {
public:
    explicit GridDelegate(TTXStringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return grid_.makeeditor(parent, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = static_cast<QLineEdit*>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        // The view calls this again whenever the cell's data changes, also after storing the
        // editor's own text. Setting an equal text would reset the caret and the undo steps of the
        // line edit, so it is left alone.
        if (line->text() != text) {
            line->setText(text);
            line->selectAll();
        }
    }

    // Stores through the grid rather than the model's setData(), so the read-only checks and the
    // cellEdited signal apply to whatever way the view commits an editor.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* line = static_cast<QLineEdit*>(editor);
        grid_.storeedit(index, line->text(), line->isReadOnly());
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        grid_.paintcell(painter, option, index);
    }

protected:
    // Installed by the view on every editor; it sees the editor's keys first.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The grid has the first say on a key; true means it is used up. The rest goes to the base
        // class, which handles closing keys such as Escape, and then to the line edit.
        if (event->type() == QEvent::KeyPress)
            if (auto* editor = dynamic_cast<InplaceEdit*>(object))
                if (grid_.editorkey(editor, static_cast<QKeyEvent*>(event)))
                    return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TTXStringGrid& grid_;
};

// The title row, drawn from the column descriptions.
class GridHeader final : public QHeaderView {
public:
    explicit GridHeader(TTXStringGrid& grid) : QHeaderView(Qt::Horizontal, &grid), grid_(grid) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalindex) const override
    {
        if (rect.isValid())
            grid_.painttitle(painter, rect, logicalindex);
    }

    // Beyond the last column the title row shows the grid's background, as the rows do.
    void paintEvent(QPaintEvent* event) override
    {
        QHeaderView::paintEvent(event);
        // Where the last column ends in the viewport, with scrolling taken off. A length of 500
        // scrolled by 100 in a viewport 600 wide ends at 400, and the remaining 200 pixels are
        // filled.
        const int end = length() - offset();
        if (end < viewport()->width()) {
            QPainter painter(viewport());
            painter.fillRect(QRect(end, 0, viewport()->width() - end, viewport()->height()),
                             grid_.palette().color(QPalette::Base));
        }
    }

private:
    TTXStringGrid& grid_;
};

} // namespace gridparts

using gridparts::GridDelegate;
using gridparts::GridHeader;
using gridparts::GridModel;
using gridparts::InplaceEdit;
using gridparts::PickPopup;

// ---- TTXColumnTitle

QString TTXColumnTitle::caption() const
{
    return caption_.value_or(QString());
}

void TTXColumnTitle::setCaption(const QString& caption)
{
    if (store(caption_, caption)) {
        changed(false);
        // The model only passes captions on and cannot notice a new one, so its change signal is
        // raised from here for the header and other listeners.
        column_.grid_.model_->headerDataChanged(Qt::Horizontal, column_.index(), column_.index());
    }
}

QFont TTXColumnTitle::font() const
{
    // A font not set is looked up at each call instead of being stored, so the title follows the
    // grid's font until one is set, and again after restoreDefaults(). The other optional
    // properties work alike.
    return font_.value_or(column_.grid_.font());
}

void TTXColumnTitle::setFont(const QFont& font)
{
    if (store(font_, font))
        changed(true);
}

QColor TTXColumnTitle::color() const
{
    return color_.value_or(column_.grid_.palette().color(QPalette::Button));
}

void TTXColumnTitle::setColor(const QColor& color)
{
    if (store(color_, color))
        changed(false);
}

QColor TTXColumnTitle::fontColor() const
{
    return fontcolor_.value_or(column_.grid_.palette().color(QPalette::WindowText));
}

void TTXColumnTitle::setFontColor(const QColor& color)
{
    if (store(fontcolor_, color))
        changed(false);
}

Qt::Alignment TTXColumnTitle::alignment() const
{
    return alignment_.value_or(Qt::AlignLeft);
}

void TTXColumnTitle::setAlignment(Qt::Alignment alignment)
{
    // Reduced before it is compared, so AlignRight and AlignRight | AlignVCenter are the same
    // setting and the second causes no repaint.
    if (store(alignment_, horizontal(alignment)))
        changed(false);
}

void TTXColumnTitle::restoreDefaults()
{
    caption_.reset();
    font_.reset();
    color_.reset();
    fontcolor_.reset();
    alignment_.reset();
    changed(true);
}

void TTXColumnTitle::changed(bool allcolumns) const
{
    column_.changed(allcolumns);
}

// ---- TTXColumn

int TTXColumn::index() const
{
    // Columns do not store their position but are found by address. A description that is not in
    // the list gets -1, and changed() then leaves the grid alone.
    const auto& items = grid_.columns_.items_;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

QColor TTXColumn::color() const
{
    return color_.value_or(grid_.palette().color(QPalette::Base));
}

void TTXColumn::setColor(const QColor& color)
{
    if (store(color_, color))
        changed(false);
}

QFont TTXColumn::font() const
{
    return font_.value_or(grid_.font());
}

void TTXColumn::setFont(const QFont& font)
{
    if (store(font_, font))
        changed(false);
}

QColor TTXColumn::fontColor() const
{
    return fontcolor_.value_or(grid_.palette().color(QPalette::Text));
}

void TTXColumn::setFontColor(const QColor& color)
{
    if (store(fontcolor_, color))
        changed(false);
}

Qt::Alignment TTXColumn::alignment() const
{
    return alignment_.value_or(Qt::AlignLeft);
}

void TTXColumn::setAlignment(Qt::Alignment alignment)
{
    if (store(alignment_, horizontal(alignment)))
        changed(false);
}

bool TTXColumn::readOnly() const
{
    return readonly_.value_or(false);
}

void TTXColumn::setReadOnly(bool readonly)
{
    if (store(readonly_, readonly))
        changed(false);
}

void TTXColumn::setButtonStyle(TTXColButtonStyle style)
{
    if (buttonstyle_ == style)
        return;
    buttonstyle_ = style;
    changed(false);
}

QString TTXColumn::hint() const
{
    // A hint that was set wins even when it is empty, which turns off the style's hint for this
    // column. Only restoreDefaults() makes it follow the style again.
    return hint_ ? *hint_ : grid_.styleHint(buttonstyle_);
}

void TTXColumn::setHint(const QString& hint)
{
    hint_ = hint;
}

QString TTXStringGrid::styleHint(TTXColButtonStyle style) const
{
    // The enumeration's values index the array directly, so it needs a place for every button
    // style.
    return stylehints_[static_cast<std::size_t>(style)];
}

void TTXStringGrid::setStyleHint(TTXColButtonStyle style, const QString& hint)
{
    stylehints_[static_cast<std::size_t>(style)] = hint;
}

void TTXColumn::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    changed(true);
}

// Gives -1 for a hidden column whatever width it has; the stored width is kept and counts again
// once the column is visible.
int TTXColumn::width() const
{
    if (!visible_)
        return -1;
    return width_.value_or(grid_.defaultColWidth());
}

void TTXColumn::setWidth(int width)
{
    // Ignores negative widths, among them the -1 that width() gives for a hidden column.
    if (width < 0)
        return;
    // A column without a width of its own stays without one when given the default, and so keeps
    // following later changes of it. Once a width is stored, setting the default value is stored
    // like any other.
    if (!width_ && width == grid_.defaultColWidth())
        return;
    if (store(width_, width))
        changed(false);
}

void TTXColumn::restoreDefaults()
{
    color_.reset();
    font_.reset();
    fontcolor_.reset();
    alignment_.reset();
    readonly_.reset();
    width_.reset();
    // The title's fields are reset directly, not through its restoreDefaults(), so the grid
    // applies the columns once, at the end. Visibility is not among the properties reset.
    title_.caption_.reset();
    title_.font_.reset();
    title_.color_.reset();
    title_.fontcolor_.reset();
    title_.alignment_.reset();
    picklist_.clear();
    buttonstyle_ = TTXColButtonStyle::tcbsNone;
    hint_.reset();
    changed(true);
}

void TTXColumn::changed(bool allcolumns) const
{
    const int column = index();
    if (column >= 0)
        grid_.columnchanged(column, allcolumns);
}

// ---- TTXColumns

TTXColumn& TTXColumns::add()
{
    // Growing the count adds the description and the model column together. The returned reference
    // stays good while further columns are added, as the list holds pointers, and ends when the
    // column is removed.
    grid_.setColCount(count() + 1);
    return *items_.back();
}

// ---- TTXStringGrid

TTXStringGrid::TTXStringGrid(QWidget* parent, int colcount, int rowcount) : QTableView(parent), columns_(*this)
{
    model_ = new GridModel(*this);
    delegate_ = new GridDelegate(*this);
    header_ = new GridHeader(*this);
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(delegate_);

    // A title click selects nothing; the grid only reports it.
    disconnect(header_, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(header_, &QHeaderView::sectionEntered, this, nullptr);
    connect(header_, &QHeaderView::sectionClicked, this, [this](int column) { emit titleClick(column, 0); });
    connect(header_, &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { sectionresized(column, size); });
    header_->setSectionsClickable(true);
    header_->setHighlightSections(false);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setStretchLastSection(false);
    header_->setMinimumSectionSize(1);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);

    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid for the next control of the window.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    setDefaultRowHeight(defaultrowheight_);
    applyedittriggers();
    // The counts come last: they work through the model, the header and the selection model set up
    // above.
    setColCount(colcount);
    setRowCount(rowcount);
}

TTXStringGrid::~TTXStringGrid()
{
    // Not taken back: no editor may open any more while the grid is being torn down.
    ++quiet_;
    // The model asks the descriptions for titles; it goes before they do.
    delete model_;
    model_ = nullptr;
}

// Keeps the descriptions and the model's columns in step. While it works, quiet_ holds back the
// always-shown editor and applying_ keeps section sizes set by Qt out of the descriptions.
void TTXStringGrid::setColCount(int count)
{
    count = std::max(0, count);
    const int old = columns_.count();
    if (count == old)
        return;
    ++quiet_;
    applying_ = true;
    // An editor in a column about to go is closed first, while its persistent index still names
    // the cell; after the removal the index would be invalid.
    if (count < old && editor_ && editor_->cell.column() >= count)
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
    if (count > old) {
        // The descriptions are there before the model announces the columns, since views may ask
        // for their data at once. Shrinking goes the other way round: the model first, then the
        // descriptions.
        for (int i = old; i < count; ++i)
            columns_.items_.push_back(std::unique_ptr<TTXColumn>(new TTXColumn(*this)));
        model_->setcolumns(count);
    } else {
        model_->setcolumns(count);
        columns_.items_.resize(static_cast<std::size_t>(count));
    }
    // As soon as there is a cell, one is current. Like every change made by a call rather than the
    // user, this raises no selectCell.
    if (!currentIndex().isValid() && rowCount() > 1 && count > 0)
        selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::ClearAndSelect);
    applying_ = false;
    applycolumns();
    // quiet_ has to be down again before the next call, which does nothing while it is above zero.
    --quiet_;
    showeditorifwanted();
}

int TTXStringGrid::rowCount() const
{
    return model_->gridrows();
}

void TTXStringGrid::setRowCount(int count)
{
    // The title row stays in any case, so the count is at least 1.
    count = std::max(1, count);
    if (count == rowCount())
        return;
    ++quiet_;
    // A count of 3 leaves grid rows 0 to 2. An editor in model row 2 is in grid row 3 and closes;
    // one in model row 1 is in grid row 2 and stays.
    if (count < rowCount() && editor_ && editor_->cell.row() + 1 >= count)
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
    model_->setgridrows(count);
    if (!currentIndex().isValid() && count > 1 && colCount() > 0)
        selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::ClearAndSelect);
    --quiet_;
    showeditorifwanted();
}

QString TTXStringGrid::cells(int column, int row) const
{
    return model_->text(column, row);
}

void TTXStringGrid::setCells(int column, int row, const QString& text)
{
    model_->settext(column, row, text);
}

int TTXStringGrid::currentColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

int TTXStringGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : -1;
}

void TTXStringGrid::setCurrentCell(int column, int row)
{
    // Grid row 0 becomes model row -1, for which the model gives an invalid index, so the title
    // row and positions outside the grid are ignored.
    const QModelIndex cell = model_->index(row - 1, column);
    if (cell.isValid())
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
}

QRect TTXStringGrid::cellRect(int column, int row) const
{
    if (row < 1)
        return {};
    return visualRect(model_->index(row - 1, column));
}

void TTXStringGrid::setDefaultColWidth(int width)
{
    defaultcolwidth_ = std::max(0, width);
    // Qt resizes the sections itself here; the descriptions keep their widths.
    applying_ = true;
    // A section's size is the column's width plus the grid line, here as in applycolumn();
    // sectionresized() takes the line off again.
    header_->setDefaultSectionSize(defaultcolwidth_ + linewidth());
    applying_ = false;
    applycolumns();
}

void TTXStringGrid::setDefaultRowHeight(int height)
{
    defaultrowheight_ = std::max(1, height);
    // A row's grid line comes on top of its height, as a column's does.
    verticalHeader()->setDefaultSectionSize(defaultrowheight_ + linewidth());
    header_->setFixedHeight(defaultrowheight_ + linewidth());
}

void TTXStringGrid::setAlwaysShowEditor(bool on)
{
    alwaysshoweditor_ = on;
    showeditorifwanted();
}

void TTXStringGrid::setTypingLocked(bool on)
{
    typinglocked_ = on;
    // An open editor follows the lock at once. Taking the lock away gives back the column's own
    // setting, so a read-only column stays read-only.
    if (editor_)
        editor_->setReadOnly(on || columns_[editor_->cell.column()].readOnly());
    applyedittriggers();
}

QLineEdit* TTXStringGrid::editor() const
{
    // Qt hides an editor on closing and deletes it later, so a hidden one no longer counts as
    // open.
    return editor_ && !editor_->isHidden() ? editor_.data() : nullptr;
}

QListWidget* TTXStringGrid::pickList() const
{
    return popup_ && popup_->isVisible() ? popup_->list : nullptr;
}

void TTXStringGrid::commitEditor()
{
    if (QLineEdit* open = editor()) {
        // Stores before closing, as the view needs the editor still tied to its cell for that.
        // With the editor always shown, closing brings up a new one for the same cell unless
        // quiet_ is set, so callers must not go on using the old pointer.
        commitData(open);
        closeEditor(open, QAbstractItemDelegate::SubmitModelCache);
    }
}

void TTXStringGrid::applyedittriggers()
{
    // The lock only takes away opening an editor by typing. A double click, a click on the
    // selected cell or the edit key still opens one, which makeeditor() then makes read-only.
    EditTriggers triggers = DoubleClicked | SelectedClicked | EditKeyPressed;
    if (!typinglocked_)
        triggers |= AnyKeyPressed;
    setEditTriggers(triggers);
}

void TTXStringGrid::columnchanged(int column, bool allcolumns)
{
    if (allcolumns)
        applycolumns();
    else
        applycolumn(column);
    viewport()->update();
    header_->viewport()->update();
}

void TTXStringGrid::applycolumn(int column)
{
    // The old value is put back rather than false, because callers such as setColCount() may be in
    // the middle of applying themselves.
    const bool was = applying_;
    applying_ = true;
    const TTXColumn& description = columns_[column];
    setColumnHidden(column, !description.visible());
    // A hidden column's width() is -1, which must not become a section size.
    if (description.visible())
        setColumnWidth(column, description.width() + linewidth());
    applying_ = was;
}

void TTXStringGrid::applycolumns()
{
    for (int column = 0; column < columns_.count(); ++column)
        applycolumn(column);
    viewport()->update();
    header_->viewport()->update();
}

void TTXStringGrid::sectionresized(int column, int size)
{
    // A border dragged by the user: the description takes the new width.
    if (applying_ || column < 0 || column >= columns_.count() || !columns_[column].visible())
        return;
    // With a grid line of 1 pixel, a section dragged to 81 gives a width of 80. The change comes
    // back through applycolumn(), where applying_ stops a second round.
    columns_[column].setWidth(std::max(0, size - linewidth()));
}

bool TTXStringGrid::gridfocused() const
{
    const QWidget* focus = QApplication::focusWidget();
    // The focus in the open editor counts as the grid's, so the selection stays highlighted while
    // a cell is edited.
    return focus && (focus == this || isAncestorOf(focus));
}

void TTXStringGrid::showeditorifwanted()
{
    // Called after anything that may have closed the editor or moved the current cell, so it must
    // do nothing when one is open. quiet_ is a counter, as the calls that hold it nest. Without
    // the focus on the grid itself no editor opens, or it would take the focus from another
    // control.
    if (!alwaysshoweditor_ || quiet_ > 0 || state() == EditingState || editor() || !hasFocus())
        return;
    const QModelIndex current = currentIndex();
    // AllEditTriggers opens the editor whatever triggers are set, also while typing is locked.
    if (current.isValid())
        edit(current, AllEditTriggers, nullptr);
}

bool TTXStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The view calls this for many events that open nothing. makeeditor() sets tookup_ during the
    // base call, so afterwards it tells whether a new editor was made.
    tookup_ = false;
    const bool result = QTableView::edit(index, trigger, event);
    if (tookup_) {
        tookup_ = false;
        const int column = index.column();
        // The view selects a new editor's text, for typing to replace it; a cell
        // typing cannot change (删除, 应用) keeps the look of its column.
        if (editor_ && columns_[column].readOnly())
            editor_->deselect();
        const int row = index.row() + 1;
        // getEditText is raised once for a cell taken up, not for each new editor: when the editor
        // of column 1, row 2 is closed and made again, the signal stays out. takeupagain() forgets
        // the cell where a repeat is wanted.
        if (column != lastcolumn_ || row != lastrow_) {
            lastcolumn_ = column;
            lastrow_ = row;
            emit getEditText(column, row);
        }
    }
    return result;
}

QWidget* TTXStringGrid::makeeditor(QWidget* parent, const QModelIndex& index)
{
    const TTXColumn& column = columns_[index.column()];
    auto* editor = new InplaceEdit(*this, parent, index, column.buttonStyle());
    editor->setFont(column.font());
    editor->setAlignment(column.alignment() | Qt::AlignVCenter); // as the cell is drawn
    QPalette colours = editor->palette();
    // The same colour choice as in paintcell() for a cell not highlighted, so the editor matches
    // how the cell looks in its column.
    colours.setColor(QPalette::Text, readable(column.fontColor(), column.color()));
    colours.setColor(QPalette::Base, column.color());
    editor->setPalette(colours);
    editor->setReadOnly(typinglocked_ || column.readOnly());
    if (typinglocked_)
        editor->setAcceptDrops(false);
    editor_ = editor;
    tookup_ = true;
    return editor;
}

void TTXStringGrid::storeedit(const QModelIndex& index, const QString& text, bool editorreadonly)
{
    const int column = index.column();
    const int row = index.row() + 1;
    // The column is asked besides the editor because its setting may have changed since the editor
    // was made. An unchanged text is not stored, so cellEdited means a real change; setCells()
    // alone does not raise it.
    if (editorreadonly || typinglocked_ || columns_[column].readOnly() || cells(column, row) == text)
        return;
    setCells(column, row, text);
    emit cellEdited(column, row);
}

// Offers a typed character to keyPress, whose listeners may change it. False means the key is to
// be dropped. Keys without text, and control characters other than backspace, pass without the
// signal.
bool TTXStringGrid::filtercharacter(QKeyEvent* event, QString& replacement)
{
    const QString text = event->text();
    if (text.isEmpty())
        return true;
    QChar key = text.front();
    if (!key.isPrint() && key != QChar(u'\b'))
        return true;
    const QChar original = key;
    emit keyPress(key);
    // A listener drops the character by setting it to null. Another character is handed back as
    // the replacement: a comma turned into a point gives ".", while an untouched one leaves the
    // replacement null.
    if (key.isNull())
        return false;
    if (key != original)
        replacement = QString(key);
    return true;
}

// Lets the table view handle the key and raises selectCell only when the current cell really
// moved, so Up in the first row reports nothing.
void TTXStringGrid::navigate(QKeyEvent* event)
{
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    const QModelIndex now = currentIndex();
    if (now.isValid() && now != before)
        emit selectCell(now.column(), now.row() + 1);
}

void TTXStringGrid::keyPressEvent(QKeyEvent* event)
{
    QString replacement;
    if (!filtercharacter(event, replacement)) {
        event->accept();
        return;
    }
    // Keypad keys carry a modifier of their own; without it, Enter on the keypad counts as plain
    // Enter.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        // Enter opens the editor of the current cell, which takes it up anew.
        if (currentIndex().isValid()) {
            takeupagain();
            edit(currentIndex(), AllEditTriggers, nullptr);
        }
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) && modifiers == Qt::ControlModifier) {
        gotoendrow(event->key() == Qt::Key_End);
        event->accept();
        return;
    }
    if (!replacement.isNull()) {
        // The text of a key event cannot be changed, so the replacement travels in a new event
        // with the same key and modifiers.
        QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), replacement, event->isAutoRepeat());
        // When typing opens an editor, the view sends it this very event, and editorkey() knows it
        // by its address, so keyPress is not raised twice for one key. The pointer is cleared
        // right after, as a later event may lie at the same address.
        seenkey_ = &replaced;
        navigate(&replaced);
        seenkey_ = nullptr;
        // Qt looks at the original event to decide whether the key goes on to the parent, so it
        // takes over the outcome.
        event->setAccepted(replaced.isAccepted());
        return;
    }
    seenkey_ = event;
    navigate(event);
    seenkey_ = nullptr;
}

// Decides a key before the line edit sees it. True means it is used up; false leaves it to the
// delegate and then to the editor.
bool TTXStringGrid::editorkey(InplaceEdit* editor, QKeyEvent* event)
{
    const int key = event->key();
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;

    // A character the grid passed on when it opened the editor was filtered there.
    if (event != seenkey_) {
        QString replacement;
        if (!filtercharacter(event, replacement))
            return true;
        if (!replacement.isNull()) {
            if (!editor->isReadOnly())
                editor->insert(replacement);
            return true;
        }
    }

    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (modifiers & Qt::AltModifier) {
            if (editor->style == TTXColButtonStyle::tcbsAutoSelect)
                openpicklist(editor);
            return true;
        }
        // The key moves the grid's current cell, and the view then stores and closes the editor of
        // the cell left behind.
        navigate(event);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: navigate(event); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers & Qt::ControlModifier) {
            if (editor->style == TTXColButtonStyle::tcbsEllipse)
                buttonclicked(editor);
            return true;
        }
        // With the editor always shown, closing has already opened a new one for the cell, and
        // takeupagain() raises getEditText for it right away. Otherwise it forgets the cell, so
        // that the next editor raises the signal.
        commitEditor();
        takeupagain();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (modifiers & Qt::AltModifier)
            return false;
        const bool next = key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
        // Without this, closing would reopen an always-shown editor, which would take the focus
        // before it can move on. The call after the move covers the case where the focus stayed in
        // the grid.
        ++quiet_;
        commitEditor();
        --quiet_;
        focusNextPrevChild(next);
        showeditorifwanted();
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: {
        // Ctrl+Home and Ctrl+End go to the first and the last row, as Up and
        // Down leave the editor for another row.
        if (modifiers == Qt::ControlModifier && (key == Qt::Key_Home || key == Qt::Key_End)) {
            gotoendrow(key == Qt::Key_End);
            return true;
        }
        // With the editor always shown, the arrow keys leave a cell at its edges.
        if (!alwaysshoweditor_ || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const qsizetype length = editor->text().size();
        const int start = editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
        const int end = editor->hasSelectedText() ? editor->selectionEnd() : start;
        // A cell is left only where the key has nothing more to do in the text. In "abc", a caret
        // at 0 lets Left leave and a caret at 3 lets Right leave; with all of it selected both do,
        // while a selection from 0 to 2 keeps both in the editor. An empty text is at both edges.
        const bool leftside = start == 0 && (end == 0 || end == length);
        const bool rightside = end == length && (start == 0 || start == end);
        const bool backward = key == Qt::Key_Left || key == Qt::Key_Home;
        if (backward ? leftside : rightside) {
            navigate(event);
            return true;
        }
        return false;
    }
    default: return false;
    }
}

// Goes to the first or last data row. A valid current cell means there is at least one, so the
// target exists; selectCell is raised only when the row changes.
void TTXStringGrid::gotoendrow(bool last)
{
    const QModelIndex before = currentIndex();
    if (!before.isValid())
        return;
    // The column stays, as it does on the arrow keys.
    const QModelIndex target = model_->index(last ? model_->rowCount() - 1 : 0, before.column());
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    if (target != before)
        emit selectCell(target.column(), target.row() + 1);
}

void TTXStringGrid::takeupagain()
{
    const QModelIndex current = currentIndex();
    // With an editor already on the cell no new one will be made, so the signal is raised here.
    if (editor() && editor_->cell == current) {
        lastcolumn_ = current.column();
        lastrow_ = current.row() + 1;
        emit getEditText(lastcolumn_, lastrow_);
        return;
    }
    // The editor that takes up the cell next raises getEditText for it.
    lastcolumn_ = -1;
    lastrow_ = -1;
}

void TTXStringGrid::openpicklist(InplaceEdit* editor)
{
    // One list at a time, and none for a cell that has gone or a column without items.
    if (pickList() || !editor->cell.isValid())
        return;
    const TTXColumn& column = columns_[editor->cell.column()];
    if (column.pickList().isEmpty())
        return;
    auto* popup = new PickPopup(*this, editor, column);
    popup_ = popup;
    popup->popup();
}

void TTXStringGrid::pickaccepted(InplaceEdit* editor, const std::optional<QString>& item)
{
    // Nothing highlighted, or a read-only column: the cell stays as it was.
    if (!item || !editor->cell.isValid())
        return;
    const int column = editor->cell.column();
    const int row = editor->cell.row() + 1;
    // The column's own setting is what counts here; the typing lock does not keep an item from
    // being picked.
    if (columns_[column].readOnly())
        return;
    const bool changed = cells(column, row) != *item;
    // The editor is not touched directly: the model's change signal makes the view pass the new
    // text to it. The cell holds the item before any of the signals below, and picking the item
    // already there raises all but cellEdited.
    setCells(column, row, *item);
    // The editor takes up its cell again.
    lastcolumn_ = column;
    lastrow_ = row;
    emit getEditText(column, row);
    emit pickListAccepted(column, row, *item);
    if (changed)
        emit cellEdited(column, row);
}

void TTXStringGrid::steppicklist(InplaceEdit* editor)
{
    if (!editor->cell.isValid())
        return;
    const QStringList items = columns_[editor->cell.column()].pickList();
    if (items.isEmpty())
        return;
    // A text that is not in the list gives -1, so the step lands on item 0. With three items, 2
    // goes to 3 % 3 = 0, back to the first.
    const qsizetype at = items.indexOf(editor->text());
    pickaccepted(editor, items.at((at + 1) % items.size()));
}

void TTXStringGrid::buttonclicked(InplaceEdit* editor)
{
    if (editor->cell.isValid())
        emit editButtonClick(editor->cell.column(), editor->cell.row() + 1);
}

void TTXStringGrid::mousePressEvent(QMouseEvent* event)
{
    // Only the left button chooses cells; any press has already focused the grid.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // Taken before the view handles the press, to tell a newly chosen cell from a press on the one
    // already current. The first raises selectCell, the second takes the cell up again, and a
    // press on blank space does neither.
    const QModelIndex before = currentIndex();
    QTableView::mousePressEvent(event);
    const QModelIndex hit = indexAt(event->position().toPoint());
    const QModelIndex now = currentIndex();
    if (hit.isValid() && now == hit && now != before)
        emit selectCell(now.column(), now.row() + 1);
    else if (hit.isValid() && hit == before)
        takeupagain();
    showeditorifwanted();
}

void TTXStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The cell reported is the one under the pointer at the release, which after a drag is not the
    // one pressed.
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (hit.isValid())
        emit cellClick(hit.column(), hit.row() + 1);
}

void TTXStringGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // A click places the editor itself, once it has chosen the cell.
    if (event->reason() != Qt::MouseFocusReason)
        showeditorifwanted();
    viewport()->update();
}

void TTXStringGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // The highlight is drawn only while the focus is in the grid, so the cells are repainted when
    // it comes or goes.
    viewport()->update();
}

void TTXStringGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        // Descriptions that follow the grid's font and colours show the new ones.
        if (editor_ && editor_->cell.isValid())
            editor_->setFont(columns_[editor_->cell.column()].font());
        viewport()->update();
        header_->viewport()->update();
    }
}

void TTXStringGrid::keyboardSearch(const QString&)
{
    // Typing never moves the current cell.
}

void TTXStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The view closes the old cell's editor first; only then can an always-shown editor open on
    // the new one.
    QTableView::currentChanged(current, previous);
    showeditorifwanted();
}

void TTXStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (popup_ && popup_->parentWidget() == editor)
        popup_->close();
    // Closing gives the focus back to the grid, and focusInEvent() would open a new editor in the
    // middle of it. That has to wait until the old one is done with.
    ++quiet_;
    QTableView::closeEditor(editor, hint);
    --quiet_;
    // Cleared only for the grid's present editor, so that closing another one leaves the pointer
    // as it is.
    if (editor == editor_)
        editor_ = nullptr;
    showeditorifwanted();
}

void TTXStringGrid::scrollToRow(int row)
{
    updateGeometries(); // the scroll range follows the row count only when laid out
    // The first column in view is used as the target, so the grid does not scroll sideways. With
    // no column there, columnAt() gives -1 and 0 is taken.
    const int column = std::max(columnAt(0), 0);
    scrollTo(model_->index(row - 1, column));
}

bool TTXStringGrid::textcut(int column, const QString& text) const
{
    // Compares with the room paintcell() has for left-aligned text: a column 80 wide with a 1
    // pixel line has a section of 81, which leaves 81 - 1 - 2 = 78 pixels.
    return QFontMetrics(columns_[column].font()).horizontalAdvance(text)
           > columnWidth(column) - linewidth() - cellinset;
}

void TTXStringGrid::paintcell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TTXColumn& column = columns_[index.column()];
    const QRect rect = option.rect;
    const bool current = index == currentIndex();
    // The current cell is highlighted even when it is not selected, and neither is while the focus
    // is elsewhere.
    const bool highlighted = ((option.state & QStyle::State_Selected) || current) && gridfocused();
    const QColor back = highlighted ? palette().color(QPalette::Highlight) : column.color();
    QColor fore = highlighted ? palette().color(QPalette::HighlightedText) : readable(column.fontColor(), back);
    // Comes last on purpose: the disabled colour overrides the highlighted and the column's own.
    if (!isEnabled())
        fore = palette().color(QPalette::Disabled, QPalette::Text);
    painter->save();
    painter->fillRect(rect, back);
    painter->setFont(column.font());
    painter->setPen(fore);
    drawtext(painter, rect, index.data(Qt::DisplayRole).toString(), column.alignment(), cellinset);
    if (current && hasFocus() && !editor()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect;
        focus.backgroundColor = back;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
    painter->restore();
}

void TTXStringGrid::painttitle(QPainter* painter, const QRect& rect, int column) const
{
    if (column < 0 || column >= columns_.count())
        return;
    const TTXColumnTitle& title = columns_[column].title();
    const int line = linewidth();
    // The section includes its grid line at the right and the bottom. The dark fill covers all of
    // it and the title's colour the part without the line, so the line stays visible: 81 by 21
    // with a 1 pixel line gives a cell of 80 by 20.
    const QRect cell(rect.x(), rect.y(), rect.width() - line, rect.height() - line);
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Dark));
    painter->fillRect(cell, title.color());
    // A raised edge around the title.
    painter->setPen(palette().color(QPalette::Light));
    painter->drawLine(cell.topLeft(), cell.topRight());
    painter->drawLine(cell.topLeft(), cell.bottomLeft());
    // Drawn after the light edges, so the corners they share take the darker colour.
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->setFont(title.font());
    painter->setPen(readable(title.fontColor(), title.color()));
    drawtext(painter, cell.adjusted(1, 1, -1, -1), title.caption(), title.alignment(), 1);
    painter->restore();
}

} // namespace tavelko::ui
