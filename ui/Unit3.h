// The multi-dimension window: tuples, each position drawn by its own rule from
// the dimension table.
#pragma once

#include "modewindow.h"

class QPushButton;
class QTableWidget;
class QToolButton;

namespace tavelko::ui {

class TForm3 : public ModeWindow {
    Q_OBJECT

public:
    explicit TForm3(Registry& registry);

    void randombottonClick();

protected:
    // FormShow: the dimension table, then the generation box, take the focus.
    void showEvent(QShowEvent* event) override;

private:

    QLineEdit* randomws;
    QToolButton* setws;
    QLineEdit* randomcount;
    QTableWidget* maininfo; // dimension table
    QPushButton* randombotton;
};

} // namespace tavelko::ui
