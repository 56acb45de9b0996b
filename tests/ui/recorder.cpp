// SPDX-License-Identifier: GPL-3.0-or-later

#include "recorder.h"

#include <gtest/gtest.h>

namespace tavelko {

// Stands in for the user: tests queue the boxes and dialogs they expect, and each one shown takes
// the step at the front of that queue. Every request is logged before the script is consulted, so
// the logs also hold the unexpected ones. A request without a matching step fails the test but
// still gets an answer, so nothing waits. This function lets googletest print a message in such
// failures.
void PrintTo(const Message& message, std::ostream* out)
{
    // Indexed by the value of Icon, so the names must stay in the order of that enum.
    static constexpr const char* icons[] = {"none", "information", "warning", "error"};
    *out << "{caption \"" << message.caption << "\", text \"" << message.text << "\", icon "
         << icons[static_cast<int>(message.icon)] << ", " << (message.buttons == Buttons::Ok ? "OK" : "Yes/No") << "}";
}

} // namespace tavelko

namespace tavelko::ui::testing {

void Recorder::expect(Message message, Answer answer)
{
    // The values go by position and must follow the order of the members of Step.
    script_.push_back({Kind::Message, std::move(message), answer, {}, 0, {}, {}});
}

void Recorder::expectopen(std::optional<QString> chosen, int filter)
{
    script_.push_back({Kind::Open, {}, Answer::Ok, std::move(chosen), filter, {}, {}});
}

void Recorder::expectsave(std::optional<QString> chosen, int filter)
{
    script_.push_back({Kind::Save, {}, Answer::Ok, std::move(chosen), filter, {}, {}});
}

void Recorder::expectfont(std::optional<FontChoice> chosen)
{
    script_.push_back({Kind::Font, {}, Answer::Ok, {}, 0, std::move(chosen), {}});
}

void Recorder::expectcolour(std::optional<QColor> chosen)
{
    script_.push_back({Kind::Colour, {}, Answer::Ok, {}, 0, {}, std::move(chosen)});
}

std::optional<Recorder::Step> Recorder::next(Kind kind, const char* what)
{
    // Only the front step counts. One of another kind stays queued: with a message scripted before
    // an open dialog, an early open dialog fails and the message can still be matched.
    if (script_.empty() || script_.front().kind != kind) {
        ADD_FAILURE() << "a " << what << " nobody expected";
        return std::nullopt;
    }
    Step step = script_.front();
    script_.pop_front();
    return step;
}

Answer Recorder::message(QWidget*, const Message& message)
{
    shown.push_back(message);
    const auto step = next(Kind::Message, ("message box " + ::testing::PrintToString(message)).c_str());
    // An unexpected question is answered No, so it confirms nothing.
    if (!step)
        return message.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    // A box with the wrong text still uses up its step and gets the scripted answer.
    EXPECT_EQ(step->message, message);
    return step->answer;
}

Opened Recorder::open(QWidget*, const QString& path)
{
    opened.push_back(path);
    // Not scripted: the answer for this path if there is one, otherwise the common one.
    const auto answered = openanswers.find(path);
    return answered == openanswers.end() ? openanswer : answered->second;
}

std::optional<FileChoice> Recorder::openfile(QWidget*, const FileRequest& request)
{
    filerequests.push_back(request);
    const auto step = next(Kind::Open, "open dialog");
    // A missing step and a scripted cancel look the same to the caller.
    if (!step || !step->file)
        return std::nullopt;
    return FileChoice{*step->file, step->filter};
}

std::optional<FileChoice> Recorder::savefile(QWidget*, const FileRequest& request)
{
    filerequests.push_back(request);
    const auto step = next(Kind::Save, "save dialog");
    if (!step || !step->file)
        return std::nullopt;
    return FileChoice{*step->file, step->filter};
}

std::optional<FontChoice> Recorder::choosefont(QWidget*, const FontChoice& current)
{
    fontrequests.push_back(current);
    const auto step = next(Kind::Font, "font dialog");
    return step ? step->font : std::nullopt;
}

std::optional<QColor> Recorder::choosecolour(QWidget*, const QColor& current)
{
    colourrequests.push_back(current);
    const auto step = next(Kind::Colour, "colour dialog");
    return step ? step->colour : std::nullopt;
}

} // namespace tavelko::ui::testing
