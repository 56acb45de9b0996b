// SPDX-License-Identifier: GPL-3.0-or-later
// Registry: what the windows share, owned by main: the platform layer, the random
// source, the eleven windows and the controller through which they meet.
#pragma once

#include <memory>

#include "random.h"

namespace tavelko::ui {

class Controller;
class ModeWindow;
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
class FrequencyWindow;
class PresentationWindow;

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

    Platform& platform() const { return platform_; }
    Store store() const { return store_; }
    // The random source of every draw; seeded from the operating system's entropy.
    RandomSource& random() { return random_; }
    Controller& controller() const { return *controller_; }

    TForm1& rangewindow() const { return *form1_; }
    TForm2& enumwindow() const { return *form2_; }
    TForm3& dimensionwindow() const { return *form3_; }
    TForm4& rangeparameters() const { return *form4_; }
    TForm5& setparameters() const { return *form5_; }
    TForm6& replacedialog() const { return *form6_; }
    TForm7& filterdialog() const { return *form7_; }
    TForm8& sortdialog() const { return *form8_; }
    TForm9& linebreaksdialog() const { return *form9_; }
    TForm10& boxsizedialog() const { return *form10_; }
    TForm11& configcentre() const { return *form11_; }
    // Made on first use: the charts are not loaded before someone asks for them.
    FrequencyWindow& frequencywindow();
    // 大屏抽取, made on first use; presentation() is it when made, else nothing.
    PresentationWindow& presentationwindow();
    PresentationWindow* presentation() const { return presentation_.get(); }

private:
    Platform& platform_;
    const Store store_;
    RandomSource random_;
    std::unique_ptr<Controller> controller_;

    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
    std::unique_ptr<TForm6> form6_;
    std::unique_ptr<TForm7> form7_;
    std::unique_ptr<TForm8> form8_;
    std::unique_ptr<TForm9> form9_;
    std::unique_ptr<TForm10> form10_;
    std::unique_ptr<TForm11> form11_;
    std::unique_ptr<FrequencyWindow> frequency_;
    std::unique_ptr<PresentationWindow> presentation_;
};

} // namespace tavelko::ui
