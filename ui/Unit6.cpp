/*
 * Lays out a dialog with three buttons in one row and gives each a picture through the registry's
 * platform, which must outlive the dialog.
 */
#include "Unit6.h"

#include <QPushButton>

#include "formkit.h"
#include "registry.h"
#include "texts.h"

namespace tavelko::ui {

TForm6::TForm6(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form6"));
    setupwindow(this, text::form6caption, 483, 186, WindowKind::Dialog);

    // Gaps of 7 separate the buttons: 199 + 89 = 288, next at 295; 295 + 89 = 384, next at 391.
    replaceone = makebutton(this, "replaceone", text::replaceonebutton, {199, 127, 89, 25}, font());
    replaceall = makebutton(this, "replaceall", text::replaceallbutton, {295, 127, 89, 25}, font());
    cancel = makebutton(this, "cancel", text::cancelbutton, {391, 127, 65, 25}, font());

    loadpicture(registry.platform, this, replaceone, text::replacingbmp);
    loadpicture(registry.platform, this, replaceall, text::replacingbmp);
    loadpicture(registry.platform, this, cancel, text::stoppingbmp);
}

} // namespace tavelko::ui
