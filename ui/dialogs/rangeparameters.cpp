// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/rangeparameters.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/handler.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "dimension.h"
#include "widgets/formkit.h"
#include "widgets/inputfield.h"

namespace tavelko::ui {

// Collects a minimum, a maximum and a precision and passes them on as one parameter text for a
// table row. openfor splits an existing text into the three fields, and showfor of the base class
// remembers the row. okClick checks the fields, joins them, emits the result with that row through
// choose and empties the fields for the next opening. openfor has to come before okClick, since
// the row is 0 until then.
TForm4::TForm4(Registry& registry_) : ParameterDialog(registry_)
{
    setObjectName(QStringLiteral("Form4"));
    setupwindow(this, text::form4caption, 480, 106, WindowKind::Dialog);

    const QFont label = layoutfont(songfamily, 12);
    const QFont edit = layoutfont(sansfamily, 13);
    QLabel* minlabel = makelabel(this, text::minlabel, {16, 18, 60, 14}, label);
    QLabel* maxlabel = makelabel(this, text::maxlabel, {168, 18, 60, 14}, label);
    QLabel* precisionlabel = makelabel(this, text::precisionlabel, {320, 18, 60, 14}, label);

    smallvalue = makeedit(this, "smallvalue", {16, 34, 140, 24}, edit);
    bigvalue = makeedit(this, "bigvalue", {168, 34, 140, 24}, edit);
    precisiont = makeprecisionlist(this, {320, 34, 144, 24}, edit);
    ok = makebutton(this, "ok", text::okbutton, {399, 68, 65, 25}, font());
    namefield(minlabel, smallvalue);
    namefield(maxlabel, bigvalue);
    namefield(precisionlabel, precisiont);

    InputField::attach(smallvalue, text::minplaceholder, KeyFilter::SignedDecimal, true);
    InputField::attach(bigvalue, text::maxplaceholder, KeyFilter::SignedDecimal, true);
    InputField::attach(precisiont, text::precisionplaceholder, KeyFilter::UnsignedDecimal, true);

    connecthandler(ok, &QPushButton::clicked, this, &TForm4::okClick, registry.platform());

    loadpicture(registry.platform(), this, ok, text::okbmp);
}

void TForm4::openfor(int row, std::string_view parameter)
{
    if (!parameter.empty()) {
        // The text "1;10;0.5" gives 1, 10 and 0.5 for the three fields. They go in through
        // InputField, which also looks after the placeholders, and not straight into the edits.
        const RangeParameter pieces = splitrangeparameter(parameter);
        InputField::of(smallvalue)->settext(qs(pieces.minimum));
        InputField::of(bigvalue)->settext(qs(pieces.maximum));
        InputField::of(precisiont)->settext(qs(pieces.precision));
    }
    showfor(row);
}

void TForm4::showEvent(QShowEvent* event)
{
    ParameterDialog::showEvent(event);
    // A spontaneous show event comes from the window system, as when a minimized window is
    // restored; the focus then stays where it was.
    if (!event->spontaneous())
        InputField::movefocus(smallvalue);
}

void TForm4::okClick()
{
    const RangeParameter typed{ss(smallvalue->text()), ss(bigvalue->text()), ss(precisiont->currentText())};
    // On a message nothing is handed on or cleared, so the entries can be corrected and confirmed
    // again.
    if (const auto message = checkrangeparameters(typed.minimum, typed.maximum, typed.precision)) {
        registry.platform().message(this, *message);
        return;
    }
    choose(joinrangeparameter(typed));

    // Emptied before the focus moves, so that each field is already empty when it is left.
    smallvalue->clear();
    bigvalue->clear();
    precisiont->clearEditText();
    // The focus passes the other two fields, which take their placeholders
    // back, and stays in the minimum field. A dialog that is not the active
    // window sees no focus events: the two are told that they were left.
    bigvalue->setFocus(Qt::OtherFocusReason);
    precisiont->setFocus(Qt::OtherFocusReason);
    smallvalue->setFocus(Qt::OtherFocusReason);
    InputField::of(bigvalue)->leave();
    InputField::of(precisiont)->leave();
    // Hidden last: on a hidden dialog the setFocus calls above would wait for the next show.
    hide();
}

} // namespace tavelko::ui
