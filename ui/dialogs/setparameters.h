// TForm5, the set parameters dialog: the enumeration-type parameter dialog of
// the multi-dimension window's dimension table.
#pragma once

#include <QDialog>
#include <string>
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

    // Hands the value set on, unchecked, for the parameter cell of the row that
    // opened the dialog.
    void okClick();

    QLineEdit* randomitem;
    QPushButton* ok;

signals:
    // 确定 with a parameter text for the parameter cell of a dimension row.
    void chosen(int row, const std::string& parameter);

private:
    Registry& registry;
    int row_ = 0; // the row whose parameter cell opened the dialog
};

} // namespace tavelko::ui
