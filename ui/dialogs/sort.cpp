// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/sort.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "app/handler.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "recordops.h"
#include "widgets/formkit.h"

namespace tavelko::ui {

namespace {

// A borderless panel holding one group of radio buttons.
QWidget* makepanel(QWidget* parent, const char* name, QRect geometry)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    return panel;
}

} // namespace

// Order and kind have no fields of their own: the ticked state of the radio buttons is the one
// place they are kept, and gosortClick reads it from there.
TForm8::TForm8(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form8"));
    setupwindow(this, text::form8caption, 282, 145, WindowKind::Dialog);

    info = new QGroupBox(qs(text::form8caption), this);
    info->setObjectName(QStringLiteral("info"));
    info->setGeometry(15, 15, 253, 114);
    info->setFont(layoutfont(sansfamily, 11, true));
    const QFont plain = layoutfont(sansfamily, 11);

    makelabel(info, text::sortorderlabel, {11, 26, 60, 12}, plain)->setObjectName(QStringLiteral("Label1"));
    makelabel(info, text::sortkindlabel, {11, 50, 60, 12}, plain)->setObjectName(QStringLiteral("Label3"));
    // Two panels, two groups: the order and the kind are chosen apart.
    sortform = makepanel(info, "sortform", {72, 24, 105, 17});
    sortform->setFont(plain);
    // Radio buttons exclude each other among the children of one parent, so in a shared parent
    // ticking a kind would clear the order. Positions count from the panel: sortform2 at 48, in a
    // panel at 72, stands at 120 in the group.
    sortform1 = makeradio(sortform, "sortform1", text::ascending, {0, -1, 41, 17}, plain);
    sortform2 = makeradio(sortform, "sortform2", text::descending, {48, 0, 41, 17}, plain);
    // Only the order gets its start here; the kind is ticked by present() before the dialog is
    // shown.
    sortform1->setChecked(true);
    sortway = makepanel(info, "sortway", {72, 48, 169, 17});
    sortway->setFont(plain);
    sortway1 = makeradio(sortway, "sortway1", text::bynumber, {0, 0, 81, 17}, plain);
    sortway2 = makeradio(sortway, "sortway2", text::bycharacters, {88, 0, 81, 17}, plain);

    gosort = makebutton(info, "gosort", text::gosortbutton, {101, 72, 65, 25}, plain);
    cancel = makebutton(info, "cancel", text::cancelbutton, {173, 72, 65, 25}, plain);
    // No default button, as in the other data dialogs.
    gosort->setAutoDefault(false);
    cancel->setAutoDefault(false);

    connecthandler(gosort, &QPushButton::clicked, this, &TForm8::gosortClick, registry.platform());
    connecthandler(cancel, &QPushButton::clicked, this, &TForm8::cancelClick, registry.platform());

    loadpicture(registry.platform(), this, gosort, text::sortingbmp);
    loadpicture(registry.platform(), this, cancel, text::stoppingbmp);
}

// The kind is ticked on each call, so one picked by hand lasts until the next opening. It is set
// before show(), and the order is left alone.
void TForm8::present(Mode opener)
{
    (opener == Mode::Range ? sortway1 : sortway2)->setChecked(true);
    show();
    raise();
    activateWindow();
}

void TForm8::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Skipped when the window system restores the window, so that the focus stays on the control
    // that had it. setFocus moves the focus without ticking the button.
    if (!event->spontaneous())
        (sortform2->isChecked() ? sortform2 : sortform1)->setFocus(Qt::OtherFocusReason);
}

void TForm8::keyPressEvent(QKeyEvent* event)
{
    // Sent through the button, so that Esc and a click both end in cancelClick.
    if (event->matches(QKeySequence::Cancel))
        cancel->click();
    else
        QDialog::keyPressEvent(event);
}

void TForm8::gosortClick()
{
    const std::optional<std::string> record = link_.read();
    if (!record)
        return;
    // One button of each pair is enough to ask, since the other is its opposite: sortway1 not
    // ticked means by characters, and sortform2 not ticked means ascending.
    const SortKind kind = sortway1->isChecked() ? SortKind::Number : SortKind::Characters;
    // sortvalues gives back a record and no message, so from here only a refused write keeps the
    // dialog open. The choices then still stand for another try.
    if (link_.write(sortvalues(*record, kind, sortform2->isChecked())))
        hide();
}

void TForm8::cancelClick()
{
    // Nothing is put back: an order changed before cancelling is still ticked at the next opening.
    hide();
}

} // namespace tavelko::ui
