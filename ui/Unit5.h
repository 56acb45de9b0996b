// The enumeration-type parameter dialog of the dimension table.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(Registry& registry);

    QLineEdit* randomitem;
    QPushButton* ok;

private:
    Registry& registry;
};

} // namespace tavelko::ui
