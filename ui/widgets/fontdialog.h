// The font dialog: Qt's font chooser with its effects, and a colour choice
// beside it, since a box's font carries its colour.
#pragma once

#include <QDialog>

#include "app/platform.h"

class QFontDialog;
class QPushButton;

namespace tavelko::ui {

class FontDialog : public QDialog {
    Q_OBJECT

public:
    FontDialog(const FontChoice& current, QWidget* parent);

    FontChoice choice() const;

private:
    void choosecolour();
    void showcolour();

    QFontDialog* fonts_;
    QPushButton* colourbutton_;
    QColor colour_;
};

} // namespace tavelko::ui
