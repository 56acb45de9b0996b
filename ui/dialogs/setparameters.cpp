// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/setparameters.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/handler.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "widgets/formkit.h"
#include "widgets/inputfield.h"

namespace tavelko::ui {

// Takes a set of values as one text and hands it on for a table row. openfor fills the field from
// an existing text and showfor of the base class remembers the row, which is 0 until then. okClick
// refuses an empty set; otherwise it emits the text with that row and empties the field for the
// next opening.
TForm5::TForm5(Registry& registry_) : ParameterDialog(registry_)
{
    setObjectName(QStringLiteral("Form5"));
    setupwindow(this, text::form5caption, 623, 107, WindowKind::Dialog);

    QLabel* itemlabel = makelabel(this, text::itemlabel, {16, 18, 80, 14}, layoutfont(songfamily, 12));
    randomitem = makeedit(this, "randomitem", {16, 34, 591, 24}, layoutfont(sansfamily, 13));
    namefield(itemlabel, randomitem);
    ok = makebutton(this, "ok", text::okbutton, {542, 68, 65, 25}, font());

    InputField::attach(randomitem, text::itemplaceholder, KeyFilter::None, true);

    connecthandler(ok, &QPushButton::clicked, this, &TForm5::okClick, registry.platform());

    loadpicture(registry.platform(), this, ok, text::okbmp);
}

void TForm5::openfor(int row, std::string_view parameter)
{
    if (!parameter.empty())
        InputField::of(randomitem)->settext(qs(parameter));
    showfor(row);
}

void TForm5::showEvent(QShowEvent* event)
{
    ParameterDialog::showEvent(event);
    if (!event->spontaneous())
        InputField::movefocus(randomitem);
}

void TForm5::okClick()
{
    const QString set = randomitem->text();
    // An untouched field can hold its placeholder as its text, so that counts as empty too. A set
    // typed in exactly the words of the placeholder is refused as well.
    if (set.isEmpty() || set == InputField::of(randomitem)->placeholder()) {
        registry.platform().message(this, warning(text::setempty));
        return;
    }
    choose(ss(set));
    randomitem->clear();
    randomitem->setFocus(Qt::OtherFocusReason);
    hide();
}

} // namespace tavelko::ui
