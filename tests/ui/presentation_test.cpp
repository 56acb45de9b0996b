// SPDX-License-Identifier: GPL-3.0-or-later
// 大屏抽取 from each mode window: rounds drawn from a known seed (the values are
// those of `tavelko-cli rounds` with the same seed), the record lines, the
// refusals, the reset, the commitment and the seed, rosters, the keys, and a
// saved record whose draw checks afterwards.
#include <QGuiApplication>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <deque>

#include "app/qtext.h"
#include "appfixture.h"
#include "drawsection.h"
#include "presentation/drawstage.h"
#include "presentation/presentationwindow.h"
#include "testfiles.h"

namespace tavelko::ui::testing {
namespace {

// Bytes 00 01 02 ... 1f, the seed of the command line's tests.
const DrawSeed knownseed = *parsehex32("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
// Differs from the known seed, so a test can tell which of the two a draw took.
const DrawSeed otherseed = *parsehex32("ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100");
const char* const eight = "张三 李四 王五 赵六 钱七 孙八 周九 吴十";

// The refusal when a round asks for more values than are left: first the number still available,
// then the number asked for. It has the error icon, unlike the warnings for bad fields.
Message capacity(const char* remaining, const char* per)
{
    return {"随机数生成出错",
            std::string("不允许重复情况下，可生成随机数数量小于生成的随机数总数，生成出错！\r可生成随机数数量：")
                + remaining + "\r生成的随机数总数：" + per,
            Icon::Error, Buttons::Ok};
}

// Asked when the multi-dimension window opens the presentation. No leaves it closed, and Yes leads
// on to the file dialog.
Message rosterquestion()
{
    return {"提示信息",
            "大屏抽取从列举模式的随机数集合或范围模式的范围中抽取，多维模式没有可抽取的集合或范围。\r是否读取名单？",
            Icon::Information, Buttons::YesNo};
}

// Drives the one presentation window that the registry holds, whichever mode window opens it.
// Seeds come from a list in place of random ones, so the values and their order can be written
// into the tests. The helpers open the window, press its menu entries and read what the stage
// shows.
class Presentation : public App {
protected:
    void SetUp() override
    {
        App::SetUp();
        start();
        window = &registry->presentationwindow();
        // Each seed taken is the next of the list; the last one again when it runs out.
        window->setseeds([this] {
            // The list is read when a seed is asked for, so a test may replace it after SetUp.
            // With {known, other} the first call gives known and every later one other. The list
            // must not be empty, since front() needs an element.
            const DrawSeed seed = seeds.front();
            if (seeds.size() > 1)
                seeds.pop_front();
            return seed;
        });
    }

    // The boxes that opening will show must be scripted before this is called. The count per round
    // is set afterwards, in the presentation window itself.
    void open(ModeWindow* opener, int per = 1)
    {
        action(opener, "presenting")->trigger();
        child<QSpinBox>(window, "per")->setValue(per);
    }
    void press(const char* entry) { action(window, entry)->trigger(); }
    // A round started and stopped from the menu.
    void round()
    {
        // A failed assertion here leaves this helper but not the test that called it.
        press("startstop");
        ASSERT_TRUE(window->rolling());
        press("startstop");
        ASSERT_FALSE(window->rolling());
    }
    // On the stage the values stand three blanks apart, while the record line puts two between
    // them.
    std::string shown() const { return ss(window->stage().text()); }
    // A digest's groups as shown, one blank between groups and lines; every line
    // holds as many groups as the others.
    std::string groups() const
    {
        // Lines are compared by their number of blanks, so a digest broken into uneven rows fails
        // here even when its digits are right.
        const QStringList lines = window->stage().text().split(QLatin1Char('\n'));
        for (const QString& line : lines)
            EXPECT_EQ(line.count(QLatin1Char(' ')), lines.front().count(QLatin1Char(' '))) << ss(line);
        return ss(lines.join(QLatin1Char(' ')));
    }
    std::string heading() const { return ss(window->stage().heading()); }
    std::string status() const { return ss(window->stage().status()); }
    QString file(const char* name) const { return exedir() + QString::fromUtf8(name); }
    QString put(const char* name, const std::string& bytes) const
    {
        // The file is closed when the function returns, so its bytes are written out before the
        // caller hands the path on.
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file(name);
    }

    std::deque<DrawSeed> seeds{knownseed};
    PresentationWindow* window = nullptr;
};

TEST_F(Presentation, RoundsOfASetAreShownAndRecordedUntilNoneRemain)
{
    // Eight values at two per round last exactly four rounds, which brings the test to an empty
    // set without a remainder.
    form2->apply({{eight, "1", false}, false});
    open(form2, 2);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(status(), "共8个，剩余8个，已抽0轮");

    press("startstop");
    EXPECT_TRUE(window->rolling());
    // isVisibleTo() asks about the strip itself, relative to the window. The controls give way to
    // the stage while values roll and come back on the stop.
    EXPECT_FALSE(child<QWidget>(window, "strip")->isVisibleTo(window));
    EXPECT_EQ(heading(), "第1轮");
    EXPECT_EQ(ss(action(window, "startstop")->text()), "停止并抽取(&S)");
    // Rolling shows two values of the set, and draws nothing yet.
    const QStringList rolling = window->stage().text().split(QStringLiteral("   "));
    // Splitting gives at least one piece even for an empty text, so rolling[0] exists if this
    // check fails.
    EXPECT_EQ(rolling.size(), 2);
    EXPECT_TRUE(QString::fromUtf8(eight).split(QLatin1Char(' ')).contains(rolling[0]));
    // The record is written when the round is stopped, not when it starts.
    EXPECT_EQ(form2->record(), "");
    press("startstop");
    EXPECT_FALSE(window->rolling());
    EXPECT_TRUE(child<QWidget>(window, "strip")->isVisibleTo(window));
    EXPECT_EQ(heading(), "第1轮");
    // The stage and the record give the values in the same order, here the first pair of the
    // seed's sequence.
    EXPECT_EQ(shown(), "吴十   张三");
    EXPECT_EQ(status(), "共8个，剩余6个，已抽1轮");

    // Three more rounds of two use up the six values that are left.
    round();
    round();
    round();
    // tavelko-cli rounds --set "张三 李四 王五 赵六 钱七 孙八 周九 吴十" --rounds 4 --per 2 --seed 0001…1f
    EXPECT_EQ(form2->record(), "第1轮：吴十  张三\r\n第2轮：赵六  王五\r\n第3轮：孙八  钱七\r\n第4轮：周九  李四\r\n");
    EXPECT_EQ(status(), "共8个，剩余0个，已抽4轮");

    // Too few remain: the draw's own message, nothing rolls and nothing is recorded.
    platform.expect(capacity("0", "2"));
    press("startstop");
    EXPECT_FALSE(window->rolling());
    EXPECT_EQ(form2->record(), "第1轮：吴十  张三\r\n第2轮：赵六  王五\r\n第3轮：孙八  钱七\r\n第4轮：周九  李四\r\n");
    // Nine is more than the whole set, so the draw is refused even after a reset. The message then
    // says 8 available, where without the reset it would say 0.
    child<QSpinBox>(window, "per")->setValue(9);
    press("reset");
    platform.expect(capacity("8", "9"));
    press("startstop");
}

TEST_F(Presentation, ResetReleasesEveryValueAndTheRoundsGoOn)
{
    form2->apply({{eight, "1", false}, false});
    open(form2, 3);
    // Nothing has been drawn yet, so there is nothing to release.
    EXPECT_FALSE(action(window, "reset")->isEnabled());
    round();
    round();
    // Two rounds of three leave 8 - 6 = 2, too few for a third round unless the values are
    // released.
    EXPECT_EQ(status(), "共8个，剩余2个，已抽2轮");
    press("reset");
    EXPECT_EQ(shown(), "已重置：全部8个都可再次抽取");
    // All eight are available again, but the count of rounds stays at two, so the next heading is
    // round 3.
    EXPECT_EQ(status(), "共8个，剩余8个，已抽2轮");
    round();
    EXPECT_EQ(heading(), "第3轮");
    EXPECT_EQ(status(), "共8个，剩余5个，已抽3轮");
    // The pointer is null for a mode without a draw, and the size must hold before rounds()[2] is
    // read, hence the two assertions.
    const RoundDraw* draw = registry->controller().drawof(Mode::Enumeration);
    ASSERT_NE(draw, nullptr);
    ASSERT_EQ(draw->rounds().size(), 3u);
    // The mark belongs to the first round after the reset, index 2, and the round before it stays
    // unmarked.
    EXPECT_TRUE(draw->rounds()[2].afterreset);
    EXPECT_FALSE(draw->rounds()[1].afterreset);
    // Draws are kept by mode: the one made from the enumeration window does not show up under the
    // range mode.
    EXPECT_EQ(registry->controller().drawof(Mode::Range), nullptr);
}

TEST_F(Presentation, CommitmentBeforeTheFirstRoundSeedAfterTheLast)
{
    // The commitment takes the first seed; a round must not take another.
    seeds = {knownseed, otherseed};
    form2->apply({{eight, "1", false}, false});
    open(form2, 2);
    // There is no seed to show before a commitment or a round.
    EXPECT_FALSE(action(window, "reveal")->isEnabled());
    press("commit");
    EXPECT_EQ(heading(), "承诺（种子的SHA-256）");
    // The SHA-256 digest of the 32 seed bytes, in groups of eight hex digits.
    EXPECT_EQ(groups(), "630dcd29 66c43366 91125448 bbb25b4f f412a49c 732db2c8 abc1b858 1bd710dd");
    round();
    // The pair that belongs to the known seed. Had the round taken a seed for itself, it would
    // have got the other one.
    EXPECT_EQ(shown(), "吴十   张三");
    // A commitment must come before any value is known, so the first round closes that entry.
    EXPECT_FALSE(action(window, "commit")->isEnabled());
    round();
    press("reveal");
    EXPECT_EQ(heading(), "种子");
    EXPECT_EQ(groups(), "00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b 1c1d1e1f");
    // The digest stays in the status while the seed is on the stage, so the audience can hash the
    // one and compare it with the other.
    EXPECT_EQ(status(), "承诺：630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd");
    EXPECT_FALSE(action(window, "reset")->isEnabled());
    // The draw is over once its seed is known.
    platform.expect(warning("种子已公布，本次抽取已结束。\r再次打开大屏抽取即开始新的抽取。"));
    press("startstop");
    EXPECT_FALSE(window->rolling());
    // Four of the eight values remained, so it was the revealed seed that stopped the round and
    // not a lack of values.
    EXPECT_EQ(form2->record(), "第1轮：吴十  张三\r\n第2轮：赵六  王五\r\n");

    // Opened again: a new draw, on a seed of its own.
    open(form2, 2);
    EXPECT_EQ(status(), "共8个，剩余8个，已抽0轮");
    // Opening the window does not create the draw yet. It is there after the first round.
    EXPECT_EQ(registry->controller().drawof(Mode::Enumeration), nullptr);
    round();
    // The second seed of the list, so the commitment and both rounds of the first draw used up
    // just one between them.
    EXPECT_EQ(registry->controller().drawof(Mode::Enumeration)->seed(), otherseed);
}

TEST_F(Presentation, WithoutACommitmentTheDrawTakesAFreshSeedOfItsOwn)
{
    form2->apply({{eight, "1", false}, false});
    open(form2, 2);
    round();
    EXPECT_EQ(shown(), "吴十   张三");
    // No commitment was made, so the first round had to fetch the seed.
    EXPECT_EQ(registry->controller().drawof(Mode::Enumeration)->seed(), knownseed);
    // Reopened on the same set, the draw goes on.
    window->close();
    open(form2, 2);
    EXPECT_EQ(status(), "共8个，剩余6个，已抽1轮");
    round();
    // The second pair of the sequence. The seed list would give the known seed again, so a
    // restarted draw would show the first pair once more.
    EXPECT_EQ(shown(), "赵六   王五");
}

TEST_F(Presentation, TheRangeWindowsGridAndItsRefusals)
{
    form1->apply({{"0", "1000000", "0.000001", "1", false}, false});
    open(form1, 3);
    // Both ends count: 1000000 / 0.000001 + 1 = 1000000000001 grid points.
    EXPECT_EQ(status(), "共1000000000001个，剩余1000000000001个，已抽0轮");
    round();
    // tavelko-cli rounds --range "0;1000000;0.000001" --rounds 1 --per 3 --seed 0001…1f
    EXPECT_EQ(form1->record(), "第1轮：97515.045772  873586.598866  495878.033754\r\n");
    // Closed first, so that an invisible window further down means the opening was refused.
    window->close();

    // In the last row 1 / 0.3 is no whole number, so the maximum does not lie on the grid.
    const struct {
        const char *minimum, *maximum, *precision;
        std::string message;
    } refused[] = {
        {"5", "3", "1", "最小值不可大于最大值！"},
        {"", "3", "1", "最小值不能为空！"},
        {"0", "1", "0.3", "最小值和最大值必须能被精确度整除！"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        form1->apply({{c.minimum, c.maximum, c.precision, "1", false}, false});
        platform.expect(warning(c.message));
        // Triggered directly, as open() would go on to set the count per round in a window that
        // stays closed.
        action(form1, "presenting")->trigger();
        EXPECT_FALSE(window->isVisible());
    }
    // A field that is no number ends the handler in the error box.
    form1->apply({{"abc", "3", "1", "1", false}, false});
    platform.expect(errorbox("'abc' is not a valid floating point value"));
    action(form1, "presenting")->trigger();
    EXPECT_FALSE(window->isVisible());
    // The enumeration window's set, refused as its draw refuses it.
    form2->apply({{"", "1", false}, false});
    platform.expect(warning("随机数集合不能为空！"));
    action(form2, "presenting")->trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Presentation, ASetValueGivenTwiceIsOneValue)
{
    // Five words with 红 and 绿 given twice make three values. A round of three takes them all, so
    // even a single further value is refused.
    form2->apply({{"红 绿 红 蓝 绿", "1", false}, false});
    open(form2, 3);
    EXPECT_EQ(status(), "共3个，剩余3个，已抽0轮");
    round();
    platform.expect(capacity("0", "1"));
    child<QSpinBox>(window, "per")->setValue(1);
    press("startstop");
}

TEST_F(Presentation, TheMultiDimensionWindowAsksForARoster)
{
    // Four names and a blank line, with 张三 twice: three values when merged, four when kept apart.
    // The blank line counts as no name.
    const QString roster = put("names.txt", "Anna Li\n张三\n\n李四\n张三\n");
    platform.expect(rosterquestion(), Answer::No);
    action(form3, "presenting")->trigger();
    EXPECT_FALSE(window->isVisible());

    const Message merge{"提示信息",
                        "名单中有1个名字出现了不止一次：\r名字“张三”出现2次\r"
                        "是否合并重复的名字（每个名字只保留一个）？\r是：合并；否：保留全部",
                        Icon::Information, Buttons::YesNo};
    // The script must follow the order of the dialogs: the question, the file, then the repeated
    // names.
    platform.expect(rosterquestion(), Answer::Yes);
    platform.expectopen(roster);
    platform.expect(merge, Answer::Yes);
    open(form3, 3);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ss(platform.filerequests.back().filters.join(QLatin1Char('|'))), "名单文件(*.txt *.csv)");
    EXPECT_EQ(status(), "共3个，剩余3个，已抽0轮");
    round();
    // tavelko-cli rounds --roster names.txt --merge --rounds 1 --per 3 --seed 0001…1f
    EXPECT_EQ(form3->record(), "第1轮：Anna Li  张三  李四\r\n");
    // On the stage the blank inside a name is a no-break space, which keeps the name together and
    // distinct from the gaps between values. The record keeps an ordinary blank.
    EXPECT_EQ(shown(), "Anna\u00a0Li   张三   李四");

    // The roster's draw goes on when the window opens again from there.
    window->close();
    // No box is scripted here, so asking for the roster a second time would fail the test.
    open(form3, 1);
    EXPECT_EQ(status(), "共3个，剩余0个，已抽1轮");

    // Kept apart, the repeated name is a value of its own.
    platform.expectopen(roster);
    platform.expect(merge, Answer::No);
    press("roster");
    // Loading a roster begins a new draw: the rounds are back at 0 and all four names are
    // available.
    EXPECT_EQ(status(), "共4个，剩余4个，已抽0轮");
}

TEST_F(Presentation, ARosterFromAColumnOfACsv)
{
    form2->apply({{eight, "1", false}, false});
    open(form2, 1);
    // The first row is a heading, and the row with nothing but a comma has no name, so three names
    // remain. 王 五 has a blank inside and is still one name, unlike in a typed set.
    const QString csv = put("class.csv", "编号,姓名\r\n1,王 五\r\n2,赵六\r\n,\r\n3,钱七\r\n");
    child<QSpinBox>(window, "column")->setValue(2);
    platform.expectopen(csv);
    press("roster");
    EXPECT_EQ(status(), "共3个，剩余3个，已抽0轮");
    // A round of three takes every name, so the checks need not know the order.
    child<QSpinBox>(window, "per")->setValue(3);
    round();
    const std::string line = form2->record();
    EXPECT_NE(line.find("王 五"), std::string::npos) << line;
    EXPECT_NE(line.find("赵六"), std::string::npos) << line;
    EXPECT_NE(line.find("钱七"), std::string::npos) << line;
    EXPECT_EQ(line.find("姓名"), std::string::npos) << line;

    const QString empty = put("empty.txt", "\n\n");
    platform.expectopen(empty);
    platform.expect(warning("名单“" + ss(empty) + "”中没有名字"));
    press("roster");
    // The refused roster leaves the earlier draw as it was, with its one round and nothing
    // remaining.
    EXPECT_EQ(status(), "共3个，剩余0个，已抽1轮");
}

TEST_F(Presentation, SavedRecordCarriesTheDrawAndChecks)
{
    form2->apply({{eight, "1", false}, false});
    open(form2, 2);
    round();
    round();
    // The presentation is closed before saving, so the draw must outlive its window to reach the
    // file.
    window->close();

    const QString saved = file("draw.rand");
    // The file does not exist yet, so no overwrite question comes between the dialog and the
    // success box.
    platform.expectsave(saved);
    platform.expect({"保存成功", "记录保存成功！", Icon::Information, Buttons::Ok});
    action(form2, "saving")->trigger();
    const Verification verification = storage::verifydrawfile(ss(saved));
    EXPECT_EQ(verification.verdict, Verification::Verdict::Consistent);
    EXPECT_EQ(verification.text, "一致");
    const std::string bytes = filebytes(saved);
    EXPECT_NE(bytes.find("[rounddraw]"), std::string::npos);
    EXPECT_NE(bytes.find("seed=000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"), std::string::npos);

    // The record read back is the round lines (a file keeps no line break after the last).
    form2->setrecord("");
    // The record was emptied first, so the text checked below must come from the file.
    ASSERT_NE(registry->controller().readrecordfile(Mode::Enumeration, saved, false), nullptr);
    EXPECT_EQ(form2->record(), "第1轮：吴十  张三\r\n第2轮：赵六  王五");

    // A window without a draw saves as before: no draw section.
    form1->setrecord("1  2  ");
    const QString plain = file("plain.rand");
    platform.expectsave(plain);
    platform.expect({"保存成功", "记录保存成功！", Icon::Information, Buttons::Ok});
    action(form1, "saving")->trigger();
    EXPECT_EQ(filebytes(plain).find("[rounddraw]"), std::string::npos);
    EXPECT_EQ(storage::verifydrawfile(ss(plain)).text, "文件中没有抽取记录（[rounddraw]节）");
}

TEST_F(Presentation, WorksByKeyboardAlone)
{
    form2->apply({{eight, "1", false}, false});
    // Not opened through open(), which would set the count per round without the keyboard.
    action(form2, "presenting")->trigger();
    activate(window);
    QWidget* stage = child<QWidget>(window, "stage");
    QTest::keyClick(stage, Qt::Key_K);
    auto* per = child<QSpinBox>(window, "per");
    EXPECT_TRUE(per->hasFocus());
    // The digit must replace what the field held. Added to it, the value would not be 2.
    QTest::keyClicks(per, QStringLiteral("2"));
    QTest::keyClick(per, Qt::Key_Return);
    EXPECT_EQ(per->value(), 2);
    // Return in the field hands the focus back to the stage and must not start a round as it does
    // there.
    EXPECT_TRUE(stage->hasFocus());
    EXPECT_FALSE(window->rolling());

    QTest::keyClick(stage, Qt::Key_Space);
    EXPECT_TRUE(window->rolling());
    QTest::keyClick(stage, Qt::Key_Return);
    EXPECT_FALSE(window->rolling());
    EXPECT_EQ(form2->record(), "第1轮：吴十  张三\r\n");
    // The keypad's Enter is a key code of its own, so it is tried apart from Return.
    QTest::keyClick(stage, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(window->rolling());
    QTest::keyClick(stage, Qt::Key_Space);
    EXPECT_EQ(form2->record(), "第1轮：吴十  张三\r\n第2轮：赵六  王五\r\n");

    QTest::keyClick(stage, Qt::Key_F10);
    EXPECT_TRUE(window->menu()->isVisible());
    // Closed again so that the menu is out of the way for the Escape keys below.
    window->menu()->close();

    EXPECT_TRUE(window->isFullScreen());
    // Escape works in two steps: first out of full screen, then the window closes.
    QTest::keyClick(stage, Qt::Key_Escape);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(stage, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Presentation, FontColourAndBackgroundAreTheUsers)
{
    form2->apply({{eight, "1", false}, false});
    open(form2, 1);
    QFont chosen(QStringLiteral("Noto Serif CJK SC"));
    chosen.setPixelSize(30);
    platform.expectfont(FontChoice{chosen, QColor(Qt::blue)});
    press("font");
    EXPECT_EQ(window->stage().colour(), QColor(Qt::blue));
    // The family alone is compared, although the chosen font also has a pixel size.
    EXPECT_EQ(window->stage().mainfont().family(), chosen.family());
    platform.expectcolour(QColor(Qt::white));
    press("background");
    EXPECT_EQ(window->stage().background(), QColor(Qt::white));
    // A cancelled dialog keeps the colour, and the last request shows that the dialog started from
    // the current one.
    platform.expectcolour(std::nullopt);
    press("background");
    EXPECT_EQ(window->stage().background(), QColor(Qt::white));
    EXPECT_EQ(platform.colourrequests.back(), QColor(Qt::white));
}

TEST_F(Presentation, AScreenEntryForEachScreen)
{
    form2->apply({{eight, "1", false}, false});
    open(form2, 1);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Without a screen, front() on the list would be undefined.
    ASSERT_FALSE(screens.isEmpty());
    QScreen* first = screens.front();
    QAction* entry = action(window, "screen1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("屏幕1：%1（%2×%3）")
                                 .arg(first->name())
                                 .arg(first->geometry().width())
                                 .arg(first->geometry().height()));
    // Screen entries count from 1, and the one checked is the screen the window is on.
    EXPECT_TRUE(entry->isChecked());
    entry->trigger();
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(window->screen(), first);
}

TEST_F(Presentation, TheTextGrowsWithTheWindow)
{
    form2->apply({{eight, "1", false}, false});
    open(form2, 1);
    // Out of full screen first, so that the sizes set here are the ones the window gets.
    window->showNormal();
    window->resize(640, 400);
    // The resize has to be handled before the font size is read. The second size is exactly twice
    // the first in both directions.
    QApplication::processEvents();
    const int small = window->stage().mainfont().pixelSize();
    window->resize(1280, 800);
    QApplication::processEvents();
    const int large = window->stage().mainfont().pixelSize();
    EXPECT_GT(small, 8);
    EXPECT_GT(large, small);
}

} // namespace
} // namespace tavelko::ui::testing
