// SPDX-License-Identifier: GPL-3.0-or-later
// The line wrapper without a widget: where lines break for Latin words,
// Chinese characters, punctuation that may not start or end a line, words too
// long for a line, line and paragraph ends and tabs, with every character of
// a known width; and an edit rewrapped from where it happened ends with the
// lines a wrap from scratch gives.
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "widgets/linewrapper.h"

namespace tavelko::ui::testing {
namespace {

// Every character 10 pixels wide; from U+2E80 on (Chinese, and beyond the
// basic plane) 20.
TextRuler ruler()
{
    return TextRuler([](const QString& character) { return character.front().unicode() >= 0x2E80 ? 20.0 : 10.0; });
}

// A text as the record box's document holds it, ending in a paragraph end,
// handed out `piece` characters at a time.
class Held final : public LineWrapper::Text {
public:
    explicit Held(const QString& text, int piece = 1 << 30) : text_(text + QChar(0x2029)), piece_(piece) {}

    int length() const override { return static_cast<int>(text_.size()); }
    QStringView from(int position) override { return QStringView(text_).mid(position, piece_); }
    char16_t at(int position) const override { return text_[position].unicode(); }

private:
    QString text_;
    int piece_;
};

std::vector<int> starts(const LineWrapper& lines)
{
    std::vector<int> found;
    for (int line = 0; line < lines.count(); ++line)
        found.push_back(lines.start(line));
    return found;
}

struct Case {
    const char* name;
    const char16_t* text;
    qreal width;
    std::vector<int> starts;
};

const Case cases[] = {
    {"latinwordsbreakaftertheirspaces", u"aaa bb cc dddd", 70, {0, 7}},
    {"arunofspaceshangspasttheedge", u"aaaa      bb", 50, {0, 10}},
    {"awordlongerthanthelinebreaksanywhere", u"aa bbbbbbbbbbbb c", 50, {0, 3, 8, 13}},
    {"chinesecharactersbreakbetweenanytwo", u"红色绿色蓝色", 50, {0, 2, 4}},
    {"abreakfallsbetweenchineseandlatin", u"红色abc", 50, {0, 2}},
    {"closingpunctuationneverstartsaline", u"红色绿，蓝", 60, {0, 2}},
    {"latinclosingpunctuationfollowsitsideograph", u"红色绿色!", 80, {0, 3}},
    {"openingpunctuationneverendsaline", u"红色「绿色", 60, {0, 2}},
    {"bothkindsofpunctuationinturn", u"红色「绿色」", 60, {0, 2, 4}},
    {"anideographicspacehangs", u"红色\u3000\u3000\u3000绿", 50, {0, 5}},
    {"linefeedcarriagereturnparagraphandlineseparatorseachendaline",
     u"ab\ncd\u2029ef\u2028gh\rij",
     100,
     {0, 3, 6, 9, 12}},
    {"crlfendstwolinesbeforetheboxmakesitone", u"ab\r\ncd", 100, {0, 3, 4}},
    {"anemptyparagraphisalineofitsown", u"ab\n\ncd", 100, {0, 3, 4}},
    {"atabreachesthenextstop", u"abcdefg\th", 90, {0}},
    {"atabhangspasttheedge", u"abcdefghi\tj", 90, {0, 10}},
    {"tabsafterchinesereachtheirstops", u"红\t色\tab", 165, {0, 4}},
    {"charactersbeyondthebasicplanebreakaschinese", u"\U00020000\U00020001\U00020002", 50, {0, 4}},
    {"asurrogatepairisneversplit", u"aaa\U0001F600\U0001F600", 40, {0, 3}},
    {"anemptytextisoneline", u"", 50, {0}},
};

void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

class Breaking : public ::testing::TestWithParam<Case> {};

TEST_P(Breaking, LinesStartWhereTheRulesSay)
{
    const Case& row = GetParam();
    TextRuler measure = ruler();
    LineWrapper lines(measure);
    Held whole(QString::fromUtf16(row.text));
    lines.wrap(whole, row.width);
    EXPECT_EQ(starts(lines), row.starts);
    EXPECT_EQ(lines.width(), row.width);

    // The same read a character at a time, as a document is read.
    Held pieces(QString::fromUtf16(row.text), 1);
    lines.wrap(pieces, row.width);
    EXPECT_EQ(starts(lines), row.starts);
}

INSTANTIATE_TEST_SUITE_P(LineWrapper, Breaking, ::testing::ValuesIn(cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LineWrapper, APositionLiesOnTheLineThatStartsAtOrBeforeIt)
{
    TextRuler measure = ruler();
    LineWrapper lines(measure);
    Held text(QStringLiteral("aa bb cc dd"));
    lines.wrap(text, 30);
    ASSERT_EQ(starts(lines), (std::vector<int>{0, 3, 6, 9}));
    const int expected[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    for (int position = 0; position < 12; ++position)
        EXPECT_EQ(lines.lineof(position), expected[position]) << position;
}

struct Change {
    const char* name;
    const char16_t* text;
    qreal width;
    std::vector<int> before; // the lines before the change
    int position;
    int removed;
    const char16_t* added;
    std::vector<int> after;
};

const Change changes[] = {
    {"awordshortenedatalinestartmovesbacktothelinebefore", u"aaa bbb cccc dd", 90, {0, 8}, 8, 3, u"", {0, 10}},
    {"acharactertakenfromthelastlineletsitjointhelinebefore", u"红红红", 50, {0, 2}, 2, 1, u"", {0}},
    {"aspaceputinawordbrokenanywhere", u"aa bbbbbbbbbbbb", 50, {0, 3, 8, 13}, 10, 0, u" ", {0, 3, 8, 11}},
    {"alinebreaktakenoutjoinstwoparagraphs", u"aa\nbb cc", 50, {0, 3}, 2, 1, u"", {0, 5}},
    {"alinebreakputin", u"aaaa bbbb", 100, {0}, 2, 0, u"\n", {0, 3}},
    {"atailthatwrapsasbeforeonlymoves", u"aaaa bbbb cccc dddd", 50, {0, 5, 10, 15}, 0, 0, u"x", {0, 6, 11, 16}},
    {"chinesetypedintoalineofchinese", u"红色绿色蓝色", 50, {0, 2, 4}, 1, 0, u"黄", {0, 2, 4, 6}},
    // A line that starts after an opening bracket hangs on the lines before it.
    {"openingbracketsshortenedjointhelinebefore", u" 「「「", 50, {0, 1, 3}, 3, 1, u"", {0}},
};

void PrintTo(const Change& row, std::ostream* out)
{
    *out << row.name;
}

class Changing : public ::testing::TestWithParam<Change> {};

TEST_P(Changing, ARewrapGivesTheLinesOfAWrapFromScratch)
{
    const Change& row = GetParam();
    TextRuler measure = ruler();
    LineWrapper lines(measure);
    QString text = QString::fromUtf16(row.text);
    Held old(text);
    lines.wrap(old, row.width);
    ASSERT_EQ(starts(lines), row.before);

    const QString added = QString::fromUtf16(row.added);
    text.replace(row.position, row.removed, added);
    Held changed(text, 1);
    lines.edited(changed, row.position, row.removed, static_cast<int>(added.size()));
    EXPECT_EQ(starts(lines), row.after);
    LineWrapper fresh(measure);
    Held whole(text);
    fresh.wrap(whole, row.width);
    EXPECT_EQ(starts(fresh), row.after);
}

INSTANTIATE_TEST_SUITE_P(LineWrapper, Changing, ::testing::ValuesIn(changes),
                         [](const auto& row) { return std::string(row.param.name); });

// A run of edits of a long text, each rewrapped from the line before it until
// the lines agree with the old ones; the lines then are those of the whole new
// text wrapped from scratch.
TEST(LineWrapper, EditsEndWrappedAsTheWholeTextWrappedFromScratch)
{
    struct Edit {
        const char* name;
        std::function<int(const QString&)> position; // in the text as the edits before left it
        int removed;                                 // -1: to the end
        QString added;
    };
    const QString words = QStringLiteral("12  345  6789  ").repeated(40);
    const QString text = words + QString(35, u'5') + QStringLiteral("  ") + words + QStringLiteral("\n")
                         + QStringLiteral("红色绿色，「蓝色」  ").repeated(20) + QStringLiteral("\n\n")
                         + QString(300, u'7') + QStringLiteral("  1  ");
    const auto at = [](int position) { return [position](const QString&) { return position; }; };
    const auto after = [](const QString& found, int offset) {
        return [found, offset](const QString& current) {
            const auto where = static_cast<int>(current.indexOf(found));
            return where < 0 ? -1 : where + offset;
        };
    };
    const Edit edits[] = {
        {"a character at the start", at(0), 0, QStringLiteral("5")},
        {"a space taken out, joining two values", at(3), 1, {}},
        {"a long word cut short", after(QString(35, u'5'), 1), 30, {}},
        {"a long word typed", at(100), 0, QString(120, u'8')},
        {"a line break put in", at(200), 0, QStringLiteral("\n")},
        {"two paragraphs joined", at(200), 1, {}},
        {"chinese put in before punctuation", after(QStringLiteral("，"), 0), 0, QStringLiteral("黄色黄色黄色")},
        {"a word broken anywhere cut in its middle", after(QString(300, u'7'), 100), 150, {}},
        {"many lines pasted", at(10), 0, (QStringLiteral("9  ").repeated(90) + QStringLiteral("\n")).repeated(3)},
        {"a tab typed", at(20), 0, QStringLiteral("\t")},
        {"the end taken away", at(1000), -1, {}},
        {"everything typed over", at(0), -1, QStringLiteral("9  ")},
    };
    TextRuler measure = ruler();
    LineWrapper lines(measure);
    QString current = text;
    Held first(current);
    lines.wrap(first, 300);
    ASSERT_GT(lines.count(), 50);
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const int position = edit.position(current);
        const int removed = edit.removed < 0 ? static_cast<int>(current.size()) - position : edit.removed;
        ASSERT_GE(position, 0);
        ASSERT_LE(position + removed, current.size());
        current.replace(position, removed, edit.added);
        Held changed(current, 64);
        lines.edited(changed, position, removed, static_cast<int>(edit.added.size()));

        LineWrapper fresh(measure);
        Held whole(current);
        fresh.wrap(whole, 300);
        EXPECT_EQ(starts(lines), starts(fresh));
    }
}

} // namespace
} // namespace tavelko::ui::testing
