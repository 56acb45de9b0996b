// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/fontdialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavelko::ui {

FontDialog::FontDialog(const FontChoice& current, Platform& platform, QWidget* parent)
    : QDialog(parent), platform_(platform), colour_(current.colour)
{
    setObjectName(QStringLiteral("fontdialog"));
    setWindowTitle(QFontDialog::tr("Select Font"));

    // The chooser lists installed families: show the one the box's font resolves to.
    QFont shown = current.font;
    const QFontInfo resolved(shown);
    shown.setFamily(resolved.family());
    if (shown.pointSize() <= 0)
        shown.setPointSize(resolved.pointSize());
    // Qt's chooser as a plain widget inside this dialog, without its own buttons.
    fonts_ = new QFontDialog(shown, this);
    fonts_->setObjectName(QStringLiteral("fonts"));
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setOptions(QFontDialog::NoButtons);

    auto* colourlabel = new QLabel(QStringLiteral("颜色："), this);
    colourbutton_ = new QPushButton(this);
    colourbutton_->setObjectName(QStringLiteral("colour"));
    colourbutton_->setAutoDefault(false);
    connect(colourbutton_, &QPushButton::clicked, this, &FontDialog::choosecolour);
    showcolour();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The help file opens at its contents, where 字体 is listed: the desktop's
    // opener takes a file, not a page in it.
    QPushButton* help = buttons->addButton(QStringLiteral("帮助"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("help"));
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { platform_.openhelp(this); });

    auto* colourrow = new QHBoxLayout;
    colourrow->addWidget(colourlabel);
    colourrow->addWidget(colourbutton_);
    colourrow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(colourrow);
    layout->addWidget(buttons);
}

FontChoice FontDialog::choice() const
{
    return {fonts_->currentFont(), colour_};
}

void FontDialog::choosecolour()
{
    const QColor chosen = QColorDialog::getColor(colour_, this);
    if (chosen.isValid()) {
        colour_ = chosen;
        showcolour();
    }
}

void FontDialog::showcolour()
{
    QPixmap swatch(32, 14);
    swatch.fill(colour_);
    colourbutton_->setIcon(swatch);
    colourbutton_->setIconSize(swatch.size());
    colourbutton_->setText(colour_.name());
}

} // namespace tavelko::ui
