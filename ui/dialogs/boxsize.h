// SPDX-License-Identifier: GPL-3.0-or-later
// TForm10, the box-size dialog: the width of a mode window's generation box or
// record box, or the record box's height, in pixels.
#pragma once

#include <QDialog>

// The rules of core/; "boxsize.h" would name this dialog's own header.
#include <boxsize.h>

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

    // Shows the dialog for a request; its caption and texts follow the request
    // even while it is open.
    void present(const BoxRequest& request);

    void okClick();

signals:
    // 确定 with a size within the limit; the dialog then hides.
    void chosen(int size);

protected:
    // FormShow: the focus goes to the size, also when the dialog is shown again.
    void showEvent(QShowEvent* event) override;

private:
    // The dialog as wide as the label's text needs, and no narrower than its layout.
    void fitlabel();

    Registry& registry;
    BoxRequest request_{};
    QGroupBox* setinfo;
    QLineEdit* pinfo;
    QPushButton* ok;
    QLabel* Label1;
};

} // namespace tavelko::ui
