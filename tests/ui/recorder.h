// A platform layer for tests: it answers message boxes from a script, records
// what was shown and opened, and fails the test on a box nobody expected, so
// no test ever waits on a modal box.
#pragma once

#include <deque>
#include <ostream>
#include <vector>

#include "platform.h"

namespace tavelko {
void PrintTo(const Message& message, std::ostream* out);
}

namespace tavelko::ui::testing {

class Recorder final : public Platform {
public:
    explicit Recorder(QString exedir) : exedir_(std::move(exedir)) {}

    // The next box the test expects, and the button that closes it.
    void expect(Message message, Answer answer = Answer::Ok);
    // Whether every expected box has been shown.
    bool done() const { return script_.empty(); }

    Answer message(QWidget* owner, const Message& message) override;
    void open(QWidget* owner, const QString& path) override;
    QString exedir() const override { return exedir_; }

    std::vector<Message> shown;
    std::vector<QString> opened;

private:
    struct Step {
        Message message;
        Answer answer;
    };
    QString exedir_;
    std::deque<Step> script_;
};

} // namespace tavelko::ui::testing
