// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the eleven windows and 频数分布: every control named, the
// fields named after their labels and described by their placeholders, the
// grids read as tables, message boxes with their caption and text, and the
// order Tab walks the dialogs in.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/platform.h"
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
#include "frequency/frequencywindow.h"
#include "recordopschoices.h"
#include "widgets/stringgrid.h"

namespace tavelko::ui::testing {
namespace {

using Accessibility = App;

// One control as the accessibility tree reports it.
struct Control {
    QString path; // object names from the window down
    QAccessible::Role role;
    QString name;
    QString description;
    bool password;
    QWidget* widget;
};

// Roles that only hold other controls and have no name by nature: panels
// (client areas, the viewport of a scroll area, a tab widget's pages) and the
// menu bar, whose entries carry the names.
bool container(QAccessible::Role role)
{
    return role == QAccessible::Grouping || role == QAccessible::Pane || role == QAccessible::Client
           || role == QAccessible::LayeredPane || role == QAccessible::MenuBar;
}

// The widgets of the tree under `parent` that the window shows, depth first.
void collect(QAccessibleInterface* parent, const QString& path, QWidget* window, std::vector<Control>& out)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* node = parent->child(i);
        if (!node)
            continue;
        auto* widget = qobject_cast<QWidget*>(node->object());
        if (!widget || !widget->isVisibleTo(window))
            continue;
        const QString here = path + QLatin1Char('/') + widget->objectName();
        out.push_back({here, node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description),
                       node->state().passwordEdit != 0, widget});
        collect(node, here, window, out);
    }
}

std::vector<Control> controls(QWidget* window)
{
    std::vector<Control> out;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    EXPECT_NE(root, nullptr);
    if (root)
        collect(root, window->objectName(), window, out);
    return out;
}

std::string describe(const Control& control)
{
    return ss(control.path) + " role " + std::to_string(control.role) + " name \"" + ss(control.name)
           + "\" description \"" + ss(control.description) + "\"";
}

struct Window {
    const char* form;
    QWidget* (*of)(Registry&);
};

const Window windows[] = {
    {"Form1", [](Registry& r) -> QWidget* { return &r.rangewindow(); }},
    {"Form2", [](Registry& r) -> QWidget* { return &r.enumwindow(); }},
    {"Form3", [](Registry& r) -> QWidget* { return &r.dimensionwindow(); }},
    {"Form4", [](Registry& r) -> QWidget* { return &r.rangeparameters(); }},
    {"Form5", [](Registry& r) -> QWidget* { return &r.setparameters(); }},
    {"Form6", [](Registry& r) -> QWidget* { return &r.replacedialog(); }},
    {"Form7", [](Registry& r) -> QWidget* { return &r.filterdialog(); }},
    {"Form8", [](Registry& r) -> QWidget* { return &r.sortdialog(); }},
    {"Form9", [](Registry& r) -> QWidget* { return &r.linebreaksdialog(); }},
    {"Form10", [](Registry& r) -> QWidget* { return &r.boxsizedialog(); }},
    {"Form11", [](Registry& r) -> QWidget* { return &r.configcentre(); }},
    // Counted, so its lines hold their texts.
    {"FrequencyWindow",
     [](Registry& r) -> QWidget* {
         r.controller().openfrequency(Mode::Range);
         FrequencyWindow& window = r.frequencywindow();
         EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.counting(); }, 10000));
         return &window;
     }},
};

// Every control the windows show has a name, and none reads as a password:
// the generation box, a line edit without echo, included.
TEST_F(Accessibility, EveryControlIsNamed)
{
    start();
    for (const Window& window : windows) {
        const std::vector<Control> found = controls(window.of(*registry));
        EXPECT_GE(found.size(), 3u) << window.form;
        for (const Control& control : found) {
            if (!container(control.role)) {
                EXPECT_FALSE(control.name.isEmpty()) << describe(control);
            }
            EXPECT_FALSE(control.password) << describe(control);
        }
    }
}

struct Named {
    int form; // 1 to 11
    const char* control;
    QAccessible::Role role;
    std::string_view name;
    std::string_view description;
};

