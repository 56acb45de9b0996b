// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/formkit.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <limits>

#include "app/accessibletexts.h"
#include "app/platform.h"
#include "app/qtext.h"
#include "app/windowtexts.h"
#include "filebytes.h"
#include "widgets/stringgrid.h"

namespace tavelko::ui {

// The size is in pixels, not points, so text keeps its proportion to the pixel geometry of the
// controls whatever the screen's DPI.
QFont layoutfont(std::string_view family, int pixelsize, bool bold)
{
    QFont font(qs(family));
    font.setPixelSize(pixelsize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    return font;
}

// The frame adds a border left, right and below, but above the client area only the caption. A
// mode window also has its menu bar there: a client height of 300 becomes 300 plus captionheight,
// menubarheight and one frameborder.
QSize outersize(QSize client, WindowKind kind)
{
    const int menu = kind == WindowKind::Mode ? menubarheight : 0;
    return {client.width() + 2 * frameborder, client.height() + captionheight + menu + frameborder};
}

void setupwindow(QWidget* window, std::string_view caption, int clientwidth, int clientheight, WindowKind kind)
{
    // CustomizeWindowHint switches the default decorations off, so the window gets only the title
    // bar parts named here and below.
    Qt::WindowFlags flags =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (kind == WindowKind::Mode)
        flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
    else
        flags |= Qt::Dialog;
    // Changing the flags hides a window that is already shown, so a window is set up before it is
    // shown.
    window->setWindowFlags(flags);
    window->setWindowTitle(qs(caption));
    window->setFont(layoutfont(sansfamily, 11));
    const int menu = kind == WindowKind::Mode ? menubarheight : 0;
    // The menu bar lies inside the widget, so its height is added to keep the client area at
    // clientheight. centre() has to follow, because it reads the size set here.
    window->setFixedSize(clientwidth, clientheight + menu);
    centre(window);
}

void centre(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // A mode window's widget already holds its menu bar: only the frame is added.
    const QSize outer(window->width() + 2 * frameborder, window->height() + captionheight + frameborder);
    // move() places a window by its frame, hence the outer size. A free area of 1920 by 1040 at 0,
    // 0 and an outer size of 400 by 300 give 760, 370.
    window->move(free.x() + (free.width() - outer.width()) / 2, free.y() + (free.height() - outer.height()) / 2);
}

// The parent owns the label, as it does the other controls made here, and deletes it.
QLabel* makelabel(QWidget* parent, std::string_view text, QRect geometry, const QFont& font)
{
    auto* label = new QLabel(qs(text), parent);
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}

QPushButton* makebutton(QWidget* parent, const char* name, std::string_view caption, QRect geometry, const QFont& font)
{
    auto* button = new QPushButton(qs(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFont(font);
    return button;
}

QRadioButton* makeradio(QWidget* parent, const char* name, std::string_view caption, QRect geometry, const QFont& font)
{
    auto* button = new QRadioButton(qs(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFont(font);
    return button;
}

QCheckBox* makecheckbox(QWidget* parent, const char* name, std::string_view caption, QRect geometry, bool checked)
{
    auto* box = new QCheckBox(qs(caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setFont(layoutfont(songfamily, 12));
    // Set before the caller has the pointer, so no slot it connects later hears this first change.
    box->setChecked(checked);
    return box;
}

void namefield(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    // A copy, so the label keeps its own text on screen. "A&b::" names the field "Ab"; a colon
    // inside the text stays.
    QString name = label->text();
    name.remove(QLatin1Char('&'));
    while (name.endsWith(QChar(u'：')) || name.endsWith(QLatin1Char(':')))
        name.chop(1);
    setfieldname(field, name);
}

void setfieldname(QWidget* field, const QString& name)
{
    field->setAccessibleName(name);
    // lineEdit() is null for a list that is not editable, which then has no second control to
    // name.
    if (const auto* list = qobject_cast<QComboBox*>(field); list && list->lineEdit())
        list->lineEdit()->setAccessibleName(name);
}

void hintgridkeys(TTXStringGrid* grid)
{
    grid->setStyleHint(TTXColButtonStyle::tcbsAutoSelect, qs(text::picklisthint));
    grid->setStyleHint(TTXColButtonStyle::tcbsEllipse, qs(text::ellipsishint));
}

QLineEdit* makeedit(QWidget* parent, const char* name, QRect geometry, const QFont& font)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setFont(font);
    // A line edit starts with a limit of 32767 characters and cuts longer input off.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

QComboBox* makeprecisionlist(QWidget* parent, QRect geometry, const QFont& font)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("precisiont"));
    // Comes before setCompleter(), which needs the edit part created here.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr); // no inline completion: the filter judges the whole text
    list->setGeometry(geometry);
    list->setFont(font);
    // This delegate takes a row's size from the SizeHintRole set below, which makes the rows 16
    // pixels high. Its parent, the list, deletes it.
    list->setItemDelegate(new QStyledItemDelegate(list));
    for (const std::string_view entry : text::precisionlist) {
        list->addItem(qs(entry));
        list->setItemData(list->count() - 1, QSize(0, 16), Qt::SizeHintRole);
    }
    return list;
}

void loadpicture(Platform& platform, QWidget* owner, QAbstractButton* button, std::string_view file)
{
    const QString path = platform.datafile(qs(text::imagefolder) + qs(file));
    // Read as every other file is, so a failure reads as theirs do.
    std::string bytes;
    try {
        bytes = storage::readfilebytes(ss(path));
    } catch (const std::exception& failure) {
        platform.error(owner, failure);
        return;
    }
    // fromRawData() does not copy: bytes must stay alive and unchanged until the picture is
    // decoded.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer picture(&data);
    picture.open(QIODevice::ReadOnly);
    QImageReader reader(&picture);
    const QImage image = reader.read();
    // The file was read but could not be decoded. Returning here also keeps pixelColor() below
    // from being asked about an empty image.
    if (image.isNull()) {
        platform.error(owner, fill(text::cannotopen, ss(path), ss(reader.errorString())));
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // For a picture 16 pixels high the pixel looked at is 0, 15. Pixels of exactly that colour
    // become transparent wherever they are, not only around the edge.
    pixmap.setMask(pixmap.createMaskFromColor(image.pixelColor(0, image.height() - 1), Qt::MaskInColor));
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
}

} // namespace tavelko::ui
