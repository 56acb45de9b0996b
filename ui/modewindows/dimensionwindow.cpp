// SPDX-License-Identifier: GPL-3.0-or-later

#include "modewindows/dimensionwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>
#include <variant>

#include "app/accessibletexts.h"
#include "app/controller.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "widgets/formkit.h"
#include "widgets/inputfield.h"
#include "widgets/stringgrid.h"

namespace tavelko::ui {

namespace {

// Columns of the dimension table.
constexpr int numbercolumn = 0;
constexpr int typecolumn = 1;
constexpr int parametercolumn = 2;
constexpr int repeatcolumn = 3;

// Sets a flag for as long as it lives.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Raised() { flag_ = was_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

TForm3::TForm3(Registry& registry_)
    : ModeWindow(registry_, {Mode::Dimension, text::form3caption, 479, {16, 46, 513, 239}, text::form3info, {15, 295}})
{
    setObjectName(QStringLiteral("Form3"));
    const QFont label = labelfont();
    QLabel* wslabel = makelabel(info, text::wslabel, {11, 26, 72, 12}, label);
    QLabel* countlabel = makelabel(info, text::countlabel, {277, 26, 72, 12}, label);

    // Created in tab order; setws takes no focus.
    randomws = makeedit(info, "randomws", {11, 38, 202, 24}, editfont());
    setws = new QToolButton(info);
    setws->setObjectName(QStringLiteral("setws"));
    setws->setGeometry(214, 38, 23, 24);
    setws->setFocusPolicy(Qt::NoFocus);
    setws->setAccessibleName(qs(text::setwsname)); // a picture only
    randomcount = makeedit(info, "randomcount", {277, 38, 224, 24}, editfont());
    namefield(wslabel, randomws);
    namefield(countlabel, randomcount);

    // The title row and two dimension rows; nothing can be typed into a cell.
    maininfo = new TTXStringGrid(info, static_cast<int>(text::dimensiontitles.size()), 3);
    maininfo->setObjectName(QStringLiteral("maininfo"));
    maininfo->setAccessibleName(qs(text::dimensiontablename));
    hintgridkeys(maininfo);
    maininfo->setGeometry(11, 69, 490, 120);
    maininfo->setFont(editfont());
    maininfo->setDefaultColWidth(115);
    maininfo->setDefaultRowHeight(20);
    maininfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    maininfo->setAlwaysShowEditor(true);
    maininfo->setTypingLocked(true);
    static constexpr int widths[] = {40, 80, 263, 80};
    for (int column = 0; column < maininfo->colCount(); ++column) {
        TTXColumn& description = maininfo->columns()[column];
        description.title().setCaption(qs(text::dimensiontitles[static_cast<std::size_t>(column)]));
        description.setWidth(widths[column]);
        description.setDropDownRows(0);
    }
    maininfo->columns()[numbercolumn].setReadOnly(true);
    TTXColumn& types = maininfo->columns()[typecolumn];
    types.setButtonStyle(TTXColButtonStyle::tcbsAutoSelect);
    types.setPickList({qs(text::rangetype), qs(text::enumtype)});
    types.setDropDownRows(2);
    TTXColumn& repeats = maininfo->columns()[repeatcolumn];
    repeats.setButtonStyle(TTXColButtonStyle::tcbsAutoSelect);
    repeats.setPickList({qs(text::allowed), qs(text::notallowed)});
    repeats.setDropDownRows(2);
    // Taking up a parameter cell opens the dialog of its type; Enter takes it up anew.
    maininfo->columns()[parametercolumn].setHint(qs(text::parameterhint));

    randomnewline = makecheckbox(info, "randomnewline", text::newlinebox, {404, 196, 101, 17}, false);
    randombotton = makebutton(info, "randombotton", text::generatebutton, {206, 196, 109, 29}, label);

    InputField::attach(randomws, text::wsplaceholder, KeyFilter::Digit, true, text::initialws);
    InputField::attach(randomcount, text::countplaceholder, KeyFilter::Digit, true);

    handle(randombotton, &QPushButton::clicked, &TForm3::randombottonClick);
    handle(setws, &QToolButton::clicked, &TForm3::setwsClick);
    // setws takes no focus: Enter in the field presses it, so the keyboard reaches it.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* press = new QShortcut(key, randomws, nullptr, nullptr, Qt::WidgetShortcut);
        connect(press, &QShortcut::activated, setws, &QToolButton::click);
    }
    // The cell goes first, then the handler that reads it.
    connect(maininfo, &TTXStringGrid::getEditText, this, [this](int column, int row) {
        editcolumn_ = column;
        editrow_ = row;
    });
    handle(maininfo, &TTXStringGrid::getEditText, &TForm3::maininfoGetEditText);

