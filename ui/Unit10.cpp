/*
 * Sets up the dialog window first, then places its single button in it, and last loads the picture
 * which that button shows.
 */
#include "Unit10.h"

#include <QPushButton>

#include "formkit.h"
#include "registry.h"
#include "texts.h"

namespace tavelko::ui {

TForm10::TForm10(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form10"));
    setupwindow(this, text::form10caption, 314, 114, WindowKind::Dialog);

    ok = makebutton(this, "ok", text::okbutton, {218, 40, 65, 25}, font());

    loadpicture(registry.platform, this, ok, text::okbmp);
}

} // namespace tavelko::ui
