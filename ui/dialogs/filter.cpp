// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/filter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>

#include "app/accessibletexts.h"
#include "app/handler.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "recordopschoices.h"
#include "widgets/formkit.h"
#include "widgets/inputfield.h"
#include "widgets/promptfield.h"

namespace tavelko::ui {

namespace {

// The rule of the condition in a row of the list.
PromptRule ruleof(std::size_t row)
{
    return promptrule(filterchoices[row].placeholder, filterchoices[row].keys);
}

// The list and the field of the condition draw with the PUA form of 宋体.
QFont conditionfont()
{
    QFont font = layoutfont("宋体-PUA", 14);
    font.setFamilies({QStringLiteral("宋体-PUA"), qs(songfamily)});
    return font;
}

// The condition list takes no typed characters: it is chosen from, never typed into.
class NoTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        return !text.isEmpty() && text.front().isPrint();
    }
};

} // namespace

TForm7::TForm7(Registry& registry_) : registry(registry_), verb_(text::filterverb)
{
    setObjectName(QStringLiteral("Form7"));
    setupwindow(this, text::form7caption, 521, 156, WindowKind::Dialog);

    // One pane under both tabs, as a tab control has: the controls lie on the
    // tab widget above its (empty) pages.
    filtertab = new QTabWidget(this);
    filtertab->setObjectName(QStringLiteral("filtertab"));
    filtertab->setGeometry(16, 16, 489, 121);
    filtertab->addTab(new QWidget, qs(text::filterverb));
    filtertab->addTab(new QWidget, qs(text::filteroutverb));

    const QFont song = layoutfont(songfamily, 12);
    Label1 = makelabel(filtertab, text::filterlabelinitial, {11, 32, 102, 12}, song);
    Label1->setObjectName(QStringLiteral("Label1"));

    filterway = new QComboBox(filtertab);
    filterway->setObjectName(QStringLiteral("filterway"));
    filterway->setGeometry(10, 47, 95, 22);
    filterway->setFont(conditionfont());
    for (const FilterChoice& choice : filterchoices)
        filterway->addItem(qs(choice.caption));
    filterway->installEventFilter(new NoTyping(filterway));

    filterinfo = makeedit(filtertab, "filterinfo", {112, 47, 369, 22}, conditionfont());
    prompt_ = new PromptField(filterinfo, ruleof(0));
    namefield(Label1, filterway);
    setfieldname(filterinfo, qs(std::string(verb_) + std::string(text::filterinfotail)));

    gofilter = makebutton(filtertab, "gofilter", text::gofilterbutton, {344, 80, 65, 25}, song);
    cancel = makebutton(filtertab, "cancel", text::cancelbutton, {416, 80, 65, 25}, song);
    // No default button: Enter in a field types nothing and presses nothing.
    gofilter->setAutoDefault(false);
    cancel->setAutoDefault(false);

    connecthandler(filtertab, &QTabWidget::currentChanged, this, &TForm7::filtertabChange, registry.platform());
    connecthandler(filterway, &QComboBox::currentIndexChanged, this, &TForm7::filterwayChange, registry.platform());
    connecthandler(gofilter, &QPushButton::clicked, this, &TForm7::gofilterClick, registry.platform());
    connecthandler(cancel, &QPushButton::clicked, this, &TForm7::cancelClick, registry.platform());

    loadpicture(registry.platform(), this, gofilter, text::selectingbmp);
    loadpicture(registry.platform(), this, cancel, text::stoppingbmp);
}

void TForm7::settexts()
{
    const std::string verb(verb_);
    setWindowTitle(qs(verb + std::string(text::filtercaptiontail)));
    Label1->setText(qs(verb + std::string(text::filterlabeltail)));
    gofilter->setText(qs(verb));
    // The names follow the verb as the label does.
    namefield(Label1, filterway);
    setfieldname(filterinfo, qs(verb + std::string(text::filterinfotail)));
}

void TForm7::present(bool keep)
{
    verb_ = keep ? text::filterverb : text::filteroutverb;
    {
        // Selected from here, the tab runs no change handler.
        const QSignalBlocker quiet(filtertab);
        filtertab->setCurrentIndex(keep ? 0 : 1);
    }
    // The texts follow at once, also in a dialog that is already open.
    settexts();
    show();
    raise();
    activateWindow();
}

void TForm7::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    settexts();
    InputField::movefocus(filtertab);
}

void TForm7::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel))
        cancel->click();
    else
        QDialog::keyPressEvent(event);
}

void TForm7::filtertabChange()
{
    verb_ = filtertab->currentIndex() == 0 ? text::filterverb : text::filteroutverb;
    settexts();
}

void TForm7::filterwayChange()
{
    // The placeholder always belongs to the condition shown, so a field still
    // holding it is always taken as empty.
    prompt_->setrule(ruleof(static_cast<std::size_t>(filterway->currentIndex())));
}

void TForm7::gofilterClick()
{
    const std::optional<std::string> record = link_.read();
    if (!record)
        return;
    // Keeping or removing follows the tab, never the verb.
    const auto row = static_cast<std::size_t>(filterway->currentIndex());
    const FilterRequest request{filterchoices[row].condition, ss(filterinfo->text()), filtertab->currentIndex() == 0};
    const RecordOutcome outcome = filtervalues(*record, request);
    if (const auto* message = std::get_if<Message>(&outcome)) {
        registry.platform().message(this, *message);
        return;
    }
    if (link_.write(std::get<std::string>(outcome)))
        hide();
}

void TForm7::cancelClick()
{
    hide();
}

} // namespace tavelko::ui
