// SPDX-License-Identifier: GPL-3.0-or-later
// The input-field convention of the parameter fields: a grey placeholder that
// leaves when the field takes the focus and comes back when it is left empty,
// and key filters that let through only the characters a number needs.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <string_view>

class QComboBox;
class QLineEdit;
class QWidget;

namespace tavelko::ui {

enum class KeyFilter {
    None,            // any character
    SignedDecimal,   // digits, one "-", one ".", Enter, Backspace
    UnsignedDecimal, // digits, one ".", Enter, Backspace
    Digit,           // digits and Backspace
};

// Whether a typed character reaches a field holding `current` (its whole text,
// a selected part included).
bool letthrough(KeyFilter filter, QChar typed, const QString& current);

// A field's text follows the palette: what the user typed or code filled in
// in its text colour, a placeholder halfway between that and its base, so that
// it keeps its contrast under a dark palette too. On black on white:
inline constexpr QRgb placeholdergrey = qRgb(128, 128, 128);
inline constexpr QRgb usertextblack = qRgb(0, 0, 0);

class InputField : public QObject {
    Q_OBJECT

public:
    // An edit: placeholder (may be empty: no placeholder), key filter, and
    // whether the input method stays available. The field starts showing its
    // placeholder, or `initial` in black when that is given.
    static InputField* attach(QLineEdit* edit, std::string_view placeholder, KeyFilter filter, bool inputmethod,
                              std::string_view initial = {});
    // An editable drop-down list: the same on its edit part.
    static InputField* attach(QComboBox* list, std::string_view placeholder, KeyFilter filter, bool inputmethod,
                              std::string_view initial = {});

    // The convention of a field, or null for a field without one.
    static InputField* of(const QWidget* field);

    const QString& placeholder() const { return placeholder_; }
    KeyFilter filter() const { return filter_; }
    QString text() const;
    QRgb colour() const;

    // Text filled in by code: shown in the text colour.
    void settext(const QString& text);

    // The focus-enter and focus-exit rules, run on a focus move between controls.
    void enter();
    void exit();
    // The field lost the focus without a focus event (its window was not active).
    void leave();

    // Gives a control the focus of its window. A window that is not active
    // moves its focus without focus events: a field that had the focus is told
    // that it was left.
    static void movefocus(QWidget* to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputField(QWidget* field, QLineEdit* edit, std::string_view placeholder, KeyFilter filter);
    // Shows the text as a placeholder or as the user's, in the colours of the
    // application's palette at that moment.
    void showas(bool placeholder);

    QWidget* field_;  // the widget that takes the focus and the keys
    QLineEdit* edit_; // the widget that holds the text
    QString placeholder_;
    KeyFilter filter_;
    bool focused_ = false; // the field is its window's focused control
};

} // namespace tavelko::ui
