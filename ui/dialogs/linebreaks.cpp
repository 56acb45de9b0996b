// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/linebreaks.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/accessibletexts.h"
#include "app/handler.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "recordops.h"
#include "widgets/formkit.h"
#include "widgets/inputfield.h"

namespace tavelko::ui {

namespace {

// A flat edit; the read-only ones carry the sentence around the line length
// on the face of the group.
QLineEdit* flatedit(QWidget* parent, const char* name, QRect geometry, std::string_view readonly = {})
{
    QLineEdit* edit = makeedit(parent, name, geometry, layoutfont(sansfamily, 11));
    edit->setFrame(false);
    if (!readonly.empty()) {
        edit->setText(qs(readonly));
        edit->setReadOnly(true);
        // The face shows through: the group's face is the button face here.
        QPalette palette = edit->palette();
        // The palette is a copy, so the change reaches the edit only through setPalette below.
        // Base is the role a line edit fills its background with.
        palette.setColor(QPalette::Base, Qt::transparent);
        edit->setPalette(palette);
    }
    return edit;
}

} // namespace

// The edits and buttons are children of the group box, so their geometry counts from its corner.
// The three edits overlap by one pixel to read as one sentence: the first ends at 11 + 29 = 40
// where the second starts at 39, and that one ends at 39 + 73 = 112 where the third starts at 111.
TForm9::TForm9(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form9"));
    setupwindow(this, text::form9caption, 272, 131, WindowKind::Dialog);

    info = new QGroupBox(qs(text::form9caption), this);
    info->setObjectName(QStringLiteral("info"));
    info->setGeometry(15, 15, 242, 98);
    info->setFont(layoutfont(sansfamily, 11, true));

    Edit2 = flatedit(info, "Edit2", {11, 27, 29, 19}, text::everylabel);
    linerecord = flatedit(info, "linerecord", {39, 27, 73, 19});
    InputField::attach(linerecord, {}, KeyFilter::Digit, true, text::initialperline);
    Edit3 = flatedit(info, "Edit3", {111, 27, 114, 19}, text::valuesperline);
    // The two read-only edits read as labels; the field between them has none.
    Edit2->setAccessibleName(qs(text::everylabel));
    Edit3->setAccessibleName(qs(text::valuesperline));
    linerecord->setAccessibleName(qs(text::perlinename));

    // Children inherit the font of the group, so the buttons are given their own.
    const QFont plain = layoutfont(sansfamily, 11);
    goaddnewline = makebutton(info, "goaddnewline", text::goaddnewlinebutton, {91, 56, 65, 25}, plain);
    cancel = makebutton(info, "cancel", text::cancelbutton, {163, 56, 64, 25}, plain);
    // No default button, as in the other data dialogs.
    goaddnewline->setAutoDefault(false);
    cancel->setAutoDefault(false);

    connecthandler(goaddnewline, &QPushButton::clicked, this, &TForm9::goaddnewlineClick, registry.platform());
    connecthandler(cancel, &QPushButton::clicked, this, &TForm9::cancelClick, registry.platform());

    loadpicture(registry.platform(), this, goaddnewline, text::addingbmp);
    loadpicture(registry.platform(), this, cancel, text::stoppingbmp);
}

void TForm9::present()
{
    // On a dialog that is already open show() does nothing and no show event follows; the two
    // calls after it still bring the dialog to the front.
    show();
    raise();
    activateWindow();
}

void TForm9::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        InputField::movefocus(linerecord);
}

void TForm9::keyPressEvent(QKeyEvent* event)
{
    // QDialog answers Esc with reject(), which would hide the dialog without running cancelClick
    // and so leave the line length as typed.
    if (event->matches(QKeySequence::Cancel))
        cancel->click();
    else
        QDialog::keyPressEvent(event);
}

void TForm9::goaddnewlineClick()
{
    const std::optional<std::string> record = link_.read();
    if (!record)
        return;
    // The length goes over as text, not as a number, so judging what was typed is left to
    // breaklines.
    const RecordOutcome outcome = breaklines(*record, ss(linerecord->text()));
    if (const auto* message = std::get_if<Message>(&outcome)) {
        registry.platform().message(this, *message);
        return;
    }
    // The Message case has returned above. The dialog hides only after a successful write; without
    // a record, or after a message or a refused write, it stays open with the length as typed.
    if (link_.write(std::get<std::string>(outcome)))
        hide();
}

void TForm9::cancelClick()
{
    hide();
    // present() does not touch the length, so this is the text the next opening shows.
    linerecord->setText(qs(text::initialperline));
}

} // namespace tavelko::ui
