#include "app/registry.h"

#include "dialogs/boxsize.h"
#include "dialogs/configcentre.h"
#include "dialogs/filter.h"
#include "dialogs/linebreaks.h"
#include "dialogs/rangeparameters.h"
#include "dialogs/replace.h"
#include "dialogs/setparameters.h"
#include "dialogs/sort.h"
#include "modewindows/dimensionwindow.h"
#include "modewindows/enumwindow.h"
#include "modewindows/rangewindow.h"

namespace tavelko::ui {

Registry::Registry(Platform& platform_, Store store_) : platform(platform_), store(store_)
{
    Form1 = std::make_unique<TForm1>(*this);
    Form2 = std::make_unique<TForm2>(*this);
    Form3 = std::make_unique<TForm3>(*this);
    Form4 = std::make_unique<TForm4>(*this);
    Form5 = std::make_unique<TForm5>(*this);
    Form6 = std::make_unique<TForm6>(*this);
    Form7 = std::make_unique<TForm7>(*this);
    Form8 = std::make_unique<TForm8>(*this);
    Form9 = std::make_unique<TForm9>(*this);
    Form10 = std::make_unique<TForm10>(*this);
    Form11 = std::make_unique<TForm11>(*this);
}

Registry::~Registry() = default;

ModeWindow& Registry::modewindow(Mode mode) const
{
    switch (mode) {
    case Mode::Range: return *Form1;
    case Mode::Enumeration: return *Form2;
    case Mode::Dimension: break;
    }
    return *Form3;
}

} // namespace tavelko::ui
