// SPDX-License-Identifier: GPL-3.0-or-later
// The application shell: mode switching, the menu's shortcuts, help, about,
// the configuration centre entry, closing, and the button pictures at start-up.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/qtext.h"
#include "app/windowtexts.h"
#include "appfixture.h"
#include "dialogs/configcentre.h"
#include "dialogs/replace.h"
#include "dialogs/sort.h"
#include "widgets/inputfield.h"
#include "widgets/recordbox.h"
#include "widgets/stringgrid.h"

namespace tavelko::ui::testing {
namespace {

using Shell = App;

// One row of the test table: with window number from in front, Alt plus key must leave window
// number shown visible. Windows are numbered from 1.
struct Switch {
    const char* name;
    int from;
    Qt::Key key;
    int shown; // the window visible afterwards
};

// All nine pairs of three windows and three keys. The three rows with from equal to shown check
// that the key of the current mode leaves its window open.
const Switch switches[] = {
    {"RangeAltBStays", 1, Qt::Key_B, 1},       {"RangeAltCToEnumeration", 1, Qt::Key_C, 2},
    {"RangeAltDToDimension", 1, Qt::Key_D, 3}, {"EnumerationAltBToRange", 2, Qt::Key_B, 1},
    {"EnumerationAltCStays", 2, Qt::Key_C, 2}, {"EnumerationAltDToDimension", 2, Qt::Key_D, 3},
    {"DimensionAltBToRange", 3, Qt::Key_B, 1}, {"DimensionAltCToEnumeration", 3, Qt::Key_C, 2},
    {"DimensionAltDStays", 3, Qt::Key_D, 3},
};

class ModeSwitch : public App, public ::testing::WithParamInterface<Switch> {};

TEST_P(ModeSwitch, ShowsTheTargetAndHidesTheCurrent)
{
    const Switch& step = GetParam();
    start();
    ModeWindow* windows[] = {form1, form2, form3};
    // The table counts from 1 and the array from 0: from = 3 picks windows[2], which is form3.
    ModeWindow* from = windows[step.from - 1];
    activate(from);

    // The key goes to the control holding the window's focus, so the shortcut has to work from
    // inside a field as it would for a user typing there.
    QTest::keyClick(from->focusWidget(), step.key, Qt::AltModifier);

    // All three windows are checked, not just the target. With shown = 2 only i = 1 may be
    // visible, so a window left open behind the new one fails too.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(windows[i]->isVisible(), i + 1 == step.shown) << "window " << i + 1;
}

// The row's name becomes the last part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Menu, ModeSwitch, ::testing::ValuesIn(switches),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Shell, ModeEntriesOfTheMenuSwitchToo)
{
    start();
    activate(form1);
    // Choosing the mode that is already current must not hide its window.
    action(form1, "fwmode")->trigger();
    EXPECT_TRUE(form1->isVisible());
    action(form1, "dwmode")->trigger();
    EXPECT_TRUE(form3->isVisible());
    EXPECT_FALSE(form1->isVisible());
    // Each window has its own menu, so the entry is now looked up in form3, the window just
    // switched to. The assertion stops the test before a null action is triggered.
    QAction* mjmode = form3->findChild<QAction*>(QStringLiteral("mjmode"));
    ASSERT_NE(mjmode, nullptr);
    mjmode->trigger();
    EXPECT_TRUE(form2->isVisible());
    EXPECT_FALSE(form3->isVisible());
}

TEST_F(Shell, SwitchingBackKeepsTheWindowsState)
{
    start();
    activate(form1);
    InputField::of(child<QLineEdit>(form1, "smallvalue"))->settext(QStringLiteral("1"));
    InputField::of(child<QLineEdit>(form1, "bigvalue"))->settext(QStringLiteral("10"));
    InputField::of(child<QComboBox>(form1, "precisiont"))->settext(QStringLiteral("1"));
    InputField::of(child<QLineEdit>(form1, "randomcount"))->settext(QStringLiteral("2"));
    child<QCheckBox>(form1, "randomnewline")->setChecked(true);
    child<QCheckBox>(form1, "randomrepeat")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(form1, "randombotton"), Qt::LeftButton);
    // The test has no fixed result to expect from the button, so the record and the generated text
    // are kept here and compared after the round trip. An empty record would make that comparison
    // pass without proving anything, hence the assertion.
    const std::string record = form1->record();
    const QString generated = child<QLineEdit>(form1, "randomvalue")->text();
    ASSERT_FALSE(record.empty());

