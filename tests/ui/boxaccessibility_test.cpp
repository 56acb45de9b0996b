// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets of the generation box and the record box through
// Qt's accessibility: editable text, never a password; the record with LF line
// breaks, read by ranges, characters, words and screen lines; the caret and
// the selection both ways; and the text events of a draw and of a new record.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "app/qtext.h"
#include "appfixture.h"
#include "widgets/boxaccessible.h"
#include "widgets/generationbox.h"
#include "widgets/inputfield.h"

namespace tavelko::ui::testing {
namespace {

// Gives null both when the widget has no accessible interface and when that interface offers no
// text, so a test can assert on one pointer before it reads.
QAccessibleTextInterface* textof(QWidget* box)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    return accessible ? accessible->textInterface() : nullptr;
}

// One event a box sent, as a screen reader's bridge reads it.
struct Seen {
    // Fields that an event type does not carry keep -1 or an empty string. A comparison with an
    // expected event therefore covers the whole event, not just the fields that matter for its
    // type.
    QObject* object;
    QAccessible::Event type;
    int position = -1; // where the text changed; the selection's start
    QString removed;
    QString inserted;
    int caret = -1;
    int selectionend = -1;

    // Lets whole lists of events be compared with EXPECT_EQ, order and count included.
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument lookup and uses it to print events when a comparison of lists
// fails.
void PrintTo(const Seen& one, std::ostream* out)
{
    *out << "{" << one.object->objectName().toStdString() << " event " << one.type << " at " << one.position
         << " removed \"" << one.removed.toStdString() << "\" inserted \"" << one.inserted.toStdString() << "\" caret "
         << one.caret << " selection end " << one.selectionend << "}";
}

// The list record() appends to. It belongs to the living Listener and is null when there is none,
// so two listeners must not overlap: the second would take over the events, and its end would cut
// off the first.
std::vector<Seen>* seen = nullptr;

void record(QAccessibleEvent* event)
{
    // Starts with each optional field at its "not carried" value; the cases below fill in what the
    // event's type holds. The type decides which subclass the event may be cast to.
    Seen one{event->object(), event->type(), -1, {}, {}, -1, -1};
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        one.position = inserted->changePosition();
        one.inserted = inserted->textInserted();
        one.caret = inserted->cursorPosition();
        break;
    }
    case QAccessible::TextRemoved: {
        auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        one.position = removed->changePosition();
        one.removed = removed->textRemoved();
        one.caret = removed->cursorPosition();
        break;
    }
    case QAccessible::TextUpdated: {
        auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        one.position = updated->changePosition();
        one.removed = updated->textRemoved();
        one.inserted = updated->textInserted();
        one.caret = updated->cursorPosition();
        break;
    }
    case QAccessible::TextCaretMoved:
        one.caret = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        break;
    // The start goes into position and the end into selectionend. A cleared selection is reported
    // with both equal, so it still shows up as an event of its own.
    case QAccessible::TextSelectionChanged: {
        auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        one.position = selection->selectionStart();
        one.selectionend = selection->selectionEnd();
        one.caret = selection->cursorPosition();
        break;
    }
    // Returns before the push below, so focus, name and other events that are not about text never
    // reach the list.
    default: return;
    }
    seen->push_back(one);
}

// A screen reader listening for as long as it lives: the text events the
// record box sends. Offscreen, Qt's accessibility is never active and passes
// no event on, not even to an update handler; the generation box's events are
// the line edit's own and go only there.
class Listener {
public:
    Listener()
    {
        // The list is set before the sink is installed, and the destructor goes the other way
        // round, so record() cannot be called through the sink while the pointer is null.
        seen = &events_;
        setboxeventsink(record);
    }
    ~Listener()
    {
        setboxeventsink(nullptr);
        seen = nullptr;
    }
    // A copy would have its own events_ while the global pointer still led to the first object's,
    // and the destructor of either would end the listening for both.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // The text events one box sent, in order.
    std::vector<Seen> of(QObject* box) const
    {
        // Returns a copy, so a list already taken does not change when the box sends more events.
        std::vector<Seen> result;
        std::copy_if(events_.begin(), events_.end(), std::back_inserter(result),
                     [box](const Seen& one) { return one.object == box; });
        return result;
    }

private:
    std::vector<Seen> events_;
};

