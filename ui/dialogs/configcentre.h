// SPDX-License-Identifier: GPL-3.0-or-later
// TForm11, the configuration centre: the saved configurations of the mode
// windows, a grid showing the list that is the working copy of the configuration
// store.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

#include "configlist.h"
#include "configtext.h"
#include "mode.h"

class QPushButton;

namespace tavelko::ui {

class Registry;
class TTXStringGrid;

class TForm11 : public QDialog {
    Q_OBJECT

public:
    explicit TForm11(Registry& registry);

    // Where the table is loaded from and saved to.
    const std::string& storepath() const { return storepath_; }

    // 添加当前配置: shows the centre and puts a configuration into a new row
    // (into the only row of an empty table).
    void addconfiguration(Mode mode, std::string_view text);

    void configinfoSelectCell(int column, int row);
    void configinfoCellEdited(int column, int row);
    void configclearClick();
    void configsaveClick();

signals:
    // 应用 of a row whose configuration reads: the parameters for its mode's
    // window (or nothing for a mode name that names none). The centre then hides.
    void chosen(const tavelko::Applying& applying);

protected:
    // FormShow: the focus goes to the table.
    void showEvent(QShowEvent* event) override;

private:
    // Grid row r shows row r - 1 of the list; the empty list shows one row
    // with its first four cells empty.
    void showrows(std::size_t first);
    void setrows(int rows);
    void deleterow(int row);
    void applyrow(int row);
    void load();

    Registry& registry;
    TTXStringGrid* configinfo;
    QPushButton* configclear;
    QPushButton* configsave;
    ConfigList list;
    std::string storepath_;
};

} // namespace tavelko::ui
