// The configuration centre: the saved configurations of the mode windows.
#pragma once

#include <QDialog>

class QPushButton;

namespace tavelko::ui {

class Registry;

class TForm11 : public QDialog {
    Q_OBJECT

public:
    explicit TForm11(Registry& registry);

    QPushButton* configclear;
    QPushButton* configsave;

private:
    Registry& registry;
};

} // namespace tavelko::ui
