// SPDX-License-Identifier: GPL-3.0-or-later
// The 格式 menu: the box-size dialog and the fonts of the two boxes.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/qtext.h"
#include "appfixture.h"
#include "dialogs/boxsize.h"
#include "widgets/fontdialog.h"
#include "widgets/formkit.h"
#include "x11keys.h"

namespace tavelko::ui::testing {
namespace {

// Drives the size dialog and the font chooser through menu actions and compares the resulting
// pixel geometry with fixed numbers. The fixture builds the application and keeps a pointer to the
// one size dialog that the three mode windows share; its helpers pick a window, pick a menu
// action, and run one size change from trigger to click. Font choices and message boxes go through
// the platform double: a test queues the expected answer before the action that needs it and may
// read the recorded requests afterwards. Sizes persist within one start of the application, so a
// test needing default sizes again must call start() again.
QSize outer(const QWidget* window)
{
    // The frame adds a border left, right and below, while the caption stands in for the one on
    // top. Expected window sizes in the tests include this frame.
    return {window->width() + 2 * frameborder, window->height() + captionheight + frameborder};
}

// Needs App::SetUp() and start() to have run before the registry is asked for the dialog.
class BoxSizes : public App {
protected:
    void SetUp() override
    {
        App::SetUp();
        start();
        dialog = &registry->boxsizedialog();
    }

