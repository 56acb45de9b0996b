// SPDX-License-Identifier: GPL-3.0-or-later
// The condition fields of the replace and filter dialogs: the input-field
// convention with a placeholder and key rules that follow the dialog's choice
// (a replace kind, a filter condition).
#pragma once

#include <QObject>
#include <string_view>

#include "recordopschoices.h"
#include "widgets/inputfield.h"

class QLineEdit;

namespace tavelko::ui {

// How a typed space is taken.
enum class SpaceKey {
    Insert,  // as any character
    Discard, // never typed
    Bounds,  // a minimum and a maximum: in a text that begins with a space it
             // deletes as Backspace does; a second space is discarded
};

// What a choice puts in force in the field.
struct PromptRule {
    std::string_view placeholder;
    KeyFilter filter; // every typed character but the space
    SpaceKey space;
};

// The rule of a replace or filter choice: its placeholder and its keys.
PromptRule promptrule(std::string_view placeholder, ChoiceKeys keys);

class PromptField : public QObject {
    Q_OBJECT

public:
    // The field starts with the rule in force, showing its placeholder.
    PromptField(QLineEdit* edit, const PromptRule& rule);

    // Puts a choice's rule in force: its placeholder, in grey, replaces
    // whatever the field held.
    void setrule(const PromptRule& rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    SpaceKey space_ = SpaceKey::Insert;
};

} // namespace tavelko::ui
