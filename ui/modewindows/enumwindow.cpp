// SPDX-License-Identifier: GPL-3.0-or-later

#include "modewindows/enumwindow.h"

#include <QCheckBox>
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

// Builds the window that draws values from a set the user types, and carries its settings both
// ways. The fields are read into EnumParameters, the request goes to generateenum, and the outcome
// goes to the base window's finish, which shows a message or writes the batch. apply is the way
// back, from parameters to fields. The base constructor must run first, because it creates the
// group box info that holds these controls.
TForm2::TForm2(Registry& registry_)
    : ModeWindow(registry_,
                 {Mode::Enumeration, text::form2caption, 357, {16, 46, 513, 119}, text::form2info, {16, 173}})
{
    setObjectName(QStringLiteral("Form2"));
    const QFont label = labelfont();
    QLabel* itemlabel = makelabel(info, text::itemlabel, {11, 26, 72, 12}, label);
    QLabel* countlabel = makelabel(info, text::countlabel, {11, 67, 72, 12}, label);

    // Created in tab order.
    randomitem = makeedit(info, "randomitem", {11, 39, 491, 24}, editfont());
    randomcount = makeedit(info, "randomcount", {11, 80, 125, 24}, editfont());
    // This member comes from the base class, whose writebatch reads it, so it must exist before a
    // batch is written.
    randomnewline = makecheckbox(info, "randomnewline", text::newlinebox, {404, 68, 101, 17}, false);
    randomrepeat = makecheckbox(info, "randomrepeat", text::repeatbox, {404, 86, 105, 17}, true);
    randombotton = makebutton(info, "randombotton", text::generatebutton, {206, 76, 109, 29}, label);
    namefield(itemlabel, randomitem);
    namefield(countlabel, randomcount);

    InputField::attach(randomitem, text::itemplaceholder, KeyFilter::None, true);
    InputField::attach(randomcount, text::countplaceholder, KeyFilter::Digit, true);

    handle(randombotton, &QPushButton::clicked, &TForm2::randombottonClick);

    loadpicture(registry.platform(), this, randombotton, text::preducingbmp);
}

EnumParameters TForm2::parameters() const
{
    // Nothing is checked here: the count stays text and reaches generateenum as typed.
    return {{ss(randomitem->text()), ss(randomcount->text()), randomrepeat->isChecked()}, randomnewline->isChecked()};
}

void TForm2::apply(const EnumParameters& parameters)
{
    InputField::of(randomitem)->settext(qs(parameters.request.set));
    InputField::of(randomcount)->settext(qs(parameters.request.count));
    randomrepeat->setChecked(parameters.request.repeat);
    randomnewline->setChecked(parameters.linemode);
}

void TForm2::randombottonClick()
{
    // linemode is not passed on; writebatch reads the check box itself.
    finish(generateenum(parameters().request, registry.random()));
}

} // namespace tavelko::ui
