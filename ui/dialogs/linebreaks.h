// SPDX-License-Identifier: GPL-3.0-or-later
// TForm9, the batch line-break dialog: breaks a record box into lines of N
// values.
#pragma once

#include <QDialog>
#include <utility>

#include "dialogs/recordlink.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm9 : public QDialog {
    Q_OBJECT

public:
    explicit TForm9(Registry& registry);

    // How the dialog reaches the record of the window that opened it.
    void setlink(RecordLink link) { link_ = std::move(link); }

    // Shown by 批量换行 on the record box of the linked window;
    // the line length keeps what it held.
    void present();

    // 换行: lines of N values; the line length keeps its text.
    void goaddnewlineClick();
    // 取消: hidden, and the line length back to 1.
    void cancelClick();

protected:
    // FormShow: the focus goes to the line length.
    void showEvent(QShowEvent* event) override;
    // Esc presses 取消.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Registry& registry;
    RecordLink link_;
    QGroupBox* info;
    QLineEdit* Edit2;
    QLineEdit* linerecord;
    QLineEdit* Edit3;
    QPushButton* goaddnewline;
    QPushButton* cancel;
};

} // namespace tavelko::ui
