// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/registry.h"

#include "app/controller.h"
#include "dialogs/boxsize.h"
#include "dialogs/configcentre.h"
#include "dialogs/filter.h"
#include "dialogs/linebreaks.h"
#include "dialogs/rangeparameters.h"
#include "dialogs/replace.h"
#include "dialogs/setparameters.h"
#include "dialogs/sort.h"
#include "frequency/frequencywindow.h"
#include "modewindows/dimensionwindow.h"
#include "modewindows/enumwindow.h"
#include "modewindows/rangewindow.h"
#include "presentation/presentationwindow.h"

namespace tavelko::ui {

// Builds the eleven forms, then the controller, handing each a reference to this registry while it
// is still being filled. A form's constructor can use platform(), random() and the forms made
// before it, but a later form or controller() is still a null pointer then. The two remaining
// windows are built on demand from the platform alone.
Registry::Registry(Platform& platform, Store store) : platform_(platform), store_(store)
{
    form1_ = std::make_unique<TForm1>(*this);
    form2_ = std::make_unique<TForm2>(*this);
    form3_ = std::make_unique<TForm3>(*this);
    form4_ = std::make_unique<TForm4>(*this);
    form5_ = std::make_unique<TForm5>(*this);
    form6_ = std::make_unique<TForm6>(*this);
    form7_ = std::make_unique<TForm7>(*this);
    form8_ = std::make_unique<TForm8>(*this);
    form9_ = std::make_unique<TForm9>(*this);
    form10_ = std::make_unique<TForm10>(*this);
    form11_ = std::make_unique<TForm11>(*this);
    // Being declared before the forms, the controller is destroyed after them, although it is also
    // created after them.
    controller_ = std::make_unique<Controller>(*this);
}

// Defined here because destroying the unique_ptr members needs the complete window types, which
// the header only forward-declares.
Registry::~Registry() = default;

FrequencyWindow& Registry::frequencywindow()
{
    // Later calls return the same window, which lives until the registry is destroyed.
    if (!frequency_)
        frequency_ = std::make_unique<FrequencyWindow>(platform_);
    return *frequency_;
}

PresentationWindow& Registry::presentationwindow()
{
    if (!presentation_)
        presentation_ = std::make_unique<PresentationWindow>(platform_);
    return *presentation_;
}

} // namespace tavelko::ui
