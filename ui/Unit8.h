// The sort dialog: sorts the values of a record box by number or by characters.
#pragma once

#include <QDialog>

class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm8 : public QDialog {
    Q_OBJECT

public:
    explicit TForm8(Registry& registry);

    QPushButton* gosort;
    QPushButton* cancel;

private:
    Registry& registry;
};

} // namespace tavelko::ui
