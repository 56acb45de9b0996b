// SPDX-License-Identifier: GPL-3.0-or-later
// The ".rand" file type as a desktop sees it once Tavelko is installed: the installed
// MIME package and desktop entry go through update-mime-database and
// update-desktop-database, as the Debian triggers run them, and Qt's MIME database
// then reads the result like any desktop application.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Both installed files carry this id as their base name: the MIME package as .xml and the desktop
// entry as .desktop. The first test spells the id out again in the cache line it looks for, so the
// two must change together.
const QString appid = QStringLiteral("org.tavelko.Tavelko");
const QString randtype = QStringLiteral("application/x-tavelko-rand");

// A status of -1 means there is no exit code to report, so it cannot be mistaken for success; out
// is then empty if the wait failed, and holds the output if the program crashed.
struct Ran {
    int status = -1;
    QString out;
};

Ran run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The error output joins the standard output, so a complaint on either one reaches the checks
    // on out.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Ran ran;
    // The wait fails after 60 seconds or when the program cannot be started. A process still
    // running is killed as it goes out of scope.
    if (!process.waitForFinished(60000))
        return ran;
    ran.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.out = QString::fromUtf8(process.readAll());
    return ran;
}

// The file is closed on return, so its bytes are on disk before a type is asked for. A failed open
// ends this function but not its caller.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The databases are built once for the whole suite and shared through the static members, while
// each test gets a folder of its own for the files it writes.
class FileType : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        share = new QTemporaryDir;
        ASSERT_TRUE(share->isValid());
        const QString installed = QStringLiteral(TAVELKO_INSTALLED_SHARE);
        // QFile::copy makes no folders, so both must stand before the copies.
        ASSERT_TRUE(QDir().mkpath(share->filePath(QStringLiteral("mime/packages"))));
        ASSERT_TRUE(QDir().mkpath(share->filePath(QStringLiteral("applications"))));
        ASSERT_TRUE(QFile::copy(installed + QStringLiteral("/mime/packages/") + appid + QStringLiteral(".xml"),
                                share->filePath(QStringLiteral("mime/packages/")) + appid + QStringLiteral(".xml")));
        ASSERT_TRUE(QFile::copy(installed + QStringLiteral("/applications/") + appid + QStringLiteral(".desktop"),
                                share->filePath(QStringLiteral("applications/")) + appid + QStringLiteral(".desktop")));
        // The tools read the folders just filled and put their results beside the copies, so they
        // must run after them and before a test asks for a type.
        mimeupdate = run(QStringLiteral("update-mime-database"), {share->filePath(QStringLiteral("mime"))});
        desktopupdate =
            run(QStringLiteral("update-desktop-database"), {share->filePath(QStringLiteral("applications"))});
        // Ours first, then the system's types that ours builds on.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(share->path() + QStringLiteral(":/usr/share")));
    }
    static void TearDownTestSuite() { delete share; }

    QString file(const char* name, const QByteArray& bytes) const
    {
        const QString path = files.filePath(QLatin1String(name));
        write(path, bytes);
        return path;
    }

    static QTemporaryDir* share;
    static Ran mimeupdate;
    static Ran desktopupdate;
    QTemporaryDir files;
};

QTemporaryDir* FileType::share = nullptr;
Ran FileType::mimeupdate;
Ran FileType::desktopupdate;

TEST_F(FileType, TheDatabasesTakeTheInstalledFilesWithoutAWord)
{
    // update-mime-database reports a file it cannot parse but still ends with 0.
    EXPECT_EQ(mimeupdate.status, 0);
    EXPECT_FALSE(mimeupdate.out.contains(QStringLiteral("Failed"))) << mimeupdate.out.toStdString();
    // Without its first letter the word matches both "Warning" and "warning".
    EXPECT_FALSE(mimeupdate.out.contains(QStringLiteral("arning"))) << mimeupdate.out.toStdString();
    EXPECT_TRUE(QFile::exists(share->filePath(QStringLiteral("mime/application/x-tavelko-rand.xml"))));
    EXPECT_EQ(desktopupdate.status, 0) << desktopupdate.out.toStdString();
    EXPECT_EQ(desktopupdate.out.toStdString(), "");

    // The desktop entry is the program for the type.
    QFile cache(share->filePath(QStringLiteral("applications/mimeinfo.cache")));
    ASSERT_TRUE(cache.open(QIODevice::ReadOnly));
    // Whole lines are compared, so a second program listed for the type would make this fail.
    EXPECT_TRUE(cache.readAll().split('\n').contains("application/x-tavelko-rand=org.tavelko.Tavelko.desktop;"));
}

TEST_F(FileType, RecordFilesAreKnownByTheirNameAndByTheirFirstLines)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(randtype);
    ASSERT_TRUE(type.isValid());
    EXPECT_EQ(type.globPatterns().join(QLatin1Char(' ')).toStdString(), "*.rand");
    EXPECT_TRUE(type.inherits(QStringLiteral("text/plain"))); // a text editor opens it too

    // The name decides first: "a.rand" has its type despite its contents, and "a.txt" stays plain
    // text despite a record's first lines. "records", "edited" and "settings" have no extension,
    // so their contents decide, and "name=x" where "mode=" is expected makes "settings" plain
    // text.
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
        const char* type;
    } cases[] = {
        {"by its extension", "a.rand", "anything", "application/x-tavelko-rand"},
        {"as Tavelko writes it", "records", "[main]\r\nmode=fwmode\r\n[recordline]\r\n", "application/x-tavelko-rand"},
        {"with lines ending in LF", "edited", "[main]\nmode=ljmode\n", "application/x-tavelko-rand"},
        {"another INI file beginning with [main]", "settings", "[main]\nname=x\n", "text/plain"},
        {"a text file keeps its extension's type", "a.txt", "[main]\r\nmode=fwmode\r\n", "text/plain"},
    };
    const QMimeDatabase database;
    for (const auto& c : cases)
        EXPECT_EQ(database.mimeTypeForFile(file(c.file, c.bytes)).name().toStdString(), c.type) << c.name;
}

} // namespace
