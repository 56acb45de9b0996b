// SPDX-License-Identifier: GPL-3.0-or-later
// The generation box and the record box as text boxes: the text goes in and
// comes back byte for byte whichever way it is put in or taken out, lines wrap
// at the box's width as Qt's own text layout wraps them, a change rewraps only
// what it must and ends as a fresh wrap would, and the end of a huge line can
// be reached and seen.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <functional>

#include "app/qtext.h"
#include "appfixture.h"
#include "widgets/formkit.h"
#include "widgets/generationbox.h"

namespace tavelko::ui::testing {
namespace {

// The two boxes in a window of their own, at the sizes and fonts of the layouts.
class Boxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setFixedSize(520, 160);
        generation = new GenerationBox(&window);
        generation->setGeometry(9, 21, 495, 24);
        generation->setFont(layoutfont(sansfamily, 13));
        record = new RecordBox(&window);
        record->setGeometry(9, 49, 495, 105);
        record->setFont(layoutfont(sansfamily, 13));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Where Qt's own layout starts the lines of one paragraph at the record box's width.
    std::vector<int> qtlines(const QString& paragraph) const
    {
        QTextLayout layout(paragraph, record->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<int> starts;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(record->viewport()->width() - 8); // a plain text edit's margins
            starts.push_back(line.textStart());
        }
        layout.endLayout();
        return starts;
    }

    std::vector<int> boxlines() const
    {
        std::vector<int> starts;
        for (int line = 0; line < record->linecount(); ++line)
            starts.push_back(record->linestart(line));
        return starts;
    }

    // The box's lines against a box that had the same text set afresh.
    void expectfreshwrap() const
    {
        RecordBox fresh(nullptr);
        fresh.setGeometry(record->geometry());
        fresh.setFont(record->font());
        fresh.setrecord(record->record());
        std::vector<int> starts;
        for (int line = 0; line < fresh.linecount(); ++line)
            starts.push_back(fresh.linestart(line));
        EXPECT_EQ(boxlines(), starts);
    }

    static std::string clipboard() { return ss(QGuiApplication::clipboard()->text()); }
    // A record text as a copy puts it on the clipboard: line breaks as LF.
    static std::string copied(const std::string& record)
    {
        return ss(qs(record).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    }

    QWidget window;
    GenerationBox* generation = nullptr;
    RecordBox* record = nullptr;
};

// Types text as a keyboard does, one key a character, whatever the character.
void type(QWidget* box, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype size = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, size), Qt::NoModifier);
        i += size - 1;
    }
}

// Presses the keys the desktop binds to a standard action.
void press(QWidget* box, QKeySequence::StandardKey action)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(action);
    ASSERT_FALSE(bindings.isEmpty());
    const QKeyCombination keys = bindings.front()[0];
    QTest::keyClick(box, keys.key(), keys.keyboardModifiers());
}

// Values as the generators write them, in one line.
std::string values(int count, int first = 1000, int step = 7919)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(first + static_cast<long long>(i) * step % 900000) + "  ";
    return text;
}

// Records that hold what a user may type or paste: a no-break space, a line
// separator, an ideographic space, tabs, Chinese text, a character beyond the
// basic plane, empty lines, a final line break.
const char* const records[] = {
    "",
    "1  2  3  ",
    "1  2  \r\n3  4  \r\n",
    "a\u00a0b  c\u2028d  e\u3000f\tg  ",
    "\r\n\r\n\r\n",
    "红色  绿色  (3,红)  (12,绿)  \r\n\U00020000  \U0001F600  ",
    "x\r\n\r\ny",
};

