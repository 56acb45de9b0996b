// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/buttonkeys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace tavelko::ui {

// Turns a plain Enter on a focused, enabled button into a click; returning false lets any other
// event go its usual way.
bool ButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter keeps its
    // Ctrl bit and passes through.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !button->hasFocus()
        || !button->isEnabled())
        return false;
    button->click();
    // Swallows the key, so the dialog's default button does not react as well.
    return true;
}

} // namespace tavelko::ui
