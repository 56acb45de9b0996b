/*
 * Lays out a dialog with one wide text field and an ok button whose right edges meet at 607 (16 +
 * 591 and 542 + 65).
 */
#include "Unit5.h"

#include <QLineEdit>
#include <QPushButton>

#include "formkit.h"
#include "inputfield.h"
#include "registry.h"
#include "texts.h"

namespace tavelko::ui {

TForm5::TForm5(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form5"));
    setupwindow(this, text::form5caption, 623, 107, WindowKind::Dialog);

    makelabel(this, text::itemlabel, {16, 18, 80, 14}, layoutfont(songfamily, 12));
    randomitem = makeedit(this, "randomitem", {16, 34, 591, 24}, layoutfont(sansfamily, 13));
    ok = makebutton(this, "ok", text::okbutton, {542, 68, 65, 25}, font());

    // No key filter, unlike the number fields of the other dialogs: an item may be any text.
    InputField::attach(randomitem, text::itemplaceholder, KeyFilter::None, true);

    loadpicture(registry.platform, this, ok, text::okbmp);
}

} // namespace tavelko::ui