    ModeWindow* window(int n) const
    {
        // The casts give the conditional a common type, as the forms are of different classes. Any
        // number other than 1 or 2 yields form3.
        return n == 1 ? static_cast<ModeWindow*>(form1) : n == 2 ? static_cast<ModeWindow*>(form2) : form3;
    }
    QAction* entry(ModeWindow* w, Box box, BoxDimension dimension) const
    {
        // The generation box has a width entry only, so its dimension is ignored here: Generation
        // with Height would still trigger the width action.
        return box == Box::Generation             ? action(w, "setdoformwidth")
               : dimension == BoxDimension::Width ? action(w, "setrecordformwidth")
                                                  : action(w, "setrecordformheight");
    }
    // Chooses the entry, types the size and presses 确定.
    void apply(ModeWindow* w, Box box, BoxDimension dimension, const char* size)
    {
        entry(w, box, dimension)->trigger();
        // setText() bypasses a line edit's validator, so this also delivers texts a user could not
        // type, such as the oversized numbers of the refusal test. Typing and pasting are tested
        // separately.
        child<QLineEdit>(dialog, "pinfo")->setText(QString::fromUtf8(size));
        QTest::mouseClick(child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    }

    // Belongs to the registry. A test that calls start() again must fetch it again before using
    // it.
    TForm10* dialog = nullptr;
};

// The group is 18 pixels wider than the wider box and the window 39 wider than the group: a
// 600-pixel box gives 618 and 657. The window stops shrinking at 552, though the group goes on
// down to 318. Height passes straight through: 200 instead of 105 adds 95, so the group grows from
// 165 to 260 and the first window from 399 to 494.
TEST_F(BoxSizes, EachEntryResizesTheBoxTheGroupAndTheWindow)
{
    const struct {
        int window;
        std::vector<std::tuple<Box, BoxDimension, const char*>> steps;
        // Expected once the row's last step is done, not after the steps in between.
        QSize generation, record, group, outersize;
    } rows[] = {
        {1, {{Box::Record, BoxDimension::Height, "200"}}, {495, 24}, {495, 200}, {513, 260}, {552, 494}},
        {2, {{Box::Record, BoxDimension::Height, "200"}}, {495, 24}, {495, 200}, {513, 260}, {552, 504}},
        {3, {{Box::Record, BoxDimension::Height, "200"}}, {495, 24}, {495, 200}, {513, 260}, {552, 626}},
        {1, {{Box::Generation, BoxDimension::Width, "600"}}, {600, 24}, {495, 105}, {618, 165}, {657, 399}},
        {3, {{Box::Generation, BoxDimension::Width, "600"}}, {600, 24}, {495, 105}, {618, 165}, {657, 531}},
        {2, {{Box::Record, BoxDimension::Width, "700"}}, {495, 24}, {700, 105}, {718, 165}, {757, 409}},
        // Never narrower than the parameter group.
        {1,
         {{Box::Generation, BoxDimension::Width, "300"}, {Box::Record, BoxDimension::Width, "300"}},
         {300, 24},
         {300, 105},
         {318, 165},
         {552, 399}},
        // The group and the window follow the wider box.
        {1,
         {{Box::Generation, BoxDimension::Width, "600"}, {Box::Record, BoxDimension::Width, "300"}},
         {600, 24},
         {300, 105},
         {618, 165},
         {657, 399}},
        {2,
         {{Box::Record, BoxDimension::Width, "800"}, {Box::Generation, BoxDimension::Width, "1"}},
         {1, 24},
         {800, 105},
         {818, 165},
         {857, 409}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "window " << row.window << ", " << std::get<2>(row.steps.back()));
        // A fresh start gives the row default sizes; otherwise the widths of the row before would
        // carry over into the sums.
        start();
        dialog = &registry->boxsizedialog();
        ModeWindow* w = window(row.window);
        for (const auto& [box, dimension, size] : row.steps)
            apply(w, box, dimension, size);
        EXPECT_EQ(child<QLineEdit>(w, "randomvalue")->size(), row.generation);
        EXPECT_EQ(child<RecordBox>(w, "randrecord")->size(), row.record);
        EXPECT_EQ(child<QGroupBox>(w, "rand")->size(), row.group);
        EXPECT_EQ(outer(w), row.outersize);
        EXPECT_FALSE(dialog->isVisible());
        // An accepted size is cleared from the field, so the next showing starts empty.
        EXPECT_EQ(child<QLineEdit>(dialog, "pinfo")->text(), QString());
    }
}

// The dialog is not closed between rows, so the second and third triggers also check that an open
// dialog rewrites its caption, group title and label. The label quotes the box's present size,
// here the defaults 105 and 495.
TEST_F(BoxSizes, TheDialogSaysWhatItAsksFor)
{
    const struct {
        int window;
        Box box;
        BoxDimension dimension;
        const char *caption, *group, *label;
    } rows[] = {
        {1, Box::Record, BoxDimension::Height, "设置记录框高度", "在这里输入记录框高度",
         "高度的单位是像素，当前记录框的高度是105像素"},
        {2, Box::Generation, BoxDimension::Width, "设置生成框宽度", "在这里输入生成框宽度",
         "宽度的单位是像素，当前生成框的宽度是495像素"},
        {3, Box::Record, BoxDimension::Width, "设置记录框宽度", "在这里输入记录框宽度",
         "宽度的单位是像素，当前记录框的宽度是495像素"},
    };
    for (const auto& row : rows) {
        entry(window(row.window), row.box, row.dimension)->trigger();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ss(dialog->windowTitle()), row.caption);
        EXPECT_EQ(ss(child<QGroupBox>(dialog, "setinfo")->title()), row.group);
        EXPECT_EQ(ss(child<QLabel>(dialog, "Label1")->text()), row.label);
    }
}

// Rows share one form2 without a restart. The long five-digit texts come before the one-digit 8,
// so the closing checks prove that a widened dialog narrows again.
TEST_F(BoxSizes, TheLabelShowsItsWholeTextUpToTheLargestSize)
{
    const struct {
        Box box;
        BoxDimension dimension;
        const char* size; // typed first, unless the box keeps its size
        const char* label;
    } rows[] = {
        {Box::Record, BoxDimension::Height, nullptr, "高度的单位是像素，当前记录框的高度是105像素"},
        {Box::Generation, BoxDimension::Width, "1000", "宽度的单位是像素，当前生成框的宽度是1000像素"},
        {Box::Generation, BoxDimension::Width, "10000", "宽度的单位是像素，当前生成框的宽度是10000像素"},
        {Box::Record, BoxDimension::Width, "10000", "宽度的单位是像素，当前记录框的宽度是10000像素"},
        {Box::Record, BoxDimension::Height, "10000", "高度的单位是像素，当前记录框的高度是10000像素"},
        {Box::Generation, BoxDimension::Width, "8", "宽度的单位是像素，当前生成框的宽度是8像素"},
    };
    auto* label = child<QLabel>(dialog, "Label1");
    auto* group = child<QGroupBox>(dialog, "setinfo");
    auto* field = child<QLineEdit>(dialog, "pinfo");
    auto* ok = child<QPushButton>(dialog, "ok");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // A null size skips the change, so the first row reads the default height of 105.
        if (row.size)
            apply(form2, row.box, row.dimension, row.size);
        // Applying a size hides the dialog; triggering the entry again makes the label quote the
        // size just set.
        entry(form2, row.box, row.dimension)->trigger();
        ASSERT_EQ(ss(label->text()), row.label);
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
        EXPECT_LE(metrics.height(), label->height());
        // geometry() is in the parent's coordinates, hence the label is held against the group's
        // rect() and the group against the dialog's.
        EXPECT_TRUE(group->rect().contains(label->geometry()));
        EXPECT_TRUE(dialog->rect().contains(group->geometry()));
        // The layout's look: its margins kept.
        EXPECT_EQ(dialog->width() - group->geometry().right(), 314 - 296);
        // QRect::right() is left + width - 1, so these differences are one more than the visible
        // gap. They only have to match the layout's own numbers, worked out the same way.
        EXPECT_EQ(group->width() - ok->geometry().right(), 281 - 266);
        EXPECT_EQ(ok->x() - field->geometry().right(), 202 - 192);
        EXPECT_EQ(dialog->height(), 114);
    }
    // A short text gives the layout its own width back.
    EXPECT_EQ(dialog->width(), 314);
    EXPECT_EQ(label->width(), 258);
}

// Covers empty, zero, above 10000 and not convertible. "000" counts as zero because the value is
// judged, not the text; 10001 is the first size over the limit, and 2147483648 is one more than a
// 32-bit int holds, which brings the conversion error instead of the limit warning.
TEST_F(BoxSizes, RefusedSizesLeaveTheDialogOpenAndNothingChanged)
{
    const struct {
        BoxDimension dimension;
        const char* size;
        Message message;
    } rows[] = {
        {BoxDimension::Width, "", warning("宽度不能为空！")},
        {BoxDimension::Height, "", warning("高度不能为空！")},
        {BoxDimension::Width, "0", warning("宽度不能为0！")},
        {BoxDimension::Height, "000", warning("高度不能为0！")},
        {BoxDimension::Width, "10001", warning("宽度最高不可超过10000像素！")},
        {BoxDimension::Height, "40000", warning("高度最高不可超过10000像素！")},
        {BoxDimension::Width, "2147483648", errorbox("'2147483648' is not a valid integer value")},
        {BoxDimension::Height, "99999999999999999999", errorbox("'99999999999999999999' is not a valid integer value")},
    };
    for (const auto& row : rows) {
        // Queued before the click, because the message box comes up while the click is being
        // handled.
        platform.expect(row.message);
        apply(form1, Box::Record, row.dimension, row.size);
        EXPECT_TRUE(dialog->isVisible()) << row.size;
        EXPECT_EQ(child<RecordBox>(form1, "randrecord")->size(), QSize(495, 105)) << row.size;
        EXPECT_EQ(outer(form1), QSize(552, 399)) << row.size;
    }
}

TEST_F(BoxSizes, TheSizeFieldTakesDigitsOnly)
{
    action(form1, "setdoformwidth")->trigger();
    auto* pinfo = child<QLineEdit>(dialog, "pinfo");
    pinfo->setFocus();
    // A paste with one wrong character is refused whole: "-5" leaves the field empty rather than
    // leaving 5. paste() is used because it passes the field's input check, which setText() does
    // not.
    for (const char* pasted : {"-5", "$10", "1e3", " 7"}) {
        pinfo->clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
        pinfo->paste();
        EXPECT_EQ(pinfo->text(), QString()) << pasted;
    }
    // Keys are judged one by one, unlike a paste: the minus, the letter and the point are dropped,
    // and 4 and 2 remain.
    QTest::keyClicks(pinfo, QStringLiteral("-4a.2"));
    QTest::keyClick(pinfo, Qt::Key_Return);
    // As an accepted size empties the field, 42 still standing here also shows that Return did not
    // apply it.
    EXPECT_EQ(pinfo->text(), QStringLiteral("42"));
}

TEST_F(BoxSizes, ShownAgainItTakesTheTypedSize)
{
    // 确定 clicked leaves the focus on it; the next showing types into the size.
    activate(form1);
    action(form1, "setrecordformheight")->trigger();
    // Until the window is active, QApplication::focusWidget() need not be a widget of this dialog,
    // and the typed text could go elsewhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // Types into whatever holds the focus, not into the field by name, since where the focus lands
    // is what is tested.
    type(QApplication::focusWidget(), QStringLiteral("200"));
    QTest::mouseClick(child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    ASSERT_EQ(child<RecordBox>(form1, "randrecord")->height(), 200);
    // The precondition for the second half: the hidden dialog still remembers the button as its
    // focus widget.
    ASSERT_EQ(dialog->focusWidget(), child<QPushButton>(dialog, "ok"));

    activate(form1);
    action(form1, "setrecordformheight")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    type(QApplication::focusWidget(), QStringLiteral("150"));
    EXPECT_EQ(child<QLineEdit>(dialog, "pinfo")->text(), QStringLiteral("150"));
    QTest::mouseClick(child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(child<RecordBox>(form1, "randrecord")->height(), 150);
    EXPECT_FALSE(dialog->isVisible());
}

// The last entry triggered decides both window and dimension: 150 goes to the second window's
// record height, and the first window's generation box keeps its 495.
TEST_F(BoxSizes, AnotherEntryWhileTheDialogIsOpenTakesItOver)
{
    action(form1, "setdoformwidth")->trigger();
    action(form2, "setrecordformheight")->trigger();
    EXPECT_EQ(ss(dialog->windowTitle()), "设置记录框高度");
    EXPECT_EQ(ss(child<QLabel>(dialog, "Label1")->text()), "高度的单位是像素，当前记录框的高度是105像素");
    child<QLineEdit>(dialog, "pinfo")->setText(QStringLiteral("150"));
    QTest::mouseClick(child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(child<RecordBox>(form2, "randrecord")->height(), 150);
    EXPECT_EQ(child<QLineEdit>(form1, "randomvalue")->width(), 495);
}

TEST_F(BoxSizes, TheGenerationBoxIsAsTallAsItsFontsLineAndTheRecordBoxMovesWithIt)
{
    auto* generation = child<QLineEdit>(form1, "randomvalue");
    auto* record = child<RecordBox>(form1, "randrecord");
    auto* group = child<QGroupBox>(form1, "rand");
    // The 24-pixel box around the 19-pixel line of its 13-pixel font: 5 pixels of
    // frame and margins, which it keeps whatever its font.
    ASSERT_EQ(generation->height(), 24);
    ASSERT_EQ(QFontMetrics(generation->font()).height(), 19);

    // An empty answer stands for a cancelled chooser: nothing may move.
    platform.expectfont(std::nullopt);
    action(form1, "setstype")->trigger();
    EXPECT_EQ(generation->height(), 24);
    EXPECT_EQ(record->y(), 49);
    EXPECT_EQ(outer(form1), QSize(552, 399));

    // 20 points cut the descenders and 72 the glyphs while the box grew by the
    // change in points; smaller fonts shrink it. The last row brings the font back.
    const struct {
        int points;
        // Line height plus 5, so 20 points with a 39-pixel line give 44. The rows run on one
        // window, so going 44, 144, 21 also shows that the height comes from the font and not from
        // the previous height.
        int height;
    } rows[] = {{20, 44}, {72, 144}, {8, 21}, {14, 32}, {10, 24}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.points);
        QFont font = generation->font();
        font.setPointSize(row.points);
        // The blue part differs from row to row, so a colour left over from the row before would
        // not pass.
        const QColor colour(200, 0, row.points);
        platform.expectfont(FontChoice{font, colour});
        action(form1, "setstype")->trigger();
        EXPECT_EQ(generation->font().pointSize(), row.points);
        EXPECT_EQ(generation->palette().color(QPalette::Text), colour);
        EXPECT_EQ(generation->height(), QFontMetrics(font).height() + 5);
        EXPECT_EQ(generation->height(), row.height);
        EXPECT_EQ(generation->width(), 495);
        // The record box sits 4 pixels below the generation box, which starts at 21. For 20 points
        // its top is 21 + 44 + 4 = 69, the group is 69 + 105 + 11 = 185 high and the window 399 +
        // 44 - 24 = 419.
        EXPECT_EQ(record->geometry(), QRect(9, 21 + row.height + 4, 495, 105));
        EXPECT_EQ(group->height(), record->y() + 105 + 11);
        EXPECT_EQ(outer(form1), QSize(552, 399 + row.height - 24));
    }
    // The cancelled chooser counts too: one request plus five rows. Asserted because the next
    // lines index into the list.
    ASSERT_EQ(platform.fontrequests.size(), 6u);
    EXPECT_EQ(platform.fontrequests[0].colour, QColor(0, 0, 0));
    // Request 2 is the one for the 72-point row; it must offer the font in use at that moment, the
    // 20 points set before it.
    EXPECT_EQ(platform.fontrequests[2].font.pointSize(), 20);

    // A height set after the change keeps the whole record box in the group.
    platform.expectfont(FontChoice{QFont(generation->font().family(), 36), QColor(0, 0, 0)});
    action(form1, "setstype")->trigger();
    apply(form1, Box::Record, BoxDimension::Height, "200");
    EXPECT_EQ(record->y(), 21 + generation->height() + 4);
    // The group's height follows from the moved top of the record box, not from its default 49;
    // otherwise the lower edge would be cut off.
    EXPECT_EQ(group->height(), record->y() + 200 + 11);
}

// Unlike the generation box, the record box keeps its size whatever its font, so even 30 points
// leave box and window at their defaults.
TEST_F(BoxSizes, TheRecordBoxFontMovesNothing)
{
    auto* record = child<RecordBox>(form2, "randrecord");
    QFont font = record->font();
    font.setPointSize(30);
    font.setUnderline(true);
    platform.expectfont(FontChoice{font, QColor(0, 0, 255)});
    action(form2, "setrtype")->trigger();
    EXPECT_EQ(record->font().pointSize(), 30);
    EXPECT_TRUE(record->font().underline());
    EXPECT_EQ(record->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(record->geometry(), QRect(9, 49, 495, 105));
    EXPECT_EQ(outer(form2), QSize(552, 409));
}

// Three clicks, three outcomes: no file, file opened, file present but no viewer for it.
TEST_F(BoxSizes, TheFontDialogsHelpOpensTheHelpFile)
{
    FontDialog fonts({child<QLineEdit>(form1, "randomvalue")->font(), QColor(0, 0, 0)}, platform, form1);
    auto* help = child<QPushButton>(&fonts, "help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(ss(help->text()), "帮助");
    EXPECT_EQ(qobject_cast<QDialogButtonBox*>(help->parentWidget())->buttonRole(help), QDialogButtonBox::HelpRole);

    // The path is joined without a separator, as exedir() already ends in one.
    const Message missing{"提示信息", "帮助文件" + ss(exedir()) + "help.chm不存在！", Icon::Information, Buttons::Ok};
    const Message noviewer{
        "提示信息",
        "没有找到能打开帮助文件（CHM格式）的程序。\r请安装CHM阅读器软件包xchm（或kchmviewer）后再试：\r"
        "sudo apt install xchm",
        Icon::Information, Buttons::Ok};
    platform.expect(missing);
    QTest::mouseClick(help, Qt::LeftButton);
    // With the file missing, the platform is not even asked to open it.
    EXPECT_TRUE(platform.opened.empty());

    // An empty file will do: the dialog only needs it to exist before handing its path on.
    QFile file(exedir() + QStringLiteral("help.chm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QTest::mouseClick(help, Qt::LeftButton);
    // Set after the second click, which therefore opens the file without a message.
    platform.openanswer = Opened::NoViewer;
    platform.expect(noviewer);
    QTest::mouseClick(help, Qt::LeftButton);
    // Two entries, from the second and third clicks: the path is handed over even when no viewer
    // turns up.
    EXPECT_EQ(platform.opened, std::vector<QString>(2, exedir() + QStringLiteral("help.chm")));
    EXPECT_EQ(platform.shown, std::vector<Message>({missing, noviewer}));
    // The chooser stays as it was, neither accepted nor cancelled.
    EXPECT_EQ(fonts.result(), 0);
    EXPECT_EQ(fonts.choice().colour, QColor(0, 0, 0));
}

} // namespace
} // namespace tavelko::ui::testing
