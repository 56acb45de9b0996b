// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into a widget offscreen as a real X11 keyboard does, shared by the tests
// of the input fields and of the record-operation dialogs.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>
#include <map>

namespace tavelko::ui::testing {

// Types a script into a widget with the key events a real X11 keyboard
// sends: plain characters, and {Name} for the other keys, each with the text
// its X11 event carries (Delete carries DEL, Ctrl+V carries ^V, Alt+Q "q").
inline void type(QWidget* widget, const QString& script)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    static const std::map<QString, Key> keys = {
        {"Home", {Qt::Key_Home, Qt::NoModifier, ""}},
        {"End", {Qt::Key_End, Qt::NoModifier, ""}},
        {"Left", {Qt::Key_Left, Qt::NoModifier, ""}},
        {"Down", {Qt::Key_Down, Qt::NoModifier, ""}},
        {"Back", {Qt::Key_Backspace, Qt::NoModifier, "\b"}},
        {"Del", {Qt::Key_Delete, Qt::NoModifier, "\x7f"}},
        {"ShiftDel", {Qt::Key_Delete, Qt::ShiftModifier, "\x7f"}},
        {"Enter", {Qt::Key_Return, Qt::NoModifier, "\r"}},
        {"Esc", {Qt::Key_Escape, Qt::NoModifier, "\x1b"}},
        {"ShiftHome", {Qt::Key_Home, Qt::ShiftModifier, ""}},
        {"ShiftEnd", {Qt::Key_End, Qt::ShiftModifier, ""}},
        {"ShiftIns", {Qt::Key_Insert, Qt::ShiftModifier, ""}},
        {"CtrlIns", {Qt::Key_Insert, Qt::ControlModifier, ""}},
        {"CtrlV", {Qt::Key_V, Qt::ControlModifier, "\x16"}},
        {"CtrlA", {Qt::Key_A, Qt::ControlModifier, "\x01"}},
        {"CtrlX", {Qt::Key_X, Qt::ControlModifier, "\x18"}},
        {"CtrlZ", {Qt::Key_Z, Qt::ControlModifier, "\x1a"}},
        {"AltQ", {Qt::Key_Q, Qt::AltModifier, "q"}},
        {"AltMinus", {Qt::Key_Minus, Qt::AltModifier, "-"}},
        {"AltDot", {Qt::Key_Period, Qt::AltModifier, "."}},
        {"AltE", {Qt::Key_E, Qt::AltModifier, "e"}},
        {"AltA", {Qt::Key_A, Qt::AltModifier, "a"}},
        {"Alt1", {Qt::Key_1, Qt::AltModifier, "1"}},
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i] == QLatin1Char('{')) {
            const qsizetype close = script.indexOf(QLatin1Char('}'), i);
            const Key& key = keys.at(script.mid(i + 1, close - i - 1));
            QTest::sendKeyEvent(QTest::Click, widget, key.key, QString::fromLatin1(key.text), key.modifiers);
            i = close;
        } else {
            const QChar c = script[i];
            const Qt::Key code = c.unicode() < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, widget, code, QString(c), Qt::NoModifier);
        }
    }
}

} // namespace tavelko::ui::testing
