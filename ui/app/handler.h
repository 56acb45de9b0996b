// SPDX-License-Identifier: GPL-3.0-or-later
// Every handler is connected through here, so that no failure leaves it: a
// failure ends the handler and is shown in the error box, and the event loop
// goes on.
#pragma once

#include <QObject>
#include <QWidget>
#include <exception>

#include "app/platform.h"

namespace tavelko::ui {

template <class Sender, class Signal, class Window, class... Args>
void connecthandler(Sender* sender, Signal signal, Window* window, void (Window::*handler)(Args...), Platform& platform)
{
    QObject::connect(sender, signal, window, [window, handler, &platform](Args... args) {
        try {
            (window->*handler)(args...);
        } catch (const std::exception& failure) { // our Failure types and the library's alike
            platform.error(window, failure);
        }
    });
}

} // namespace tavelko::ui