class BoxAccessibility : public App {
protected:
    void SetUp() override
    {
        // The base SetUp checks the temporary directory, which start() then copies the pictures
        // into. The windows exist only after start(), so the two boxes are looked up last.
        App::SetUp();
        start();
        activate(form1);
        generation = child<GenerationBox>(form1, "randomvalue");
        box = child<RecordBox>(form1, "randrecord");
    }

    // Both boxes are borrowed from form1, which the registry provides. They go stale if a test
    // calls start() again.
    GenerationBox* generation = nullptr;
    RecordBox* box = nullptr;
};

TEST_F(BoxAccessibility, BothBoxesAreEditableTextInEveryWindow)
{
    // The list names its element type because the three forms are of different classes and only
    // their common base lets one loop visit them.
    for (ModeWindow* window : std::initializer_list<ModeWindow*>{form1, form2, form3}) {
        for (const char* name : {"randomvalue", "randrecord"}) {
            SCOPED_TRACE(window->objectName().toStdString() + " " + name);
            QWidget* control = child<QWidget>(window, name);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->role(), QAccessible::EditableText);
            const QAccessible::State state = accessible->state();
            EXPECT_FALSE(state.passwordEdit);
            EXPECT_TRUE(state.editable);
            EXPECT_FALSE(state.readOnly);
            EXPECT_TRUE(state.focusable);
            // The state is a bit field, so it is turned into a bool to compare. Only the record
            // box may claim several lines; the generation box is a single-line edit.
            EXPECT_EQ(bool(state.multiLine), std::string_view(name) == "randrecord");
            EXPECT_NE(accessible->textInterface(), nullptr);
            EXPECT_NE(accessible->editableTextInterface(), nullptr);
        }
    }
}

TEST_F(BoxAccessibility, ReadOnlyGenerationBoxSaysSoAndKeepsItsText)
{
    generation->setText(QStringLiteral("1  2  "));
    generation->setReadOnly(true);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(generation);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_FALSE(accessible->state().editable);
    // Had this call gone through, "1  2  " would have become "2  ". The unchanged text shows that
    // read-only also holds for edits made through accessibility.
    accessible->editableTextInterface()->deleteText(0, 3);
    EXPECT_EQ(generation->text(), QStringLiteral("1  2  "));
}

TEST_F(BoxAccessibility, GenerationBoxDescribesItselfByItsHint)
{
    generation->setPlaceholderText(QStringLiteral("批次"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(generation)->text(QAccessible::Description),
              QStringLiteral("批次"));
}

TEST_F(BoxAccessibility, RecordReadsWithOneLfPerLineBreak)
{
    // The positions count UTF-16 units, with one for each line break: 4 for "1  2", 1, then 1 for
    // 红 and 2 for the emoji, two breaks and the final digit make 11. With CR LF pairs the same
    // record has 14 units.
    form1->setrecord("1  2\r\n红😀\r\n\r\n5");
    QAccessibleTextInterface* text = textof(box);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 11);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("1  2\n红😀\n\n5"));

    struct Range {
        int start;
        int end;
        const char* text;
    };
    // The ends are exclusive. The last rows cover bounds outside the text: 40 is cut to 11, a
    // start of -3 counts as 0, and an end of -1 means the end of the text. Equal bounds give an
    // empty string.
    const Range ranges[] = {{0, 4, "1  2"}, {3, 6, "2\n红"}, {6, 8, "😀"},   {8, 12, "\n\n5"},
                            {5, 5, ""},     {10, 40, "5"},   {-3, 2, "1 "}, {2, -1, " 2\n红😀\n\n5"}};
    for (const Range& range : ranges) {
        SCOPED_TRACE(std::to_string(range.start) + ".." + std::to_string(range.end));
        EXPECT_EQ(text->text(range.start, range.end), QString::fromUtf8(range.text));
    }
}

