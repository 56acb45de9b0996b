#include "recorder.h"

#include <gtest/gtest.h>

namespace tavelko {

void PrintTo(const Message& message, std::ostream* out)
{
    static constexpr const char* icons[] = {"none", "information", "warning", "error"};
    *out << "{caption \"" << message.caption << "\", text \"" << message.text << "\", icon "
         << icons[static_cast<int>(message.icon)] << ", "
         << (message.buttons == Buttons::Ok ? "OK" : "Yes/No") << "}";
}

} // namespace tavelko

namespace tavelko::ui::testing {

void Recorder::expect(Message message, Answer answer)
{
    script_.push_back({std::move(message), answer});
}

Answer Recorder::message(QWidget*, const Message& message)
{
    shown.push_back(message);
    if (script_.empty()) {
        ADD_FAILURE() << "a message box nobody expected: " << ::testing::PrintToString(message);
        return message.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
    const Step step = script_.front();
    script_.pop_front();
    EXPECT_EQ(step.message, message);
    return step.answer;
}

void Recorder::open(QWidget*, const QString& path)
{
    opened.push_back(path);
}

} // namespace tavelko::ui::testing
