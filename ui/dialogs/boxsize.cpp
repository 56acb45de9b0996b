#include "dialogs/boxsize.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/handler.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "widgets/formkit.h"
#include "widgets/inputfield.h"

namespace tavelko::ui {

TForm10::TForm10(Registry& registry_) : registry(registry_)
{
    setObjectName(QStringLiteral("Form10"));
    setupwindow(this, text::form10caption, 314, 114, WindowKind::Dialog);

    setinfo = new QGroupBox(qs(text::setinfocaption), this);
    setinfo->setObjectName(QStringLiteral("setinfo"));
    setinfo->setGeometry(16, 16, 281, 81);
    setinfo->setFont(layoutfont(sansfamily, 11, true));
    pinfo = makeedit(setinfo, "pinfo", {11, 25, 182, 24}, layoutfont(sansfamily, 11));
    // Digits only, pasted text included: "-5" or "$10" never reach the conversion.
    pinfo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), pinfo));
    InputField::attach(pinfo, {}, KeyFilter::Digit, true);
    ok = makebutton(setinfo, "ok", text::okbutton, {202, 24, 65, 25}, layoutfont(sansfamily, 11));
    Label1 = makelabel(setinfo, text::sizelabel, {11, 56, 258, 12}, layoutfont(songfamily, 12));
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
    show();
    raise();
    activateWindow();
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
