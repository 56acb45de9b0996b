// The filter / filter-out dialog: keeps or removes the values of a record box that meet a condition.
#pragma once

#include <QDialog>

class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm7 : public QDialog {
    Q_OBJECT

public:
    explicit TForm7(Registry& registry);

    QPushButton* gofilter;
    QPushButton* cancel;

private:
    Registry& registry;
};

} // namespace tavelko::ui
