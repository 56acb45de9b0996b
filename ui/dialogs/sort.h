// SPDX-License-Identifier: GPL-3.0-or-later
// TForm8, the sort dialog: sorts the values of a record box by number or by
// characters.
#pragma once

#include <QDialog>
#include <utility>

#include "dialogs/recordlink.h"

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

    // How the dialog reaches the record of the window that opened it.
    void setlink(RecordLink link) { link_ = std::move(link); }

    // Shown by 排序 on the record box of the linked window, with the
    // sort kind of that window's mode selected: by number for the range
    // window, by characters for the other two. The order stays as last left.
    void present(Mode opener);

    void gosortClick();
    void cancelClick();

protected:
    // FormShow: the focus goes to the order, on its ticked button.
    void showEvent(QShowEvent* event) override;
    // Esc presses 取消.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Registry& registry;
    RecordLink link_;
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
