// SPDX-License-Identifier: GPL-3.0-or-later
// ParameterDialog: what the two parameter dialogs of the dimension table share:
// the row whose parameter cell opened the dialog, and the parameter text handed
// back for that row.
#pragma once

#include <QDialog>
#include <string>

namespace tavelko::ui {

class Registry;

class ParameterDialog : public QDialog {
    Q_OBJECT

signals:
    // 确定 with a parameter text for the parameter cell of a dimension row.
    void chosen(int row, const std::string& parameter);

protected:
    explicit ParameterDialog(Registry& registry_) : registry(registry_) {}

    // Shows the dialog for the parameter cell of a row.
    void showfor(int row)
    {
        row_ = row;
        show();
        raise();
        activateWindow();
    }
    // Hands a parameter text on for the row that opened the dialog.
    void choose(const std::string& parameter) { emit chosen(row_, parameter); }

    Registry& registry;

private:
    int row_ = 0;
};

} // namespace tavelko::ui
