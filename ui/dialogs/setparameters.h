// TForm5, the set parameters dialog: the enumeration-type parameter dialog of
// the multi-dimension window's dimension table.
#pragma once

#include <QDialog>
#include <string_view>

class QLineEdit;
class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(Registry& registry);

    // Shown for the parameter cell of a dimension row. A parameter text fills
    // the field in black; an empty one leaves it as it is.
    void openfor(int row, std::string_view parameter);

    // Writes the value set, unchecked, into the parameter cell of the row that
    // opened the dialog, if the table still has it.
    void okClick();

    QLineEdit* randomitem;
    QPushButton* ok;

private:
    Registry& registry;
    int row_ = 0; // the row whose parameter cell opened the dialog
};

} // namespace tavelko::ui
