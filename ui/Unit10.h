// The box size dialog: the width or height of a mode window's generation box or record box.
#pragma once

#include <QDialog>

class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm10 : public QDialog {
    Q_OBJECT

public:
    explicit TForm10(Registry& registry);

    QPushButton* ok;

private:
    Registry& registry;
};

} // namespace tavelko::ui
