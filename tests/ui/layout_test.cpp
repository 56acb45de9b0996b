// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts: window sizes and borders, the pixel geometry of the controls,
// their fonts and tab order, and the main menu entry by entry.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/qtext.h"
#include "app/windowtexts.h"
#include "appfixture.h"
#include "dialogs/boxsize.h"
#include "dialogs/configcentre.h"
#include "dialogs/filter.h"
#include "dialogs/linebreaks.h"
#include "dialogs/rangeparameters.h"
#include "dialogs/replace.h"
#include "dialogs/setparameters.h"
#include "dialogs/sort.h"
#include "widgets/formkit.h"
#include "widgets/stringgrid.h"

namespace tavelko::ui::testing {
namespace {

using Layout = App;

// A row's rectangle is compared with QWidget::geometry(), which is relative to the widget's parent
// and not to the window or the screen.
struct Place {
    // Counts from 1, while the forms array in the test counts from 0, hence the "- 1" there; a
    // value outside 1 to 3 would read past that array.
    int form;
    const char* name;
    QRect geometry;
};

// Each rectangle is x, y, width, height. Because positions are relative to the parent, randomvalue
// stays at 9, 21 in the three windows although the top of rand moves from 164 to 173 to 295. In
// form 1 info ends at 45 + 111 = 156, which leaves 8 pixels before rand starts at 164; making info
// taller means moving rand as well.
const Place places[] = {
    {1, "main", {208, 16, 140, 20}},           {1, "rand", {16, 164, 513, 165}},
    {1, "randomvalue", {9, 21, 495, 24}},      {1, "randrecord", {9, 49, 495, 105}},
    {1, "info", {16, 45, 513, 111}},           {1, "smallvalue", {10, 39, 117, 24}},
    {1, "bigvalue", {138, 39, 117, 24}},       {1, "precisiont", {266, 39, 103, 24}},
    {1, "randomcount", {378, 39, 125, 24}},    {1, "randomnewline", {404, 68, 101, 17}},
    {1, "randomrepeat", {404, 86, 105, 17}},   {1, "randombotton", {206, 68, 109, 29}},
    {2, "main", {208, 16, 140, 20}},           {2, "rand", {16, 173, 513, 165}},
    {2, "randomvalue", {9, 21, 495, 24}},      {2, "randrecord", {9, 49, 495, 105}},
    {2, "info", {16, 46, 513, 119}},           {2, "randomitem", {11, 39, 491, 24}},
    {2, "randomcount", {11, 80, 125, 24}},     {2, "randomnewline", {404, 68, 101, 17}},
    {2, "randomrepeat", {404, 86, 105, 17}},   {2, "randombotton", {206, 76, 109, 29}},
    {3, "main", {208, 16, 140, 20}},           {3, "info", {16, 46, 513, 239}},
    {3, "randomws", {11, 38, 202, 24}},        {3, "setws", {214, 38, 23, 24}},
    {3, "randomcount", {277, 38, 224, 24}},    {3, "maininfo", {11, 69, 490, 120}},
    {3, "randomnewline", {404, 196, 101, 17}}, {3, "randombotton", {206, 196, 109, 29}},
    {3, "rand", {15, 295, 513, 165}},          {3, "randomvalue", {9, 21, 495, 24}},
    {3, "randrecord", {9, 49, 495, 105}},
};

TEST_F(Layout, ControlsSitAtTheirPixels)
{
    start();
    // The order has to be form 1, 2, 3, since a row's number picks its window by index.
    QWidget* forms[] = {form1, form2, form3};
    for (const Place& place : places)
        EXPECT_EQ(child(forms[place.form - 1], place.name)->geometry(), place.geometry)
            << place.form << " " << place.name;
}

// The labels are looked up by their text and not by an object name, so a changed caption shows up
// here as a label that is not found.
TEST_F(Layout, LabelsOfTheModeWindows)
{
    start();
    const struct {
        QWidget* form;
        std::string_view text;
        QRect geometry;
    } labels[] = {
        {form1, text::minlabel, {11, 26, 48, 12}},        {form1, text::maxlabel, {138, 26, 48, 12}},
        {form1, text::precisionlabel, {267, 26, 48, 12}}, {form1, text::countlabel, {379, 26, 72, 12}},
        {form2, text::itemlabel, {11, 26, 72, 12}},       {form2, text::countlabel, {11, 67, 72, 12}},
        {form3, text::wslabel, {11, 26, 72, 12}},         {form3, text::countlabel, {277, 26, 72, 12}},
    };
    // findChildren() searches the whole tree, so labels inside the group boxes are found too. The
    // search does not stop at a match: if two labels of a window had the same text, the last one
    // would be measured.
    for (const auto& label : labels) {
        const QLabel* found = nullptr;
        for (const QLabel* candidate : label.form->findChildren<QLabel*>())
            if (candidate->text() == qs(label.text))
                found = candidate;
        // This has to be an ASSERT because found is dereferenced next. A missing label therefore
        // ends the test and leaves the rows after it unchecked.
        ASSERT_NE(found, nullptr) << label.text;
        EXPECT_EQ(found->geometry(), label.geometry) << label.text;
        EXPECT_EQ(found->font().family(), QStringLiteral("宋体"));
        // pixelSize() is -1 for a font set in points, so this also proves that the size was given
        // in pixels and does not vary with the screen's resolution.
        EXPECT_EQ(found->font().pixelSize(), 12);
    }
}

TEST_F(Layout, WindowsAreFixedCentredAndSizedByTheirClientArea)
{
    start();
    // The mode flag tells the three main windows from the dialogs. It decides both how the client
    // area is measured and whether a minimize button is expected.
    const struct {
        QWidget* window;
        std::string_view caption;
        QSize client;
        bool mode;
    } windows[] = {
        {form1, text::form1caption, {544, 347}, true},
        {form2, text::form2caption, {544, 357}, true},
        {form3, text::form3caption, {544, 479}, true},
        {&registry->rangeparameters(), text::form4caption, {480, 106}, false},
        {&registry->setparameters(), text::form5caption, {623, 107}, false},
        {&registry->replacedialog(), text::form6caption, {483, 186}, false},
        {&registry->filterdialog(), text::form7caption, {521, 156}, false},
        {&registry->sortdialog(), text::form8caption, {282, 145}, false},
        {&registry->linebreaksdialog(), text::form9caption, {272, 131}, false},
        {&registry->boxsizedialog(), text::form10caption, {314, 114}, false},
        {&registry->configcentre(), text::form11caption, {595, 283}, false},
    };
    for (const auto& w : windows) {
        // The windows have not been shown, so a pending layout may not have run yet. Activating it
        // gives the central widget its final size before that size is read.
        if (w.window->layout())
            w.window->layout()->activate();
        EXPECT_EQ(ss(w.window->windowTitle()), w.caption);
        EXPECT_FALSE(w.window->isVisible()) << w.caption;
        // A main window's own size includes its menu bar, so its client area is that of the
        // central widget; a dialog is its own client area. The cast is unchecked and relies on
        // mode being true just for rows that hold a QMainWindow.
        const QSize client = w.mode ? static_cast<QMainWindow*>(w.window)->centralWidget()->size() : w.window->size();
        EXPECT_EQ(client, w.client) << w.caption;
        // Equal minimum and maximum sizes are what makes a window fixed: it cannot be resized in
        // either direction.
        EXPECT_EQ(w.window->minimumSize(), w.window->maximumSize()) << w.caption;
        const Qt::WindowFlags flags = w.window->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << w.caption;
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << w.caption;
        // The flag test yields a bit mask, so it is turned into a bool before it is compared with
        // mode.
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), w.mode) << w.caption;
    }
    // The outer size follows from the client size through the fixed frame extents.
    EXPECT_EQ(outersize({544, 347}, WindowKind::Mode), QSize(552, 399));
    // The frame adds the same amount to each mode window: 544 + 8 = 552 across and 357 + 52 = 409
    // down. A change to the extents has to be carried through the three expectations.
    EXPECT_EQ(outersize({544, 357}, WindowKind::Mode), QSize(552, 409));
    EXPECT_EQ(outersize({544, 479}, WindowKind::Mode), QSize(552, 531));
    EXPECT_EQ(form1->menuBar()->height(), menubarheight);
}

