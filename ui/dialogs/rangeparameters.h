// SPDX-License-Identifier: GPL-3.0-or-later
// TForm4, the range parameters dialog: the range-type parameter dialog of the
// multi-dimension window's dimension table.
#pragma once

#include <string_view>

#include "dialogs/parameterdialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavelko::ui {

class TForm4 : public ParameterDialog {
    Q_OBJECT

public:
    explicit TForm4(Registry& registry);

    // Shown for the parameter cell of a dimension row. A parameter text fills
    // the three fields in black from its ";" pieces; an empty one leaves them
    // as they are.
    void openfor(int row, std::string_view parameter);

    // Checks the fields as the range window does and hands "MIN;MAX;PRECISION"
    // on for the parameter cell of the row that opened the dialog.
    void okClick();

    QLineEdit* smallvalue;
    QLineEdit* bigvalue;
    QComboBox* precisiont;
    QPushButton* ok;

protected:
    // FormShow: the focus goes to the minimum, also when the dialog is shown again.
    void showEvent(QShowEvent* event) override;
};

} // namespace tavelko::ui
