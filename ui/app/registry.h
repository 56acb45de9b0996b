// What the windows share, owned by main: the platform layer, the eleven
// windows and the variables through which the mode windows hand requests to
// the dialogs.
#pragma once

#include <memory>
#include <optional>

#include "boxsize.h"
#include "mode.h"
#include "random.h"

namespace tavelko::ui {

class Platform;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class ModeWindow;

class Registry {
public:
    // What start-up does with the configuration store: load it into the configuration
    // centre, creating a missing one, or only work out where it is (--check reads it
    // itself and creates nothing).
    enum class Store { Load, Locate };

    // Creates the eleven windows, hidden, in their fixed order; TForm1 is the
    // main window.
    explicit Registry(Platform& platform, Store store = Store::Load);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    Platform& platform;
    const Store store;

    // The random source of every draw; seeded from the operating system's entropy.
    RandomSource random;

    // The mode window that last opened each data dialog.
    std::optional<Mode> replaceopener;
    std::optional<Mode> filteropener;
    std::optional<Mode> sortopener;
    std::optional<Mode> newlineopener;
    std::optional<Mode> sizeopener;

    // The request the size entries hand to the box-size dialog.
    Box sizebox = Box::Generation;
    BoxDimension sizedimension = BoxDimension::Width;
    int currentwidth = 0;
    int currentheight = 0;

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;
    std::unique_ptr<TForm7> Form7;
    std::unique_ptr<TForm8> Form8;
    std::unique_ptr<TForm9> Form9;
    std::unique_ptr<TForm10> Form10;
    std::unique_ptr<TForm11> Form11;

    // The window of a mode.
    ModeWindow& modewindow(Mode mode) const;
};

} // namespace tavelko::ui
