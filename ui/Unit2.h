// The enumeration window: values drawn from a set the user types.
#pragma once

#include "modewindow.h"

class QPushButton;

namespace tavelko::ui {

class TForm2 : public ModeWindow {
    Q_OBJECT

public:
    explicit TForm2(Registry& registry);

    QLineEdit* randomitem;
    QLineEdit* randomcount;
    QCheckBox* randomrepeat;
    QPushButton* randombotton;

    void randombottonClick();
};

} // namespace tavelko::ui