// Fields named after their labels (colon dropped) and described by their
// placeholders; controls without a label named for what they do.
// The texts of the labels (not the groups) a control names as its labels.
std::vector<std::string> labeltexts(QAccessibleInterface* control)
{
    std::vector<std::string> texts;
    for (const auto& [label, relation] : control->relations(QAccessible::Label))
        if (qobject_cast<QLabel*>(label->object()))
            texts.push_back(ss(label->text(QAccessible::Name)));
    return texts;
}

const Named named[] = {
    {1, "smallvalue", QAccessible::EditableText, "最小值", text::minplaceholder},
    {1, "bigvalue", QAccessible::EditableText, "最大值", text::maxplaceholder},
    {1, "precisiont", QAccessible::ComboBox, "精确度", text::precisionplaceholder},
    {1, "randomcount", QAccessible::EditableText, "随机数数量", text::countplaceholder},
    {1, "randomnewline", QAccessible::CheckBox, "是否换行记录？", ""},
    {1, "randomrepeat", QAccessible::CheckBox, "是否允许重复？", ""},
    {1, "randombotton", QAccessible::PushButton, "生成随机数", ""},
    {2, "randomitem", QAccessible::EditableText, "随机数集合", text::itemplaceholder},
    {2, "randomcount", QAccessible::EditableText, "随机数数量", text::countplaceholder},
    {3, "randomws", QAccessible::EditableText, "随机数维数", text::wsplaceholder},
    {3, "setws", QAccessible::PushButton, "确定维数", ""},
    {3, "randomcount", QAccessible::EditableText, "随机数数量", text::countplaceholder},
    {3, "maininfo", QAccessible::Table, "各维参数", ""},
    {4, "smallvalue", QAccessible::EditableText, "最小值", text::minplaceholder},
    {4, "bigvalue", QAccessible::EditableText, "最大值", text::maxplaceholder},
    {4, "precisiont", QAccessible::ComboBox, "精确度", text::precisionplaceholder},
    {4, "ok", QAccessible::PushButton, "确定", ""},
    {5, "randomitem", QAccessible::EditableText, "随机数集合", text::itemplaceholder},
    {6, "replaceform1", QAccessible::RadioButton, text::replacekinds[0].caption, ""},
    {6, "replacinginfo", QAccessible::EditableText, "替换内容", text::replaceinitial},
    {6, "replaceto", QAccessible::EditableText, "替换为", ""},
    {7, "filterway", QAccessible::ComboBox, "[筛选/筛除]条件", ""},
    {7, "filterinfo", QAccessible::EditableText, "筛选内容", text::filterconditions[0].placeholder},
    {8, "sortform1", QAccessible::RadioButton, "升序", ""},
    {8, "sortway2", QAccessible::RadioButton, "按字符排序", ""},
    {9, "Edit2", QAccessible::EditableText, "每隔", ""},
    {9, "linerecord", QAccessible::EditableText, "每隔几个随机数记录换一行", ""},
    {9, "Edit3", QAccessible::EditableText, "个随机数记录换一行", ""},
    {10, "ok", QAccessible::PushButton, "确定", ""},
    {11, "configinfo", QAccessible::Table, "配置列表", ""},
    {11, "configsave", QAccessible::PushButton, "保存", ""},
};

TEST_F(Accessibility, ControlsAreNamedForWhatTheyAre)
{
    start();
    for (const Named& row : named) {
        const Window& window = windows[row.form - 1];
        auto* widget = child(window.of(*registry), row.control);
        ASSERT_NE(widget, nullptr);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(control, nullptr);
        const std::string where = std::string(window.form) + "/" + row.control;
        EXPECT_EQ(control->role(), row.role) << where;
        EXPECT_EQ(ss(control->text(QAccessible::Description)), row.description) << where;
        auto* list = qobject_cast<QComboBox*>(widget);
        if (!list) {
            EXPECT_EQ(ss(control->text(QAccessible::Name)), row.name) << where;
            continue;
        }
        // On Linux Qt names a list by its current text; its label comes as the
        // label relation, and its edit part, met on its own, has the name.
        EXPECT_EQ(labeltexts(control), std::vector<std::string>{std::string(row.name) + "："}) << where;
        if (list->lineEdit()) {
            QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(list->lineEdit());
            EXPECT_EQ(ss(edit->text(QAccessible::Name)), row.name) << where;
            EXPECT_EQ(ss(edit->text(QAccessible::Description)), row.description) << where;
        }
    }
}

