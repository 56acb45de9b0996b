// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/controller.h"

#include <QDir>

#include "app/qtext.h"
#include "app/registry.h"
#include "dialogs/boxsize.h"
#include "dialogs/configcentre.h"
#include "dialogs/filter.h"
#include "dialogs/linebreaks.h"
#include "dialogs/rangeparameters.h"
#include "dialogs/replace.h"
#include "dialogs/setparameters.h"
#include "dialogs/sort.h"
#include "frequency/frequencywindow.h"
#include "modewindows/dimensionwindow.h"
#include "modewindows/enumwindow.h"
#include "modewindows/rangewindow.h"
#include "presentation/presentationwindow.h"
#include "recorddelivery.h"

namespace tavelko::ui {

// Each data dialog gets its link once, here. The link looks its opener up at every call, so
// opening the dialog from another window needs no new link.
Controller::Controller(Registry& registry) : registry_(registry)
{
    registry.replacedialog().setlink(linkof(DataDialog::Replace));
    registry.filterdialog().setlink(linkof(DataDialog::Filter));
    registry.sortdialog().setlink(linkof(DataDialog::Sort));
    registry.linebreaksdialog().setlink(linkof(DataDialog::LineBreaks));

    TForm3& dimensions = registry.dimensionwindow();
    // Capturing the reference binds the window itself, not the local name, so the lambda stays
    // valid after the constructor returns. Both parameter dialogs share it, since each reports a
    // row and its parameter text.
    const auto setparameter = [&dimensions](int row, const std::string& parameter) {
        dimensions.setparameter(row, parameter);
    };
    connect(&registry.rangeparameters(), &TForm4::chosen, this, setparameter);
    connect(&registry.setparameters(), &TForm5::chosen, this, setparameter);
    connect(&registry.boxsizedialog(), &TForm10::chosen, this, &Controller::resizebox);
    connect(&registry.configcentre(), &TForm11::chosen, this, &Controller::applyconfiguration);
}

// Dimension leaves the switch and is answered by the last return, which also gives every path a
// result. A mode added without a case of its own would get the dimension window.
ModeWindow& Controller::modewindow(Mode mode) const
{
    switch (mode) {
    case Mode::Range: return registry_.rangewindow();
    case Mode::Enumeration: return registry_.enumwindow();
    case Mode::Dimension: break;
    }
    return registry_.dimensionwindow();
}

void Controller::switchmode(ModeWindow& from, Mode to)
{
    ModeWindow& target = modewindow(to);
    // Without this check the window would be shown and then hidden, leaving none on screen.
    if (&target == &from)
        return;
    target.show();
    from.hide();
}

// Reads the file, settles which window takes the text and how, and writes it there. The visible
// window changes only after the text is accepted, so a null result leaves the screen as it was.
ModeWindow* Controller::readrecordfile(Mode reader, const QString& path, bool append,
                                       std::optional<storage::TextEncoding> txtencoding)
{
    const auto read = storage::readrecordfile(ss(QDir::toNativeSeparators(path)), filetag(reader), txtencoding);
    if (!read)
        return nullptr;
    const std::optional<RecordDelivery> delivery = recorddelivery(reader, read->tag, append);
    if (!delivery)
        return nullptr;
    ModeWindow& window = modewindow(delivery->window);
    // Whatever is not Replace is appended; the flag is true only for Join::Line.
    const bool delivered = delivery->join == Join::Replace
                               ? window.replacerecord(read->text)
                               : window.appendrecord(read->text, delivery->join == Join::Line);
    if (!delivered)
        return nullptr;
    // Does nothing when the text went to the reader's own window.
    switchmode(modewindow(reader), delivery->window);
    return &window;
}

// The three functions hold copies of the lookup, not a window, and so follow the latest opener.
// Before any opener is set, reading gives nothing, writing reports false and a message is dropped.
// They capture this, so the controller must outlive their use.
RecordLink Controller::linkof(DataDialog dialog)
{
    const auto window = [this, dialog]() -> ModeWindow* {
        const std::optional<Mode> mode = opener(dialog);
        return mode ? &modewindow(*mode) : nullptr;
    };
    return {[window]() -> std::optional<std::string> {
                if (const ModeWindow* w = window())
                    return w->record();
                return std::nullopt;
            },
            [window](std::string_view record) {
                ModeWindow* w = window();
                return w && w->replacerecord(record);
            },
            [this, window](const Message& message) {
                if (ModeWindow* w = window())
                    registry_.platform().message(w, message);
            }};
}

void Controller::openreplace(Mode opener, ReplaceKind kind)
{
    // The opener is set before the dialog is presented, so whatever the dialog reads through its
    // link comes from the right window. The other data dialogs below keep the same order.
    setopener(DataDialog::Replace, opener);
    registry_.replacedialog().present(kind);
}

void Controller::openfilter(Mode opener, bool keep)
{
    setopener(DataDialog::Filter, opener);
    registry_.filterdialog().present(keep);
}

void Controller::opensort(Mode opener)
{
    setopener(DataDialog::Sort, opener);
    registry_.sortdialog().present(opener);
}

void Controller::openlinebreaks(Mode opener)
{
    setopener(DataDialog::LineBreaks, opener);
    registry_.linebreaksdialog().present();
}

void Controller::openfrequency(Mode opener)
{
    const ModeWindow& window = modewindow(opener);
    registry_.frequencywindow().present({opener, window.record(), window.drawcheck()});
}

void Controller::openpresentation(Mode opener)
{
    const ModeWindow& window = modewindow(opener);
    // The callback keeps the mode and finds the window again for each line. Passing true appends
    // in the way Join::Line does in readrecordfile.
    registry_.presentationwindow().present({opener, window.drawpool(), [this, opener](std::string_view line) {
                                                modewindow(opener).appendrecord(line, true);
                                            }});
}

const RoundDraw* Controller::drawof(Mode opener) const
{
    // This accessor gives a pointer that can be null, unlike presentationwindow(). The caller gets
    // null both without a window and without a draw for this opener.
    const PresentationWindow* window = registry_.presentation();
    return window ? window->drawof(opener) : nullptr;
}

void Controller::openboxsize(Mode opener, const BoxRequest& request)
{
    // The dialog's chosen signal brings back only a number, so the opener and the request are kept
    // for resizebox.
    sizeopener_ = opener;
    sizerequest_ = request;
    registry_.boxsizedialog().present(request);
}

void Controller::resizebox(int size)
{
    // The box and dimension come from the last request; a size that arrives before any request is
    // ignored.
    if (sizeopener_)
        modewindow(*sizeopener_).resizebox(sizerequest_.box, sizerequest_.dimension, size);
}

void Controller::openrangeparameter(int row, std::string_view parameter)
{
    // The row goes along because the answer comes back through the chosen signal, connected in the
    // constructor, which needs it to find the table row.
    registry_.rangeparameters().openfor(row, parameter);
}

void Controller::opensetparameter(int row, std::string_view parameter)
{
    registry_.setparameters().openfor(row, parameter);
}

void Controller::openconfigcentre()
{
    TForm11& centre = registry_.configcentre();
    // show() alone would not bring a centre that is already open in front of the other windows.
    centre.show();
    centre.raise();
    centre.activateWindow();
}

void Controller::addconfiguration(Mode mode, std::string_view text)
{
    registry_.configcentre().addconfiguration(mode, text);
}

void Controller::applyconfiguration(const Applying& applying)
{
    // The window is shown before its fields are filled, so nothing that runs
    // when it becomes visible overwrites them.
    const auto showonly = [this](Mode shown) {
        modewindow(shown).show();
        // Any of the windows may be visible at this point, so all but the chosen one are hidden;
        // switchmode hides only the one it is given.
        for (const Mode mode : modes)
            if (mode != shown)
                modewindow(mode).hide();
    };
    // The type held in the variant selects the window: EnumParameters, for example, fails this
    // test, matches the next and goes to the enumeration window.
    if (const auto* range = std::get_if<RangeParameters>(&applying)) {
        showonly(Mode::Range);
        registry_.rangewindow().apply(*range);
    } else if (const auto* enumeration = std::get_if<EnumParameters>(&applying)) {
        showonly(Mode::Enumeration);
        registry_.enumwindow().apply(*enumeration);
    } else if (const auto* dimension = std::get_if<DimParameters>(&applying)) {
        showonly(Mode::Dimension);
        registry_.dimensionwindow().apply(*dimension);
    }
}

} // namespace tavelko::ui
