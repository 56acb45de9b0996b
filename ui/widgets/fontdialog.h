// SPDX-License-Identifier: GPL-3.0-or-later
// The font dialog: Qt's font chooser with its effects, a colour choice beside
// it, since a box's font carries its colour, and 帮助 for the help file.
#pragma once

#include <QDialog>

#include "app/platform.h"

class QFontDialog;
class QPushButton;

namespace tavelko::ui {

class FontDialog : public QDialog {
    Q_OBJECT

public:
    // The desktop opens the help file for 帮助.
    FontDialog(const FontChoice& current, Platform& platform, QWidget* parent);

    FontChoice choice() const;

private:
    void choosecolour();
    void showcolour();

    Platform& platform_;
    QFontDialog* fonts_;
    QPushButton* colourbutton_;
    QColor colour_;
};

} // namespace tavelko::ui
