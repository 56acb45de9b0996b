/*
 * Builds the mode window for tuples on top of ModeWindow, which takes the mode, the texts and the
 * geometry from the constructor. The constructor fills the inherited info area with two number
 * fields, a table of dimension rows and a generate button. InputField is attached to the number
 * fields once they exist, and showEvent later looks that attachment up again to settle the focus.
 */
#include "Unit3.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolButton>

#include "formkit.h"
#include "inputfield.h"
#include "qtext.h"
#include "registry.h"
#include "texts.h"

namespace tavelko::ui {

TForm3::TForm3(Registry& registry_)
    : ModeWindow(registry_, {Mode::Dimension, text::form3caption, 479, {16, 46, 513, 239}, text::form3info,
                             {15, 295}})
{
    setObjectName(QStringLiteral("Form3"));
    const QFont label = labelfont();
    makelabel(info, text::wslabel, {11, 26, 72, 12}, label);
    makelabel(info, text::countlabel, {277, 26, 72, 12}, label);

    // Created in tab order; setws takes no focus.
    randomws = makeedit(info, "randomws", {11, 38, 202, 24}, editfont());
    setws = new QToolButton(info);
    setws->setObjectName(QStringLiteral("setws"));
    setws->setGeometry(214, 38, 23, 24);
    setws->setFocusPolicy(Qt::NoFocus);
    randomcount = makeedit(info, "randomcount", {277, 38, 224, 24}, editfont());

    // Two data rows: a QTableWidget does not count its header as a row, so row 0 is the first
    // dimension.
    maininfo = new QTableWidget(3 - 1, static_cast<int>(text::dimensiontitles.size()), info);
    maininfo->setObjectName(QStringLiteral("maininfo"));
    maininfo->setGeometry(11, 69, 490, 120);
    maininfo->setFont(editfont());
    maininfo->verticalHeader()->hide();
    // Left unset, the smallest section would follow the style and font; 8 leaves room for the
    // 20-pixel rows.
    maininfo->verticalHeader()->setMinimumSectionSize(8);
    maininfo->verticalHeader()->setDefaultSectionSize(20);
    maininfo->horizontalHeader()->setMinimumSectionSize(8);
    maininfo->horizontalHeader()->setFixedHeight(20);
    maininfo->horizontalHeader()->setFont(editfont());
    maininfo->horizontalHeader()->setHighlightSections(false);
    maininfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    maininfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One width per entry of dimensiontitles: the loop below indexes this array by column, so a
    // new title needs a new width. The sum, 40 + 80 + 263 + 80 = 463, leaves 27 of the table's 490
    // for the frame and the scroll bar that is always shown.
    static constexpr int widths[] = {40, 80, 263, 80};
    for (int column = 0; column < maininfo->columnCount(); ++column) {
        maininfo->setHorizontalHeaderItem(
            column, new QTableWidgetItem(qs(text::dimensiontitles[static_cast<std::size_t>(column)])));
        maininfo->setColumnWidth(column, widths[column]);
    }

    randomnewline = makecheckbox(info, "randomnewline", text::newlinebox, {404, 196, 101, 17}, false);
    randombotton = makebutton(info, "randombotton", text::generatebutton, {206, 196, 109, 29}, label);

    InputField::attach(randomws, text::wsplaceholder, KeyFilter::Digit, true, text::initialws);
    InputField::attach(randomcount, text::countplaceholder, KeyFilter::Digit, true);

    handle(randombotton, &QPushButton::clicked, &TForm3::randombottonClick);

    loadpicture(registry.platform, this, setws, text::okbmp);
    loadpicture(registry.platform, this, randombotton, text::preducingbmp);

    // The two initial dimension rows.
    for (int row = 0; row < maininfo->rowCount(); ++row) {
        // Column 0 counts from 1, so row 0 shows "1". Columns 1 and 2 get no item, and item()
        // returns null there until one is set. The table owns the items it is given.
        maininfo->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        maininfo->setItem(row, 3, new QTableWidgetItem(qs(text::allowed)));
    }
}

void TForm3::randombottonClick()
{
    // Multi-dimension generation arrives with the dimension table.
}

// The base class handles the event first. Spontaneous shows come from the window system, as when a
// minimised window is restored, and leave the user's focus where it was.
void TForm3::showEvent(QShowEvent* event)
{
    ModeWindow::showEvent(event);
    if (event->spontaneous())
        return;
    // A window that is not active yet moves its focus without focus events:
    // the field that had the focus is told that it lost it.
    QWidget* had = focusWidget();
    // The old focus widget had to be read before this line, since focusWidget() changes with each
    // call. The table has the focus only in passing; it ends on randomvalue.
    maininfo->setFocus(Qt::OtherFocusReason);
    randomvalue->setFocus(Qt::OtherFocusReason);
    // A widget without an InputField needs no notice, and randomvalue gets none because it has the
    // focus again.
    if (InputField* field = InputField::of(had); field && had != randomvalue)
        field->leave();
}

} // namespace tavelko::ui