// A boundary search of one box: which text, what is asked, what comes back.
struct Search {
    const char* name;
    bool record; // the record box, else the generation box
    const char* text;
    // Counted in the text with LF breaks, so in "12  345\r\n6" the 6 is at 8, not 9. The value -1
    // stands for the end of the text.
    int offset;
    QAccessible::TextBoundaryType type;
    int which; // -1 before, 0 at, 1 after the offset
    const char* found;
    // Both are -1 when there is no such stretch. That differs from an empty stretch that exists:
    // after the break that ends "ab\r\n" there is an empty line from 3 to 3, while nothing follows
    // the last line of "ab\r\ncd". Runs of spaces are stretches too, so the word after "10" in "10
    // 20  30" is the gap from 2 to 4.
    int start;
    int end;
};

// clang-format off
const Search searches[] = {
    {"CharAtDigit",              true,  "12  345\r\n6", 1, QAccessible::CharBoundary, 0, "2", 1, 2},
    {"CharAtSurrogatePair",      true,  "a😀b",          1, QAccessible::CharBoundary, 0, "😀", 1, 3},
    {"CharAfterPair",            true,  "a😀b",          1, QAccessible::CharBoundary, 1, "b", 3, 4},
    {"WordAtValue",              true,  "12  345\r\n6", 5, QAccessible::WordBoundary, 0, "345", 4, 7},
    {"WordBeforeValue",          true,  "12  345\r\n6", 2, QAccessible::WordBoundary, -1, "12", 0, 2},
    {"WordAcrossLineBreak",      true,  "12  345\r\n6", 8, QAccessible::WordBoundary, 0, "6", 8, 9},
    {"LineAtFirst",              true,  "ab\r\ncd",      1, QAccessible::LineBoundary, 0, "ab\n", 0, 3},
    {"LineAtLast",               true,  "ab\r\ncd",      5, QAccessible::LineBoundary, 0, "cd", 3, 5},
    {"LineBeforeSecond",         true,  "ab\r\ncd",      3, QAccessible::LineBoundary, -1, "ab\n", 0, 3},
    {"LineBeforeFirstIsNone",    true,  "ab\r\ncd",      1, QAccessible::LineBoundary, -1, "", -1, -1},
    {"LineAfterFirst",           true,  "ab\r\ncd",      0, QAccessible::LineBoundary, 1, "cd", 3, 5},
    {"LineAfterLastIsNone",      true,  "ab\r\ncd",      4, QAccessible::LineBoundary, 1, "", -1, -1},
    {"LineAfterEndingBreak",     true,  "ab\r\n",        0, QAccessible::LineBoundary, 1, "", 3, 3},
    {"LineAtTheEnd",             true,  "ab\r\ncd",     -1, QAccessible::LineBoundary, 0, "cd", 3, 5},
    {"ParagraphAtFirst",         true,  "ab\r\ncd",      2, QAccessible::ParagraphBoundary, 0, "ab\n", 0, 3},
    {"GenerationLineIsItsText",  false, "1  1  1  ",     4, QAccessible::LineBoundary, 0, "1  1  1  ", 0, 9},
    {"GenerationNoLineBefore",   false, "1  1  1  ",     4, QAccessible::LineBoundary, -1, "", -1, -1},
    {"GenerationNoLineAfter",    false, "1  1  1  ",     4, QAccessible::LineBoundary, 1, "", -1, -1},
    {"GenerationWordAfter",      false, "10  20  30",    0, QAccessible::WordBoundary, 1, "  ", 2, 4},
    {"GenerationOffsetPastEnd",  false, "10  20",        9, QAccessible::WordBoundary, 0, "", -1, -1},
};
// clang-format on

class Searching : public BoxAccessibility, public ::testing::WithParamInterface<Search> {};

