// SPDX-License-Identifier: GPL-3.0-or-later
// The application on a Linux desktop: record files named on the command line, data
// files found in the installed data folder, the help opened through the desktop's
// opener, ".txt" saved in UTF-8 from the save dialog's third filter, and Qt's own
// dialogs in Chinese whatever the system's locale.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <map>

#include "app/qtext.h"
#include "app/startup.h"
#include "app/windowtexts.h"
#include "appfixture.h"
#include "testfiles.h"

namespace tavelko::ui::testing {
namespace {

// Returns void because ASSERT_TRUE may only stand in a void function. A failed open ends this
// helper alone: the calling test goes on and fails later, where the file's content matters.
void writefile(const QString& path, const std::string& bytes)
{
    // Opening a file for writing does not create folders, so the parents are made first. A caller
    // can then name html/index.html directly.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The size is passed along and the file is not opened in text mode, so GBK bytes and both
    // kinds of line end reach the disk unchanged.
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Builds a record file with one record. linecount is fixed at 1, so the line given must hold no
// line break. randfile("fwmode", "7  ") ends in "linecount=1", then "1=7  ", each closed by \r\n.
// The bytes are inserted as given, so a caller wanting Chinese text must pass it in GBK.
std::string randfile(const char* tag, const std::string& line)
{
    return std::string("[main]\r\nmode=") + tag + "\r\n[recordline]\r\nlinecount=1\r\n1=" + line + "\r\n";
}

// Fixture for the tests that need the windows. Each one begins with the application already
// started, and those that change folders or pictures beforehand have to call start() again.
class Desktop : public App {
protected:
    void SetUp() override
    {
        App::SetUp();
        start();
    }
    // Joined without a separator, so exedir() has to end in a slash.
    QString file(const char* name) const { return exedir() + QString::fromUtf8(name); }

    // The mode windows shown, by their tags.
    std::vector<std::string> shown() const
    {
        // The tags come in the order form1, form2, form3, whatever order the windows were shown
        // in. Comparing the whole list also catches a second window left visible.
        std::vector<std::string> windows;
        for (ModeWindow* window :
             {static_cast<ModeWindow*>(form1), static_cast<ModeWindow*>(form2), static_cast<ModeWindow*>(form3)})
            if (window->isVisible())
                windows.push_back(std::string(filetag(window->mode())));
        return windows;
    }
};

TEST_F(Desktop, CommandLineFilesOpenInTheWindowOfTheirMode)
{
    writefile(file("enum.rand"), randfile("ljmode", "\xBA\xEC  \xC2\xCC  ")); // 红 绿 in GBK
    writefile(file("dim.rand"), randfile("dwmode", "(1,a)  "));
    writefile(file("range.rand"), randfile("fwmode", "7  "));
    // No window has this tag. The case below expects its record "lost" to appear in none of the
    // three windows.
    writefile(file("unknown.rand"), randfile("xxmode", "lost"));
    // UTF-8 with bare \n, unlike the record files above. The window is expected to return "红  绿
    // \r\n1  2  ": the inner line end becomes \r\n and the final one is dropped.
    writefile(file("utf8.txt"), "红  绿  \n1  2  \n");
    const struct {
        const char* name;
        QStringList files;
        std::vector<std::string> shown;
        std::string range, enumeration, dimension;
    } cases[] = {
        {"nothing", {}, {"fwmode"}, "", "", ""},
        {"an enumeration file", {file("enum.rand")}, {"ljmode"}, "", "红  绿  ", ""},
        {"a multi-dimension file", {file("dim.rand")}, {"dwmode"}, "", "", "(1,a)  "},
        {"a range file", {file("range.rand")}, {"fwmode"}, "7  ", "", ""},
        {"a text file goes to the range window", {file("utf8.txt")}, {"fwmode"}, "红  绿  \r\n1  2  ", "", ""},
        {"a file of no mode is delivered nowhere", {file("unknown.rand")}, {"fwmode"}, "", "", ""},
        {"the last file's window is shown",
         {file("dim.rand"), file("enum.rand")},
         {"ljmode"},
         "",
         "红  绿  ",
         "(1,a)  "},
        {"a text file after another mode's file",
         {file("enum.rand"), file("utf8.txt")},
         {"fwmode"},
         "红  绿  \r\n1  2  ",
         "红  绿  ",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new start for each case, since the cases compare the records of the three windows with
        // "" where nothing was delivered, and a record from the case before would break that.
        start();
        openatstart(*registry, c.files);
        // Delivery and display are separate: with dim.rand then enum.rand both records are in
        // place, but the window of the last file is the one visible.
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(form1->record(), c.range);
        EXPECT_EQ(form2->record(), c.enumeration);
        EXPECT_EQ(form3->record(), c.dimension);
    }
}

TEST_F(Desktop, UnreadableCommandLineFilesAreReportedAndStartUpGoesOn)
{
    writefile(file("enum.rand"), randfile("ljmode", "a  "));
    // 0x81 opens a two-byte GBK character and nothing follows it. It is the third byte, counted
    // from one, which is the position the expected message gives.
    writefile(file("bad.txt"), "ok\x81");
    // The boxes are expected in the order of the files that cause them: the missing file, the
    // undecodable one, then the one with the wrong extension.
    platform.expect(errorbox("Cannot open file \"" + ss(file("missing.rand")) + "\". No such file or directory"));
    platform.expect(
        errorbox("Cannot open file \"" + ss(file("bad.txt")) + "\". 文件的第3个字节起不是有效的GBK编码，无法读取"));
    // notes.dat is not written anywhere, yet the expected box is about file types and not about a
    // missing file: the extension is judged before the file is opened.
    platform.expect(warning(text::onlyreadrandtxt));
    openatstart(*registry, {file("missing.rand"), file("bad.txt"), file("notes.dat"), file("enum.rand")});
    // The good file stands last, so its window can appear only if the three failures before it did
    // not end the loop over the names.
    EXPECT_EQ(shown(), std::vector<std::string>{"ljmode"});
    EXPECT_EQ(form2->record(), "a  ");
    EXPECT_EQ(form1->record(), "");
}

TEST_F(Desktop, RelativeCommandLineNamesAreTheWorkingFolders)
{
    writefile(file("here.txt"), "1  ");
    // The working folder belongs to the whole process, so it is noted here and put back straight
    // after the call, before the check, to keep later tests unaffected.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(exedir()));
    openatstart(*registry, {QStringLiteral("here.txt")});
    QDir::setCurrent(before);
    EXPECT_EQ(form1->record(), "1  ");
}

TEST(CommandLine, FilesOptionsAndUsageErrors)
{
    // Each row gives the arguments with the program's name first, as Qt supplies them, and the
    // expected request. An empty exitstatus means that start-up goes on; the two usage errors give
    // 64 and still keep the file names read so far.
    const struct {
        const char* name;
        QStringList arguments;
        QStringList files;
        bool check;
        std::optional<int> exitstatus;
    } cases[] = {
        {"nothing", {"tavelko"}, {}, false, std::nullopt},
        {"files", {"tavelko", "a.rand", "b.txt"}, {"a.rand", "b.txt"}, false, std::nullopt},
        {"check", {"tavelko", "--check"}, {}, true, std::nullopt},
        {"names after -- may look like options",
         {"tavelko", "--", "--x.rand", "-"},
         {"--x.rand", "-"},
         false,
         std::nullopt},
        {"a lone dash is a name", {"tavelko", "-"}, {"-"}, false, std::nullopt},
        {"unknown option", {"tavelko", "a.rand", "--bogus"}, {"a.rand"}, false, 64},
        {"Qt's options and their values are left to Qt",
         {"tavelko", "-style", "fusion", "--platform", "offscreen", "-reverse", "-stylesheet=a.qss", "a.rand",
          "--check"},
         {"a.rand"},
         true,
         std::nullopt},
        {"a Qt option without its value is unknown", {"tavelko", "a.rand", "-style"}, {"a.rand"}, false, 64},
        {"a Qt option's value is not an option", {"tavelko", "-qwindowtitle", "--check"}, {}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        // Values of Qt's options must be consumed together with the option. In "-qwindowtitle
        // --check" the second word is the title, so check stays false; "-style" at the very end
        // has no word left to consume and counts as unknown.
        const StartRequest request = readcommandline(c.arguments);
        EXPECT_EQ(request.files, c.files) << c.name;
        EXPECT_EQ(request.check, c.check) << c.name;
        EXPECT_EQ(request.exitstatus, c.exitstatus) << c.name;
    }
    // Anything but --version and --help waits for the application object.
    const char* arguments[] = {"tavelko", "a.rand", "--check", "--", "--version"};
    // The count of 5 includes the program's name. "--version" stands after "--" here and is
    // therefore a file name, which the early look must respect. The cast only suits the argv type:
    // these are string literals, so the callee must not write to them.
    EXPECT_EQ(earlyoptions(5, const_cast<char**>(arguments)), std::nullopt);
}

TEST_F(Desktop, DataFilesComeFromTheInstalledFolderWhenNoneIsBesideTheExecutable)
{
    QTemporaryDir installed;
    ASSERT_TRUE(installed.isValid());
    // File names are appended to the data folder directly, so it has to end in a slash. The
    // temporary folder and its content go when the test ends.
    platform.datadir_ = installed.path() + QLatin1Char('/');
    // Pictures only in the installed folder: every button gets its picture, no box.
    QDir(exedir() + QStringLiteral("images")).removeRecursively();
    const QString pictures = platform.datadir_ + QStringLiteral("images/imgbutton/");
    // QFile::copy does not create folders, so the target has to exist before the loop.
    ASSERT_TRUE(QDir().mkpath(pictures));
    const QDir source(QStringLiteral(TAVELKO_PICTURES));
    // If no picture matched, the loop would copy nothing and pass; the check of the button's icon
    // below is what would then fail.
    for (const QString& name : source.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), pictures + name));
    // Started again after the pictures are in place, because the start in SetUp ran before the
    // data folder was set and the local pictures were removed.
    start(false);
    EXPECT_FALSE(child<QPushButton>(form1, "randombotton")->icon().isNull());
    EXPECT_TRUE(platform.shown.empty());

    // The help file: the installed one, until there is one beside the executable.
    writefile(platform.datadir_ + QStringLiteral("help.chm"), "installed");
    // Triggered once with the installed file alone and once after a copy appears beside the
    // executable, without a restart in between. The two different paths in platform.opened show
    // that the place is looked up at each opening and that the copy beside the executable wins.
    action(form1, "helping")->trigger();
    writefile(exedir() + QStringLiteral("help.chm"), "beside");
    action(form1, "helping")->trigger();
    EXPECT_EQ(platform.opened, std::vector<QString>({platform.datadir_ + QStringLiteral("help.chm"),
                                                     exedir() + QStringLiteral("help.chm")}));

    // Missing in both: named by its place beside the executable.
    QFile::remove(exedir() + QStringLiteral("help.chm"));
    // The data folder stays set, so both places are really looked at before the box appears.
    QFile::remove(platform.datadir_ + QStringLiteral("help.chm"));
    platform.expect({std::string(text::hintcaption), "帮助文件" + ss(exedir()) + "help.chm不存在！", Icon::Information,
                     Buttons::Ok});
    action(form1, "helping")->trigger();
}

TEST_F(Desktop, HelpWithoutAViewerNamesThePackageToInstall)
{
    // The file must exist, or the box about a missing help file would come before any attempt to
    // open it.
    writefile(exedir() + QStringLiteral("help.chm"), "help");
    // There is no html/index.html in this test, so the answer leads straight to the package box
    // without the question about the browser.
    platform.openanswer = Opened::NoViewer;
    platform.expect({"提示信息",
                     "没有找到能打开帮助文件（CHM格式）的程序。\r请安装CHM阅读器软件包xchm（或kchmviewer）后再试：\r"
                     "sudo apt install xchm",
                     Icon::Information, Buttons::Ok});
    action(form2, "helping")->trigger();
    platform.openanswer = Opened::NoLauncher;
    platform.expect({"提示信息",
                     "无法交给桌面打开帮助文件：没有找到xdg-open。\r请安装软件包xdg-utils和CHM阅读器xchm后再试：\r"
                     "sudo apt install xdg-utils xchm",
                     Icon::Information, Buttons::Ok});
    action(form3, "helping")->trigger();
    // An attempt is recorded even when the answer is a failure, so both triggers count.
    EXPECT_EQ(platform.opened.size(), 2u);
}

// Without a CHM viewer the HTML copy of the help is offered: beside the executable
// in html/, or where the install step puts it, share/doc/tavelko/html.
TEST_F(Desktop, HelpWithoutAViewerOffersTheHtmlCopy)
{
    const Message question{"提示信息", "没有找到能打开帮助文件（CHM格式）的程序。\r是否在浏览器中打开网页版帮助？",
                           Icon::Information, Buttons::YesNo};
    const Message noviewer{
        "提示信息",
        "没有找到能打开帮助文件（CHM格式）的程序。\r请安装CHM阅读器软件包xchm（或kchmviewer）后再试：\r"
        "sudo apt install xchm",
        Icon::Information, Buttons::Ok};
    const QString chm = exedir() + QStringLiteral("help.chm");
    const QString html = exedir() + QStringLiteral("html/index.html");
    writefile(chm, "help");
    ASSERT_TRUE(QDir().mkpath(exedir() + QStringLiteral("html")));
    writefile(html, "<html></html>");
    // The answer is tied to this one path. The HTML page tried next is not covered by it and
    // opens.
    platform.openanswers[chm] = Opened::NoViewer;

    platform.expect(question, Answer::Yes);
    action(form1, "helping")->trigger();
    platform.expect(question, Answer::No);
    action(form2, "helping")->trigger();
    // Yes adds the HTML page after the .chm file. No adds nothing more and brings no package box
    // either, so the third entry is the second window's .chm attempt.
    EXPECT_EQ(platform.opened, std::vector<QString>({chm, html, chm}));

    // No browser either: the packages to install.
    platform.openanswers[html] = Opened::NoViewer;
    // One trigger raises two boxes here: the question first, then the packages once the browser
    // has failed as well.
    platform.expect(question, Answer::Yes);
    platform.expect(noviewer);
    action(form3, "helping")->trigger();

    // The installed copy, found from the data folder.
    QFile::remove(html);
    // Both local copies go, so that the search has to move on to the data folder.
    QFile::remove(chm);
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    // The data folder and the HTML copy are siblings under share: from <prefix>/share/tavelko/ the
    // page is reached by going up one level and down into doc/tavelko/html.
    platform.datadir_ = prefix.path() + QStringLiteral("/share/tavelko/");
    const QString installed = prefix.path() + QStringLiteral("/share/doc/tavelko/html/index.html");
    ASSERT_TRUE(QDir().mkpath(platform.datadir_));
    ASSERT_TRUE(QDir().mkpath(prefix.path() + QStringLiteral("/share/doc/tavelko/html")));
    writefile(platform.datadir_ + QStringLiteral("help.chm"), "installed");
    writefile(installed, "<html></html>");
    // Answers are kept by path, so the installed .chm needs its own.
    platform.openanswers[platform.datadir_ + QStringLiteral("help.chm")] = Opened::NoViewer;
    // Cleared so that the comparison below sees the two attempts of the last trigger and not those
    // made before.
    platform.opened.clear();
    platform.expect(question, Answer::Yes);
    action(form1, "helping")->trigger();
    EXPECT_EQ(platform.opened, std::vector<QString>({platform.datadir_ + QStringLiteral("help.chm"), installed}));
}

TEST_F(Desktop, TheSaveDialogsThirdFilterWritesUtf8)
{
    // Filters count from 0, so 2 is the third. The same record gives two bytes for 红 in GBK and
    // three in UTF-8. In the last row the .rand ending outranks the chosen filter: the file gets
    // the record layout in GBK, and the record's closing \r\n does not add a second line to
    // linecount.
    const struct {
        const char* name;
        int filter;
        const char* file;
        std::string bytes;
    } cases[] = {
        {"the record file filter, a .txt name", 0, "r.txt", "\xBA\xEC  \r\n"},
        {"the text file filter", 1, "g.txt", "\xBA\xEC  \r\n"},
        {"the UTF-8 text filter", 2, "u.txt", "红  \r\n"},
        {"a .rand stays a GBK record file", 2, "u.rand",
         "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=1\r\n1=\xBA\xEC  \r\n"},
    };
    form1->setrecord("红  \r\n");
    for (const auto& c : cases) {
        platform.expectsave(file(c.file), c.filter);
        platform.expect({"保存成功", "记录保存成功！", Icon::Information, Buttons::Ok});
        action(form1, "saving")->trigger();
        // Compared as raw bytes, since decoding the file first would hide which encoding was
        // written.
        EXPECT_EQ(filebytes(file(c.file)), c.bytes) << c.name;
    }

    // UTF-8 holds what GBK cannot.
    form1->setrecord("😀");
    platform.expectsave(file("e.txt"), 1);
    // The message names the whole code point, although QString holds this character as two UTF-16
    // units.
    platform.expect(errorbox("Cannot create file \"" + ss(file("e.txt"))
                             + "\". 文本中的字符“😀”（U+1F600）无法用GBK编码保存，文件未写入"));
    action(form1, "saving")->trigger();
    // filebytes gives "<missing>" for a file that is not there: the failed save must not leave an
    // empty or partial file behind.
    EXPECT_EQ(filebytes(file("e.txt")), "<missing>");
    // The same name and record, with only the filter changed, so the encoding alone decides
    // between failure and success.
    platform.expectsave(file("e.txt"), 2);
    platform.expect({"保存成功", "记录保存成功！", Icon::Information, Buttons::Ok});
    action(form1, "saving")->trigger();
    EXPECT_EQ(filebytes(file("e.txt")), "😀");
}

// The real desktop layer, with stand-ins for xdg-open and xdg-mime alone on the PATH.
TEST(RealDesktop, HelpGoesToXdgOpenOnlyWhenTheDesktopHasAViewerForIt)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString log = bin.filePath(QStringLiteral("opened"));
    // Writes a shell script into the folder and makes it executable, which a file created by QFile
    // is not. Calling it again with the same name replaces the body, and this is how xdg-mime
    // changes its answer between two openings.
    const auto script = [&](const char* name, const std::string& body) {
        const QString path = bin.filePath(QLatin1String(name));
        writefile(path, "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    };
    const QString help = bin.filePath(QStringLiteral("help.chm"));
    writefile(help, "help");
    // PATH is shared by the whole process. The three results are stored first and checked after
    // PATH is restored, which keeps the stretch with the reduced PATH short.
    const QByteArray path = qgetenv("PATH");
    // The temporary folder is the whole PATH, so the machine's own xdg-open and xdg-mime cannot be
    // found. The scripts still run: /bin/sh is named by its full path, and printf, [, echo and
    // exit are built into the shell.
    qputenv("PATH", QFile::encodeName(bin.path()));
    QtPlatform desktop;

    // The folder holds no scripts yet, so there is no launcher to find.
    const Opened nolauncher = desktop.open(nullptr, help);
    script("xdg-open", "printf '%s\\n' \"$1\" >> '" + ss(log) + "'");
    // Succeeds but prints no program, which is how xdg-mime reports a type without a default. The
    // exit status alone must not be taken for a viewer.
    script("xdg-mime", "exit 0");
    const Opened noviewer = desktop.open(nullptr, help);
    // The viewer is known by the type's other name: help.chm is application/vnd.ms-htmlhelp,
    // also called application/x-chm.
    script("xdg-mime", "[ \"$1 $2 $3\" = 'query default application/x-chm' ] && echo xchm.desktop; exit 0");
    // xdg-mime now names a program for application/x-chm and prints nothing for another type,
    // still with status 0. Asking about one name of the type would miss the viewer.
    const Opened opened = desktop.open(nullptr, help);
    qputenv("PATH", path);

    EXPECT_EQ(nolauncher, Opened::NoLauncher);
    EXPECT_EQ(noviewer, Opened::NoViewer);
    EXPECT_EQ(opened, Opened::Yes);
    // xdg-open runs detached: wait until it has written its line.
    for (int i = 0; i < 1000 && filebytes(log).find('\n') == std::string::npos; ++i)
        QTest::qWait(10);
    // One line, although xdg-open was also on the PATH at the opening that gave NoViewer: nothing
    // was launched then. The wait above lasts at most 1000 rounds of 10 ms, about ten seconds.
    EXPECT_EQ(filebytes(log), ss(help) + "\n");
}

TEST(Icon, TheApplicationCarriesItsIconInEverySize)
{
    QList<int> widths;
    // Sorted afterwards because the order of the sizes is not what is tested. A size missing or
    // listed twice still makes the lists differ.
    for (const QSize size : QApplication::windowIcon().availableSizes())
        widths.append(size.width());
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, QList<int>({16, 22, 24, 32, 48, 64, 128, 256, 512}));
}

// Start-up (prepareapplication, run before the tests as before the windows) makes
// Chinese the default locale and installs the build's translation of the texts
// Qt's own leaves in English, ahead of Qt's.
TEST(Chinese, TheDefaultLocaleIsChineseAndQtsMissingTextsAreTranslated)
{
    // A default-constructed QLocale is the application's default locale, not the system's, so this
    // holds on a machine set to another language.
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));

