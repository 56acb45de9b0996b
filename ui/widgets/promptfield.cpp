// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/promptfield.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tavelko::ui {

PromptRule promptrule(std::string_view placeholder, ChoiceKeys keys)
{
    switch (keys) {
    case ChoiceKeys::Bounds: return {placeholder, KeyFilter::Digit, SpaceKey::Bounds};
    case ChoiceKeys::Value: return {placeholder, KeyFilter::None, SpaceKey::Discard};
    case ChoiceKeys::Whole: return {placeholder, KeyFilter::Digit, SpaceKey::Discard};
    case ChoiceKeys::Words: break;
    }
    return {placeholder, KeyFilter::None, SpaceKey::Insert};
}

PromptField::PromptField(QLineEdit* edit, const PromptRule& rule) : QObject(edit), edit_(edit)
{
    // A long placeholder reads from its start, not scrolled to its end.
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (!edit_->hasFocus())
            edit_->setCursorPosition(0);
    });
    setrule(rule);
}

void PromptField::setrule(const PromptRule& rule)
{
    // The convention keeps one placeholder for good: a new choice attaches anew,
    // which also puts the placeholder into the field in grey.
    delete InputField::of(edit_);
    InputField* convention = InputField::attach(edit_, rule.placeholder, rule.filter, true);
    // A field being typed into shows no placeholder.
    if (edit_->hasFocus())
        convention->enter();
    // Installed last, this filter sees a key before the convention's own.
    edit_->installEventFilter(this);
    space_ = rule.space;
}

bool PromptField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys with Ctrl or Alt are the convention's to judge.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || key->text() != QLatin1String(" "))
        return false;
    switch (space_) {
    case SpaceKey::Insert: edit_->insert(QStringLiteral(" ")); break;
    case SpaceKey::Discard: break;
    case SpaceKey::Bounds: {
        const QString text = edit_->text();
        if (text.startsWith(QLatin1Char(' ')))
            edit_->backspace();
        else if (!text.contains(QLatin1Char(' ')))
            edit_->insert(QStringLiteral(" "));
        break;
    }
    }
    return true;
}

} // namespace tavelko::ui
