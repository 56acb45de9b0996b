// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/replace.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <array>

#include "app/handler.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "recordopschoices.h"
#include "widgets/formkit.h"
#include "widgets/inputfield.h"
#include "widgets/promptfield.h"

namespace tavelko::ui {

namespace {

// Replaces values in a record that is reached through link_. The rows of replacechoices supply
// caption, placeholder and key filter, and stand in the order of the radio buttons. present and a
// ticked button both lead to setkind, which keeps kind_, the ticked button and the prompt in step.
// Both replace buttons lead to replace, which reads the record, has replacevalues change it and
// writes it back. setlink has to come before the first click, since calling an empty std::function
// throws.
PromptRule ruleof(ReplaceKind kind)
{
    const ReplaceChoice& choice = replacechoices[replacerow(kind)];
    return promptrule(choice.placeholder, choice.keys);
}

} // namespace

TForm6::TForm6(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form6"));
    setupwindow(this, text::form6caption, 483, 186, WindowKind::Dialog);

    info = new QGroupBox(qs(text::form6caption), this);
    info->setObjectName(QStringLiteral("info"));
    info->setGeometry(15, 15, 453, 154);
    info->setFont(layoutfont(sansfamily, 11, true));

    const QFont song = layoutfont(songfamily, 12);
    const QFont edit = layoutfont(sansfamily, 13);
    makelabel(info, text::replacekindlabel, {11, 26, 60, 12}, song);
    replaceform1 = makeradio(info, "replaceform1", replacechoices[0].caption, {72, 23, 81, 17}, song);
    replaceform2 = makeradio(info, "replaceform2", replacechoices[1].caption, {168, 23, 129, 17}, song);
    replaceform3 = makeradio(info, "replaceform3", replacechoices[2].caption, {312, 23, 129, 17}, song);
    QLabel* contentlabel = makelabel(info, text::replacecontentlabel, {11, 53, 60, 12}, song);
    replacinginfo = makeedit(info, "replacinginfo", {70, 47, 371, 24}, edit);
    namefield(contentlabel, replacinginfo);
    // This first rule holds until setkind puts in that of a kind, which present does before the
    // dialog is shown.
    prompt_ = new PromptField(replacinginfo, {text::replaceinitial, KeyFilter::None, SpaceKey::Insert});
    QLabel* tolabel = makelabel(info, text::replacetolabel, {23, 83, 48, 12}, song);
    replaceto = makeedit(info, "replaceto", {70, 77, 371, 24}, edit);
    namefield(tolabel, replaceto);
    InputField::attach(replaceto, {}, KeyFilter::None, true);
    replaceone = makebutton(info, "replaceone", text::replaceonebutton, {184, 112, 89, 25}, song);
    replaceall = makebutton(info, "replaceall", text::replaceallbutton, {280, 112, 89, 25}, song);
    cancel = makebutton(info, "cancel", text::cancelbutton, {376, 112, 65, 25}, song);
    // No default button: Enter in a field types nothing and presses nothing.
    for (QPushButton* button : {replaceone, replaceall, cancel})
        button->setAutoDefault(false);

    // Unlike clicked, toggled also fires when code ticks a button, so setkind sets off
    // replaceformClick too.
    for (QRadioButton* button : {replaceform1, replaceform2, replaceform3})
        connecthandler(button, &QRadioButton::toggled, this, &TForm6::replaceformClick, registry.platform());
    connecthandler(replaceone, &QPushButton::clicked, this, &TForm6::replaceoneClick, registry.platform());
    connecthandler(replaceall, &QPushButton::clicked, this, &TForm6::replaceallClick, registry.platform());
    connecthandler(cancel, &QPushButton::clicked, this, &TForm6::cancelClick, registry.platform());

    loadpicture(registry.platform(), this, replaceone, text::replacingbmp);
    loadpicture(registry.platform(), this, replaceall, text::replacingbmp);
    loadpicture(registry.platform(), this, cancel, text::stoppingbmp);
}

void TForm6::setkind(ReplaceKind kind)
{
    // Set before the button is ticked: setChecked emits toggled, and replaceformClick then finds
    // the kind unchanged and does not call setkind again.
    kind_ = kind;
    // The order has to match the rows of replacechoices. A fourth row there without a fourth
    // button here would leave a null pointer at the end.
    const std::array<QRadioButton*, replacechoices.size()> buttons = {replaceform1, replaceform2, replaceform3};
    buttons[replacerow(kind)]->setChecked(true);
    // Runs even when the button was ticked already and setChecked emitted nothing, so reopening
    // for the same kind sets the rule anew.
    prompt_->setrule(ruleof(kind));
}

void TForm6::present(ReplaceKind kind)
{
    setkind(kind);
    show();
    raise();
    activateWindow();
}

void TForm6::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        InputField::movefocus(replaceto);
}

void TForm6::keyPressEvent(QKeyEvent* event)
{
    // Esc takes the path of a click on the button instead of the reject() of QDialog.
    if (event->matches(QKeySequence::Cancel))
        cancel->click();
    else
        QDialog::keyPressEvent(event);
}

void TForm6::replaceformClick()
{
    // Each click toggles two buttons; the kind changes once.
    const std::array<QRadioButton*, replacechoices.size()> buttons = {replaceform1, replaceform2, replaceform3};
    std::size_t row = 0;
    // The last row is taken without a test: with the third button ticked, row goes from 0 to 2 and
    // stops, as 2 + 1 is not below 3. With no button ticked it ends there too.
    while (row + 1 < buttons.size() && !buttons[row]->isChecked())
        ++row;
    const ReplaceKind ticked = replacechoices[row].kind;
    if (ticked != kind_)
        setkind(ticked);
}

// The two replace buttons differ only in the flag. Each early return comes before hide(), so the
// dialog stays open with its entries when there is no record, when replacevalues answers with a
// message or when the write is refused.
void TForm6::replace(bool all)
{
    const std::optional<std::string> record = link_.read();
    if (!record)
        return;
    const ReplaceRequest request{kind_, ss(replacinginfo->text()), ss(replaceto->text()), all};
    const auto outcome = replacevalues(*record, request);
    if (const auto* message = std::get_if<Message>(&outcome)) {
        registry.platform().message(this, *message);
        return;
    }
    // A reference into outcome, which lives to the end of the method, so record and done are still
    // valid after the write.
    const Replaced& replaced = std::get<Replaced>(outcome);
    if (!link_.write(replaced.record))
        return;
    // Hidden before the result is told, because tell shows its message over the linked window,
    // while the messages above belong to this dialog.
    hide();
    if (replaced.done)
        link_.tell(*replaced.done);
}

void TForm6::replaceoneClick()
{
    replace(false);
}

void TForm6::replaceallClick()
{
    replace(true);
}

void TForm6::cancelClick()
{
    // Kind and texts stay as they are; the next present() sets the kind anew.
    hide();
}

} // namespace tavelko::ui