    QTranslator extra;
    // Loaded into a translator that is not installed, so the file can be asked on its own, apart
    // from the application's translators.
    ASSERT_TRUE(extra.load(QtPlatform().datafile(QStringLiteral("translations/qtextra_zh_CN.qm"))));
    const struct {
        const char* context;
        const char* source;
        const char* disambiguation;
        const char* chinese;
    } rows[] = {
        {"QAbstractFileIconProvider", "Folder", "All other platforms", "文件夹"},
        {"QAbstractFileIconProvider", "Shortcut", "All other platforms", "快捷方式"},
        {"QAbstractFileIconProvider", "Drive", nullptr, "驱动器"},
        {"QAbstractFileIconProvider", "File", nullptr, "文件"},
        {"QAbstractFileIconProvider", "Unknown", nullptr, "未知"},
        // Qt's translation says 体积, the bulk of a thing.
        {"QFileSystemModel", "Size", nullptr, "大小"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.source);
        // Two questions for each text: the first shows that the file holds the translation, the
        // second that the application really uses it. For "Size" the second would give 体积 if Qt's
        // translator were asked first.
        EXPECT_EQ(ss(extra.translate(row.context, row.source, row.disambiguation)), row.chinese);
        EXPECT_EQ(ss(QCoreApplication::translate(row.context, row.source, row.disambiguation)), row.chinese);
    }
    // Qt's translation answers for the rest.
    EXPECT_EQ(ss(QCoreApplication::translate("QFileSystemModel", "Name")), "名称");
    EXPECT_EQ(ss(QCoreApplication::translate("QFileDialog", "Look in:")), "查找范围：");
}

// The open dialog as the desktop shows it, on a folder with a subfolder and two
// text files: every text of its list in Chinese, and every column as wide as its
// texts at the dialog's first size.
TEST(RealDesktop, TheFileDialogListsInChineseInColumnsThatCanBeRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Long enough to make the name column compete with the other three for the dialog's width.
    const QString longname = QStringLiteral("二〇二四年三月五日下午第二次抽签的全部随机数记录（备份）.txt");
    // One-digit month and day show that the date is written without leading zeros: 2024/3/5, not
    // 2024/03/05.
    const QDateTime modified(QDate(2024, 3, 5), QTime(14, 7));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("子目录")));
    // The two sizes fall on either side of 1024: 70 is shown in bytes, and 5000 / 1024 = 4.88 is
    // shown in KiB.
    writefile(folder.filePath(QStringLiteral("a.txt")), std::string(70, '7'));
    writefile(folder.filePath(longname), std::string(5000, '7'));
    for (const QString& name : {QStringLiteral("a.txt"), longname}) {
        // The time is set after the content is written, since writing would move it to now. QFile
        // can change it only while the file is open.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    // The dialog keeps its state in Qt's settings: a test's go in the test folders.
    QStandardPaths::setTestModeEnabled(true);
    {
        // The dialog lives in an inner block because QFileDialog saves its settings when
        // destroyed, and that has to happen while the test folders are still in force.
        const std::unique_ptr<QFileDialog> dialog =
            filedialog(nullptr, {{QStringLiteral("文本文件(*.txt)"), QStringLiteral("随机数文件(*.rand)")}, {}}, false);
        EXPECT_EQ(dialog->size(), QSize(860, 520));
        dialog->setDirectory(folder.path());
        dialog->show();
        // Found by the name Qt gives the list in its own dialog. A dialog drawn by the system
        // would have no such child.
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        const QAbstractItemModel* model = list->model();
        QHeaderView* header = list->header();
        const QAbstractItemView* view = list; // where the width a column's texts need is public
        // The folder's rows by name: size, type and date.
        const auto rows = [&] {
            // Keyed by the name in column 0, so the order in which the list sorts its rows does
            // not matter. The model is read afresh at each call, because its rows arrive over
            // time.
            std::map<std::string, std::vector<std::string>> texts;
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < model->rowCount(root); ++row)
                for (int column = 0; column < 4; ++column)
                    texts[ss(model->index(row, 0, root).data().toString())].push_back(
                        ss(model->index(row, column, root).data().toString()));
            return texts;
        };
        const std::map<std::string, std::vector<std::string>> expected = {
            {"a.txt", {"a.txt", "70 字节", "纯文本文档", "2024/3/5 14:07"}},
            {ss(longname), {ss(longname), "4.88 KiB", "纯文本文档", "2024/3/5 14:07"}},
            {"子目录", {"子目录", "", "文件夹", "now"}},
        };
        // The folder's date is when it was made: written the same way.
        const auto withnow = [&](std::map<std::string, std::vector<std::string>> texts) {
            // Works on a copy and replaces the date only if it has the expected shape, such as
            // 2024/3/5 14:07. A date in another form stays as it is, so the comparison fails and
            // prints it.
            if (auto folderrow = texts.find("子目录");
                folderrow != texts.end() && folderrow->second.size() == 4
                && QRegularExpression(QStringLiteral("^\\d{4}/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{2}$"))
                       .match(qs(folderrow->second[3]))
                       .hasMatch())
                folderrow->second[3] = "now";
            return texts;
        };
        // The list is filled as the files are looked at, and its columns follow.
        const auto fits = [&] {
            // A column fits when it is as wide as the wider of its texts and its title. The sum of
            // the columns must also stay within the visible width, so widening one cannot push
            // another out of view.
            for (int column = 0; column < 4; ++column)
                if (header->sectionSize(column)
                    < std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column)))
                    return false;
            return header->length() <= list->viewport()->width();
        };
        // The model reads the folder in the background, so the events are processed until texts
        // and widths are both right, for five seconds at most.
        EXPECT_TRUE(QTest::qWaitFor([&] { return withnow(rows()) == expected && fits(); }, 5000));
        // Repeated because the wait yields only true or false, while this prints the rows that
        // differ. The width checks below serve the same end for a single column.
        EXPECT_EQ(withnow(rows()), expected);
        EXPECT_EQ(dialog->viewMode(), QFileDialog::Detail);

        std::vector<std::string> titles;
        for (int column = 0; column < 4; ++column) {
            titles.push_back(ss(model->headerData(column, Qt::Horizontal).toString()));
            EXPECT_GE(header->sectionSize(column), view->sizeHintForColumn(column)) << column;
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
        }
        EXPECT_EQ(titles, std::vector<std::string>({"名称", "大小", "类型", "修改日期"}));
        // No column is scrolled out of sight.
        EXPECT_LE(header->length(), list->viewport()->width());
    }
    // After the block above, so the dialog is already gone and its state was saved in the test
    // folders.
    QStandardPaths::setTestModeEnabled(false);
}