// Each row runs as a test of its own with fresh windows, so no row sees text or a caret left by
// another.
TEST_P(Searching, FindsTheStretch)
{
    const Search& search = GetParam();
    if (search.record)
        form1->setrecord(search.text);
    else
        generation->setText(QString::fromUtf8(search.text));
    // One side is cast to QWidget* because the two box types are unrelated to the conditional
    // operator, which needs a common type.
    QAccessibleTextInterface* text = textof(search.record ? static_cast<QWidget*>(box) : generation);
    ASSERT_NE(text, nullptr);
    // No search can answer -5, so a call that forgets to set its outputs fails here, even where -1
    // is expected.
    int start = -5;
    int end = -5;
    const QString found = search.which < 0   ? text->textBeforeOffset(search.offset, search.type, &start, &end)
                          : search.which > 0 ? text->textAfterOffset(search.offset, search.type, &start, &end)
                                             : text->textAtOffset(search.offset, search.type, &start, &end);
    EXPECT_EQ(found, QString::fromUtf8(search.found));
    EXPECT_EQ(start, search.start);
    EXPECT_EQ(end, search.end);
}

// The row's name becomes part of the test's name. GoogleTest wants such names unique and made of
// plain letters, digits or underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Boxes, Searching, ::testing::ValuesIn(searches),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(BoxAccessibility, LineIsTheScreenLineOfAWrappedRecord)
{
    std::string values;
    // Two hundred values of three digits, each with two spaces, make 1000 units without a single
    // line break. Any line after the first therefore comes from wrapping.
    for (int i = 0; i < 200; ++i)
        values += std::to_string(100 + i) + "  ";
    form1->setrecord(values);
    ASSERT_GE(box->linecount(), 4);
    QAccessibleTextInterface* text = textof(box);
    const QString all = qs(values);
    for (int line : {0, 1, box->linecount() - 1}) {
        SCOPED_TRACE(line);
        const int start = box->linestart(line);
        // The last line has no following start to end at, so it ends with the text.
        const int end = line + 1 < box->linecount() ? box->linestart(line + 1) : static_cast<int>(all.size());
        int from = -5;
        int to = -5;
        // Asks from one unit inside the line, so the answer has to reach back to the line's start
        // as well as forward to its end.
        EXPECT_EQ(text->textAtOffset(start + 1, QAccessible::LineBoundary, &from, &to), all.mid(start, end - start));
        EXPECT_EQ(from, start);
        EXPECT_EQ(to, end);
        // A wrapped line ends after its spaces: the next one starts with a value.
        EXPECT_TRUE(all[end - 1] == u' ');
        EXPECT_TRUE(end == all.size() || all[end].isDigit());
    }
    int from = -5;
    int to = -5;
    // Offset 0 lies in the first screen line, so the stretch after it is the second one, up to the
    // start of the third.
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::LineBoundary, &from, &to),
              all.mid(box->linestart(1), box->linestart(2) - box->linestart(1)));
    EXPECT_EQ(from, box->linestart(1));
}

// What a box holds before the round trip and how a test reads its caret and selection.
struct Holder {
    const char* name;
    // Puts the text in and returns the box that holds it, so that one loop can run the same steps
    // on two different classes.
    std::function<QWidget*(TForm1*)> fill;
    // Reads the widget's own caret and selection rather than the accessible ones. The test sets
    // through one side and checks on the other.
    std::function<std::pair<int, QString>(QWidget*)> caretandselection;
};

