// The range-type parameter dialog of the dimension table.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(Registry& registry);

    QLineEdit* smallvalue;
    QLineEdit* bigvalue;
    QComboBox* precisiont;
    QPushButton* ok;

private:
    Registry& registry;
};

} // namespace tavelko::ui