// The two boxes are named apart, though both lie in the group 随机数.
TEST_F(Accessibility, BoxesAreNamed)
{
    start();
    for (QWidget* window : {static_cast<QWidget*>(form1), static_cast<QWidget*>(form2), static_cast<QWidget*>(form3)}) {
        const auto name = [window](const char* box) {
            return ss(QAccessible::queryAccessibleInterface(child(window, box))->text(QAccessible::Name));
        };
        EXPECT_EQ(name("randomvalue"), "生成的随机数");
        EXPECT_EQ(name("randrecord"), "随机数记录");
    }
}

// The filter dialog's condition names follow its verb, as its label does.
TEST_F(Accessibility, FilterNamesFollowTheVerb)
{
    start();
    TForm7& filter = registry->filterdialog();
    for (const bool keep : {false, true}) {
        filter.present(keep);
        const std::string verb = keep ? "筛选" : "筛除";
        auto* way = child<QComboBox>(&filter, "filterway");
        EXPECT_EQ(labeltexts(QAccessible::queryAccessibleInterface(way)), std::vector<std::string>{verb + "条件："});
        EXPECT_EQ(ss(way->accessibleName()), verb + "条件");
        EXPECT_EQ(ss(QAccessible::queryAccessibleInterface(child(&filter, "filterinfo"))->text(QAccessible::Name)),
                  verb + "内容");
        filter.hide();
    }
}

// A cell as the table interface gives it: name and description.
std::pair<std::string, std::string> cell(QAccessibleTableInterface* table, int row, int column)
{
    QAccessibleInterface* found = table->cellAt(row, column);
    if (!found)
        return {"(no cell)", ""};
    EXPECT_EQ(found->role(), QAccessible::Cell);
    return {ss(found->text(QAccessible::Name)), ss(found->text(QAccessible::Description))};
}

// The column titles as the table's column headers, reachable as children.
std::vector<std::string> headers(QAccessibleInterface* grid)
{
    QAccessibleTableInterface* table = grid->tableInterface();
    std::vector<std::string> titles;
    for (int column = 0; column < table->columnCount(); ++column)
        titles.push_back(ss(table->columnDescription(column)));
    std::vector<std::string> children;
    for (int i = 0; i < grid->childCount(); ++i)
        if (QAccessibleInterface* node = grid->child(i); node && node->role() == QAccessible::ColumnHeader)
            children.push_back(ss(node->text(QAccessible::Name)));
    EXPECT_EQ(children, titles);
    return titles;
}

TEST_F(Accessibility, DimensionTableReadsAsATable)
{
    start();
    auto* grid = child<TTXStringGrid>(form3, "maininfo");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(headers(table), (std::vector<std::string>{"维数", "生成类型", "详细参数", "允许重复？"}));
    QAccessibleTableInterface* cells = table->tableInterface();
    EXPECT_EQ(cells->rowCount(), 2);
    grid->setCells(1, 2, qs(text::enumtype));
    using Cell = std::pair<std::string, std::string>;
    EXPECT_EQ(cell(cells, 0, 0), (Cell{"1", ""}));
    EXPECT_EQ(cell(cells, 0, 1), (Cell{"", "按Alt+下箭头选择"}));
    EXPECT_EQ(cell(cells, 1, 1), (Cell{"列举类型", "按Alt+下箭头选择"}));
    EXPECT_EQ(cell(cells, 1, 2), (Cell{"", "按Enter设置详细参数"}));
    EXPECT_EQ(cell(cells, 1, 3), (Cell{"允许", "按Alt+下箭头选择"}));
}

TEST_F(Accessibility, ConfigurationTableReadsAsATable)
{
    start();
    auto* grid = child<TTXStringGrid>(&registry->configcentre(), "configinfo");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(headers(table), (std::vector<std::string>{"编号", "配置名称", "生成模式", "详细参数", "删除", "应用"}));
    grid->setCells(1, 1, QStringLiteral("抽奖"));
    using Cell = std::pair<std::string, std::string>;
    QAccessibleTableInterface* cells = table->tableInterface();
    EXPECT_EQ(cell(cells, 0, 1), (Cell{"抽奖", ""}));
    EXPECT_EQ(cell(cells, 0, 4).second, "选中此格即删除这一行的配置");
    EXPECT_EQ(cell(cells, 0, 5).second, "选中此格即应用这一行的配置");
}

