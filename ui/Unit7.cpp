/*
 * Lays out a dialog with an action button and a cancel button, both in the same song-family font,
 * and loads their pictures once they exist.
 */
#include "Unit7.h"

#include <QPushButton>

#include "formkit.h"
#include "registry.h"
#include "texts.h"

namespace tavelko::ui {

TForm7::TForm7(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form7"));
    setupwindow(this, text::form7caption, 521, 156, WindowKind::Dialog);

    const QFont song = layoutfont(songfamily, 12);
    // The gap is 7: 360 + 65 = 425, next at 432.
    gofilter = makebutton(this, "gofilter", text::gofilterbutton, {360, 96, 65, 25}, song);
    cancel = makebutton(this, "cancel", text::cancelbutton, {432, 96, 65, 25}, song);

    loadpicture(registry.platform, this, gofilter, text::selectingbmp);
    loadpicture(registry.platform, this, cancel, text::stoppingbmp);
}

} // namespace tavelko::ui
