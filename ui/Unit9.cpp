/*
 * Lays out a small dialog with an action button and a cancel button, then loads their pictures.
 */
#include "Unit9.h"

#include <QPushButton>

#include "formkit.h"
#include "registry.h"
#include "texts.h"

namespace tavelko::ui {

TForm9::TForm9(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form9"));
    setupwindow(this, text::form9caption, 272, 131, WindowKind::Dialog);

    // The gap is 7 (106 + 65 = 171, next at 178); cancel is one narrower than its neighbour, 64
    // against 65.
    goaddnewline = makebutton(this, "goaddnewline", text::goaddnewlinebutton, {106, 71, 65, 25}, font());
    cancel = makebutton(this, "cancel", text::cancelbutton, {178, 71, 64, 25}, font());

    loadpicture(registry.platform, this, goaddnewline, text::addingbmp);
    loadpicture(registry.platform, this, cancel, text::stoppingbmp);
}

} // namespace tavelko::ui