// A grid column's own hint wins over its button style's; restoring the
// defaults brings the style's back.
TEST(GridHints, ColumnHintOverStyleHint)
{
    TTXStringGrid grid(nullptr, 3, 2);
    grid.setStyleHint(TTXColButtonStyle::tcbsEllipse, QStringLiteral("按Ctrl+Enter"));
    grid.columns()[0].setButtonStyle(TTXColButtonStyle::tcbsEllipse);
    grid.columns()[1].setButtonStyle(TTXColButtonStyle::tcbsEllipse);
    grid.columns()[1].setHint(QStringLiteral("自己的"));
    const auto description = [&grid](int column) {
        return ss(grid.model()->index(0, column).data(Qt::AccessibleDescriptionRole).toString());
    };
    EXPECT_EQ(description(0), "按Ctrl+Enter");
    EXPECT_EQ(description(1), "自己的");
    EXPECT_EQ(description(2), "");
    grid.columns()[1].restoreDefaults();
    EXPECT_EQ(description(1), "");
}

// The real message box, as the application shows it, tells a screen reader
// its caption and its text (CR shown as a line break). It is read and closed
// from the event loop it runs.
TEST(MessageBoxAccess, CaptionAndText)
{
    QtPlatform real;
    std::string role, caption, shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(box);
        role = std::to_string(access->role());
        caption = ss(access->text(QAccessible::Name));
        for (int i = 0; i < access->childCount(); ++i)
            if (QAccessibleInterface* node = access->child(i);
                node && node->role() == QAccessible::StaticText
                && node->object()->objectName() == QLatin1String("qt_msgbox_label"))
                shown = ss(node->text(QAccessible::Name));
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(real.message(nullptr, {"提示信息", "第一行\r第二行", Icon::Information, Buttons::Ok}), Answer::Ok);
    EXPECT_EQ(role, std::to_string(QAccessible::AlertMessage));
    EXPECT_EQ(caption, "提示信息");
    EXPECT_EQ(shown, "第一行\n第二行");
}

// The focusable controls in tab order, from the first one on.
std::vector<std::string> taborder(QWidget* window, QWidget* first)
{
    std::vector<std::string> names;
    QWidget* w = first;
    do {
        if (w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->window() == window
            && !w->focusProxy())
            names.push_back(ss(w->objectName()));
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

struct Order {
    int form;
    std::vector<std::string> controls; // the first one starts the walk
};

// Top to bottom, left to right, as the dialogs are laid out.
const Order orders[] = {
    {4, {"smallvalue", "bigvalue", "precisiont", "ok"}},
    {5, {"randomitem", "ok"}},
    {6,
     {"replaceform1", "replaceform2", "replaceform3", "replacinginfo", "replaceto", "replaceone", "replaceall",
      "cancel"}},
    {7, {"qt_tabwidget_tabbar", "filterway", "filterinfo", "gofilter", "cancel"}},
    {8, {"sortform1", "sortform2", "sortway1", "sortway2", "gosort", "cancel"}},
    {9, {"Edit2", "linerecord", "Edit3", "goaddnewline", "cancel"}},
    {10, {"pinfo", "ok"}},
    {11, {"configinfo", "configclear", "configsave"}},
};

TEST_F(Accessibility, DialogsTabInLayoutOrder)
{
    start();
    for (const Order& order : orders) {
        QWidget* window = windows[order.form - 1].of(*registry);
        QWidget* first = child(window, order.controls.front().c_str());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(taborder(window, first), order.controls) << windows[order.form - 1].form;
    }
}

// 确定维数 takes no focus: Enter in 随机数维数 presses it.
TEST_F(Accessibility, EnterInTheDimensionFieldSetsTheRows)
{
    start();
    activate(form3);
    auto* field = child<QLineEdit>(form3, "randomws");
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("4"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(child<TTXStringGrid>(form3, "maininfo")->rowCount(), 5);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QStringLiteral("3"));
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(child<TTXStringGrid>(form3, "maininfo")->rowCount(), 4);
}

} // namespace
} // namespace tavelko::ui::testing
