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

// An editable drop-down list holding the suggested precisions, rows 16 px high.
QComboBox* makeprecisionlist(QWidget* parent, QRect geometry, const QFont& font);

} // namespace tavelko::ui
