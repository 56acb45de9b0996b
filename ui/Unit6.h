// The replace dialog: replaces values in the record box of the window that opened it.
#pragma once

#include <QDialog>

class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm6 : public QDialog {
    Q_OBJECT

public:
    explicit TForm6(Registry& registry);

    QPushButton* replaceone;
    QPushButton* replaceall;
    QPushButton* cancel;

private:
    Registry& registry;
};

} // namespace tavelko::ui