TEST_F(BoxAccessibility, CaretAndSelectionGoBothWays)
{
    // Both texts are 10 units long, the record's CR LF counting as one, so the same positions suit
    // both boxes. Each cast below relies on being given the widget its own fill function returned.
    const Holder holders[] = {
        {"generation",
         [](TForm1* window) {
             auto* edit = child<GenerationBox>(window, "randomvalue");
             edit->setText(QStringLiteral("1  2  3  4"));
             return edit;
         },
         [](QWidget* control) {
             auto* edit = static_cast<GenerationBox*>(control);
             return std::pair(edit->cursorPosition(), edit->selectedText());
         }},
        {"record",
         [](TForm1* window) {
             window->setrecord("1  2\r\n3  45");
             return child<RecordBox>(window, "randrecord");
         },
         [](QWidget* control) {
             auto* record = static_cast<RecordBox*>(control);
             return std::pair(record->caret(), record->selectedtext());
         }},
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.name);
        QWidget* control = holder.fill(form1);
        QAccessibleTextInterface* text = textof(control);
        ASSERT_NE(text, nullptr);

        text->setCursorPosition(3);
        EXPECT_EQ(text->cursorPosition(), 3);
        EXPECT_EQ(holder.caretandselection(control), std::pair(3, QString()));
        EXPECT_EQ(text->selectionCount(), 0);

        // The selection runs from 2 up to but not including 6, and the caret lands on its end. In
        // the record it spans the line break: a space, the 2, the break and the 3.
        text->setSelection(0, 2, 6);
        EXPECT_EQ(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(2, 6));
        // Taken from the accessible text, so the comparison also requires the record box to give
        // its selected text with LF breaks.
        const QString selected = text->text(2, 6);
        EXPECT_EQ(holder.caretandselection(control), std::pair(6, selected));

        // Drops only the selection. The caret stays at 6 and the text stays whole, as the length
        // found below confirms.
        text->removeSelection(0);
        EXPECT_EQ(text->selectionCount(), 0);
        EXPECT_EQ(text->cursorPosition(), 6);

        // A position past the end is cut to the length of the text.
        text->setCursorPosition(99);
        EXPECT_EQ(text->cursorPosition(), 10);
    }
}

TEST_F(BoxAccessibility, EditsGoThroughTheRecordBox)
{
    form1->setrecord("1  2\r\n3  4");
    QAccessibleEditableTextInterface* edit = QAccessible::queryAccessibleInterface(box)->editableTextInterface();
    // Replaces the two spaces between 1 and 2. The positions are those of the LF text, while the
    // record itself keeps CR LF.
    edit->replaceText(1, 3, QStringLiteral(","));
    EXPECT_EQ(form1->record(), "1,2\r\n3  4");
    // Offset 4 is the start of the second line, just after the single unit of the break. The LF
    // inside the inserted text enters the record as CR LF.
    edit->insertText(4, QStringLiteral("x\ny"));
    EXPECT_EQ(form1->record(), "1,2\r\nx\r\ny3  4");
    // Takes out the x and the break after it. That is two units here but three characters of the
    // record, so no stray CR may remain.
    edit->deleteText(4, 6);
    EXPECT_EQ(form1->record(), "1,2\r\ny3  4");
    // One step back restores just the deletion, so the edit made through accessibility counts as
    // one undo step of the box.
    box->undo();
    EXPECT_EQ(form1->record(), "1,2\r\nx\r\ny3  4");
}

// A draw of "1  1  1  " with the record box holding some text beforehand.
struct Draw {
    const char* name;
    const char* record;
    bool linemode;
    // Measured in the LF text, and equal to the length of the record before the draw, since a
    // batch goes to the end.
    int at;               // where the batch goes into the record box
    // With line mode on and text already present, the break that sets the batch on its own line is
    // part of the same insertion.
    const char* inserted; // what the record box says came in
};

const Draw draws[] = {
    {"IntoEmptyRecord", "", false, 0, "1  1  1  "},
    {"AfterText", "9  ", false, 3, "1  1  1  "},
    {"LineModeAfterText", "9", true, 1, "\n1  1  1  "},
};

class Drawing : public BoxAccessibility, public ::testing::WithParamInterface<Draw> {};

