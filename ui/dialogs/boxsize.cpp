// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/boxsize.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <algorithm>

#include "app/handler.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "widgets/formkit.h"
#include "widgets/inputfield.h"

namespace tavelko::ui {

namespace {

// The layout's widths, which grow together when the label's text needs more
// room than the label has.
constexpr int clientwidth = 314, groupwidth = 281, fieldwidth = 182, okleft = 202, labelwidth = 258;

} // namespace

TForm10::TForm10(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form10"));
    setupwindow(this, text::form10caption, clientwidth, 114, WindowKind::Dialog);

    setinfo = new QGroupBox(qs(text::setinfocaption), this);
    setinfo->setObjectName(QStringLiteral("setinfo"));
    setinfo->setGeometry(16, 16, groupwidth, 81);
    setinfo->setFont(layoutfont(sansfamily, 11, true));
    pinfo = makeedit(setinfo, "pinfo", {11, 25, fieldwidth, 24}, layoutfont(sansfamily, 11));
    // Digits only, pasted text included: "-5" or "$10" never reach the conversion.
    pinfo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), pinfo));
    InputField::attach(pinfo, {}, KeyFilter::Digit, true);
    ok = makebutton(setinfo, "ok", text::okbutton, {okleft, 24, 65, 25}, layoutfont(sansfamily, 11));
    // As tall as a line of its font, about the middle of the layout's 12 pixels.
    const QFont labelfont = layoutfont(songfamily, 12);
    const int labelheight = std::max(12, QFontMetrics(labelfont).height());
    Label1 = makelabel(setinfo, text::sizelabel, {11, 56 - (labelheight - 12) / 2, labelwidth, labelheight}, labelfont);
    Label1->setObjectName(QStringLiteral("Label1"));

    connecthandler(ok, &QPushButton::clicked, this, &TForm10::okClick, registry.platform());

    loadpicture(registry.platform(), this, ok, text::okbmp);
}

void TForm10::present(const BoxRequest& request)
{
    request_ = request;
    const BoxSizeTexts texts = boxsizetexts(request.box, request.dimension, request.current);
    setWindowTitle(qs(texts.caption));
    setinfo->setTitle(qs(texts.group));
    Label1->setText(qs(texts.label));
    fitlabel();
    show();
    raise();
    activateWindow();
}

void TForm10::fitlabel()
{
    // The text of a size, of four or five digits above all, can be longer than the
    // layout's label: the dialog, the group, the field and the label grow by what
    // it needs, and 确定 moves with the group's edge.
    const int wider = std::max(0, QFontMetrics(Label1->font()).horizontalAdvance(Label1->text()) - labelwidth);
    setFixedSize(clientwidth + wider, height());
    setinfo->resize(groupwidth + wider, setinfo->height());
    pinfo->resize(fieldwidth + wider, pinfo->height());
    ok->move(okleft + wider, ok->y());
    Label1->resize(labelwidth + wider, Label1->height());
}

void TForm10::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        InputField::movefocus(pinfo);
}

void TForm10::okClick()
{
    const auto size = readboxsize(request_.dimension, ss(pinfo->text()));
    if (const auto* message = std::get_if<Message>(&size)) {
        registry.platform().message(this, *message);
        return;
    }
    emit chosen(std::get<std::int32_t>(size));
    hide();
    pinfo->clear();
}

} // namespace tavelko::ui
