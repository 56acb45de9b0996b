// TForm10, the box-size dialog: the width of a mode window's generation box or
// record box, or the record box's height, in pixels.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm10 : public QDialog {
    Q_OBJECT

public:
    explicit TForm10(Registry& registry);

    // Shows the dialog for the request in the registry's size variables; its
    // caption and texts follow the request even while it is open.
    void present();

    void okClick();

private:
    // FormShow: the caption and texts of the request.
    void filltexts();

    Registry& registry;
    QGroupBox* setinfo;
    QLineEdit* pinfo;
    QPushButton* ok;
    QLabel* Label1;
};

} // namespace tavelko::ui
