/*
 * Lays out a dialog with a lower bound, an upper bound and a precision list in one row, and an ok
 * button below. The widgets are made first, then InputField sets the placeholder and key filter of
 * each input.
 */
#include "Unit4.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "Unit1.h"
#include "formkit.h"
#include "inputfield.h"
#include "registry.h"
#include "texts.h"

namespace tavelko::ui {

TForm4::TForm4(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form4"));
    setupwindow(this, text::form4caption, 480, 106, WindowKind::Dialog);

    const QFont label = layoutfont(songfamily, 12);
    const QFont edit = layoutfont(sansfamily, 13);
    makelabel(this, text::minlabel, {16, 18, 60, 14}, label);
    makelabel(this, text::maxlabel, {168, 18, 60, 14}, label);
    makelabel(this, text::precisionlabel, {320, 18, 60, 14}, label);

    // The columns are 12 apart (16 + 140 = 156, next at 168), and ok ends where the list does: 399
    // + 65 = 320 + 144 = 464.
    smallvalue = makeedit(this, "smallvalue", {16, 34, 140, 24}, edit);
    bigvalue = makeedit(this, "bigvalue", {168, 34, 140, 24}, edit);
    precisiont = makeprecisionlist(this, {320, 34, 144, 24}, edit);
    ok = makebutton(this, "ok", text::okbutton, {399, 68, 65, 25}, font());

    // The bounds take the signed filter so that they can be negative; the precision takes the
    // unsigned one.
    InputField::attach(smallvalue, text::minplaceholder, KeyFilter::SignedDecimal, true);
    InputField::attach(bigvalue, text::maxplaceholder, KeyFilter::SignedDecimal, true);
    InputField::attach(precisiont, text::precisionplaceholder, KeyFilter::UnsignedDecimal, true);

    loadpicture(registry.platform, this, ok, text::okbmp);
}

} // namespace tavelko::ui
