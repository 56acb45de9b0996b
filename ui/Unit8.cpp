/*
 * Lays out a small dialog with an action button and a cancel button in the dialog's own font, then
 * loads their pictures.
 */
#include "Unit8.h"

#include <QPushButton>

#include "formkit.h"
#include "registry.h"
#include "texts.h"

namespace tavelko::ui {

TForm8::TForm8(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form8"));
    setupwindow(this, text::form8caption, 282, 145, WindowKind::Dialog);

    // The gap is 7: 116 + 65 = 181, next at 188.
    gosort = makebutton(this, "gosort", text::gosortbutton, {116, 87, 65, 25}, font());
    cancel = makebutton(this, "cancel", text::cancelbutton, {188, 87, 65, 25}, font());

    loadpicture(registry.platform, this, gosort, text::sortingbmp);
    loadpicture(registry.platform, this, cancel, text::stoppingbmp);
}

} // namespace tavelko::ui