    QTest::keyClick(child<QLineEdit>(form1, "randomvalue"), Qt::Key_C, Qt::AltModifier);
    activate(form2);
    // The second window gets a value of its own before it is left, so the last check covers the
    // state of a window that is hidden at that moment.
    InputField::of(child<QLineEdit>(form2, "randomitem"))->settext(QStringLiteral("a b"));
    QTest::keyClick(child<QLineEdit>(form2, "randomvalue"), Qt::Key_B, Qt::AltModifier);

    ASSERT_TRUE(form1->isVisible());
    EXPECT_EQ(child<QLineEdit>(form1, "smallvalue")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(form1, "bigvalue")->text(), QStringLiteral("10"));
    EXPECT_EQ(child<QComboBox>(form1, "precisiont")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(form1, "randomcount")->text(), QStringLiteral("2"));
    EXPECT_TRUE(child<QCheckBox>(form1, "randomnewline")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(form1, "randomrepeat")->isChecked());
    EXPECT_EQ(child<QLineEdit>(form1, "randomvalue")->text(), generated);
    EXPECT_EQ(form1->record(), record);
    EXPECT_EQ(child<QLineEdit>(form2, "randomitem")->text(), QStringLiteral("a b"));
}

TEST_F(Shell, DimensionWindowGivesTheGenerationBoxTheFocusEachTimeItIsShown)
{
    start();
    activate(form1);
    QTest::keyClick(child<QLineEdit>(form1, "randomvalue"), Qt::Key_D, Qt::AltModifier);
    activate(form3);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form3, "randomvalue"));

    // The focus is moved away from the generation box before leaving. If the window merely came
    // back with its previous focus, the grid would have it and the second check would fail.
    child<TTXStringGrid>(form3, "maininfo")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(child<TTXStringGrid>(form3, "maininfo"), Qt::Key_B, Qt::AltModifier);
    activate(form1);
    QTest::keyClick(child<QLineEdit>(form1, "randomvalue"), Qt::Key_D, Qt::AltModifier);
    activate(form3);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form3, "randomvalue"));
}

TEST_F(Shell, AFieldLeftEmptyByAModeSwitchGetsItsPlaceholderBack)
{
    start();
    activate(form3);
    auto* count = child<QLineEdit>(form3, "randomcount");
    count->setFocus(Qt::TabFocusReason);
    // The placeholder is real text of the edit, removed when the field gets the focus. This
    // confirms that it is gone, so finding it again at the end means it was put back.
    ASSERT_EQ(count->text(), QString());
    QTest::keyClick(count, Qt::Key_B, Qt::AltModifier); // to the range window, the field still focused
    activate(form1);
    QTest::keyClick(child<QLineEdit>(form1, "randomvalue"), Qt::Key_D, Qt::AltModifier);
    activate(form3);

    // The focus has to be elsewhere on return, since a focused empty field shows no placeholder.
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form3, "randomvalue"));
    EXPECT_EQ(ss(count->text()), text::countplaceholder);
    // As text() returns the placeholder like typed text, the grey colour is checked as well as the
    // words.
    EXPECT_EQ(InputField::of(count)->colour(), placeholdergrey);
}

