// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/inputfield.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <optional>

#include "app/qtext.h"

namespace tavelko::ui {

namespace {

constexpr QChar enterchar(u'\r');
constexpr QChar backspacechar(u'\b');

bool isdigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool iscontrol(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// The character a key press types, as the field's key handler sees it. Keys
// that type nothing (arrows, Home, Delete, Shift+Delete, Shift+Insert, F-keys,
// Tab, Esc) give nothing and keep their usual effect, whatever control code
// their event carries (Delete carries DEL, Esc carries ESC on X11): Esc goes on
// to the field's window, and a dialog closes.
std::optional<QString> typed(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const int code = key.key();
    if (mods & Qt::ControlModifier) {
        // Ctrl with a letter or @[\]^_ types a control character: the clipboard
        // and select-all combinations among them.
        if (code >= Qt::Key_At && code <= Qt::Key_Underscore)
            return QString(QChar(static_cast<char16_t>(code - Qt::Key_At)));
        if (code == Qt::Key_Backspace)
            return QString(QChar(u'\x7f'));
        if (code == Qt::Key_Return || code == Qt::Key_Enter)
            return QString(QChar(u'\n'));
        return std::nullopt;
    }
    switch (code) {
    case Qt::Key_Backspace: return QString(backspacechar);
    case Qt::Key_Return:
    case Qt::Key_Enter: return QString(enterchar);
    default: break;
    }
    const QString text = key.text();
    if (text.isEmpty() || std::all_of(text.begin(), text.end(), iscontrol))
        return std::nullopt;
    return text;
}

} // namespace

bool letthrough(KeyFilter filter, QChar c, const QString& current)
{
    switch (filter) {
    case KeyFilter::None: return true;
    case KeyFilter::Digit: return isdigit(c) || c == backspacechar;
    case KeyFilter::SignedDecimal:
        if (c == QLatin1Char('-'))
            return !current.contains(QLatin1Char('-'));
        break;
    case KeyFilter::UnsignedDecimal: break;
    }
    if (c == QLatin1Char('.'))
        return !current.contains(QLatin1Char('.'));
    return isdigit(c) || c == enterchar || c == backspacechar;
}

InputField::InputField(QWidget* field, QLineEdit* edit, std::string_view placeholder, KeyFilter filter)
    : QObject(field), field_(field), edit_(edit), placeholder_(qs(placeholder)), filter_(filter)
{
    setObjectName(QStringLiteral("inputfield"));
    field->installEventFilter(this);
    // A screen reader tells the placeholder as what the field asks for.
    field->setAccessibleDescription(placeholder_);
    edit->setAccessibleDescription(placeholder_);
}

InputField* InputField::attach(QLineEdit* edit, std::string_view placeholder, KeyFilter filter, bool inputmethod,
                               std::string_view initial)
{
    auto* rule = new InputField(edit, edit, placeholder, filter);
    edit->setAttribute(Qt::WA_InputMethodEnabled, inputmethod);
    if (initial.empty()) {
        edit->setText(rule->placeholder_);
        rule->showas(!rule->placeholder_.isEmpty());
    } else {
        rule->settext(qs(initial));
    }
    return rule;
}

InputField* InputField::attach(QComboBox* list, std::string_view placeholder, KeyFilter filter, bool inputmethod,
                               std::string_view initial)
{
    QLineEdit* edit = list->lineEdit();
    Q_ASSERT(edit);
    // The list takes the focus and hands keys on to its edit part.
    auto* rule = new InputField(list, edit, placeholder, filter);
    list->setAttribute(Qt::WA_InputMethodEnabled, inputmethod);
    edit->setAttribute(Qt::WA_InputMethodEnabled, inputmethod);
    if (initial.empty()) {
        list->setCurrentIndex(-1);
        edit->setText(rule->placeholder_);
        rule->showas(true);
    } else {
        rule->settext(qs(initial));
    }
    return rule;
}

InputField* InputField::of(const QWidget* field)
{
    return field ? field->findChild<InputField*>(QStringLiteral("inputfield"), Qt::FindDirectChildrenOnly) : nullptr;
}

QString InputField::text() const
{
    return edit_->text();
}

QRgb InputField::colour() const
{
    return edit_->palette().color(QPalette::Text).rgb();
}

void InputField::settext(const QString& text)
{
    edit_->setText(text);
    showas(false);
}

void InputField::showas(bool placeholder)
{
    // The colours of the palette the field has from the application, not the
    // text colour set here before.
    const QPalette given = QApplication::palette(edit_);
    QColor colour = given.color(QPalette::Text);
    if (placeholder) {
        const QColor base = given.color(QPalette::Base);
        colour = QColor((colour.red() + base.red() + 1) / 2, (colour.green() + base.green() + 1) / 2,
                        (colour.blue() + base.blue() + 1) / 2);
    }
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Text, colour);
    edit_->setPalette(palette);
}

void InputField::enter()
{
    if (!placeholder_.isEmpty() && edit_->text() == placeholder_) {
        edit_->clear();
        showas(false);
    }
}

void InputField::exit()
{
    if (!placeholder_.isEmpty() && edit_->text().isEmpty()) {
        edit_->setText(placeholder_);
        showas(true);
    }
}

void InputField::leave()
{
    focused_ = false;
    exit();
}

void InputField::movefocus(QWidget* to)
{
    QWidget* had = to->window()->focusWidget();
    to->setFocus(Qt::OtherFocusReason);
    if (InputField* field = of(had); field && had != to)
        field->leave();
}

bool InputField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field_)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back to a window (after a message box, another application
        // or a popup) is no move between controls; a window's first focus is.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || (reason == Qt::ActiveWindowFocusReason && focused_))
            break;
        focused_ = true;
        enter();
        break;
    }
    case QEvent::FocusOut: {
        // Leaving the window, opening a popup or hiding the window keeps the
        // field as it is until the focus really moves on.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !field_->isVisible())
            break;
        focused_ = false;
        exit();
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key held with Alt types nothing: it is a menu's access letter or nothing.
        if ((key->modifiers() & Qt::AltModifier) && !key->text().isEmpty())
            return true;
        if (filter_ == KeyFilter::None)
            break;
        const auto chars = typed(*key);
        if (!chars)
            break;
        QString current = edit_->text();
        for (const QChar c : *chars) {
            if (!letthrough(filter_, c, current))
                return true; // discarded: the field receives nothing
            current += c;
        }
        break;
    }
    case QEvent::InputMethod: {
        if (filter_ == KeyFilter::None)
            break;
        auto* im = static_cast<QInputMethodEvent*>(event);
        if (im->commitString().isEmpty())
            break;
        QString current = edit_->text();
        QString kept;
        for (const QChar c : im->commitString()) {
            if (letthrough(filter_, c, current)) {
                kept += c;
                current += c;
            }
        }
        if (kept == im->commitString())
            break;
        QInputMethodEvent filtered(im->preeditString(), im->attributes());
        filtered.setCommitString(kept, im->replacementStart(), im->replacementLength());
        QCoreApplication::sendEvent(edit_, &filtered);
        return true;
    }
    default: break;
    }
    return false;
}

} // namespace tavelko::ui
