// The batch line-break dialog: breaks a record box into lines of N values.
#pragma once

#include <QDialog>

class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm9 : public QDialog {
    Q_OBJECT

public:
    explicit TForm9(Registry& registry);

    QPushButton* goaddnewline;
    QPushButton* cancel;

private:
    Registry& registry;
};

} // namespace tavelko::ui
