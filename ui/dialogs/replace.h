// SPDX-License-Identifier: GPL-3.0-or-later
// TForm6, the replace dialog: replaces values in the record box of the window
// that opened it.
#pragma once

#include <QDialog>
#include <utility>

#include "dialogs/recordlink.h"

#include "recordops.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavelko::ui {

class PromptField;
class Registry;

class TForm6 : public QDialog {
    Q_OBJECT

public:
    explicit TForm6(Registry& registry);

    // How the dialog reaches the record of the window that opened it.
    void setlink(RecordLink link) { link_ = std::move(link); }

    // Shown by the 替换 entries for a replace kind, on the record box of the
    // linked window: the kind ticked and its placeholder in grey
    // in place of the replace content; the replacement keeps its text.
    void present(ReplaceKind kind);

    // A radio button ticked: its kind's placeholder replaces the content.
    void replaceformClick();
    void replaceoneClick();
    void replaceallClick();
    void cancelClick();

protected:
    // FormShow: the focus goes to the replacement, so the content keeps its placeholder.
    void showEvent(QShowEvent* event) override;
    // Esc presses 取消.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setkind(ReplaceKind kind);
    void replace(bool all);

    Registry& registry;
    RecordLink link_;
    ReplaceKind kind_ = ReplaceKind::One;
    QGroupBox* info;
    QRadioButton* replaceform1;
    QRadioButton* replaceform2;
    QRadioButton* replaceform3;
    QLineEdit* replacinginfo;
    PromptField* prompt_;
    QLineEdit* replaceto;
    QPushButton* replaceone;
    QPushButton* replaceall;
    QPushButton* cancel;
};

} // namespace tavelko::ui
