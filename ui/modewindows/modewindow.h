// SPDX-License-Identifier: GPL-3.0-or-later
// ModeWindow, the base of the three mode windows (TForm1 to TForm3): what they
// share: the title label, the group holding the generation box and the record
// box, the main menu and the handlers of the application shell (mode switch,
// configuration centre, help, about, closing).
#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/handler.h"
#include "app/platform.h"
#include "boxsize.h"
#include "configtext.h"
#include "drawpool.h"
#include "fairness.h"
#include "frequency.h"
#include "generators.h"
#include "mode.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace tavelko::ui {

class RecordBox;
class Registry;

class ModeWindow : public QMainWindow {
    Q_OBJECT

public:
    ~ModeWindow() override;

    Mode mode() const { return mode_; }

    // The record box's text, line breaks as CR LF.
    std::string record() const;
    void setrecord(std::string_view record);

    // The frequency window's question to this window: the fairness check of a
    // table against this window's draw with the fields as they stand, when every
    // value of the table is one it gives. Nothing for the multi-dimension window:
    // the values seen are tested.
    std::function<std::optional<Fairness>(const FrequencyTable&)> drawcheck() const;

    // What 大屏抽取 draws from: the range window's grid or the enumeration window's
    // set as the fields stand, or the message that refuses them; nothing from
    // the multi-dimension window.
    std::optional<std::variant<DrawPool, Message>> drawpool() const;

    // The output step: the record box gets the batch as a line of its own (line
    // mode) or joined to its end, and the generation box takes it. Both change,
    // or neither: a record box that cannot take the batch shows a message. In
    // the record box the batch is one undo step; the generation box keeps no
    // earlier text to undo to.
    void writebatch(std::string_view batch);

    // Adds text at the end of the record as the output step adds a batch;
    // false, after a message, when the record box cannot hold it.
    bool appendrecord(std::string_view text, bool linemode);
    // Replaces the record; false, after a message, when the box cannot hold it.
    // Either is one step that undo in the record box takes back.
    bool replacerecord(std::string_view text);

    // Changes one size of a box by value pixels; the group `rand` and the window
    // follow, and the window never gets narrower than its parameter group.
    void resizebox(Box box, BoxDimension dimension, int value);

    // Handlers of the shell
    void setdoformwidthClick();
    void setrecordformwidthClick();
    void setrecordformheightClick();
    void setstypeClick();
    void setrtypeClick();
    void openingClick();
    void savingClick();
    void addingClick();
    void exportingClick();
    void configaddingClick();
    void fwmodeClick();
    void ljmodeClick();
    void dwmodeClick();
    void presentingClick();
    void configmanagingClick();
    void helpingClick();
    void aboutClick();

    // Handlers of the record operations of the 记录 and 数据 menus
    void clearingClick();
    void delrepeatClick();
    void addnewlineClick();
    void delnewlineClick();
    void displaceonerandomClick();
    void displacefwrandomClick();
    void displaceljrandomClick();
    void filteringClick();
    void delfilteringClick();
    void sortingClick();
    void statingClick();
    void frequencyingClick();

protected:
    QLabel* main;
    QGroupBox* rand;
    QLineEdit* randomvalue; // generation box
    RecordBox* randrecord;  // record box
    QGroupBox* info;
    QCheckBox* randomnewline = nullptr; // line mode, placed by each window

    struct Layout {
        Mode mode;
        std::string_view caption;
        int clientheight;
        QRect info;
        std::string_view infocaption;
        QPoint rand;
    };
    ModeWindow(Registry& registry, const Layout& layout);

    // Connects a control's signal to a handler of this window through the
    // failure guard.
    template <class Sender, class Signal, class Window, class... Args>
    void handle(Sender* sender, Signal signal, void (Window::*handler)(Args...))
    {
        connecthandler(sender, signal, static_cast<Window*>(this), handler, platform());
    }
    Platform& platform() const;

    // The last step of a generate press: show the message, or write the batch.
    void finish(const Outcome& outcome);

    // Control fonts shared by the three windows.
    static QFont groupfont();
    static QFont editfont();
    static QFont labelfont();

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Registry& registry;

    // The parameters 添加当前配置 saves: the window's fields as they stand.
    virtual Parameters configparameters() const = 0;

private:
    // Main menu; tests find its entries by their object names.
    QMenu* xxmode;
    QAction* fwmode;
    QAction* ljmode; // named mjmode in the multi-dimension window
    QAction* dwmode;
    QAction* presenting;
    QMenu* recordmanage;
    QAction* opening;
    QAction* saving;
    QAction* adding;
    QAction* exporting;
    QAction* clearing;
    QAction* delrepeat;
    QAction* addnewline;
    QAction* delnewline;
    QMenu* xmode;
    QMenu* doform;
    QAction* setdoformwidth;
    QAction* setstype;
    QMenu* recordform;
    QAction* setrecordformwidth;
    QAction* setrecordformheight;
    QAction* setrtype;
    QMenu* sjx;
    QMenu* displacing;
    QAction* displaceonerandom;
    QAction* displacefwrandom;
    QAction* displaceljrandom;
    QAction* filtering;
    QAction* delfiltering;
    QAction* sorting;
    QAction* stating;
    QAction* frequencying;
    QMenu* xconfig;
    QAction* configmanaging;
    QAction* configadding;
    QMenu* helpx;
    QAction* about;
    QAction* helping;

    void buildmenu();
    // `rand` around the two boxes, and the window around `rand` and `info`.
    void relayout();
    void asksize(Box box, BoxDimension dimension);
    // Runs the font dialog for a box; whether a font was chosen.
    bool choosefont(QWidget* box);
    // 读取 and 添加: the record file the user picks, delivered to the window of its mode.
    void readrecord(bool append);
    bool recordfits(qsizetype characters);

    Mode mode_;
    int bottommargin_ = 0;          // below `rand`, kept when the window grows
    QList<QKeySequence> shortcuts_; // the menu's shortcuts, ahead of any control's own keys
};

// The 13 × 14 picture of a 模式 entry: a black dot on white for the window's
// own mode, all white for the others.
QPixmap modepicture(bool current);

} // namespace tavelko::ui