TEST_F(Layout, FontsOfTheModeWindows)
{
    start();
    struct Font {
        const char* name;
        const char* family;
        int pixels;
        bool bold;
    };
    // One table serves the three windows, so it can name just controls that each of them has;
    // randomrepeat is left out because form 3 has none. A child widget inherits its parent's font
    // in Qt, so the rows that expect no bold also prove that the bold of a group box title does
    // not spread to the controls inside.
    const Font fonts[] = {
        {"main", "黑体", 20, false},
        {"rand", "MS Sans Serif", 13, true},
        {"info", "MS Sans Serif", 13, true},
        {"randomvalue", "MS Sans Serif", 13, false},
        {"randrecord", "MS Sans Serif", 13, false},
        {"randomnewline", "宋体", 12, false},
        {"randombotton", "宋体", 12, false},
        {"randomcount", "MS Sans Serif", 13, false},
    };
    // A braced list in a range-for needs a single element type, so the window pointers are cast to
    // their common base.
    for (ModeWindow* window :
         {static_cast<ModeWindow*>(form1), static_cast<ModeWindow*>(form2), static_cast<ModeWindow*>(form3)}) {
        for (const Font& font : fonts) {
            // font() returns the font as it was asked for, whether or not the family is installed.
            // What is really drawn is checked through QFontInfo after the loop.
            const QFont actual = child(window, font.name)->font();
            EXPECT_EQ(actual.family(), QString::fromUtf8(font.family)) << font.name;
            EXPECT_EQ(actual.pixelSize(), font.pixels) << font.name;
            EXPECT_EQ(actual.bold(), font.bold) << font.name;
        }
    }
    // The families the layouts name are drawn with installed Chinese fonts.
    EXPECT_EQ(QFontInfo(child<QLabel>(form1, "main")->font()).family(), QStringLiteral("Noto Sans CJK SC"));
    // QFontInfo reports the family that was matched, so these checks depend on the fonts of the
    // machine as well as on the code. 宋体 has to end at the serif face, 黑体 and MS Sans Serif at the
    // sans one.
    EXPECT_EQ(QFontInfo(child<QCheckBox>(form1, "randomnewline")->font()).family(),
              QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(QFontInfo(child<QLineEdit>(form1, "randomvalue")->font()).family(), QStringLiteral("Noto Sans CJK SC"));
}

// The focusable controls in tab order, from the generation box on.
std::vector<QString> taborder(QWidget* window, QWidget* first)
{
    std::vector<QString> names;
    QWidget* w = first;
    // The focus chain is a ring, so the walk ends when it is back at first. The test comes at the
    // bottom because w equals first at the start too.
    do {
        // The chain also holds widgets that Tab skips, such as labels, so each one is filtered.
        // isVisibleTo() asks whether the widget would be visible once the window is shown;
        // isVisible() would be false for a window still hidden. A widget with a focus proxy is
        // left out because it hands its focus on to another one.
        if (w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->window() == window
            && !w->focusProxy())
            names.push_back(w->objectName());
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

TEST_F(Layout, TabOrderStartsWithTheGenerationBox)
{
    start();
    using V = std::vector<QString>;
    const auto names = [](std::initializer_list<const char*> list) {
        V v;
        for (const char* n : list)
            v.emplace_back(QString::fromLatin1(n));
        return v;
    };
    // The lists are compared as a whole, so an additional focusable control, even one without a
    // name, fails the test just like a wrong order.
    EXPECT_EQ(taborder(form1, child<QLineEdit>(form1, "randomvalue")),
              names({"randomvalue", "randrecord", "smallvalue", "bigvalue", "precisiont", "randomcount",
                     "randomnewline", "randomrepeat", "randombotton"}));
    EXPECT_EQ(taborder(form2, child<QLineEdit>(form2, "randomvalue")),
              names({"randomvalue", "randrecord", "randomitem", "randomcount", "randomnewline", "randomrepeat",
                     "randombotton"}));
    // setws is missing from this list because its focus policy is NoFocus, which
    // ContentsAtCreation checks.
    EXPECT_EQ(
        taborder(form3, child<QLineEdit>(form3, "randomvalue")),
        names({"randomvalue", "randrecord", "randomws", "randomcount", "maininfo", "randomnewline", "randombotton"}));
    // focusWidget() gives the child that will get the focus when its window becomes active, so it
    // can be checked without activating the window.
    for (ModeWindow* window :
         {static_cast<ModeWindow*>(form1), static_cast<ModeWindow*>(form2), static_cast<ModeWindow*>(form3)})
        EXPECT_EQ(window->focusWidget(), child<QLineEdit>(window, "randomvalue"));
}

TEST_F(Layout, ContentsAtCreation)
{
    start();
    // The entries are joined into one string so that a single comparison covers their number,
    // order and spelling: nine powers of ten from 1 to 100000000, then seven fractions down to
    // 0.0000001.
    QStringList precisions;
    for (int i = 0; i < child<QComboBox>(form1, "precisiont")->count(); ++i)
        precisions << child<QComboBox>(form1, "precisiont")->itemText(i);
    EXPECT_EQ(precisions.join(QLatin1Char(' ')),
              QStringLiteral("1 10 100 1000 10000 100000 1000000 10000000 100000000 0.1 0.01 0.001 0.0001 "
                             "0.00001 0.000001 0.0000001"));
    EXPECT_EQ(child<QComboBox>(form1, "precisiont")->itemData(0, Qt::SizeHintRole).toSize().height(), 16);
    for (ModeWindow* window :
         {static_cast<ModeWindow*>(form1), static_cast<ModeWindow*>(form2), static_cast<ModeWindow*>(form3)}) {
        EXPECT_FALSE(child<QCheckBox>(window, "randomnewline")->isChecked());
        EXPECT_EQ(ss(child<QCheckBox>(window, "randomnewline")->text()), text::newlinebox);
        EXPECT_TRUE(child<QLineEdit>(window, "randomvalue")->text().isEmpty());
        EXPECT_TRUE(child<RecordBox>(window, "randrecord")->toPlainText().isEmpty());
        EXPECT_EQ(child<RecordBox>(window, "randrecord")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // A bar that is always there keeps the text width constant. With one that came and went,
        // the lines would wrap anew as soon as the record outgrew the box.
        EXPECT_EQ(child<RecordBox>(window, "randrecord")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(ss(child<QLabel>(window, "main")->text()), text::mainlabel);
        EXPECT_EQ(child<QLabel>(window, "main")->alignment(), Qt::AlignCenter);
        EXPECT_EQ(ss(child<QGroupBox>(window, "rand")->title()), text::randgroup);
    }
    EXPECT_TRUE(child<QCheckBox>(form1, "randomrepeat")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(form2, "randomrepeat")->isChecked());
    // The absence is tested with findChild(), which returns null when nothing matches.
    EXPECT_EQ(form3->findChild<QCheckBox*>(QStringLiteral("randomrepeat")), nullptr);
    EXPECT_EQ(ss(child<QGroupBox>(form1, "info")->title()), text::form1info);
    EXPECT_EQ(ss(child<QGroupBox>(form2, "info")->title()), text::form2info);
    EXPECT_EQ(ss(child<QGroupBox>(form3, "info")->title()), text::form3info);

    TTXStringGrid* table = child<TTXStringGrid>(form3, "maininfo");
    // The row and column counts are ASSERTs because the loops below index columns 0 to 3 and rows
    // 1 and 2.
    ASSERT_EQ(table->rowCount(), 3); // the title row and two dimension rows
    ASSERT_EQ(table->colCount(), 4);
    // With one grid line for each column these add up to 463 + 4 = 467 pixels, which fits in the
    // 490 of the table. Keep to that when widening a column.
    const int widths[] = {40, 80, 263, 80};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(ss(table->columns()[c].title().caption()), text::dimensiontitles[static_cast<std::size_t>(c)]);
        EXPECT_EQ(table->columns()[c].width(), widths[c]);
        EXPECT_EQ(table->columnWidth(c), widths[c] + 1); // the grid line comes on top
    }
    // Row 0 holds the titles, so the dimensions start at row 1 and their numbers equal their row.
    // cells() takes the column first, then the row.
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(table->cells(0, r), QString::number(r));
        EXPECT_EQ(table->cells(1, r), QString());
        EXPECT_EQ(table->cells(2, r), QString());
        EXPECT_EQ(ss(table->cells(3, r)), text::allowed);
    }
    EXPECT_EQ(child<QToolButton>(form3, "setws")->focusPolicy(), Qt::NoFocus);
}

// One line per entry: name, caption and shortcut; "-" a separator; a
// submenu's entries are indented under it.
std::vector<std::string> menulines(const QMenu* menu, const std::string& indent)
{
    // The menu is flattened depth first: an entry's line comes first, then the lines of its
    // submenu, two blanks deeper for each level.
    std::vector<std::string> lines;
    for (const QAction* action : menu->actions()) {
        // Separators are dealt with first, since they have neither a name nor a caption worth
        // printing.
        if (action->isSeparator()) {
            lines.push_back(indent + "-");
            continue;
        }
        // For an entry that opens a submenu the name is taken from the QMenu, not from the action
        // that stands for it in the parent menu.
        const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
        // The blank before the shortcut is written even when there is none, so such a line ends in
        // a blank, as in "  sorting" without its Ctrl+O. PortableText keeps the key names
        // independent of the system's language.
        lines.push_back(indent + ss(name) + " " + ss(action->text()) + " "
                        + ss(action->shortcut().toString(QKeySequence::PortableText)));
        if (action->menu()) {
            const auto inner = menulines(action->menu(), indent + "  ");
            lines.insert(lines.end(), inner.begin(), inner.end());
        }
    }
    return lines;
}

std::vector<std::string> menubar(const ModeWindow* window)
{
    std::vector<std::string> lines;
    for (const QAction* action : window->menuBar()->actions()) {
        // The menu is used without a null check, so each entry of the bar has to open one. No
        // shortcut column is written here, hence no blank at the end of these lines.
        lines.push_back(ss(action->menu()->objectName()) + " " + ss(action->text()));
        const auto inner = menulines(action->menu(), "  ");
        lines.insert(lines.end(), inner.begin(), inner.end());
    }
    return lines;
}

TEST_F(Layout, MainMenuEntryByEntry)
{
    start();
    // Blanks count in these strings: two in front for each level, and one at the end of an entry
    // that has no shortcut.
    const std::vector<std::string> expected = {
        "xxmode 模式(&M)",
        "  fwmode 范围模式(&F) Alt+B",
        "  ljmode 列举模式(&M) Alt+C",
        "  dwmode 多维模式(&D) Alt+D",
        "  -",
        "  presenting 大屏抽取(&P) F5",
        "recordmanage 记录(&R)",
        "  opening 读取(&R) F1",
        "  saving 保存(&S) F2",
        "  adding 添加(&A) F4",
        "  exporting 导出(&E) F3",
        "  clearing 清除(&C) F9",
        "  -",
        "  delrepeat 删除重复项(&D) Alt+F",
        "  -",
        "  addnewline 批量换行(&H) Alt+G",
        "  delnewline 批量删除换行(&L) Alt+H",
        "xmode 格式(F)",
        "  doform 生成框(&D) ",
        "    setdoformwidth 设置宽度(&W) ",
        "    setstype 设置字体(&T) Ctrl+Shift+F5",
        "  recordform 记录框(&R) ",
        "    setrecordformwidth 设置宽度(&W) ",
        "    setrecordformheight 设置高度(&H) Alt+I",
        "    setrtype 设置字体(&T) Ctrl+Shift+F6",
        "sjx 数据(&S)",
        "  displacing 替换(&R) ",
        "    displaceonerandom 替换指定随机数(&Z) Shift+F6",
        "    displacefwrandom 替换指定范围内的随机数(&F) Shift+F7",
        "    displaceljrandom 替换列举范围内的随机数(&M) Shift+F8",
        "  -",
        "  filtering 筛选(&S) Ctrl+D",
        "  delfiltering 筛除(&D) Ctrl+E",
        "  -",
        "  sorting 排序(&O) Ctrl+O",
        "  -",
        "  stating 统计(&T) Ctrl+S",
        "  frequencying 频数分布(&P) Ctrl+Shift+S",
        "xconfig 配置(&T)",
        "  configmanaging 配置中心(&M) ",
        "  -",
        "  configadding 添加当前配置(&A) ",
        "helpx 帮助(H)",
        "  about 关于(&A) F11",
        "  -",
        "  helping 使用帮助(&H) F12",
    };
    EXPECT_EQ(menubar(form1), expected);
    EXPECT_EQ(menubar(form2), expected);
    // Form 3 has the same menu except for the object name of one entry, at index 2 after xxmode
    // and fwmode. A line added above it in the expected list would shift that index.
    std::vector<std::string> dimension = expected;
    dimension[2] = "  mjmode 列举模式(&M) Alt+C";
    EXPECT_EQ(menubar(form3), dimension);

    // Every menu title fits in the bar's fixed height.
    form1->layout()->activate();
    // The titles are placed within the bar, so its size must be right first: the full client width
    // of 544 and the fixed height.
    ASSERT_EQ(form1->menuBar()->geometry(), QRect(0, 0, 544, menubarheight));
    for (QAction* action : form1->menuBar()->actions()) {
        const QRect place = form1->menuBar()->actionGeometry(action);
        // A rectangle is valid only with a width and height above zero, so a title that was given
        // no room fails here.
        EXPECT_TRUE(place.isValid()) << qPrintable(action->text());
        EXPECT_TRUE(form1->menuBar()->rect().contains(place)) << qPrintable(action->text());
    }
}

TEST_F(Layout, DotMarksTheCurrentMode)
{
    start();
    // Returns the number of black pixels in an entry's icon, which is 21 for the current mode and
    // 0 for the others.
    const auto dotted = [](const QAction* entry) {
        const QImage image = entry->icon().pixmap(QSize(13, 14)).toImage();
        // An icon that is missing or smaller gives another size. The modes without a dot therefore
        // still need an icon of 13 by 14, filled with white.
        EXPECT_EQ(image.size(), QSize(13, 14));
        // A pixel that is neither black nor white adds 1000. The image has 13 * 14 = 182 pixels,
        // so a single grey one, from smoothed edges for example, pushes the sum past anything
        // black pixels alone could reach.
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                black += image.pixelColor(x, y) == Qt::black ? 1 : image.pixelColor(x, y) == Qt::white ? 0 : 1000;
        return black;
    };
    // A round dot five pixels across: 3 + 5 + 5 + 5 + 3 pixels, centred.
    EXPECT_EQ(dotted(action(form1, "fwmode")), 21);
    EXPECT_EQ(dotted(action(form1, "ljmode")), 0);
    EXPECT_EQ(dotted(action(form1, "dwmode")), 0);
    EXPECT_EQ(dotted(action(form2, "fwmode")), 0);
    EXPECT_EQ(dotted(action(form2, "ljmode")), 21);
    // In form 3 the list entry goes by mjmode instead of ljmode, so the lookup below uses that
    // name.
    EXPECT_EQ(dotted(action(form3, "dwmode")), 21);
    EXPECT_EQ(dotted(action(form3, "mjmode")), 0);
    const QImage dot = action(form1, "fwmode")->icon().pixmap(QSize(13, 14)).toImage();
    // The dot covers columns 4 to 8 and rows 5 to 9, so its centre is 6, 7. The image has an even
    // height, and the lower of its two middle rows is the one used.
    EXPECT_EQ(dot.pixelColor(6, 7), QColor(Qt::black));
    // This is the corner of the five by five square around the dot. It stays white because the top
    // row has three pixels, which is what tells a round dot from a square one.
    EXPECT_EQ(dot.pixelColor(4, 5), QColor(Qt::white));
}

} // namespace
} // namespace tavelko::ui::testing
