// SPDX-License-Identifier: GPL-3.0-or-later
// The generate buttons of the range and enumeration windows, end to end: the
// field texts go in, the generation box and the record box come out, or a
// message is shown and both boxes stay as they were.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/qtext.h"
#include "appfixture.h"
#include "texts.h"
#include "widgets/inputfield.h"
#include "widgets/recordbox.h"

namespace tavelko::ui::testing {
namespace {

// Fills a field as code does: text in black, placeholder gone.
void fill(QLineEdit* edit, const char* text)
{
    // The text goes through the field's InputField, not the widget's own setter, so the colour
    // changes along with it. It is read as UTF-8, which the Chinese value sets below need.
    InputField::of(edit)->settext(QString::fromUtf8(text));
}

// The precision field is a list with an edit part, so it needs its own overload; child<QComboBox>
// at the call selects it.
void fill(QComboBox* list, const char* text)
{
    InputField::of(list)->settext(QString::fromUtf8(text));
}

// One row of the batch test. setup is handed both windows, but a row fills only the window that
// range selects.
struct Press {
    const char* name;
    std::function<void(TForm1*, TForm2*)> setup;
    bool range; // which window's button is pressed
    bool linemode;
    // Breaks are written "\r\n". Whether this text ends in one decides where line mode puts its
    // own break.
    const char* record; // record text before the presses
    // A later press goes on in the scripted draw instead of starting it again: with a count of 3,
    // the first press takes 6 7 6 and the second 5 8 2.
    int presses;
    // The last batch alone; the record keeps the earlier ones too.
    const char* generated; // generation box afterwards
    const char* recorded;  // record text afterwards
};

// The scripted seeds draw, with ten grid values, 6 7 6 5 8 2 9 and, with three
// values in a set, the indices 1 1 1 1 2 0 2.
// clang-format off
const Press presses[] = {
    {"RangeContinuousJoinsBatches",
     [](TForm1* w, TForm2*) {
         // 1 to 10 in steps of 1 is the ten-value grid of the scripted draw. Two spaces follow
         // each value, the last one included, so two batches join with nothing added between them.
         fill(child<QLineEdit>(w, "smallvalue"), "1"), fill(child<QLineEdit>(w, "bigvalue"), "10"), fill(child<QComboBox>(w, "precisiont"), "1"), fill(child<QLineEdit>(w, "randomcount"), "3");
     },
     true, false, "", 2, "5  8  2  ", "6  7  6  5  8  2  "},
    {"RangeLineModeOneLinePerBatch",
     [](TForm1* w, TForm2*) {
         // The same draws in line mode. The record is empty before the first press and ends in a
         // break before the second, so both batches are appended with "\r\n" after them.
         fill(child<QLineEdit>(w, "smallvalue"), "1"), fill(child<QLineEdit>(w, "bigvalue"), "10"), fill(child<QComboBox>(w, "precisiont"), "1"), fill(child<QLineEdit>(w, "randomcount"), "3");
     },
     true, true, "", 2, "5  8  2  ", "6  7  6  \r\n5  8  2  \r\n"},
    {"RangeLineModeAfterTextWithoutBreak",
     [](TForm1* w, TForm2*) {
         // Here the record does not end in a break, so "\r\n" goes in front of the batch and none
         // follows it.
         fill(child<QLineEdit>(w, "smallvalue"), "1"), fill(child<QLineEdit>(w, "bigvalue"), "10"), fill(child<QComboBox>(w, "precisiont"), "1"), fill(child<QLineEdit>(w, "randomcount"), "2");
     },
     true, true, "1  2  ", 1, "6  7  ", "1  2  \r\n6  7  "},
    {"RangeContinuousAfterLineBreak",
     [](TForm1* w, TForm2*) {
         // Continuous mode adds no break of its own: the batch starts a line only because the
         // record already ended in one.
         fill(child<QLineEdit>(w, "smallvalue"), "1"), fill(child<QLineEdit>(w, "bigvalue"), "10"), fill(child<QComboBox>(w, "precisiont"), "1"), fill(child<QLineEdit>(w, "randomcount"), "2");
     },
     true, false, "x\r\n", 1, "6  7  ", "x\r\n6  7  "},
    {"RangeFractionalGrid",
     [](TForm1* w, TForm2*) {
         // (1 - 0) / 0.1 + 1 gives eleven grid values, not ten, so the draw differs from the
         // scripted list: steps 5, 6, 6 and 4 above the minimum.
         fill(child<QLineEdit>(w, "smallvalue"), "0"), fill(child<QLineEdit>(w, "bigvalue"), "1"), fill(child<QComboBox>(w, "precisiont"), "0.1"), fill(child<QLineEdit>(w, "randomcount"), "4");
     },
     true, false, "", 1, "0.5  0.6  0.6  0.4  ", "0.5  0.6  0.6  0.4  "},
    {"RangeEqualBoundsRepeat",
     [](TForm1* w, TForm2*) {
         // Equal bounds are accepted and give a grid of one value, (7 - 7) / 1 + 1 = 1. The repeat
         // box is left as the window starts with it, and the 7 may be drawn three times.
         fill(child<QLineEdit>(w, "smallvalue"), "7"), fill(child<QLineEdit>(w, "bigvalue"), "7"), fill(child<QComboBox>(w, "precisiont"), "1"), fill(child<QLineEdit>(w, "randomcount"), "3");
     },
     true, false, "", 1, "7  7  7  ", "7  7  7  "},
    {"EnumContinuous",
     [](TForm1*, TForm2* w) { fill(child<QLineEdit>(w, "randomitem"), "红 绿 蓝"), fill(child<QLineEdit>(w, "randomcount"), "7"); },
     false, false, "", 1, "绿  绿  绿  绿  蓝  红  蓝  ", "绿  绿  绿  绿  蓝  红  蓝  "},
    {"EnumLineMode",
     [](TForm1*, TForm2* w) { fill(child<QLineEdit>(w, "randomitem"), "红 绿 蓝"), fill(child<QLineEdit>(w, "randomcount"), "4"); },
     false, true, "", 2, "蓝  红  蓝  绿  ", "绿  绿  绿  绿  \r\n蓝  红  蓝  绿  \r\n"},
    {"EnumNoUsableValue",
     [](TForm1*, TForm2* w) { fill(child<QLineEdit>(w, "randomitem"), " 1 2"), fill(child<QLineEdit>(w, "randomcount"), "2"); },
     false, false, "", 1, "    ", "    "},
};
// clang-format on

class Generate : public App, public ::testing::WithParamInterface<Press> {};

TEST_P(Generate, WritesTheBatch)
{
    const Press& press = GetParam();
    start();
    press.setup(form1, form2);
    // TForm1* and TForm2* have no common type for the conditional operator, so one branch is cast
    // to the base and the other converts by itself.
    ModeWindow* window = press.range ? static_cast<ModeWindow*>(form1) : form2;
    QPushButton* button =
        press.range ? child<QPushButton>(form1, "randombotton") : child<QPushButton>(form2, "randombotton");
    // Mode and record are set after setup, so the row's own columns have the last word on both.
    child<QCheckBox>(window, "randomnewline")->setChecked(press.linemode);
    window->setrecord(press.record);

    for (int i = 0; i < press.presses; ++i)
        QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(ss(child<QLineEdit>(window, "randomvalue")->text()), press.generated);
    EXPECT_EQ(window->record(), press.recorded);
    // A batch that succeeds shows no message at all.
    EXPECT_TRUE(platform.shown.empty());
}

// The row's name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, Generate, ::testing::ValuesIn(presses),
                         [](const auto& row) { return std::string(row.param.name); });

// Watches the document instead of the final text: rewriting the whole record would leave the same
// text but report removed characters.
TEST_F(App, AppendIsOneEditAtTheEndOfTheRecordBox)
{
    start();
    fill(child<QLineEdit>(form1, "smallvalue"), "1"), fill(child<QLineEdit>(form1, "bigvalue"), "10"),
        fill(child<QComboBox>(form1, "precisiont"), "1");
    fill(child<QLineEdit>(form1, "randomcount"), "3");
    child<QCheckBox>(form1, "randomnewline")->setChecked(true);
    // Ends without a break, so line mode has to add one before the batch, inside the same edit.
    form1->setrecord("a\r\nb");
    // Created after setrecord, so that filling the box is not counted as a change.
    QSignalSpy changes(child<RecordBox>(form1, "randrecord")->document(), &QTextDocument::contentsChange);

    QTest::mouseClick(child<QPushButton>(form1, "randombotton"), Qt::LeftButton);

    // An assertion that stops the test, because the lines below index the first change.
    ASSERT_EQ(changes.count(), 1);
    // The document counts a break as one character, so the end is 3 although "a\r\nb" has four.
    EXPECT_EQ(changes[0][0].toInt(), 3);  // position: the end of "a\nb"
    EXPECT_EQ(changes[0][1].toInt(), 0);  // nothing removed
    // One break and three values of three characters each, a digit and two spaces: 1 + 3 * 3 = 10.
    EXPECT_EQ(changes[0][2].toInt(), 10); // "\n6  7  6  "
    EXPECT_EQ(form1->record(), "a\r\nb\r\n6  7  6  ");
}

struct Refusal {
    const char* name;
    std::function<void(TForm1*, TForm2*)> setup;
    bool range;
    Message message;
};

// Builds the three lines of the capacity message, parted by a lone "\r": the fixed first line, the
// possible count and the requested one.
std::string capacity(const char* possible, const char* requested)
{
    return std::string(text::capacityfirst) + "\r" + std::string(text::capacitylabel) + possible + "\r"
           + std::string(text::requestedlabel) + requested;
}

// clang-format off
const Refusal refusals[] = {
    {"MinimumShowsPlaceholder",
     [](TForm1* w, TForm2*) { fill(child<QLineEdit>(w, "bigvalue"), "10"), fill(child<QComboBox>(w, "precisiont"), "1"), fill(child<QLineEdit>(w, "randomcount"), "3"); },
     true, warning(text::minempty)},
    {"PrecisionEmpty",
     [](TForm1* w, TForm2*) {
         // An empty text set by code, not a placeholder, must be refused as well.
         fill(child<QLineEdit>(w, "smallvalue"), "1"), fill(child<QLineEdit>(w, "bigvalue"), "10"), fill(child<QComboBox>(w, "precisiont"), ""), fill(child<QLineEdit>(w, "randomcount"), "3");
     },
     true, warning(text::precisionempty)},
    {"MinimumAboveMaximum",
     [](TForm1* w, TForm2*) {
         fill(child<QLineEdit>(w, "smallvalue"), "5"), fill(child<QLineEdit>(w, "bigvalue"), "3"), fill(child<QComboBox>(w, "precisiont"), "1"), fill(child<QLineEdit>(w, "randomcount"), "3");
     },
     true, warning(text::mingreater)},
    {"CountOfZeros",
     [](TForm1* w, TForm2*) {
         // Digits alone are not enough: a count whose value is zero gets the message of an empty
         // count.
         fill(child<QLineEdit>(w, "smallvalue"), "1"), fill(child<QLineEdit>(w, "bigvalue"), "10"), fill(child<QComboBox>(w, "precisiont"), "1"), fill(child<QLineEdit>(w, "randomcount"), "00");
     },
     true, warning(text::countempty)},
    {"NotAMultiple",
     [](TForm1* w, TForm2*) {
         // 1 / 0.3 is no whole number, so the steps from 0 would miss the maximum.
         fill(child<QLineEdit>(w, "smallvalue"), "0"), fill(child<QLineEdit>(w, "bigvalue"), "1"), fill(child<QComboBox>(w, "precisiont"), "0.3"), fill(child<QLineEdit>(w, "randomcount"), "1");
     },
     true, warning(text::notmultiple)},
    {"RangeCapacity",
     [](TForm1* w, TForm2*) {
         // (2 - 1) / 0.1 + 1 = 11 distinct values, one fewer than the count asks for.
         fill(child<QLineEdit>(w, "smallvalue"), "1"), fill(child<QLineEdit>(w, "bigvalue"), "2"), fill(child<QComboBox>(w, "precisiont"), "0.1"), fill(child<QLineEdit>(w, "randomcount"), "12");
         // The capacity limits a batch only when values may not repeat.
         child<QCheckBox>(w, "randomrepeat")->setChecked(false);
     },
     true, generationerror(capacity("11", "12"))},
    {"MinimumNotANumber",
     [](TForm1* w, TForm2*) {
         // A lone minus is neither empty nor the placeholder, so it is refused only when it is
         // converted, and the message quotes it.
         fill(child<QLineEdit>(w, "smallvalue"), "-"), fill(child<QLineEdit>(w, "bigvalue"), "10"), fill(child<QComboBox>(w, "precisiont"), "1"), fill(child<QLineEdit>(w, "randomcount"), "3");
     },
     true, {std::string(text::apptitle), "'-' is not a valid floating point value.", Icon::Error, Buttons::Ok}},
    {"GridTooLarge",
     [](TForm1* w, TForm2*) {
         // 10000000 / 0.0000001 + 1 = 100000000000001 grid values, more than a 32-bit integer
         // holds; the message quotes the grid size, not a field's text.
         fill(child<QLineEdit>(w, "smallvalue"), "0"), fill(child<QLineEdit>(w, "bigvalue"), "10000000"), fill(child<QComboBox>(w, "precisiont"), "0.0000001");
         fill(child<QLineEdit>(w, "randomcount"), "1");
     },
     true, {std::string(text::apptitle), "'100000000000001' is not a valid integer value.", Icon::Error, Buttons::Ok}},
    {"SetShowsPlaceholder", [](TForm1*, TForm2* w) { fill(child<QLineEdit>(w, "randomcount"), "3"); }, false, warning(text::setempty)},
    {"SetTypedAsItsPlaceholder",
     [](TForm1*, TForm2* w) { fill(child<QLineEdit>(w, "randomitem"), text::itemplaceholder.data()), fill(child<QLineEdit>(w, "randomcount"), "3"); },
     false, warning(text::setempty)},
    {"EnumCountShowsPlaceholder", [](TForm1*, TForm2* w) { fill(child<QLineEdit>(w, "randomitem"), "a b"); }, false,
     warning(text::countempty)},
    {"EnumCapacity",
     [](TForm1*, TForm2* w) {
         // The repeated 1 counts once, so the set offers two values for a count of three.
         fill(child<QLineEdit>(w, "randomitem"), "1 1 2"), fill(child<QLineEdit>(w, "randomcount"), "3");
         child<QCheckBox>(w, "randomrepeat")->setChecked(false);
     },
     false, generationerror(capacity("2", "3"))},
    {"EnumCountBeyondInteger",
     [](TForm1*, TForm2* w) { fill(child<QLineEdit>(w, "randomitem"), "a b"), fill(child<QLineEdit>(w, "randomcount"), "99999999999"); }, false,
     {std::string(text::apptitle), "'99999999999' is not a valid integer value.", Icon::Error, Buttons::Ok}},
};
// clang-format on

class Refuse : public App, public ::testing::WithParamInterface<Refusal> {};

// Both boxes get known text first, so a refusal that clears or extends either of them shows up.
TEST_P(Refuse, ShowsTheMessageAndLeavesBothBoxes)
{
    const Refusal& refusal = GetParam();
    start();
    refusal.setup(form1, form2);
    ModeWindow* window = refusal.range ? static_cast<ModeWindow*>(form1) : form2;
    QPushButton* button =
        refusal.range ? child<QPushButton>(form1, "randombotton") : child<QPushButton>(form2, "randombotton");
    child<QLineEdit>(window, "randomvalue")->setText(QStringLiteral("9  9  "));
    window->setrecord("1  2  \r\n9  9  ");
    // Announced before the click, because the message is shown while the click is handled.
    platform.expect(refusal.message);

    QTest::mouseClick(button, Qt::LeftButton);

    // Exactly one message: the first failed check must end the attempt.
    EXPECT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(ss(child<QLineEdit>(window, "randomvalue")->text()), "9  9  ");
    EXPECT_EQ(window->record(), "1  2  \r\n9  9  ");
}

INSTANTIATE_TEST_SUITE_P(Windows, Refuse, ::testing::ValuesIn(refusals),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace tavelko::ui::testing
