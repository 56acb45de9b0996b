// TForm8, the sort dialog: sorts the values of a record box by number or by
// characters.
#pragma once

#include <QDialog>

#include "mode.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tavelko::ui {

class Registry;

class TForm8 : public QDialog {
    Q_OBJECT

public:
    explicit TForm8(Registry& registry);

    // Shown by 排序 on the record box of the window in `sortopener`, with the
    // sort kind of that window's mode selected: by number for the range
    // window, by characters for the other two. The order stays as last left.
    void present(Mode opener);

    void gosortClick();
    void cancelClick();

private:
    Registry& registry;
    QGroupBox* info;
    QWidget* sortform;
    QRadioButton* sortform1;
    QRadioButton* sortform2;
    QWidget* sortway;
    QRadioButton* sortway1;
    QRadioButton* sortway2;
    QPushButton* gosort;
    QPushButton* cancel;
};

} // namespace tavelko::ui
