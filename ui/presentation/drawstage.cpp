// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/drawstage.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "widgets/formkit.h"

namespace tavelko::ui {

namespace {

// Shared by fit() and paintEvent, so the text is measured with the same wrapping as it is painted.
constexpr int mainflags = Qt::AlignCenter | Qt::TextWordWrap;
constexpr int smallestsize = 8;

} // namespace

DrawStage::DrawStage(QWidget* parent)
    : QWidget(parent), chosen_(layoutfont(heifamily, 72, true)), colour_(255, 226, 140), background_(128, 16, 16)
{
    setObjectName(QStringLiteral("stage"));
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted: nothing behind the stage needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    mainfont_ = chosen_;
}

QRect DrawStage::headingrect() const
{
    return {width() / 20, height() / 40, width() - width() / 10, height() / 8};
}

QRect DrawStage::statusrect() const
{
    const int h = height() / 12;
    return {width() / 20, height() - h - height() / 40, width() - width() / 10, h};
}

QRect DrawStage::mainrect() const
{
    const QRect top = headingrect(), bottom = statusrect();
    // QRect::bottom() is the last row inside, hence the + 1 and - 1. On a stage 960 high the
    // heading covers rows 24 to 143 and the status line starts at 856, so the main area starts at
    // 144 and is 712 high.
    return {width() / 20, top.bottom() + 1, width() - width() / 10, bottom.top() - top.bottom() - 1};
}

QFont DrawStage::bandfont() const
{
    QFont font = chosen_;
    font.setBold(false);
    font.setPixelSize(std::max(smallestsize, height() / 24));
    return font;
}

int DrawStage::fittedsize(const QString& sample, int flags) const
{
    const QRect area = mainrect();
    QFont font = chosen_;
    // The upper bound is a sixth of the area's height for a note, four fifths otherwise: 118 or
    // 569 pixels for a height of 712. note_ must therefore be set before any fitting.
    int low = smallestsize, high = std::max(smallestsize, note_ ? area.height() / 6 : area.height() * 4 / 5);
    // The largest size whose text stays inside the area.
    while (low < high) {
        // Rounded up so that the search ends: with low 8 and high 9, rounding down would try 8
        // again and again. Size 8 is returned even when the sample does not fit at it.
        const int middle = (low + high + 1) / 2;
        font.setPixelSize(middle);
        const QRect needed = QFontMetrics(font).boundingRect(area, flags, sample);
        if (needed.width() <= area.width() && needed.height() <= area.height())
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

void DrawStage::fit()
{
    mainfont_ = chosen_;
    mainfont_.setPixelSize(fittedsize(sample_, mainflags));
}

void DrawStage::showgroups(const QString& heading, const QStringList& groups)
{
    // Cleared before measuring, or a note shown earlier would hold the candidates to its smaller
    // limit.
    note_ = false;
    QString best;
    int bestsize = 0;
    for (const qsizetype perline : {8, 4, 2, 1}) {
        if (groups.size() % perline != 0)
            continue;
        QStringList lines;
        for (qsizetype k = 0; k < groups.size(); k += perline)
            lines.append(groups.mid(k, perline).join(QLatin1Char(' ')));
        const QString text = lines.join(QLatin1Char('\n'));
        // Unwrapped: a line broken by the painter would leave a group alone.
        const int size = fittedsize(text, Qt::AlignCenter);
        // Strictly greater, so on a tie the layout with more groups a line wins. Eight groups are
        // tried as 1, 2, 4 and 8 lines; one group a line divides any count, so there is a
        // candidate for every list.
        if (size > bestsize) {
            bestsize = size;
            best = text;
        }
    }
    showtext(heading, best);
}

void DrawStage::showtext(const QString& heading, const QString& text, bool note)
{
    heading_ = heading;
    text_ = text;
    sample_ = text;
    note_ = note;
    fit();
    update();
}

void DrawStage::startrolling(const QString& heading, const QString& widest)
{
    heading_ = heading;
    // text_ keeps its old value until the first roll(). Fitting to the widest text instead of each
    // frame keeps the type size from jumping.
    sample_ = widest;
    note_ = false;
    fit();
    update();
}

void DrawStage::roll(const QString& text)
{
    text_ = text;
    update(mainrect());
}

void DrawStage::setstatus(const QString& status)
{
    status_ = status;
    update(statusrect());
}

void DrawStage::setfontchoice(const QFont& font, const QColor& colour)
{
    chosen_ = font;
    colour_ = colour;
    // The size inside the given font is replaced here; only its family and style last.
    fit();
    update();
}

void DrawStage::setbackground(const QColor& colour)
{
    background_ = colour;
    update();
}

void DrawStage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit();
}

void DrawStage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The fill has to cover the whole exposed area, because the opaque attribute stops Qt from
    // clearing it.
    painter.fillRect(event->rect(), background_);
    QColor dim = colour_;
    dim.setAlpha(200);
    // A rolling frame repaints the main area only: the bands are laid out only
    // when they are part of what is painted.
    if (event->rect().intersects(headingrect()) || event->rect().intersects(statusrect())) {
        painter.setFont(bandfont());
        painter.setPen(dim);
        painter.drawText(headingrect(), Qt::AlignCenter, heading_);
        painter.drawText(statusrect(), Qt::AlignCenter, status_);
    }
    painter.setFont(mainfont_);
    painter.setPen(colour_);
    painter.drawText(mainrect(), mainflags, text_);
}

} // namespace tavelko::ui
