// SPDX-License-Identifier: GPL-3.0-or-later

#include "modewindows/rangewindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "widgets/formkit.h"
#include "widgets/inputfield.h"

namespace tavelko::ui {

// The base gets this window's fixed layout in pixels. The parameter group covers y 45 to 155 (45 +
// 111 = 156), so the group of boxes placed at y 164 starts 8 pixels below it.
TForm1::TForm1(Registry& registry_)
    : ModeWindow(registry_, {Mode::Range, text::form1caption, 347, {16, 45, 513, 111}, text::form1info, {16, 164}})
{
    setObjectName(QStringLiteral("Form1"));
    const QFont label = labelfont();
    const QFont edit = editfont();
    QLabel* minlabel = makelabel(info, text::minlabel, {11, 26, 48, 12}, label);
    QLabel* maxlabel = makelabel(info, text::maxlabel, {138, 26, 48, 12}, label);
    QLabel* precisionlabel = makelabel(info, text::precisionlabel, {267, 26, 48, 12}, label);
    QLabel* countlabel = makelabel(info, text::countlabel, {379, 26, 72, 12}, label);

    // Created in tab order.
    smallvalue = makeedit(info, "smallvalue", {10, 39, 117, 24}, edit);
    bigvalue = makeedit(info, "bigvalue", {138, 39, 117, 24}, edit);
    precisiont = makeprecisionlist(info, {266, 39, 103, 24}, edit);
    randomcount = makeedit(info, "randomcount", {378, 39, 125, 24}, edit);
    // This pointer belongs to the base and is null until this line, so nothing may read line mode
    // earlier in construction.
    randomnewline = makecheckbox(info, "randomnewline", text::newlinebox, {404, 68, 101, 17}, false);
    randomrepeat = makecheckbox(info, "randomrepeat", text::repeatbox, {404, 86, 105, 17}, true);
    randombotton = makebutton(info, "randombotton", text::generatebutton, {206, 68, 109, 29}, label);
    namefield(minlabel, smallvalue);
    namefield(maxlabel, bigvalue);
    namefield(precisionlabel, precisiont);
    namefield(countlabel, randomcount);

    // The four fields take plain keyboard characters: no input method.
    InputField::attach(smallvalue, text::minplaceholder, KeyFilter::SignedDecimal, false);
    // apply() fetches these attachments with InputField::of and uses them at once, so a field it
    // fills has to be attached here first.
    InputField::attach(bigvalue, text::maxplaceholder, KeyFilter::SignedDecimal, false);
    InputField::attach(precisiont, text::precisionplaceholder, KeyFilter::UnsignedDecimal, false);
    InputField::attach(randomcount, text::countplaceholder, KeyFilter::Digit, false);

    handle(randombotton, &QPushButton::clicked, &TForm1::randombottonClick);

    loadpicture(registry.platform(), this, randombotton, text::preducingbmp);
}

RangeParameters TForm1::parameters() const
{
    // The braces fill by position: the inner group is the request, the last value the line mode.
    // Swapping two of the four texts would still compile.
    return {{ss(smallvalue->text()), ss(bigvalue->text()), ss(precisiont->currentText()), ss(randomcount->text()),
             randomrepeat->isChecked()},
            randomnewline->isChecked()};
}

void TForm1::apply(const RangeParameters& parameters)
{
    // The reverse of parameters(): a value added to one has to be added to the other, or a
    // configuration would not come back as it was saved.
    const RangeRequest& request = parameters.request;
    InputField::of(smallvalue)->settext(qs(request.minimum));
    InputField::of(bigvalue)->settext(qs(request.maximum));
    InputField::of(precisiont)->settext(qs(request.precision));
    InputField::of(randomcount)->settext(qs(request.count));
    randomrepeat->setChecked(request.repeat);
    randomnewline->setChecked(parameters.linemode);
}

void TForm1::randombottonClick()
{
    // The fields are read afresh at each press. Only the request goes to the generator, since line
    // mode concerns how a batch joins the record, not which values are drawn.
    finish(generaterange(parameters().request, registry.random()));
}

} // namespace tavelko::ui
