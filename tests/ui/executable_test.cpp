// SPDX-License-Identifier: GPL-3.0-or-later
// The built application started as a user starts it: its command line read before
// a display is looked for, and --check, which reads the configuration store and
// creates nothing, in a copy the user unpacked and in an installed tree.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/qtext.h"
#include "app/windowtexts.h"
#include "configstore.h"
#include "message.h"
#include "testfiles.h"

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

void writefile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ss(path);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Every file and folder under a folder, by its path relative to it.
QStringList tree(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(folder).relativeFilePath(it.next()));
    found.sort();
    return found;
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

// --check in a copy the user unpacked (the data beside the executable, the store
// too) and in an installed tree (the data in the installed data folder, the store in
// the user's folder): it names where each was found, reads the store and creates
// nothing, not even a missing store or its folder.
TEST(Executable, TheCheckReadsTheStoreAndCreatesNothing)
{
    const QFileInfo built(QStringLiteral(TAVELKO_APP));
    const QString builtdata = built.absolutePath() + QLatin1Char('/');
    const std::string goodstore =
        "[main]\r\nconfigcount=1\r\n[1]\r\nname=a\r\nmode=\xB7\xB6\xCE\xA7\xC4\xA3\xCA\xBD\r\nquery=(1)\r\n";
    const std::string badstore = "[main]\r\nconfigcount=1\r\n[1]\r\nname=\x81\r\n";
    enum class Copy { Unpacked, Installed };
    const struct {
        const char* name;
        Copy copy;
        const std::string* store; // none: no store yet
        std::string_view state;
        bool unreadable;
    } rows[] = {
        {"an unpacked copy without a store", Copy::Unpacked, nullptr, text::checknostore, false},
        {"an unpacked copy with its store", Copy::Unpacked, &goodstore, "", false},
        {"an unpacked copy whose store is not GBK", Copy::Unpacked, &badstore, text::checkunreadable, true},
        {"an installed copy without a store", Copy::Installed, nullptr, text::checknostore, false},
        {"an installed copy with a store in the user's folder", Copy::Installed, &goodstore, "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString top = root.path() + QLatin1Char('/');
        for (const char* folder : {"config", "home", "nodata", "runtime"})
            ASSERT_TRUE(QDir().mkpath(top + QLatin1String(folder)));
        QFile::setPermissions(top + QStringLiteral("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), top + QStringLiteral("config"));
        environment.insert(QStringLiteral("HOME"), top + QStringLiteral("home"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), top + QStringLiteral("nodata"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), top + QStringLiteral("nodata"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), top + QStringLiteral("runtime"));

        // The executable, and its data beside it or in the installed data folder.
        const QString bin =
            top + (row.copy == Copy::Installed ? QStringLiteral("prefix/bin/") : QStringLiteral("copy/"));
        const QString data = row.copy == Copy::Installed
                                 ? QDir::cleanPath(qs(storage::installeddatafolder(ss(bin)))) + QLatin1Char('/')
                                 : bin;
        ASSERT_TRUE(QDir().mkpath(bin));
        ASSERT_TRUE(QFile::copy(built.absoluteFilePath(), bin + built.fileName()));
        for (const QString& file : tree(builtdata + QStringLiteral("images"))) {
            const QString from = builtdata + QStringLiteral("images/") + file;
            if (QFileInfo(from).isDir())
                continue;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(data + QStringLiteral("images/") + file).absolutePath()));
            ASSERT_TRUE(QFile::copy(from, data + QStringLiteral("images/") + file));
        }
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("translations")));
        for (const char* file : {"help.chm", "translations/qtbase_zh_CN.qm", "translations/qtextra_zh_CN.qm"})
            ASSERT_TRUE(QFile::copy(builtdata + QLatin1String(file), data + QLatin1String(file))) << file;

        const QString store = row.copy == Copy::Installed ? top + QStringLiteral("config/Tavelko/config.ini")
                                                          : bin + QStringLiteral("config.ini");
        if (row.store) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
            writefile(store, *row.store);
        }
        const QStringList before = tree(top);

        const Ran ran = run({QStringLiteral("--check")}, environment, bin + built.fileName());
        EXPECT_EQ(ran.out, std::string(text::checkpictures) + ss(data) + "images/imgbutton/\n"
                               + std::string(text::checkhelp) + ss(data) + "help.chm\n"
                               + std::string(text::checktranslation) + ss(data) + "translations/qtbase_zh_CN.qm "
                               + ss(data) + "translations/qtextra_zh_CN.qm\n" + std::string(text::checkicon)
                               + "16 22 24 32 48 64 128 256 512\n" + std::string(text::checkstore) + ss(store)
                               + std::string(row.state) + "\n");
        EXPECT_EQ(ran.err, row.unreadable ? "Tavelko: Cannot open file \"" + ss(store)
                                                + "\". 文件的第34个字节起不是有效的GBK编码，无法读取.\n"
                                          : "");
        EXPECT_EQ(ran.status, row.unreadable ? 1 : 0);
        EXPECT_EQ(tree(top), before);
        EXPECT_EQ(filebytes(store), row.store ? *row.store : "<missing>");
    }
}

} // namespace
} // namespace tavelko::ui::testing
