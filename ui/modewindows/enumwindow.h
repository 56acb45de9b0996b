// SPDX-License-Identifier: GPL-3.0-or-later
// TForm2, the enumeration window: values drawn from a set the user types.
#pragma once

#include "modewindows/modewindow.h"
#include "parameters.h"

class QPushButton;

namespace tavelko::ui {

class TForm2 : public ModeWindow {
    Q_OBJECT

public:
    explicit TForm2(Registry& registry);

    // The fields as they stand, placeholders included.
    EnumParameters parameters() const;
    Parameters configparameters() const override { return parameters(); }
    // Fills the fields in black, as code fills them.
    void apply(const EnumParameters& parameters);

    void randombottonClick();

private:
    QLineEdit* randomitem;
    QLineEdit* randomcount;
    QCheckBox* randomrepeat;
    QPushButton* randombotton;
};

} // namespace tavelko::ui