TEST_F(Boxes, RecordTextComesBackByteForByteSetCopiedAndPasted)
{
    for (const char* text : records) {
        SCOPED_TRACE(text);
        record->setrecord(text);
        EXPECT_EQ(record->record(), text);
        EXPECT_EQ(RecordBox::characters(text), record->document()->characterCount() - 1);

        record->setFocus();
        QTest::keyClick(record, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(record, Qt::Key_C, Qt::ControlModifier);
        if (*text) {
            EXPECT_EQ(clipboard(), copied(text));
        }

        record->setrecord("");
        QGuiApplication::clipboard()->setText(qs(text));
        QTest::keyClick(record, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(record->record(), text);
        expectfreshwrap();
    }
}

TEST_F(Boxes, LoneLineBreaksPastedOrSetBecomeLineBreaks)
{
    record->setrecord("1\r2\n3");
    EXPECT_EQ(record->record(), "1\r\n2\r\n3");
    EXPECT_EQ(RecordBox::characters("1\r2\n3"), 5);
    record->setrecord("");
    QGuiApplication::clipboard()->setText(QStringLiteral("a\rb\nc\r\nd"));
    record->setFocus();
    QTest::keyClick(record, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(record->record(), "a\r\nb\r\nc\r\nd");
}

TEST_F(Boxes, TypingEditsTheRecordWhereTheCaretIs)
{
    record->setrecord("12  34  \r\n56  ");
    record->setFocus();
    record->select(2, 2);
    type(record, QStringLiteral("x红"));
    QTest::keyClick(record, Qt::Key_Return);
    QTest::keyClick(record, Qt::Key_Return, Qt::ShiftModifier); // a line separator within the line
    EXPECT_EQ(record->record(), "12x红\r\n\u2028  34  \r\n56  ");
    QTest::keyClick(record, Qt::Key_Backspace);
    QTest::keyClick(record, Qt::Key_Backspace);
    QTest::keyClick(record, Qt::Key_Delete);
    EXPECT_EQ(record->record(), "12x红 34  \r\n56  ");
    QTest::keyClick(record, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(record, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(record, Qt::Key_Left, Qt::ShiftModifier);
    type(record, QStringLiteral("\u00a0"));
    EXPECT_EQ(record->record(), "12x红 34  \r\n56\u00a0");

    // Undo takes back the typing and the edits in turn, redo puts them back.
    const std::string edited = record->record();
    QTest::keyClick(record, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(record->record(), "12x红 34  \r\n56  ");
    press(record, QKeySequence::Redo);
    EXPECT_EQ(record->record(), edited);
    expectfreshwrap();
}

// Copying and cutting put LF line ends on the clipboard; a paste takes CR LF, LF
// or a lone CR as one line break each, which the record holds as CR LF.
TEST_F(Boxes, TheClipboardGetsLfLineEndsAndAnyLineEndPastesAsCrLf)
{
    const auto bytes = [] { return QGuiApplication::clipboard()->mimeData()->data("text/plain").toStdString(); };
    record->setrecord("1  2  \r\n\r\n3  \u2028红  \r\n4  ");
    record->setFocus();
    QTest::keyClick(record, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(record, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(bytes(), "1  2  \n\n3  \u2028红  \n4  ");
    record->select(3, 13);
    QTest::keyClick(record, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(bytes(), "2  \n\n3  \u2028红");
    EXPECT_EQ(record->record(), "1    \r\n4  ");

    const struct {
        const char* name;
        const char* pasted;
    } pastes[] = {{"CR LF", "a\r\nb\r\n"}, {"LF", "a\nb\n"}, {"lone CR", "a\rb\r"}};
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.name);
        record->setrecord("");
        QGuiApplication::clipboard()->setText(QString::fromUtf8(paste.pasted));
        QTest::keyClick(record, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(record->record(), "a\r\nb\r\n");
        QTest::keyClick(record, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(record, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(bytes(), "a\nb\n");
    }
}

// The undo steps hold what they took out within a budget of bytes of UTF-8: the
// oldest go first; a step larger than the whole budget is not kept, and nothing
// behind it could be reached.
TEST_F(Boxes, UndoKeepsItsStepsWithinTheBudget)
{
    struct Budget {
        qsizetype before = RecordBox::undobudget();
        ~Budget() { RecordBox::setundobudget(before); }
    } restore;
    const struct {
        const char* name;
        qsizetype budget;
        std::vector<std::string> set;    // the records set in turn, from an empty box
        std::vector<std::string> undone; // what undo goes through until it stops
        std::vector<std::string> redone; // then what redo goes through until it stops
    } rows[] = {
        {"all fit", 100, {"a", "bbbb", "cc"}, {"bbbb", "a", ""}, {"a", "bbbb", "cc"}},
        {"the oldest go first", 10, {"a", "bbbb", "cccc", "dddd", "eeee"}, {"dddd", "cccc"}, {"dddd", "eeee"}},
        {"a step larger than the budget ends what undo reaches", 3, {"a", "bbbb", "cc"}, {}, {}},
        {"a step too large to redo is not kept", 4, {"a", "b", "ccccc"}, {"b", "a", ""}, {"a", "b"}},
        {"a line break counts one byte", 5, {"x", "1\r\n2\r\n3", "y"}, {"1\r\n2\r\n3"}, {"y"}},
        {"a character counts its UTF-8 bytes", 6, {"x", "红红", "y"}, {"红红"}, {"y"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordBox::setundobudget(row.budget);
        RecordBox box(nullptr);
        for (const std::string& text : row.set)
            box.setrecord(text);
        // Going on where nothing is left changes nothing.
        const auto walk = [&box](void (RecordBox::*step)()) {
            std::vector<std::string> seen;
            for (std::string last = box.record(); seen.size() < 10; last = seen.back()) {
                (box.*step)();
                if (box.record() == last)
                    break;
                seen.push_back(box.record());
            }
            return seen;
        };
        EXPECT_EQ(walk(&RecordBox::undo), row.undone);
        EXPECT_EQ(walk(&RecordBox::redo), row.redone);
    }
}

// Half a surrogate pair, which UTF-8 cannot hold, comes back as it was.
TEST_F(Boxes, UndoBringsBackTextUtf8CannotHold)
{
    record->setrecord("a\U0001F600b");
    record->setFocus();
    record->select(1, 2); // the first half of the pair
    QTest::keyClick(record, Qt::Key_Delete);
    const QString halved = QStringLiteral("a") + QChar(0xDE00) + QStringLiteral("b");
    ASSERT_EQ(record->toPlainText(), halved);
    record->setrecord("x");
    QTest::keyClick(record, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(record->toPlainText(), halved);
}

TEST_F(Boxes, AKeyHeldWithAltOrCtrlTypesNothing)
{
    record->setrecord("1  ");
    record->setFocus();
    QTest::keyClick(record, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(record, Qt::Key_Q, Qt::ControlModifier);
    generation->setText(QStringLiteral("1  "));
    generation->setFocus();
    QTest::keyClick(generation, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(record->record(), "1  ");
    EXPECT_EQ(generation->text(), QStringLiteral("1  "));
}

TEST_F(Boxes, SelectingWithMouseAndKeysCopiesWhatIsSelected)
{
    record->setrecord("11  222  3333  \r\n44  ");
    record->setFocus();
    // A double click on a value selects it.
    record->select(0, 0);
    const QRect at = record->cursorRect();
    const int wordx = at.x() + QFontMetrics(record->font()).horizontalAdvance(QStringLiteral("11  22"));
    QTest::mouseDClick(record->viewport(), Qt::LeftButton, {}, QPoint(wordx, at.center().y()));
    EXPECT_EQ(record->selectedtext(), QStringLiteral("222"));
    // Shift with the arrows from there, across the line break.
    QTest::keyClick(record, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(record, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(record, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), "222  3333  \n44  ");
    QTest::keyClick(record, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(record->record(), "11  ");
    // A click puts the caret, a drag selects.
    QTest::mouseClick(record->viewport(), Qt::LeftButton, {}, at.center() + QPoint(1, 0));
    EXPECT_EQ(record->caret(), 0);
}

TEST_F(Boxes, GenerationBoxTextComesBackAndEditsAsALineEdit)
{
    const QString batch = QStringLiteral("a\u00a0b  \u2028c  \U0001F600  红  ");
    generation->setText(batch);
    EXPECT_EQ(generation->text(), batch);
    generation->setFocus();
    QTest::keyClick(generation, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(generation, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), batch);

    QTest::keyClick(generation, Qt::Key_Home);
    QTest::keyClick(generation, Qt::Key_Right);
    QTest::keyClick(generation, Qt::Key_Delete);
    QTest::keyClicks(generation, QStringLiteral("xy"));
    QTest::keyClick(generation, Qt::Key_Backspace);
    EXPECT_EQ(generation->text(), QStringLiteral("axb  \u2028c  \U0001F600  红  "));
    QTest::keyClick(generation, Qt::Key_End);
    QTest::keyClick(generation, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(generation, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(generation, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\U0001F600  红  "));
    EXPECT_EQ(generation->text(), QStringLiteral("axb  \u2028c  "));
    QTest::keyClick(generation, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(generation, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(generation->text(), QStringLiteral("axb  \u2028c  \U0001F600  红  \U0001F600  红  "));

    // Undo and redo as a line edit keeps them.
    QTest::keyClick(generation, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(generation->text(), QStringLiteral("axb  \u2028c  \U0001F600  红  "));
    press(generation, QKeySequence::Redo);
    EXPECT_EQ(generation->text(), QStringLiteral("axb  \u2028c  \U0001F600  红  \U0001F600  红  "));
}

// The edit menu of a box, opened as a right click opens it.
QMenu* editmenu(QWidget* box, QWidget* clicked)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), clicked->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(clicked, &event);
    const QList<QMenu*> menus = box->findChildren<QMenu*>();
    return menus.isEmpty() ? nullptr : menus.back();
}

// The menu's entries without its separators.
QList<QAction*> entries(QMenu* menu)
{
    QList<QAction*> found;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            found.append(action);
    return found;
}

TEST_F(Boxes, TheEditMenuIsQtsOwnInTheUsersLanguageAndWorks)
{
    const std::vector<QString> texts = {"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除", "全选"};
    record->setrecord("1\u00a02  3  \r\n4  ");
    generation->setText(QStringLiteral("5\u00a06  7  "));
    const struct {
        QWidget* box;
        QWidget* clicked;
        std::function<std::string()> text;
    } boxes[] = {
        {record, record->viewport(), [this] { return record->record(); }},
        {generation, generation, [this] { return ss(generation->text()); }},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.box->metaObject()->className());
        box.box->setFocus();
        const std::string text = box.text();
        QMenu* menu = editmenu(box.box, box.clicked);
        ASSERT_NE(menu, nullptr);
        QList<QAction*> shown = entries(menu);
        ASSERT_EQ(shown.size(), 7);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(shown[i]->text().section(u'\t', 0, 0), texts[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(shown[3]->isEnabled()); // nothing selected to copy
        EXPECT_TRUE(shown[6]->isEnabled());
        shown[6]->trigger(); // select all
        menu->close();

        menu = editmenu(box.box, box.clicked);
        shown = entries(menu);
        ASSERT_TRUE(shown[3]->isEnabled());
        shown[3]->trigger(); // copy
        menu->close();
        EXPECT_EQ(clipboard(), copied(text));

        menu = editmenu(box.box, box.clicked);
        entries(menu)[5]->trigger(); // delete
        menu->close();
        EXPECT_EQ(box.text(), "");
        menu = editmenu(box.box, box.clicked);
        entries(menu)[0]->trigger(); // undo
        menu->close();
        EXPECT_EQ(box.text(), text);
    }
}

struct Paragraph {
    const char* name;
    std::function<QString()> text;
};

const Paragraph paragraphs[] = {
    {"values", [] { return qs(values(600)); }},
    {"negativedecimals", [] { return QStringLiteral("-12.5  0.001  -3E-7  1E15  ").repeated(60); }},
    {"onelongword", [] { return QStringLiteral("1234567890").repeated(300); }},
    {"wordsandalongword",
     [] { return QStringLiteral("12  ") + QString(QStringLiteral("9")).repeated(400) + QStringLiteral("  34  56  "); }},
    {"tuples", [] { return QStringLiteral("(3,红)  (12,绿)  (0.5,蓝色)  ").repeated(60); }},
    {"chinese", [] { return QStringLiteral("红色绿色蓝色黄色白色黑色").repeated(40); }},
    {"nobreakspaces", [] { return QStringLiteral("12\u00a034\u00a056  ").repeated(100); }},
    {"spacesrun", [] { return QStringLiteral("1") + QString(400, u' ') + QStringLiteral("2  3  "); }},
    {"beyondthebasicplane", [] { return QStringLiteral("\U0001F600\U00020000  ").repeated(150); }},
};

class Wrapping : public Boxes, public ::testing::WithParamInterface<Paragraph> {};

TEST_P(Wrapping, LinesBreakWhereQtsOwnLayoutBreaksThem)
{
    const QString text = GetParam().text();
    record->setrecord(ss(text));
    EXPECT_EQ(boxlines(), qtlines(text));
    EXPECT_EQ(record->verticalScrollBar()->maximum(), std::max(0, record->linecount() - 5));

    // Narrower, and in a bigger font.
    record->setFixedWidth(300);
    QApplication::processEvents();
    EXPECT_EQ(boxlines(), qtlines(text));
    QFont font = record->font();
    font.setPixelSize(19);
    record->setFont(font);
    EXPECT_EQ(boxlines(), qtlines(text));
}

INSTANTIATE_TEST_SUITE_P(Boxes, Wrapping, ::testing::ValuesIn(paragraphs),
                         [](const auto& row) { return std::string(row.param.name); });

// Each change rewraps from the line before it until the lines agree with the
// old ones again; the lines then are those of a fresh wrap of the whole text.
TEST_F(Boxes, AChangeEndsWrappedAsTheWholeTextWrappedAfresh)
{
    // A word too long for the room left on its line starts the next one.
    const int longword = static_cast<int>(values(100).size());
    const std::string text = values(100) + std::string(40, '5') + "  " + values(300) + "\r\n" + values(30) + "\r\n\r\n"
                             + std::string(300, '7') + "  1  ";
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const auto at = [this](int position) { record->select(position, position); };
    const Change changes[] = {
        {"a word at a line start cut short to fit the line before",
         [&] {
             record->select(longword, longword + 39);
             QTest::keyClick(record, Qt::Key_Delete);
         }},
        {"a character at the start",
         [&] {
             at(0);
             QTest::keyClicks(record, QStringLiteral("5"));
         }},
        {"a space taken out in the middle",
         [&] {
             at(1000);
             QTest::keyClick(record, Qt::Key_Backspace);
         }},
        {"a long word typed",
         [&] {
             at(500);
             QTest::keyClicks(record, QString(120, u'8'));
         }},
        {"a value shortened at a line start",
         [&] {
             at(record->linestart(7));
             QTest::keyClick(record, Qt::Key_Delete);
             QTest::keyClick(record, Qt::Key_Delete);
         }},
        {"a line break put in",
         [&] {
             at(2000);
             QTest::keyClick(record, Qt::Key_Return);
         }},
        {"two lines joined",
         [&] {
             at(static_cast<int>(values(400).size()));
             QTest::keyClick(record, Qt::Key_Delete);
         }},
        {"the long word cut",
         [&] {
             record->select(record->caret() - 3, record->caret() + 200);
             QTest::keyClick(record, Qt::Key_Delete);
         }},
        {"a paste of many lines",
         [&] {
             at(10);
             QGuiApplication::clipboard()->setText(qs(values(90) + "\r\n" + values(5)));
             QTest::keyClick(record, Qt::Key_V, Qt::ControlModifier);
         }},
        {"undone", [&] { press(record, QKeySequence::Undo); }},
        {"redone", [&] { press(record, QKeySequence::Redo); }},
        {"everything selected and typed over",
         [&] {
             record->selectAll();
             QTest::keyClicks(record, QStringLiteral("9  "));
         }},
    };
    record->setrecord(text);
    record->setFocus();
    const auto starts = [this] {
        std::vector<int> found;
        for (int line = 0; line < record->linecount(); ++line)
            found.push_back(record->linestart(line));
        return found;
    };
    ASSERT_TRUE(std::ranges::count(starts(), longword) == 1);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        expectfreshwrap();
    }
}

TEST_F(Boxes, TheEndOfAHugeLineCanBeReachedAndSeen)
{
    const std::string line = values(1000000);
    record->setrecord(line);
    record->setFocus();
    EXPECT_EQ(record->verticalScrollBar()->value(), 0);
    QTest::keyClick(record, Qt::Key_End, Qt::ControlModifier);

    const int end = record->document()->characterCount() - 1;
    EXPECT_EQ(end, static_cast<int>(line.size()));
    EXPECT_EQ(record->caret(), end);
    QScrollBar* bar = record->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(bar->maximum(), record->linecount() - 5);
    EXPECT_TRUE(record->viewport()->rect().contains(record->cursorRect().center()));
    // The last screen line is the end of the record and fits the box.
    const int last = record->linestart(record->linecount() - 1);
    const QString tail = qs(line.substr(static_cast<std::size_t>(last)));
    EXPECT_TRUE(line.ends_with(ss(tail)));
    EXPECT_LE(QFontMetricsF(record->font()).horizontalAdvance(tail.trimmed()), record->viewport()->width() - 8);
    // A click at the caret's place finds the same position.
    QTest::mouseClick(record->viewport(), Qt::LeftButton, {}, record->cursorRect().center() + QPoint(2, 0));
    EXPECT_EQ(record->caret(), end);
    // And back to the top.
    QTest::keyClick(record, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(record->caret(), 0);
    // A taller box shows more lines above the end.
    record->setFixedHeight(300);
    QApplication::processEvents();
    QTest::keyClick(record, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_LT(bar->maximum(), record->linecount() - 5);
    EXPECT_GT(record->cursorRect().top(), 105);
    EXPECT_TRUE(record->viewport()->rect().contains(record->cursorRect().center()));

    // The generation box with the same line: its end, then its start again.
    generation->setText(qs(line));
    generation->setCursorPosition(0);
    EXPECT_EQ(generation->firstshown(), 0);
    generation->setFocus();
    QTest::keyClick(generation, Qt::Key_End);
    EXPECT_GT(generation->firstshown(), end - 200);
    EXPECT_TRUE(generation->rect().contains(generation->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
    QTest::keyClick(generation, Qt::Key_Home);
    EXPECT_EQ(generation->firstshown(), 0);
}

TEST_F(Boxes, BoxesDrawInTheirPalettesTextColour)
{
    record->setrecord("888  888  ");
    generation->setText(QStringLiteral("888  888  "));
    for (QWidget* box : {static_cast<QWidget*>(record), static_cast<QWidget*>(generation)}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, QColor(255, 0, 0));
        box->setPalette(palette);
        const QImage image = box->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                red += pixel.red() > 160 && pixel.green() < 90 && pixel.blue() < 90;
            }
        EXPECT_GT(red, 20) << box->metaObject()->className();
    }
}

// In the window: after the output step the generation box shows the batch
// from its start and the record box its end, in both line modes, on a record
// of one long line.
TEST_F(App, AfterALargeBatchTheBoxesShowItsStartAndTheRecordsEnd)
{
    start();
    activate(form1);
    auto* record = child<RecordBox>(form1, "randrecord");
    auto* generation = child<GenerationBox>(form1, "randomvalue");
    for (const bool linemode : {false, true}) {
        SCOPED_TRACE(linemode ? "line mode" : "continuous");
        form1->setrecord(values(20000));
        form1->apply({{"1", "1000000", "1", "20000"}, linemode});
        QTest::mouseClick(child<QPushButton>(form1, "randombotton"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(generation->cursorPosition(), 0);
        EXPECT_EQ(generation->firstshown(), 0);
        EXPECT_EQ(record->caret(), record->document()->characterCount() - 1);
        EXPECT_EQ(record->verticalScrollBar()->value(), record->verticalScrollBar()->maximum());
        EXPECT_TRUE(record->viewport()->rect().contains(record->cursorRect().center()));
    }
}

} // namespace
} // namespace tavelko::ui::testing
