// The built application started as a user starts it: its command line read before
// a display is looked for.
#include <QProcess>
#include <gtest/gtest.h>

#include "message.h"
#include "qtext.h"
#include "texts.h"

namespace tavelko::ui::testing {
namespace {

struct Ran {
    std::string out;
    std::string err;
    int status = -1; // -1: ended by a signal
};

Ran run(const QStringList& arguments, const QProcessEnvironment& environment,
        const QString& program = QStringLiteral(TAVELKO_APP))
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {"", "cannot start " + ss(program), -2};
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return {process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString(),
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

// Without a display an unknown option is a usage error all the same: the usage on
// standard error and exit status 64, where the application object would end the
// program for want of a display.
TEST(Executable, UsageErrorsNeedNoDisplay)
{
    QProcessEnvironment nodisplay = QProcessEnvironment::systemEnvironment();
    nodisplay.remove(QStringLiteral("DISPLAY"));
    nodisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
    nodisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QString());
    const struct {
        const char* name;
        QStringList arguments;
        std::string unknown;
    } rows[] = {
        {"alone", {"--bogus"}, "--bogus"},
        {"after a file", {"a.rand", "--bogus"}, "--bogus"},
        {"after Qt's options", {"-style", "fusion", "-reverse", "-x"}, "-x"},
        {"a Qt option without its value", {"a.rand", "-platform"}, "-platform"},
    };
    for (const auto& row : rows) {
        const Ran ran = run(row.arguments, nodisplay);
        EXPECT_EQ(ran.out, "") << row.name;
        EXPECT_EQ(ran.err, fill(text::unknownoption, row.unknown) + std::string(text::appusage)) << row.name;
        EXPECT_EQ(ran.status, 64) << row.name;
    }
}

} // namespace
} // namespace tavelko::ui::testing
