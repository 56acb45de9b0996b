// SPDX-License-Identifier: GPL-3.0-or-later
// TForm3, the multi-dimension window: tuples, each position drawn by its own
// rule from the dimension table.
#pragma once

#include <string_view>

#include "modewindows/modewindow.h"
#include "parameters.h"

class QPushButton;
class QToolButton;

namespace tavelko::ui {

class TTXStringGrid;

class TForm3 : public ModeWindow {
    Q_OBJECT

public:
    explicit TForm3(Registry& registry);

    // The fields, the check box and the table's rows 1 .. d as they stand,
    // placeholders included.
    DimParameters parameters() const;
    Parameters configparameters() const override { return parameters(); }
    // Fills the fields in black and gives the table exactly the parameters'
    // rows. A row count outside 1 .. 10000 is refused with its message and
    // changes nothing: false.
    bool apply(const DimParameters& parameters);

    // The parameter cell of a dimension row, written by the parameter dialogs;
    // false, with nothing written, when the table no longer has that row.
    bool setparameter(int row, std::string_view parameter);

    void randombottonClick();
    void setwsClick();
    // The cell editor took up a cell: a parameter cell opens the dialog of its
    // row's type, preset from the cell.
    void maininfoGetEditText();

protected:
    // FormShow: the dimension table, then the generation box, take the focus.
    void showEvent(QShowEvent* event) override;

private:
    // Gives the table d dimension rows. The cell editor may move out of a row
    // that goes; the cell it lands on opens no dialog.
    void setdimensions(int d);

    QLineEdit* randomws;
    QToolButton* setws;
    QLineEdit* randomcount;
    TTXStringGrid* maininfo; // dimension table
    QPushButton* randombotton;

    // The cell the editor took up last, as getEditText named it.
    int editcolumn_ = -1;
    int editrow_ = -1;
    // The rows are being changed by code: no dialog opens meanwhile.
    bool reshaping_ = false;
};

} // namespace tavelko::ui
