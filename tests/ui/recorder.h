// SPDX-License-Identifier: GPL-3.0-or-later
// A platform layer for tests: it answers message boxes from a script, records
// what was shown and opened, and fails the test on a box nobody expected, so
// no test ever waits on a modal box.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "app/platform.h"

namespace tavelko {
void PrintTo(const Message& message, std::ostream* out);
}

namespace tavelko::ui::testing {

class Recorder final : public Platform {
public:
    explicit Recorder(QString exedir) : exedir_(std::move(exedir)) {}

    // The next box the test expects, and the button that closes it.
    void expect(Message message, Answer answer = Answer::Ok);
    // The next open or save dialog the test expects, and the file chosen in it
    // (nothing: cancelled), with the filter selected (an index into its filters).
    void expectopen(std::optional<QString> chosen, int filter = 0);
    // A save dialog answers with the filter selected in it (an index into its filters).
    void expectsave(std::optional<QString> chosen, int filter = 0);
    // The next font dialog, and what is chosen in it (nothing: cancelled).
    void expectfont(std::optional<FontChoice> chosen);
    // The next colour dialog, and the colour chosen in it (nothing: cancelled).
    void expectcolour(std::optional<QColor> chosen);
    // Whether every expected box and dialog has been shown.
    bool done() const { return script_.empty(); }

    Answer message(QWidget* owner, const Message& message) override;
    Opened open(QWidget* owner, const QString& path) override;
    std::optional<FileChoice> openfile(QWidget* owner, const FileRequest& request) override;
    std::optional<FileChoice> savefile(QWidget* owner, const FileRequest& request) override;
    std::optional<FontChoice> choosefont(QWidget* owner, const FontChoice& current) override;
    std::optional<QColor> choosecolour(QWidget* owner, const QColor& current) override;
    QString exedir() const override { return exedir_; }
    QString datadir() const override { return datadir_; }

    Opened openanswer = Opened::Yes;       // what every open request comes to,
    std::map<QString, Opened> openanswers; // unless its path is answered here
    QString datadir_;                      // the installed data folder; none unless a test sets one

    std::vector<Message> shown;
    std::vector<QString> opened;
    std::vector<FileRequest> filerequests; // every file dialog shown
    std::vector<FontChoice> fontrequests;  // the font each font dialog started from
    std::vector<QColor> colourrequests;    // the colour each colour dialog started from

private:
    enum class Kind { Message, Open, Save, Font, Colour };
    struct Step {
        Kind kind;
        Message message;
        Answer answer = Answer::Ok;
        std::optional<QString> file;
        int filter = 0;
        std::optional<FontChoice> font;
        std::optional<QColor> colour;
    };
    // The next step, which must be of this kind; nothing when the script has none.
    std::optional<Step> next(Kind kind, const char* what);

    QString exedir_;
    std::deque<Step> script_;
};

} // namespace tavelko::ui::testing
