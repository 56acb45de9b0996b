// SPDX-License-Identifier: GPL-3.0-or-later
// TForm5, the set parameters dialog: the enumeration-type parameter dialog of
// the multi-dimension window's dimension table.
#pragma once

#include <string_view>

#include "dialogs/parameterdialog.h"

class QLineEdit;
class QPushButton;

namespace tavelko::ui {

class TForm5 : public ParameterDialog {
    Q_OBJECT

public:
    explicit TForm5(Registry& registry);

    // Shown for the parameter cell of a dimension row. A parameter text fills
    // the field in black; an empty one leaves it as it is.
    void openfor(int row, std::string_view parameter);

    // Hands the value set on, unchecked, for the parameter cell of the row that
    // opened the dialog.
    void okClick();

    QLineEdit* randomitem;
    QPushButton* ok;

protected:
    // FormShow: the focus goes to the value set, also when the dialog is shown again.
    void showEvent(QShowEvent* event) override;
};

} // namespace tavelko::ui
