// SPDX-License-Identifier: GPL-3.0-or-later
// Enter and the keypad's Enter press a focused push button, as Space does, in
// every window of the application.
#pragma once

#include <QObject>

namespace tavelko::ui {

class ButtonKeys : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tavelko::ui
