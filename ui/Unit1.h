// The range window: values on a grid of a precision between a minimum and a
// maximum. The main window of the application.
#pragma once

#include "modewindow.h"

class QComboBox;
class QPushButton;

namespace tavelko::ui {

class TForm1 : public ModeWindow {
    Q_OBJECT

public:
    explicit TForm1(Registry& registry);

    QLineEdit* smallvalue;
    QLineEdit* bigvalue;
    QComboBox* precisiont;
    QLineEdit* randomcount;
    QCheckBox* randomrepeat;
    QPushButton* randombotton;

    void randombottonClick();
};


} // namespace tavelko::ui