// A name typed without an extension takes ".rand" while 随机数文件(*.rand) is the
// chosen filter, and "txt" with the text filters.
TEST(RealDesktop, ANameTypedWithoutExtensionTakesThatOfTheChosenFilter)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // The order of the filters is what the filter numbers in the cases refer to: 0 for the record
    // files, 1 and 2 for the two text filters.
    const FileRequest request{{qs(text::randfilter), qs(text::txtfilter), qs(text::utf8txtfilter)},
                              qs(text::defaultsuffix)};
    // An ending the user typed is kept even against the filter: "a.rand" under filter 1 stays as
    // it is. The comparison ignores case or at least accepts any ending, so "a.RAND" does not
    // become "a.RAND.rand".
    const struct {
        int filter;
        const char* typed;
        const char* chosen;
    } cases[] = {
        {0, "抽签", "抽签.rand"},    {1, "抽签", "抽签.txt"}, {2, "抽签", "抽签.txt"},
        {0, "抽签.txt", "抽签.txt"}, {1, "a.rand", "a.rand"}, {0, "a.RAND", "a.RAND"},
    };
    for (const auto& c : cases) {
        // A new dialog for each case, so neither the chosen filter nor the ending it set carries
        // over within the dialog object.
        const std::unique_ptr<QFileDialog> dialog = filedialog(nullptr, request, true);
        dialog->setDirectory(folder.path());
        dialog->show();
        // The filter is changed by key presses because they make the combo box emit its signal for
        // a user's choice. Setting the index from code would not, and the ending would not follow.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // Chosen as the user does, from the first filter down.
        for (int step = 0; step < c.filter; ++step)
            QTest::keyClick(types, Qt::Key_Down);
        // Fatal, since with the wrong filter the file name checked below would mean nothing.
        ASSERT_EQ(dialog->selectedNameFilter(), request.filters[c.filter]);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromUtf8(c.typed));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog.get())->accept(); // as 保存 does
        // The dialog can refuse a name and stay open, in which case the selected files would not
        // be a result.
        ASSERT_EQ(dialog->result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(dialog->selectedFiles(), QStringList{QDir(folder.path()).filePath(QString::fromUtf8(c.chosen))})
            << c.filter << " " << c.typed;
    }
    QStandardPaths::setTestModeEnabled(false);
}

} // namespace
} // namespace tavelko::ui::testing
