// SPDX-License-Identifier: GPL-3.0-or-later
// Controller: where the windows meet. A mode window asks it to switch modes and
// to open a dialog for it; a dialog hands its result back to it, and it passes
// the result to the window that opened the dialog. No window reaches another.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <string_view>

#include "boxsize.h"
#include "configtext.h"
#include "mode.h"
#include "recordfile.h"
#include "recordops.h"

namespace tavelko {
class RoundDraw;
}

namespace tavelko::ui {

class ModeWindow;
class Registry;
struct RecordLink;

// The dialogs that act on the record of the mode window that opened them last.
enum class DataDialog { Replace, Filter, Sort, LineBreaks };

class Controller : public QObject {
public:
    // Links the dialogs' results to the windows; the registry's windows exist by now.
    explicit Controller(Registry& registry);

    ModeWindow& modewindow(Mode mode) const;

    // Shows the window of a mode in place of `from`; the window's own mode does nothing.
    void switchmode(ModeWindow& from, Mode to);

    // 读取 (or 添加) of a named file by the window of `reader`: the window the text
    // went to, now the visible one, or nothing when the name is no record file, the
    // file names no mode or the box cannot take it. A ".txt" is read in the encoding
    // given, else in the one its bytes show. Throws Failure for a file that cannot be read.
    ModeWindow* readrecordfile(Mode reader, const QString& path, bool append,
                               std::optional<storage::TextEncoding> txtencoding = std::nullopt);

    // The data dialogs, each on the record of the window of `opener`.
    void openreplace(Mode opener, ReplaceKind kind);
    void openfilter(Mode opener, bool keep);
    void opensort(Mode opener);
    void openlinebreaks(Mode opener);
    // The frequency window on the record of the window of `opener`, as it stands.
    void openfrequency(Mode opener);
    // The window whose record a data dialog works on.
    std::optional<Mode> opener(DataDialog dialog) const { return openers_[static_cast<std::size_t>(dialog)]; }

    // 大屏抽取 on the pool of the window of `opener`, its rounds written to that
    // window's record.
    void openpresentation(Mode opener);
    // The draw 大屏抽取 made for the window of `opener`, when it drew a round.
    const RoundDraw* drawof(Mode opener) const;

    // The box-size dialog for one size of a box of the window of `opener`.
    void openboxsize(Mode opener, const BoxRequest& request);

    // The parameter dialogs of a dimension row, preset from its parameter text.
    void openrangeparameter(int row, std::string_view parameter);
    void opensetparameter(int row, std::string_view parameter);

    void openconfigcentre();
    // 添加当前配置: the centre, shown, takes the configuration text of a mode.
    void addconfiguration(Mode mode, std::string_view text);

private:
    RecordLink linkof(DataDialog dialog);
    void setopener(DataDialog dialog, Mode opener) { openers_[static_cast<std::size_t>(dialog)] = opener; }
    void resizebox(int size);
    // A saved configuration applied: its window, alone on screen, takes the parameters.
    void applyconfiguration(const Applying& applying);

    Registry& registry_;
    std::array<std::optional<Mode>, 4> openers_;
    std::optional<Mode> sizeopener_;
    BoxRequest sizerequest_{};
};

} // namespace tavelko::ui
