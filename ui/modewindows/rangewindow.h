// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1, the range window: values on a grid of a precision between a minimum
// and a maximum. The main window of the application.
#pragma once

#include "modewindows/modewindow.h"
#include "parameters.h"

class QComboBox;
class QPushButton;

namespace tavelko::ui {

class TForm1 : public ModeWindow {
    Q_OBJECT

public:
    explicit TForm1(Registry& registry);

    // The fields as they stand, placeholders included.
    RangeParameters parameters() const;
    Parameters configparameters() const override { return parameters(); }
    // Fills the fields in black, as code fills them.
    void apply(const RangeParameters& parameters);

    void randombottonClick();

private:
    QLineEdit* smallvalue;
    QLineEdit* bigvalue;
    QComboBox* precisiont;
    QLineEdit* randomcount;
    QCheckBox* randomrepeat;
    QPushButton* randombotton;
};

} // namespace tavelko::ui