    loadpicture(registry.platform(), this, setws, text::okbmp);
    loadpicture(registry.platform(), this, randombotton, text::preducingbmp);

    // The two initial dimension rows.
    for (int row = 1; row < maininfo->rowCount(); ++row) {
        maininfo->setCells(numbercolumn, row, QString::number(row));
        maininfo->setCells(repeatcolumn, row, qs(text::allowed));
    }
}

DimParameters TForm3::parameters() const
{
    DimParameters parameters;
    parameters.dimensions = ss(randomws->text());
    parameters.request.count = ss(randomcount->text());
    const int rows = maininfo->rowCount();
    parameters.request.rows.reserve(static_cast<std::size_t>(rows - 1));
    for (int row = 1; row < rows; ++row)
        parameters.request.rows.push_back({ss(maininfo->cells(typecolumn, row)),
                                           ss(maininfo->cells(parametercolumn, row)),
                                           ss(maininfo->cells(repeatcolumn, row))});
    parameters.linemode = randomnewline->isChecked();
    return parameters;
}

bool TForm3::apply(const DimParameters& parameters)
{
    const std::vector<DimensionRow>& rows = parameters.request.rows;
    if (const auto message = checkdimensioncount(static_cast<std::int64_t>(rows.size()))) {
        platform().message(this, *message);
        return false;
    }
    InputField::of(randomws)->settext(qs(parameters.dimensions));
    InputField::of(randomcount)->settext(qs(parameters.request.count));
    // The rows that are there lose their contents; the new rows get all four cells.
    for (int row = 1; row < maininfo->rowCount(); ++row)
        for (const int column : {typecolumn, parametercolumn, repeatcolumn})
            maininfo->setCells(column, row, QString());
    const int d = static_cast<int>(rows.size());
    setdimensions(d);
    for (int row = 1; row <= d; ++row) {
        const DimensionRow& cells = rows[static_cast<std::size_t>(row - 1)];
        maininfo->setCells(numbercolumn, row, QString::number(row));
        maininfo->setCells(typecolumn, row, qs(cells.type));
        maininfo->setCells(parametercolumn, row, qs(cells.parameter));
        maininfo->setCells(repeatcolumn, row, qs(cells.repeat));
    }
    randomnewline->setChecked(parameters.linemode);
    return true;
}

bool TForm3::setparameter(int row, std::string_view parameter)
{
    if (row < 1 || row >= maininfo->rowCount())
        return false;
    maininfo->setCells(parametercolumn, row, qs(parameter));
    return true;
}

void TForm3::setdimensions(int d)
{
    const Raised quiet(reshaping_);
    // An editor in a row that goes moves to the row number of the last row
    // that stays: landing on a parameter cell would take it up without its dialog.
    if (maininfo->currentRow() > d) {
        const int column = maininfo->currentColumn();
        maininfo->setCurrentCell(column == parametercolumn ? numbercolumn : column, d);
    }
    maininfo->setRowCount(d + 1);
}

void TForm3::setwsClick()
{
    const std::variant<std::int32_t, Message> read = readdimensioncount(ss(randomws->text()));
    if (const auto* message = std::get_if<Message>(&read)) {
        platform().message(this, *message);
        return;
    }
    const int d = std::get<std::int32_t>(read);
    setdimensions(d);
    // Rows hidden earlier come back with their texts; only empty cells are filled.
    for (int row = 1; row <= d; ++row) {
        if (maininfo->cells(numbercolumn, row).isEmpty())
            maininfo->setCells(numbercolumn, row, QString::number(row));
        if (maininfo->cells(repeatcolumn, row).isEmpty())
            maininfo->setCells(repeatcolumn, row, qs(text::allowed));
    }
}

void TForm3::maininfoGetEditText()
{
    if (reshaping_ || editcolumn_ != parametercolumn)
        return;
    const int row = editrow_;
    const std::string type = ss(maininfo->cells(typecolumn, row));
    const std::string parameter = ss(maininfo->cells(parametercolumn, row));
    if (type == text::rangetype)
        registry.controller().openrangeparameter(row, parameter);
    else if (type == text::enumtype)
        registry.controller().opensetparameter(row, parameter);
}

void TForm3::randombottonClick()
{
    finish(generatedim(parameters().request, registry.random()));
}

void TForm3::showEvent(QShowEvent* event)
{
    ModeWindow::showEvent(event);
    if (event->spontaneous())
        return;
    // A window that is not active yet moves its focus without focus events:
    // the field that had the focus is told that it lost it.
    QWidget* had = focusWidget();
    maininfo->setFocus(Qt::OtherFocusReason);
    randomvalue->setFocus(Qt::OtherFocusReason);
    if (InputField* field = InputField::of(had); field && had != randomvalue)
        field->leave();
}

} // namespace tavelko::ui