TEST_P(Drawing, BoxesTellTheBatch)
{
    const Draw& draw = GetParam();
    // With minimum and maximum both 1, each drawn value is 1 whatever the seeds are, so the batch
    // is known: three values with two spaces after each, 9 units.
    InputField::of(child<QLineEdit>(form1, "smallvalue"))->settext(QStringLiteral("1"));
    InputField::of(child<QLineEdit>(form1, "bigvalue"))->settext(QStringLiteral("1"));
    InputField::of(child<QComboBox>(form1, "precisiont"))->settext(QStringLiteral("1"));
    InputField::of(child<QLineEdit>(form1, "randomcount"))->settext(QStringLiteral("3"));
    child<QCheckBox>(form1, "randomnewline")->setChecked(draw.linemode);
    form1->setrecord(draw.record);

    // Created after the record is filled, so the events of that filling are not among those
    // compared.
    Listener listener;
    QTest::mouseClick(child<QPushButton>(form1, "randombotton"), Qt::LeftButton);

    const QString batch = QStringLiteral("1  1  1  ");
    EXPECT_EQ(textof(generation)->characterCount(), 9);
    EXPECT_EQ(textof(generation)->text(0, 9), batch);

    const QString inserted = QString::fromUtf8(draw.inserted);
    // In the line mode row the insertion starts at 1 and holds the break and 9 units, so the caret
    // ends at 11.
    const int end = draw.at + static_cast<int>(inserted.size());
    // The whole batch has to arrive as one insertion, followed by one caret move, not value by
    // value.
    const std::vector<Seen> expected = {
        {box, QAccessible::TextInserted, draw.at, {}, inserted, end, -1},
        {box, QAccessible::TextCaretMoved, -1, {}, {}, end, -1},
    };
    EXPECT_EQ(listener.of(box), expected);
    EXPECT_EQ(textof(box)->text(draw.at, end), inserted);
}

INSTANTIATE_TEST_SUITE_P(RangeWindow, Drawing, ::testing::ValuesIn(draws),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(BoxAccessibility, NewRecordIsOneUpdateWhileTheOldOneIsShort)
{
    form1->setrecord("1  2\r\n3");
    Listener listener;
    // The old and the new text travel in one event at position 0, both with LF breaks, and the
    // caret returns to the start.
    form1->setrecord("x\r\ny");
    const std::vector<Seen> expected = {
        {box, QAccessible::TextUpdated, 0, QStringLiteral("1  2\n3"), QStringLiteral("x\ny"), 0, -1},
        {box, QAccessible::TextCaretMoved, -1, {}, {}, 0, -1},
    };
    EXPECT_EQ(listener.of(box), expected);
}

TEST_F(BoxAccessibility, HugeOldRecordGoesAsARemovalWithoutItsText)
{
    // One character longer than announcedremoval, so the old text is no longer sent along. The
    // removal then comes with an empty text, and the new record follows as a separate insertion.
    form1->setrecord(std::string(announcedremoval + 1, '7'));
    Listener listener;
    form1->setrecord("8");
    const std::vector<Seen> expected = {
        {box, QAccessible::TextRemoved, 0, {}, {}, 0, -1},
        {box, QAccessible::TextInserted, 0, {}, QStringLiteral("8"), 0, -1},
        {box, QAccessible::TextCaretMoved, -1, {}, {}, 0, -1},
    };
    EXPECT_EQ(listener.of(box), expected);
}

TEST_F(BoxAccessibility, SelectionAndCaretMovesAreTold)
{
    form1->setrecord("1  2\r\n3  4");
    QAccessibleTextInterface* text = textof(box);
    Listener listener;
    text->setCursorPosition(2);
    text->setSelection(0, 2, 5);
    text->removeSelection(0);
    // A selection change carries the caret itself, so no caret event goes with it. Removing the
    // selection is told as an empty one at 5, where the caret stood.
    const std::vector<Seen> expected = {
        {box, QAccessible::TextCaretMoved, -1, {}, {}, 2, -1},
        {box, QAccessible::TextSelectionChanged, 2, {}, {}, 5, 5},
        {box, QAccessible::TextSelectionChanged, 5, {}, {}, 5, 5},
    };
    EXPECT_EQ(listener.of(box), expected);
}

} // namespace
} // namespace tavelko::ui::testing
