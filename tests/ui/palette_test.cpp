// SPDX-License-Identifier: GPL-3.0-or-later
// The windows under the desktop's colours: a fixed colour (the navy of 删除 and
// 应用) kept readable on any background, and the fields' text and placeholders
// following a dark palette.
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include "app/registry.h"
#include "appfixture.h"
#include "dialogs/configcentre.h"
#include "widgets/contrast.h"
#include "widgets/inputfield.h"
#include "widgets/stringgrid.h"

namespace tavelko::ui::testing {
namespace {

// Checks contrast() and readable() as plain colour functions, then the same promise in live
// windows. The first test compares ratios over a table of colour pairs. The fixture's tests put a
// dark palette on the whole application before start(), then read the palettes of a field and of a
// grid's editor. They expect text that clears readablecontrast and, where a navy colour had to
// move, still has navy's hue.
TEST(Contrast, AFixedColourIsKeptWhereItCanBeReadAndMovedOnlyAsFarAsNeeded)
{
    EXPECT_NEAR(contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrast(Qt::darkBlue, Qt::darkBlue), 1.0, 1e-9);
    const QColor dark(0x20, 0x20, 0x20);
    const struct {
        const char* name;
        QColor wanted;
        QColor background;
        bool kept;
    } cases[] = {
        {"navy on white", Qt::darkBlue, Qt::white, true},
        {"grey on white", QColor(128, 128, 128), Qt::white, false}, // 3.9: a little darker
        {"navy on a dark base", Qt::darkBlue, dark, false},
        {"white on a dark base", Qt::white, dark, true},
        {"black on black", Qt::black, Qt::black, false},
    };
    for (const auto& c : cases) {
        // Navy on the 0x20 grey has a ratio of about 1.02, so it must be lifted, while on white it
        // has about 16 and stays as it is.
        const QColor shown = readable(c.wanted, c.background);
        EXPECT_GE(contrast(shown, c.background), readablecontrast) << c.name;
        EXPECT_EQ(shown == c.wanted, c.kept) << c.name;
        // Greys and black have no hue to compare. Of the rows that move, navy on the dark base is
        // the one that gets here.
        if (!c.kept && c.wanted.hslSaturation() > 0) {
            EXPECT_EQ(shown.hslHue(), c.wanted.hslHue()) << c.name;
        }
    }
    // Moved no further than needed: one step less would not do.
    const QColor lifted = readable(Qt::darkBlue, dark);
    // Hue and saturation are held and lightness alone drops by 0.02, so falling under the limit
    // shows that the lift stopped close to it.
    EXPECT_LT(contrast(QColor::fromHslF(lifted.hslHueF(), lifted.hslSaturationF(), lifted.lightnessF() - 0.02F), dark),
              readablecontrast);
}

// A dark palette such as a high-contrast desktop gives.
QPalette darkpalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::AlternateBase, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

// The application palette is process-wide, so the old one is kept and put back for the tests that
// follow. It is swapped before start(), so the windows meet the dark colours from the beginning,
// and restored after the base class has torn down.
class DarkPalette : public App {
protected:
    void SetUp() override
    {
        App::SetUp();
        saved = QApplication::palette();
        QApplication::setPalette(darkpalette());
        start();
    }
    void TearDown() override
    {
        App::TearDown();
        QApplication::setPalette(saved);
    }

    QPalette saved;
};

TEST_F(DarkPalette, FieldsShowTextAndPlaceholdersInThePalettesColours)
{
    // The text is 0xF0 and the base 0x20, so halfway is (240 + 32) / 2 = 136, which is 0x88. Its
    // ratio to the base is about 4.6.
    auto* minimum = child<QLineEdit>(form1, "smallvalue");
    const QColor base = darkpalette().color(QPalette::Base);
    // The placeholder halfway between the text and the base, and readable.
    EXPECT_EQ(minimum->palette().color(QPalette::Text), QColor(0x88, 0x88, 0x88));
    EXPECT_GE(contrast(minimum->palette().color(QPalette::Text), base), readablecontrast);
    InputField::of(minimum)->settext(QStringLiteral("5"));
    EXPECT_EQ(minimum->palette().color(QPalette::Text), QColor(0xF0, 0xF0, 0xF0));
    // The line edit is cleared directly, and the placeholder colour is checked once exit() has run
    // on the field.
    minimum->clear(); // left empty again: the placeholder is back
    InputField::of(minimum)->exit();
    EXPECT_EQ(minimum->palette().color(QPalette::Text), QColor(0x88, 0x88, 0x88));
}

TEST_F(DarkPalette, TheNavyCellsOfTheConfigurationCentreStayReadable)
{
    action(form1, "configadding")->trigger();
    TForm11& centre = registry->configcentre();
    auto* grid = child<TTXStringGrid>(&centre, "configinfo");
    activate(&centre);
    // Column 4 of row 1. The rectangle is taken once and used again after the row has been deleted
    // and another one added.
    const QRect cell = grid->cellRect(4, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center()); // deletes the row
    action(form1, "configadding")->trigger();
    activate(&centre);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center()); // the editor opens
    // The editor may appear some events after the click. The assertion also guards the pointer
    // that is used below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->editor() != nullptr; }));
    const QPalette shown = grid->editor()->palette();
    EXPECT_EQ(grid->editor()->text(), "删除");
    EXPECT_GE(contrast(shown.color(QPalette::Text), shown.color(QPalette::Base)), readablecontrast);
    EXPECT_EQ(shown.color(QPalette::Text).hslHue(), QColor(Qt::darkBlue).hslHue());
}

} // namespace
} // namespace tavelko::ui::testing