TEST_F(Shell, AltFAndAltHReachTheirEntriesFromAnyControl)
{
    start();
    // The casts give the list one element type; the loop cannot deduce it from three different
    // window classes.
    for (ModeWindow* window :
         {static_cast<ModeWindow*>(form1), static_cast<ModeWindow*>(form2), static_cast<ModeWindow*>(form3)}) {
        activate(window);
        // The spies are made anew for each window, so their counts start at zero on every pass.
        QSignalSpy delrepeat(action(window, "delrepeat"), &QAction::triggered);
        QSignalSpy delnewline(action(window, "delnewline"), &QAction::triggered);
        QSignalSpy widths(action(window, "setdoformwidth"), &QAction::triggered);
        QSignalSpy recordwidths(action(window, "setrecordformwidth"), &QAction::triggered);
        // Three kinds of control are tried: the output line, the record box and the first edit
        // inside the info group. One press of each shortcut per control gives the count of 3
        // expected below.
        for (QWidget* control : {static_cast<QWidget*>(child<QLineEdit>(window, "randomvalue")),
                                 static_cast<QWidget*>(child<RecordBox>(window, "randrecord")),
                                 static_cast<QWidget*>(child<QGroupBox>(window, "info")->findChild<QLineEdit*>())}) {
            control->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(control, Qt::Key_F, Qt::AltModifier);
            QTest::keyClick(control, Qt::Key_H, Qt::AltModifier);
        }
        EXPECT_EQ(delrepeat.count(), 3) << qPrintable(window->objectName());
        EXPECT_EQ(delnewline.count(), 3) << qPrintable(window->objectName());
        // Counts cannot be negative, so a sum of zero means that neither width entry was triggered
        // by the same keys.
        EXPECT_EQ(widths.count() + recordwidths.count(), 0);
        // 格式 and 帮助 gave their access letters to the two shortcuts.
        EXPECT_FALSE(menu(window, "xmode")->title().contains(QLatin1Char('&')));
        // An ampersand in a menu title makes Alt with the following letter open that menu, which
        // would compete with a shortcut on the same letter.
        EXPECT_FALSE(menu(window, "helpx")->title().contains(QLatin1Char('&')));
        window->hide();
    }
}

// A control that keeps every key combination for itself, as edits do with
// their editing keys (Ctrl+E, Ctrl+A ... under some desktops' key bindings).
class GreedyEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* event) override
    {
        // Qt sends this event to the focused widget before it looks for a matching shortcut.
        // Accepting it claims the key as ordinary input, so the shortcut would normally not fire.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
};

