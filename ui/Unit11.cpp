/*
 * Lays out a dialog with two buttons at its lower right and puts a picture on each through the
 * registry's platform. The dialog keeps a reference to the registry, so the registry must outlive
 * it.
 */
#include "Unit11.h"

#include <QPushButton>

#include "formkit.h"
#include "registry.h"
#include "texts.h"

namespace tavelko::ui {

TForm11::TForm11(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form11"));
    setupwindow(this, text::form11caption, 595, 283, WindowKind::Dialog);

    const QFont song = layoutfont(songfamily, 12);
    // The buttons stand 8 apart (441 + 64 = 505, next at 513) and end 18 short of the form's width
    // (513 + 64 = 577 of 595).
    configclear = makebutton(this, "configclear", text::configclearbutton, {441, 240, 64, 25}, song);
    configsave = makebutton(this, "configsave", text::configsavebutton, {513, 240, 64, 25}, song);

    loadpicture(registry.platform, this, configclear, text::clearbmp);
    loadpicture(registry.platform, this, configsave, text::savebmp);
}

} // namespace tavelko::ui
