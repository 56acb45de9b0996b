// What the three mode windows share: the title label, the group holding the
// generation box and the record box, the main menu and the handlers of the
// application shell (mode switch, configuration centre, help, about, closing).
#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QRect>
#include <string>
#include <string_view>

#include "errors.h"
#include "generators.h"
#include "platform.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace tavelko::ui {

class Registry;

// The generation mode a window stands for.
enum class Mode { Range, Enumeration, Dimension };

class ModeWindow : public QMainWindow {
    Q_OBJECT

public:
    ~ModeWindow() override;

    // The window tag that names this window in the opener variables.
    const std::string& tag() const { return tag_; }
    Mode mode() const { return mode_; }

    // The output step: the generation box takes the batch and the record box
    // gets it as a line of its own (line mode) or joined to its end.
    void writebatch(std::string_view batch);

    QLabel* main;
    QGroupBox* rand;
    QLineEdit* randomvalue;     // generation box
    QPlainTextEdit* randrecord; // record box
    QGroupBox* info;
    QCheckBox* randomnewline = nullptr; // line mode, placed by each window

    // Main menu
    QMenu* xxmode;
    QAction* fwmode;
    QAction* ljmode; // named mjmode in the multi-dimension window
    QAction* dwmode;
    QMenu* recordmanage;
    QAction* opening;
    QAction* saving;
    QAction* adding;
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
    QMenu* xconfig;
    QAction* configmanaging;
    QAction* configadding;
    QMenu* helpx;
    QAction* about;
    QAction* helping;

    // Handlers of the shell
    void fwmodeClick();
    void ljmodeClick();
    void dwmodeClick();
    void configmanagingClick();
    void helpingClick();
    void aboutClick();

protected:
    struct Layout {
        Mode mode;
        std::string_view caption;
        int clientheight;
        QRect info;
        std::string_view infocaption;
        QPoint rand;
    };
    ModeWindow(Registry& registry, const Layout& layout);

    // Runs a handler so that no failure leaves it: a failure is shown in the
    // error box and the boxes stay as they were.
    template <class Handler>
    void guarded(Handler&& handler)
    {
        try {
            handler();
        } catch (const std::exception& failure) { // our Failure types and the library's alike
            report(failure);
        }
    }

    // The error box for a failure that ended a handler.
    void report(const std::exception& failure);

    // The last step of a generate press: show the message, or write the batch.
    void finish(const Outcome& outcome);

    // Control fonts shared by the three windows.
    static QFont groupfont();
    static QFont editfont();
    static QFont labelfont();

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Registry& registry;

private:
    void buildmenu();
    void switchto(ModeWindow* target);

    Mode mode_;
    std::string tag_;
    QList<QKeySequence> shortcuts_; // the menu's shortcuts, ahead of any control's own keys
};

// The 13 × 14 picture of a 模式 entry: a black dot on white for the window's
// own mode, all white for the others.
QPixmap modepicture(bool current);

} // namespace tavelko::ui
