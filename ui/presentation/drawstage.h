// SPDX-License-Identifier: GPL-3.0-or-later
// DrawStage, what the audience of 大屏抽取 sees: a heading, the large main text
// (rolling values, a round's result, the commitment or the seed) and a status
// line, painted on one colour, the main text's size following the stage's.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace tavelko::ui {

class DrawStage : public QWidget {
    Q_OBJECT

public:
    explicit DrawStage(QWidget* parent = nullptr);

    // A text shown still: the main font is fitted to it. A note (a prompt, not
    // a result) stays at a size to be read, not filling the stage.
    void showtext(const QString& heading, const QString& text, bool note = false);
    // Groups of characters (a digest's eight groups of eight) in lines of equal
    // groups, 8, 4, 2 or 1 a line, whichever allows the largest type.
    void showgroups(const QString& heading, const QStringList& groups);
    // Rolling: the main font is fitted once to `widest`, the widest text the
    // frames will show; each frame then only replaces the main text and
    // repaints the main area.
    void startrolling(const QString& heading, const QString& widest);
    void roll(const QString& text);
    void setstatus(const QString& status);

    // The main text's font (its size is the stage's own) and colour.
    void setfontchoice(const QFont& font, const QColor& colour);
    void setbackground(const QColor& colour);

    const QString& heading() const { return heading_; }
    const QString& text() const { return text_; }
    const QString& status() const { return status_; }
    QFont mainfont() const { return mainfont_; }
    QColor colour() const { return colour_; }
    QColor background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect headingrect() const;
    QRect mainrect() const;
    QRect statusrect() const;
    QFont bandfont() const;
    // The largest pixel size at which the sample fits the main area.
    void fit();
    // The largest type size at which the sample stays inside the main area.
    int fittedsize(const QString& sample, int flags) const;

    QString heading_, text_, status_;
    QString sample_; // what the main font is fitted to
    bool note_ = false;
    QFont chosen_;
    QFont mainfont_;
    QColor colour_;
    QColor background_;
};

} // namespace tavelko::ui
