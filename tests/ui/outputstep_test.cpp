// SPDX-License-Identifier: GPL-3.0-or-later
// The output step in a window: the record box's text read back exactly, one
// output step shared with core, both boxes or neither, and the end in view.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/qtext.h"
#include "appfixture.h"
#include "dialogs/replace.h"
#include "recordtext.h"
#include "texts.h"

namespace tavelko::ui::testing {
namespace {

// Ten values of 1..10 a press, drawn from the scripted seeds.
void prepare(TForm1* window, bool linemode)
{
    window->apply({{"1", "10", "1", "10"}, linemode});
}

TEST_F(App, RecordBoxGivesBackEveryCharacter)
{
    start();
    // The plain text of a QTextDocument turns U+00A0 into an ordinary space and U+2028 into a line
    // break, so a record read back that way would differ. The trailing blanks, the empty line and
    // the tab have to survive as well.
    const std::string record = "a\u00a0b\u2028c\u3000d  \r\n\r\ne\tf";
    form1->setrecord(record);
    EXPECT_EQ(form1->record(), record);
}

TEST_F(App, LoneLineBreaksPutIntoTheBoxBecomeLineBreaks)
{
    start();
    // The last break is already a pair and must not be doubled.
    form1->setrecord("1\r2\n3\r\n");
    EXPECT_EQ(form1->record(), "1\r\n2\r\n3\r\n");
}

TEST_F(App, TheWindowsOutputStepIsCores)
{
    start();
    // The endings matter here: nothing, blanks, a full or lone line break, an empty line, and
    // characters that merely resemble a blank or a break.
    const char* const records[] = {"", "1  2  ", "x\r\n", "1\r", "1\n", "a\r\n\r\n", "\u00a0", "\u2028", "a\r\nb"};
    for (const bool linemode : {false, true}) {
        for (const char* record : records) {
            SCOPED_TRACE(std::string(linemode ? "line mode, " : "continuous, ") + "record \"" + record + "\"");
            prepare(form1, linemode);
            form1->setrecord(record);
            // Read back from the box rather than copied from the record, because the box changes
            // lone breaks: "1\r" comes back as "1\r\n".
            std::string expected = form1->record();
            QTest::mouseClick(child<QPushButton>(form1, "randombotton"), Qt::LeftButton);
            const std::string batch = ss(child<QLineEdit>(form1, "randomvalue")->text());
            // The drawn values are taken from the window and appended by core's own function, so
            // the test compares just the joining.
            appendbatch(expected, batch, linemode);
            EXPECT_EQ(form1->record(), expected);
        }
    }
}

TEST_F(App, ARecordBoxThatCannotTakeTheBatchLeavesBothBoxes)
{
    start();
    prepare(form1, true);
    form1->setrecord("1  2  ");
    child<QLineEdit>(form1, "randomvalue")->setText(QStringLiteral("1  2  "));
    // The limit is static and shared by the record boxes, so it is put back right after the click;
    // otherwise it would carry over into later tests.
    const qsizetype limit = RecordBox::limit();
    RecordBox::setlimit(20); // the batch of ten values and its line break need 22 more
    // The warning has to be announced before the click, since it comes up while the click is
    // handled.
    platform.expect(warning("记录框最多容纳20个字符，加入这些内容后将超出！请先保存并清除记录。"));

    QTest::mouseClick(child<QPushButton>(form1, "randombotton"), Qt::LeftButton);
    RecordBox::setlimit(limit);

    EXPECT_EQ(form1->record(), "1  2  ");
    EXPECT_EQ(ss(child<QLineEdit>(form1, "randomvalue")->text()), "1  2  ");
}

TEST_F(App, AfterAnAppendTheRecordBoxShowsItsEnd)
{
    start();
    activate(form1);
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += std::to_string(i) + "  \r\n";
    for (const bool linemode : {true, false}) {
        // The record is set anew in each round, so the second mode does not start from the text
        // the first one left.
        form1->setrecord(lines);
        auto* box = child<RecordBox>(form1, "randrecord");
        // Starting at the top makes sure that it is the append that scrolls.
        box->verticalScrollBar()->setValue(0);
        prepare(form1, linemode);

        QTest::mouseClick(child<QPushButton>(form1, "randombotton"), Qt::LeftButton);
        QApplication::processEvents();

        // A separate cursor on the document finds the end without moving the box's own cursor,
        // which could scroll the view.
        QTextCursor end(box->document());
        end.movePosition(QTextCursor::End);
        EXPECT_TRUE(box->viewport()->rect().contains(box->cursorRect(end).center())) << linemode;
        EXPECT_GT(box->verticalScrollBar()->value(), 0) << linemode;
    }
}

TEST_F(App, EnterPressesTheFocusedButton)
{
    start();
    activate(form1);
    prepare(form1, false);
    auto* button = child<QPushButton>(form1, "randombotton");
    QTest::mouseClick(button, Qt::LeftButton);
    const std::string first = form1->record();
    ASSERT_FALSE(first.empty());
    // The click must have left the focus on the button, or the key presses below would prove
    // nothing about a focused button.
    ASSERT_TRUE(button->hasFocus());

    QTest::keyClick(button, Qt::Key_Return);
    const std::string second = form1->record();
    EXPECT_GT(second.size(), first.size());
    // Return and the keypad's Enter are different keys in Qt, so each is tried.
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_GT(form1->record().size(), second.size());

    // A dialog's button as well.
    QWidget* dialog = &registry->replacedialog();
    activate(dialog);
    auto* cancel = child<QPushButton>(dialog, "cancel");
    cancel->setFocus();
    int clicks = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++clicks; });
    QTest::keyClick(cancel, Qt::Key_Return);
    // Exactly one click is expected, so a key handled by both the button and its dialog would
    // fail.
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace tavelko::ui::testing
