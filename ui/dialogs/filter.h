// SPDX-License-Identifier: GPL-3.0-or-later
// TForm7, the filter / filter-out dialog: keeps or removes the values of a
// record box that meet a condition.
#pragma once

#include <QDialog>
#include <utility>

#include "dialogs/recordlink.h"
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tavelko::ui {

class PromptField;
class Registry;

class TForm7 : public QDialog {
    Q_OBJECT

public:
    explicit TForm7(Registry& registry);

    // How the dialog reaches the record of the window that opened it.
    void setlink(RecordLink link) { link_ = std::move(link); }

    // Shown by 筛选 (keep) or 筛除 (remove), on the record box of the linked window:
    // that tab selected, and the caption, the label and the
    // action button saying its verb at once. The condition and its text stay
    // as they were left.
    void present(bool keep);

    void filtertabChange();
    // Another condition: its placeholder, in grey, replaces the condition text.
    void filterwayChange();
    void gofilterClick();
    void cancelClick();

protected:
    // FormShow: the caption, the label and the button from the verb; the focus
    // goes to the tabs.
    void showEvent(QShowEvent* event) override;
    // Esc presses 取消.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void settexts();

    Registry& registry;
    RecordLink link_;
    std::string_view verb_;
    QTabWidget* filtertab;
    QLabel* Label1;
    QComboBox* filterway;
    QLineEdit* filterinfo;
    PromptField* prompt_;
    QPushButton* gofilter;
    QPushButton* cancel;
};

} // namespace tavelko::ui
