// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the application shares: the fonts of the layouts, the
// fixed and centred window frame, and the pictures of its buttons.
#pragma once

#include <QFont>
#include <QRect>
#include <string_view>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tavelko::ui {

class TTXStringGrid;

class Platform;

// The families the layouts name; start-up maps them onto installed fonts.
inline constexpr std::string_view sansfamily = "MS Sans Serif";
inline constexpr std::string_view songfamily = "宋体";
inline constexpr std::string_view heifamily = "黑体";

// A font of the layouts, weight set explicitly so that a bold group box does not
// pass its weight on to the controls inside it.
QFont layoutfont(std::string_view family, int pixelsize, bool bold = false);

enum class WindowKind {
    Mode,   // close and minimise boxes, a main menu above the client area
    Dialog, // close box only
};

// Caption, fixed client size, border icons, centred on the desktop.
void setupwindow(QWidget* window, std::string_view caption, int clientwidth, int clientheight, WindowKind kind);

// Puts a window's outer frame in the middle of the desktop's free area.
void centre(QWidget* window);

// The outer size of a window with the given client size.
QSize outersize(QSize client, WindowKind kind);

// Controls placed at their pixel positions.
QLabel* makelabel(QWidget* parent, std::string_view text, QRect geometry, const QFont& font);
QPushButton* makebutton(QWidget* parent, const char* name, std::string_view caption, QRect geometry, const QFont& font);
QCheckBox* makecheckbox(QWidget* parent, const char* name, std::string_view caption, QRect geometry, bool checked);
QRadioButton* makeradio(QWidget* parent, const char* name, std::string_view caption, QRect geometry, const QFont& font);
// Names a field for screen readers after the label beside it: the label's text
// without access-letter "&" and closing colon. The label becomes its buddy.
void namefield(QLabel* label, QWidget* field);
// A field's accessible name; an editable list's edit part gets it too, since a
// screen reader meets that part as a control of its own.
void setfieldname(QWidget* field, const QString& name);
// The grid's cells with a pick list or an ellipsis tell a screen reader their key.
void hintgridkeys(TTXStringGrid* grid);
// A one-line edit without a length limit: pasted text is never cut short.
QLineEdit* makeedit(QWidget* parent, const char* name, QRect geometry, const QFont& font);
// The editable precision list `precisiont` with its suggestions.
QComboBox* makeprecisionlist(QWidget* parent, QRect geometry, const QFont& font);

// Loads a button's picture from the button images folder beside the executable (or,
// when it is not there, in the installed data folder).
// A picture that cannot be read is reported in the error box; the button then
// stays without a picture. The bottom-left pixel's colour is transparent.
void loadpicture(Platform& platform, QWidget* owner, QAbstractButton* button, std::string_view file);

} // namespace tavelko::ui