TEST_F(Shell, MenuShortcutsWinOverTheKeysOfTheFocusedControl)
{
    start();
    // The group box is the parent and owns the edit, so the test does not delete it.
    auto* greedy = new GreedyEdit(child<QGroupBox>(form1, "info"));
    activate(form1);
    const struct {
        QAction* action;
        QKeySequence keys;
    } entries[] = {
        {action(form1, "stating"), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {action(form1, "delfiltering"), QKeySequence(Qt::CTRL | Qt::Key_E)},
        {action(form1, "filtering"), QKeySequence(Qt::CTRL | Qt::Key_D)},
        {action(form1, "sorting"), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {action(form1, "clearing"), QKeySequence(Qt::Key_F9)},
        {action(form1, "delrepeat"), QKeySequence(Qt::ALT | Qt::Key_F)},
        {action(form1, "setstype"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5)},
    };
    // Each of the seven entries is pressed in each of the three controls, 21 presses in all; the
    // greedy edit is the hardest case.
    for (const auto& entry : entries) {
        for (QWidget* control :
             {static_cast<QWidget*>(child<RecordBox>(form1, "randrecord")),
              static_cast<QWidget*>(child<QLineEdit>(form1, "bigvalue")), static_cast<QWidget*>(greedy)}) {
            control->setFocus(Qt::MouseFocusReason);
            // This entry opens a font dialog on every press, so an answer is queued inside the
            // inner loop, once per control and before the key is sent.
            if (entry.action == action(form1, "setstype"))
                platform.expectfont(std::nullopt); // the font dialog, cancelled
            // A new spy for each press makes the expected count exactly 1: 0 means that the
            // control kept the key, 2 that the entry ran twice.
            QSignalSpy triggered(entry.action, &QAction::triggered);
            // A key sequence can hold several combinations; these hold one, at index 0. keyClick
            // wants its parts separately: Ctrl+Shift+F5 becomes the key F5 and the modifiers Ctrl
            // and Shift.
            const QKeyCombination combination = entry.keys[0];
            QTest::keyClick(control, combination.key(), combination.keyboardModifiers());
            EXPECT_EQ(triggered.count(), 1)
                << qPrintable(entry.keys.toString()) << " in " << qPrintable(control->metaObject()->className());
        }
    }
}

TEST_F(Shell, HelpMissingIsReportedWithItsFullPath)
{
    start();
    activate(form2);
    // The message is announced before the key is pressed, because it appears while the key click
    // is still being handled.
    platform.expect({std::string(text::hintcaption), "帮助文件" + ss(exedir()) + "help.chm不存在！", Icon::Information,
                     Buttons::Ok});
    QTest::keyClick(child<QLineEdit>(form2, "randomvalue"), Qt::Key_F12);
    EXPECT_TRUE(platform.opened.empty());

    // A folder of that name is no help file either.
    ASSERT_TRUE(QDir(exedir()).mkdir(QStringLiteral("help.chm")));
    // One announcement covers one message, so the second attempt needs its own. This time the menu
    // entry is used instead of the key.
    platform.expect({std::string(text::hintcaption), "帮助文件" + ss(exedir()) + "help.chm不存在！", Icon::Information,
                     Buttons::Ok});
    action(form2, "helping")->trigger();
    EXPECT_TRUE(platform.opened.empty());
}

TEST_F(Shell, HelpPresentIsOpenedByTheShell)
{
    start();
    // An empty file is enough, as the test only needs help.chm to exist as a regular file.
    QFile help(exedir() + QStringLiteral("help.chm"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    activate(form3);
    QTest::keyClick(child<QLineEdit>(form3, "randomvalue"), Qt::Key_F12);
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(platform.opened[0], exedir() + QStringLiteral("help.chm"));
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(Shell, AboutShowsFiveLinesSeparatedByCarriageReturns)
{
    start();
    activate(form1);
    // A single carriage return stands between lines and none follows the fifth.
    const std::string lines = std::string(text::aboutlines[0]) + "\r" + std::string(text::aboutlines[1]) + "\r"
                              + std::string(text::aboutlines[2]) + "\r" + std::string(text::aboutlines[3]) + "\r"
                              + std::string(text::aboutlines[4]);
    // The expected message is built from the same constants as the program's text and would follow
    // any change to them, so the name and the version are also compared with literals.
    EXPECT_EQ(text::aboutlines[0], "软件名称：Tavelko");
    EXPECT_EQ(text::aboutlines[1], "软件版本：V1.5");
    platform.expect({std::string(text::aboutcaption), lines, Icon::Information, Buttons::Ok});
    QTest::keyClick(child<QLineEdit>(form1, "randomvalue"), Qt::Key_F11);
}

TEST_F(Shell, ConfigurationCentreIsShownOnceAndBroughtToTheFront)
{
    start();
    activate(form1);
    QWidget* centre = &registry->configcentre();
    action(form1, "configmanaging")->trigger();
    EXPECT_TRUE(centre->isVisible());
    // The range window is put in front again, so the second call has to raise a centre that is
    // already visible.
    activate(form1);
    action(form2, "configmanaging")->trigger();
    EXPECT_TRUE(centre->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(centre));
    EXPECT_EQ(QApplication::topLevelWidgets().count(centre), 1);
}

// Runs the event loop until it ends; fails rather than waits if it never does.
int runloop(int guardcode)
{
    // The timer is local and stops when the function returns, so it cannot end a later loop. The
    // guard code must differ from every code the caller expects: the tests pass 99 and expect 0 or
    // 7.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [guardcode] { QCoreApplication::exit(guardcode); });
    guard.start(20000);
    return QApplication::exec();
}

TEST_F(Shell, ClosingAnyModeWindowEndsTheEventLoop)
{
    start();
    for (ModeWindow* window :
         {static_cast<ModeWindow*>(form1), static_cast<ModeWindow*>(form2), static_cast<ModeWindow*>(form3)}) {
        // The range window is shown on every pass, so when another window closes it is not the
        // last visible one, and the loop must end all the same.
        form1->show();
        window->show();
        // The close is queued to run inside the loop; a request to quit made before exec() starts
        // would have no effect on it.
        QTimer::singleShot(0, window, [window] { window->close(); });
        EXPECT_EQ(runloop(99), 0) << qPrintable(window->objectName());
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(Shell, ClosingADialogOnlyHidesIt)
{
    start();
    activate(form1);
    QWidget* dialog = &registry->replacedialog();
    dialog->show();
    // The two calls run in the order they are queued, so the dialog is already closed when the
    // loop is told to end with 7.
    QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });
    QTimer::singleShot(0, dialog, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(runloop(99), 7);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(form1->isVisible());
}

// The pictures the windows load at start-up, in creation order.
const char* const pictureorder[] = {
    "preducing.bmp", "preducing.bmp", "ok.bmp",       "preducing.bmp", "ok.bmp",       "ok.bmp",
    "replacing.bmp", "replacing.bmp", "stopping.bmp", "selecting.bmp", "stopping.bmp", "sorting.bmp",
    "stopping.bmp",  "adding.bmp",    "stopping.bmp", "ok.bmp",        "clear.bmp",    "save.bmp",
};

// The system's English description of a failure, as for every other file: Qt's
// own wording would be translated ("此文件或目录不存在").
std::string missingfile()
{
    return "No such file or directory";
}

TEST_F(Shell, MissingPicturesAreReportedAndStartUpGoesOn)
{
    // Start-up loads the pictures, so all messages are queued before it. Names repeat because
    // every load reports for itself: preducing.bmp is listed three times and is expected to be
    // reported three times.
    for (const char* name : pictureorder)
        platform.expect(
            {std::string(text::apptitle),
             "Cannot open file \"" + ss(exedir()) + "images/imgbutton/" + name + "\". " + missingfile() + ".",
             Icon::Error, Buttons::Ok});
    start(false);
    EXPECT_EQ(platform.shown.size(), std::size(pictureorder));
    EXPECT_TRUE(child<QPushButton>(form1, "randombotton")->icon().isNull());
    // The dimension table is filled whatever became of the pictures.
    EXPECT_EQ(child<TTXStringGrid>(form3, "maininfo")->cells(0, 2), QStringLiteral("2"));
    EXPECT_EQ(ss(child<TTXStringGrid>(form3, "maininfo")->cells(3, 2)), text::allowed);
}

TEST_F(Shell, UnreadablePictureIsReportedAndTheButtonStaysBare)
{
    const QString folder = exedir() + QStringLiteral("images/imgbutton/");
    // QFile::copy does not create folders, so the path must exist first.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDir source(QStringLiteral(TAVELKO_PICTURES));
    // Every picture but sorting.bmp is put in place, which leaves that one as the only failure to
    // report.
    for (const QString& name : source.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
        if (name != QStringLiteral("sorting.bmp")) {
            ASSERT_TRUE(QFile::copy(source.filePath(name), folder + name));
        }
    }
    // The file exists and begins with the letters of a bitmap, but what follows is no valid
    // header: it can be opened but not decoded.
    QFile broken(folder + QStringLiteral("sorting.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM not a picture");
    broken.close();
    // The reason is taken from Qt's own reader instead of being written out here. errorString()
    // describes the failure only after read() has been tried.
    QImageReader reader(folder + QStringLiteral("sorting.bmp"));
    EXPECT_TRUE(reader.read().isNull());
    platform.expect({std::string(text::apptitle),
                     "Cannot open file \"" + ss(folder) + "sorting.bmp\". " + ss(reader.errorString()) + ".",
                     Icon::Error, Buttons::Ok});
    // The windows load their pictures when the registry is created, so the files and the expected
    // message have to be ready before this line.
    registry = std::make_unique<Registry>(platform);
    QPushButton* gosort = registry->sortdialog().findChild<QPushButton*>(QStringLiteral("gosort"));
    ASSERT_NE(gosort, nullptr);
    EXPECT_TRUE(gosort->icon().isNull());
    // Another button of the same dialog still gets its picture, so one bad file does not stop the
    // rest.
    QPushButton* cancel = registry->sortdialog().findChild<QPushButton*>(QStringLiteral("cancel"));
    EXPECT_FALSE(cancel->icon().isNull());
}

TEST_F(Shell, PicturesAreLoadedWithTheirBackgroundTransparent)
{
    start();
    // No message at all means that every picture was found and read.
    EXPECT_TRUE(platform.shown.empty());
    const QPixmap picture = child<QPushButton>(form1, "randombotton")->icon().pixmap(16, 16);
    ASSERT_FALSE(picture.isNull());
    // Single pixels can be read from an image but not from a pixmap. Coordinates start at the top
    // left, so (0, 15) is the lowest row of a 16 by 16 picture.
    const QImage image = picture.toImage();
    EXPECT_EQ(qAlpha(image.pixel(0, 15)), 0);  // the bottom-left colour is the background
    EXPECT_EQ(qAlpha(image.pixel(6, 8)), 255); // the arrow
    // On this button the picture stands in place of a caption, so the text must be empty once the
    // icon is set.
    EXPECT_FALSE(child<QToolButton>(form3, "setws")->icon().isNull());
    EXPECT_TRUE(child<QToolButton>(form3, "setws")->text().isEmpty());
}

} // namespace
} // namespace tavelko::ui::testing
