// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/configcentre.h"

#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <exception>
#include <variant>

#include "app/accessibletexts.h"
#include "app/handler.h"
#include "app/platform.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "configstore.h"
#include "configtext.h"
#include "widgets/formkit.h"
#include "widgets/stringgrid.h"

namespace tavelko::ui {

namespace {

// Runs a dialog whose grid mirrors a list of saved configurations held in memory. The list is
// loaded once, while the dialog is being built, and written back only by the save button, so
// additions, renames, deletions and clearing stay in memory until then. Handlers that change rows
// first commit the open cell editor, then alter the list, then redraw the grid from the first row
// affected. Grid row 0 holds the titles, so grid row r stands for list index r - 1.
enum Column { Number, Name, Modename, Text, Delete, Apply };
// Indexed by Column, so both must keep the same order, as must the titles set in the constructor.
constexpr int widths[] = {40, 120, 64, 230, 40, 40};

} // namespace

TForm11::TForm11(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form11"));
    setupwindow(this, text::form11caption, 595, 283, WindowKind::Dialog);

    configinfo = new TTXStringGrid(this, 6, 2);
    configinfo->setObjectName(QStringLiteral("configinfo"));
    configinfo->setAccessibleName(qs(text::configtablename));
    hintgridkeys(configinfo);
    configinfo->setGeometry(16, 18, 561, 215);
    configinfo->setFont(layoutfont(sansfamily, 11));
    configinfo->setDefaultColWidth(64);
    configinfo->setDefaultRowHeight(20);
    const QFont cells = layoutfont(sansfamily, 13);
    for (int column = 0; column < 6; ++column) {
        TTXColumn& c = configinfo->columns()[column];
        c.title().setCaption(qs(text::configtitles[static_cast<std::size_t>(column)]));
        c.title().setFont(cells);
        c.setFont(cells);
        c.setWidth(widths[column]);
        // Only names can be edited, which is why configinfoCellEdited handles no other column.
        c.setReadOnly(column != Name);
        if (column == Delete || column == Apply) {
            c.setAlignment(Qt::AlignHCenter);
            c.title().setAlignment(Qt::AlignHCenter);
            c.setFontColor(Qt::darkBlue);
            c.title().setFontColor(Qt::darkBlue);
            // Reaching the cell, by click or by arrow key, does it at once.
            c.setHint(qs(column == Delete ? text::deletehint : text::applyhint));
        }
    }
    // load() can return early or fail, so the single empty row is prepared before it runs.
    setrows(1);

    const QFont song = layoutfont(songfamily, 12);
    configclear = makebutton(this, "configclear", text::configclearbutton, {441, 240, 64, 25}, song);
    configsave = makebutton(this, "configsave", text::configsavebutton, {513, 240, 64, 25}, song);
    connecthandler(configinfo, &TTXStringGrid::selectCell, this, &TForm11::configinfoSelectCell, registry.platform());
    connecthandler(configinfo, &TTXStringGrid::cellEdited, this, &TForm11::configinfoCellEdited, registry.platform());
    connecthandler(configclear, &QPushButton::clicked, this, &TForm11::configclearClick, registry.platform());
    connecthandler(configsave, &QPushButton::clicked, this, &TForm11::configsaveClick, registry.platform());

    loadpicture(registry.platform(), this, configclear, text::clearbmp);
    loadpicture(registry.platform(), this, configsave, text::savebmp);
    load();
}

void TForm11::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising, and
    // leave the focus alone.
    if (!event->spontaneous())
        configinfo->setFocus(Qt::OtherFocusReason);
}

void TForm11::load()
{
    // A store that cannot be read or created is reported; start-up goes on with
    // an empty table.
    try {
        storepath_ = storage::storepath(ss(registry.platform().exedir()));
        // The path is already set here, so storepath() answers even when nothing is loaded.
        if (registry.store() == Registry::Store::Locate)
            return;
        // If loading throws, the assignment never happens and the list stays empty.
        list = ConfigList(storage::loadconfigs(storepath_));
        showrows(0);
    } catch (const std::exception& failure) {
        registry.platform().error(this, failure);
    }
}

// Rewrites the rows from list index first onward; earlier rows must already be right. Deleting
// grid row 3 of 5 leaves 4 entries and passes first = 2: row 5 is emptied, then rows 3 and 4 are
// refilled.
void TForm11::showrows(std::size_t first)
{
    const int rows = static_cast<int>(std::max<std::size_t>(list.size(), 1));
    // A hidden row keeps its texts: the rows that go are emptied before they go.
    for (int row = rows + 1; row < configinfo->rowCount(); ++row)
        for (const int column : {Number, Name, Modename, Text})
            configinfo->setCells(column, row, {});
    setrows(rows);
    for (int row = static_cast<int>(first) + 1; row <= rows; ++row) {
        const std::size_t index = static_cast<std::size_t>(row - 1);
        // For an empty list rows is still 1, so this asks for index 0 of a list without entries;
        // ConfigList::row has to accept that.
        const ConfigRow& shown = list.row(index);
        configinfo->setCells(Number, row, index < list.size() ? QString::number(row) : QString());
        configinfo->setCells(Name, row, qs(shown.name));
        configinfo->setCells(Modename, row, qs(shown.mode));
        configinfo->setCells(Text, row, qs(shown.text));
    }
}

void TForm11::setrows(int rows)
{
    // One more than the data rows, for the title row.
    configinfo->setRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row) {
        configinfo->setCells(Delete, row, QStringLiteral("删除"));
        configinfo->setCells(Apply, row, QStringLiteral("应用"));
    }
}

void TForm11::addconfiguration(Mode mode, std::string_view text)
{
    show();
    raise();
    activateWindow();
    // Done before the list grows, so a name still being typed belongs to its old row.
    configinfo->commitEditor();
    list.add(mode, std::string(text));
    showrows(list.size() - 1);
    // The new entry has index size - 1, hence grid row size.
    configinfo->scrollToRow(static_cast<int>(list.size()));
}

void TForm11::configinfoSelectCell(int column, int row)
{
    if (column == Delete)
        deleterow(row);
    else if (column == Apply)
        applyrow(row);
}

void TForm11::configinfoCellEdited(int column, int row)
{
    if (column == Name)
        list.rename(static_cast<std::size_t>(row - 1), ss(configinfo->cells(Name, row)));
}

void TForm11::deleterow(int row)
{
    configinfo->commitEditor();
    list.remove(static_cast<std::size_t>(row - 1));
    // The entries after the removed one move up by one, so redrawing starts at its old index.
    showrows(static_cast<std::size_t>(row - 1));
}

void TForm11::applyrow(int row)
{
    configinfo->commitEditor();
    const ConfigRow& configuration = list.row(static_cast<std::size_t>(row - 1));
    const Applying applying = readconfig(configuration.mode, configuration.text);
    if (const auto* message = std::get_if<Message>(&applying)) {
        // The centre stays open after the message, so another row can be chosen.
        registry.platform().message(this, *message);
        return;
    }
    emit chosen(applying);
    hide();
}

void TForm11::configclearClick()
{
    configinfo->commitEditor();
    list.clear();
    showrows(0);
}

void TForm11::configsaveClick()
{
    configinfo->commitEditor();
    // If this throws, the lines below are skipped: the centre stays open and no success is
    // reported.
    storage::saveconfigs(storepath_, list.rows());
    hide();
    registry.platform().message(
        this, {std::string(text::savedcaption), std::string(text::configsaved), Icon::Information, Buttons::Ok});
}

} // namespace tavelko::ui
