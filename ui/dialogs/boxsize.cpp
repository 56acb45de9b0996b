#include "dialogs/boxsize.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/handler.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "modewindows/modewindow.h"
#include "numbers.h"
#include "texts.h"
#include "widgets/formkit.h"
#include "widgets/inputfield.h"

namespace tavelko::ui {

namespace {

// The largest size a box takes, in pixels.
constexpr std::int32_t maxsize = 10000;

std::string boxword(Box box)
{
    return std::string(box == Box::Generation ? text::generationword : text::recordword);
}

std::string dimensionword(Dimension dimension)
{
    return std::string(dimension == Dimension::Width ? text::widthword : text::heightword);
}

} // namespace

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

    connecthandler(ok, &QPushButton::clicked, this, &TForm10::okClick, registry.platform);

    loadpicture(registry.platform, this, ok, text::okbmp);
}

void TForm10::filltexts()
{
    const std::string box = boxword(registry.sizebox), dimension = dimensionword(registry.sizedimension);
    const int current =
        registry.sizedimension == Dimension::Height ? registry.currentheight : registry.currentwidth;
    setWindowTitle(qs(std::string(text::sizecaptionhead) + box + std::string(text::boxword) + dimension
                      + std::string(text::degreeword)));
    setinfo->setTitle(qs(std::string(text::setinfohead) + box + std::string(text::boxword) + dimension
                         + std::string(text::degreeword)));
    Label1->setText(qs(dimension + std::string(text::sizelabelunit) + box + std::string(text::sizelabelof) + dimension
                       + std::string(text::sizelabelis) + formatinteger(current) + std::string(text::pixels)));
}

void TForm10::present()
{
    filltexts();
    show();
    raise();
    activateWindow();
}

void TForm10::okClick()
{
    const std::string dimension = dimensionword(registry.sizedimension);
    const std::string typed = ss(pinfo->text());
    if (typed.empty()) {
        registry.platform.message(this, warning(dimension + std::string(text::sizeempty)));
        return;
    }
    const std::int32_t value = parseinteger(typed);
    if (value == 0) {
        registry.platform.message(this, warning(dimension + std::string(text::sizezero)));
        return;
    }
    if (value > maxsize) {
        registry.platform.message(this, warning(dimension + std::string(text::sizetoolarge)));
        return;
    }
    if (!registry.sizeopener)
        return;
    registry.modewindow(*registry.sizeopener).resizebox(registry.sizebox, registry.sizedimension, value);
    hide();
    pinfo->clear();
}

} // namespace tavelko::ui
