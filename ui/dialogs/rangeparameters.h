// TForm4, the range parameters dialog: the range-type parameter dialog of the
// multi-dimension window's dimension table.
#pragma once

#include <QDialog>
#include <string_view>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(Registry& registry);

    // Shown for the parameter cell of a dimension row. A parameter text fills
    // the three fields in black from its ";" pieces; an empty one leaves them
    // as they are.
    void openfor(int row, std::string_view parameter);

    // Checks the fields as the range window does and writes "MIN;MAX;PRECISION"
    // into the parameter cell of the row that opened the dialog, if the table
    // still has it.
    void okClick();

    QLineEdit* smallvalue;
    QLineEdit* bigvalue;
    QComboBox* precisiont;
    QPushButton* ok;

private:
    Registry& registry;
    int row_ = 0; // the row whose parameter cell opened the dialog
};

} // namespace tavelko::ui
