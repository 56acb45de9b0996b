// SPDX-License-Identifier: GPL-3.0-or-later
// 保存, 读取 and 添加 in the mode windows, with the file dialogs scripted.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "../systemfaults.h"
#include "app/qtext.h"
#include "appfixture.h"
#include "filebytes.h"
#include "testfiles.h"
#include "texts.h"

namespace tavelko::ui::testing {
namespace {

// Runs saving, opening and adding through the mode windows' own actions against real files in the
// test's folder. Each test writes its files as raw bytes, scripts the dialogs in the order they
// will appear, triggers an action, then compares the record text and the bytes on disk. Records
// hold UTF-8 in memory and GBK in the files that are saved here. An unscripted box fails the test,
// so each script also states what must not be asked.
void writefile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

Message saved()
{
    return {"保存成功", "记录保存成功！", Icon::Information, Buttons::Ok};
}

// Names the path as it was chosen in the dialog, even when that is a symbolic link.
Message overwrite(const QString& path)
{
    return {"保存", ss(path) + "已存在\r是否覆盖？", Icon::None, Buttons::YesNo};
}

class RecordFiles : public App {
protected:
    void SetUp() override
    {
        App::SetUp();
        start();
    }
    QString file(const char* name) const { return exedir() + QString::fromUtf8(name); }
};

TEST_F(RecordFiles, SavedAndReadBackInEachWindow)
{
    // The tag is the mode written into a .rand file, by which a later read finds its window.
    const struct {
        ModeWindow* window;
        const char* tag;
    } windows[] = {{form1, "fwmode"}, {form2, "ljmode"}, {form3, "dwmode"}};
    // Has an empty line in the middle, blanks at the ends of lines and a closing line break, the
    // parts most easily lost on the way through a file.
    const std::string record = "1  2  \r\n\r\n红  绿  \r\n";
    for (const auto& w : windows) {
        SCOPED_TRACE(w.tag);
        const QString rand = file("records.rand"), txt = file("records.txt");
        // Removed for each window, since a file left by the one before would bring up the
        // overwrite question.
        QFile::remove(rand), QFile::remove(txt);
        w.window->setrecord(record);
        platform.expectsave(rand), platform.expect(saved());
        action(w.window, "saving")->trigger();
        platform.expectsave(txt), platform.expect(saved());
        action(w.window, "saving")->trigger();

        // The text ends in a line break, which does not count as a fourth line. 红 and 绿 become the
        // GBK pairs BA EC and C2 CC.
        EXPECT_EQ(filebytes(rand),
                  std::string("[main]\r\nmode=") + w.tag
                      + "\r\n[recordline]\r\nlinecount=3\r\n1=1  2  \r\n2=\r\n3=\xBA\xEC  \xC2\xCC  \r\n");
        EXPECT_EQ(filebytes(txt), "1  2  \r\n\r\n\xBA\xEC  \xC2\xCC  \r\n");

        // Replaced by something else, so that a read that does nothing cannot pass.
        w.window->setrecord("x");
        platform.expectopen(rand);
        action(w.window, "opening")->trigger();
        // Blanks and the empty line survive, but the last line break does not, from either kind of
        // file.
        EXPECT_EQ(w.window->record(), "1  2  \r\n\r\n红  绿  ");
        w.window->setrecord("x");
        platform.expectopen(txt);
        action(w.window, "opening")->trigger();
        EXPECT_EQ(w.window->record(), "1  2  \r\n\r\n红  绿  ");
    }
    ASSERT_FALSE(platform.filerequests.empty());
    // Each window makes two save requests and then two open requests, so index 0 is a save dialog
    // and index 2 an open dialog.
    ASSERT_GE(platform.filerequests.size(), 3u);
    EXPECT_EQ(platform.filerequests[0].filters,
              QStringList({"随机数文件(*.rand)", "文本文件(*.txt)", "保存为UTF-8文本(*.txt)"}));
    EXPECT_EQ(platform.filerequests[0].defaultsuffix, QStringLiteral("txt"));
    EXPECT_EQ(platform.filerequests[2].filters,
              QStringList({"随机数文件(*.rand)", "文本文件，自动检测编码(*.txt)", "文本文件，GBK编码(*.txt)",
                           "文本文件，UTF-8编码(*.txt)"}));
}

TEST_F(RecordFiles, TheOpenDialogsFilterChoosesHowATxtIsRead)
{
    const QString txt = file("both.txt");
    // The same four bytes are valid in both encodings, so the text shows which one was used.
    writefile(txt, "\xC2\xAC\xC2\xAC"); // 卢卢 in GBK, ¬¬ in UTF-8
    const struct {
        int filter;
        // Filter 1 detects the encoding and settles on GBK when both would fit. Filter 0 is the
        // one for .rand files, but the .txt suffix still has the file read as text.
        const char* text;
    } filters[] = {{0, "卢卢"}, {1, "卢卢"}, {2, "卢卢"}, {3, "¬¬"}};
    for (const auto& f : filters) {
        form1->setrecord("x");
        platform.expectopen(txt, f.filter);
        action(form1, "opening")->trigger();
        EXPECT_EQ(form1->record(), f.text) << f.filter;
    }
    // UTF-8 chosen for bytes that are none: the error box, and the record stays.
    writefile(txt, "\xBA\xEC");
    platform.expectopen(txt, 3);
    platform.expect(errorbox("Cannot open file \"" + ss(txt) + "\". 文件的第1个字节起不是有效的UTF-8编码，无法读取"));
    action(form1, "opening")->trigger();
    // The text left by the last row of the loop above.
    EXPECT_EQ(form1->record(), "¬¬");
}

TEST_F(RecordFiles, TheOverwriteQuestionDecides)
{
    const QString path = file("old.txt");
    writefile(path, "old");
    form1->setrecord("new");

    // After No neither a success box nor an error box is expected, and the old bytes stay.
    platform.expectsave(path), platform.expect(overwrite(path), Answer::No);
    action(form1, "saving")->trigger();
    EXPECT_EQ(filebytes(path), "old");

    platform.expectsave(path), platform.expect(overwrite(path), Answer::Yes), platform.expect(saved());
    action(form1, "saving")->trigger();
    EXPECT_EQ(filebytes(path), "new");
}

TEST_F(RecordFiles, OnlyRandAndTxtAreSavedAndNothingIsAskedFirst)
{
    for (const char* name : {"old.dat", "records.RAND", "noextension"}) {
        const QString path = file(name);
        // The files exist, so an overwrite question asked before the check of the suffix would
        // show up as an unexpected box. The suffix is case-sensitive: .RAND is refused.
        writefile(path, "old");
        platform.expectsave(path), platform.expect(warning("只能保存为.rand或.txt文件！"));
        action(form1, "saving")->trigger();
        EXPECT_EQ(filebytes(path), "old") << name;
    }
}

// A chosen name that is no record file is answered, for 读取 and 添加 alike.
TEST_F(RecordFiles, OnlyRandAndTxtAreReadAndOthersAreAnswered)
{
    form1->setrecord("keep");
    for (const char* name : {"UP.RAND", "old.dat", "noextension"}) {
        const QString path = file(name);
        // The content is a complete record of this very window, so the name alone is the reason
        // for the refusal.
        writefile(path, "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=1\r\n1=new\r\n");
        for (const char* entry : {"opening", "adding"}) {
            platform.expectopen(path), platform.expect(warning("只能读取.rand或.txt文件！"));
            action(form1, entry)->trigger();
            EXPECT_EQ(form1->record(), "keep") << name << ' ' << entry;
        }
    }
}

TEST_F(RecordFiles, CancelledDialogsChangeNothing)
{
    form1->setrecord("1  ");
    platform.expectsave(std::nullopt);
    action(form1, "saving")->trigger();
    platform.expectopen(std::nullopt);
    action(form1, "opening")->trigger();
    platform.expectopen(std::nullopt);
    action(form1, "adding")->trigger();
    EXPECT_EQ(form1->record(), "1  ");
}

TEST_F(RecordFiles, ARecordFileGoesToTheWindowOfItsMode)
{
    // The tag belongs to form2 but the file is opened from form1, so the record must change
    // windows and form2 must come to the front.
    const QString path = file("enum.rand");
    writefile(path, "[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=1\r\n1=a  b  \r\n");
    activate(form1);
    form1->setrecord("range");
    form2->setrecord("old");

    platform.expectopen(path);
    action(form1, "opening")->trigger();

    EXPECT_TRUE(form2->isVisible());
    EXPECT_FALSE(form1->isVisible());
    EXPECT_EQ(form2->record(), "a  b  ");
    // The window that opened the file keeps its own record.
    EXPECT_EQ(form1->record(), "range");

    // A ".txt" stays in the window that read it.
    const QString txt = file("t.txt");
    writefile(txt, "1\r\n2");
    platform.expectopen(txt);
    action(form2, "opening")->trigger();
    EXPECT_TRUE(form2->isVisible());
    EXPECT_EQ(form2->record(), "1\r\n2");

    // A file of no known mode goes nowhere.
    const QString unknown = file("unknown.rand");
    writefile(unknown, "[main]\r\nmode=other\r\n[recordline]\r\nlinecount=1\r\n1=z\r\n");
    // No box is scripted: a file with an unknown mode is passed over in silence.
    platform.expectopen(unknown);
    action(form2, "opening")->trigger();
    EXPECT_TRUE(form2->isVisible());
    EXPECT_EQ(form2->record(), "1\r\n2");
}

TEST_F(RecordFiles, AddingJoinsAsTheActingWindowJoinsItsBatches)
{
    const QString rand = file("x.rand"), dim = file("dim.rand");
    writefile(rand, "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=1\r\n1=x\r\n");
    writefile(dim, "[main]\r\nmode=dwmode\r\n[recordline]\r\nlinecount=1\r\n1=(1,a)  \r\n");
    activate(form1);

    form1->setrecord("1  2  ");
    platform.expectopen(rand);
    action(form1, "adding")->trigger();
    // The range window puts new text on a line of its own, with the break before it and none after
    // it.
    EXPECT_EQ(form1->record(), "1  2  \r\nx");

    form1->setrecord("");
    platform.expectopen(rand);
    action(form1, "adding")->trigger();
    // With an empty record the line break follows the added text instead of coming before it.
    EXPECT_EQ(form1->record(), "x\r\n");

    // From the range window into the multi-dimension window's box: as a line.
    form3->setrecord("(2,b)  ");
    platform.expectopen(dim);
    action(form1, "adding")->trigger();
    // The text goes to form3 by its tag, but it is joined in the way of form1, where the action
    // was triggered.
    EXPECT_EQ(form3->record(), "(2,b)  \r\n(1,a)  ");
    EXPECT_TRUE(form3->isVisible());

    // The other two windows join at the very end.
    const QString x = file("x.txt");
    writefile(x, "x");
    form3->setrecord("1  2  ");
    platform.expectopen(x);
    action(form3, "adding")->trigger();
    // Triggered from form3 itself, the text follows directly with no line break.
    EXPECT_EQ(form3->record(), "1  2  x");
}

TEST_F(RecordFiles, FailuresShowTheErrorBoxAndChangeNothing)
{
    form1->setrecord("keep");
    const QString missing = file("missing.txt");
    platform.expectopen(missing);
    platform.expect(errorbox("Cannot open file \"" + ss(missing) + "\". No such file or directory"));
    action(form1, "opening")->trigger();
    EXPECT_EQ(form1->record(), "keep");

    const QString bad = file("bad.txt");
    // 0x81 begins a two-byte GBK character and nothing follows it, so the fault is at byte 3,
    // after the two letters.
    writefile(bad, "ok\x81");
    platform.expectopen(bad);
    platform.expect(errorbox("Cannot open file \"" + ss(bad) + "\". 文件的第3个字节起不是有效的GBK编码，无法读取"));
    action(form1, "opening")->trigger();
    EXPECT_EQ(form1->record(), "keep");

    // Text with no GBK form is refused before the overwrite question, and the old
    // file stays.
    const QString old = file("old.rand");
    writefile(old, "[main]\r\nmode=fwmode\r\n");
    form1->setrecord("1  😀  ");
    // No overwrite answer is scripted although the file exists, so the encoding must be checked
    // before the question.
    platform.expectsave(old);
    platform.expect(
        errorbox("Cannot create file \"" + ss(old) + "\". 文本中的字符“😀”（U+1F600）无法用GBK编码保存，文件未写入"));
    action(form1, "saving")->trigger();
    EXPECT_EQ(filebytes(old), "[main]\r\nmode=fwmode\r\n");
}

// Saves the system refuses, as the user nobody where rights decide: the error box
// with the system's reason, the old file byte for byte, no file left behind, and
// never the success box (the recorder fails on a box nobody expected).
TEST_F(RecordFiles, SavesTheSystemRefusesShowTheErrorBoxAndKeepTheOldFile)
{
    const std::string oldrand = "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=1\r\n1=1  \r\n";
    const auto local = [this](const char* name) { return ss(file(name)); };
    // Hidden entries are included, so a temporary file left by a failed save would appear in the
    // list.
    const auto listing = [this](const char* name) {
        return QDir(file(name)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    for (const char* name : {"locked", "folder.rand", "disk"})
        ASSERT_TRUE(QDir(exedir()).mkdir(QString::fromUtf8(name)));
    ::chmod(local("").c_str(), 0777);
    // Written before its folder loses the right to create files.
    writefile(file("locked/old.rand"), oldrand);
    writefile(file("readonly.txt"), "old");
    writefile(file("unreadable.rand"), oldrand);
    // The disk goes onto the folder first and the old file is written afterwards, since a mount
    // would hide what was there.
    systemfaults::SmallDisk disk(local("disk"), 64 * 1024);
    ::chmod(local("disk").c_str(), 0777);
    writefile(file("disk/old.rand"), oldrand);
    ::chmod(local("locked/old.rand").c_str(), 0666);
    ::chmod(local("disk/old.rand").c_str(), 0666);
    ::chmod(local("readonly.txt").c_str(), 0444);
    ::chmod(local("unreadable.rand").c_str(), 0222);
    ::chmod(local("locked").c_str(), 0555);
    // Rights mean little to root, so the test needs to act as another user. When it cannot, the
    // folder is made writable again before skipping so that it can be cleaned up.
    if (const std::string why = systemfaults::cannotactasnobody({local(""), local("locked"), local("disk")});
        !why.empty()) {
        ::chmod(local("locked").c_str(), 0755);
        GTEST_SKIP() << why;
    }
    // Without the right to mount a small disk, the writer's own failure stands in.
    const std::string full = disk.mounted() ? "No space left on device" : "Writing canceled by application";

    std::string record;
    // Six digits and two blanks make 8 bytes, so 20000 entries come to 160000 bytes, well over the
    // 65536 of the small disk.
    for (int i = 0; i < 20000; ++i)
        record += std::to_string(100000 + i) + "  ";
    const auto cannotcreate = [&](const char* name, const std::string& reason) {
        return errorbox("Cannot create file \"" + local(name) + "\". " + reason);
    };
    // A row with an empty old text has no file whose bytes could be compared. The last row says
    // "open" and not "create" because an existing .rand file is read before it is rewritten, and
    // this one may be written but not read.
    const struct {
        const char* name;
        std::string old; // none: no such file
        Message box;
    } rows[] = {
        {"locked/old.rand", oldrand, cannotcreate("locked/old.rand", "Permission denied")},
        {"locked/new.txt", "", cannotcreate("locked/new.txt", "Permission denied")},
        {"readonly.txt", "old",
         cannotcreate("readonly.txt", "Existing file " + local("readonly.txt") + " is not writable")},
        {"folder.rand", "", cannotcreate("folder.rand", "Is a directory")},
        {"disk/old.rand", oldrand, cannotcreate("disk/old.rand", full)},
        {"unreadable.rand", oldrand,
         errorbox("Cannot open file \"" + local("unreadable.rand") + "\". Permission denied")},
    };
    // Taken once before any save, as not one of the rows may add or remove an entry.
    const QStringList before[] = {listing("locked"), listing("disk"), listing("")};
    form1->setrecord(record);
    for (const auto& row : rows) {
        platform.expectsave(file(row.name));
        if (QFileInfo::exists(file(row.name)))
            platform.expect(overwrite(file(row.name)), Answer::Yes);
        platform.expect(row.box);
        {
            // Limited to this block, so that the checks and the changes of rights below run as the
            // test's own user again.
            const systemfaults::AsNobody nobody;
            if (!disk.mounted() && row.name == std::string("disk/old.rand"))
                storage::failnextwrite();
            action(form1, "saving")->trigger();
        }
        EXPECT_EQ(platform.shown.back(), row.box) << row.name;
        if (!row.old.empty()) {
            // The rights are noted, opened for reading and then put back. The mask 07777 keeps the
            // permission bits and drops the file type that st_mode also holds.
            struct stat info {};
            ::stat(local(row.name).c_str(), &info);
            ::chmod(local(row.name).c_str(), 0644);
            EXPECT_EQ(filebytes(file(row.name)), row.old) << row.name;
            ::chmod(local(row.name).c_str(), info.st_mode & 07777);
        }
    }
    // Every question and error box of the rows did appear, in order.
    EXPECT_TRUE(platform.done());
    EXPECT_EQ(form1->record(), record);
    EXPECT_EQ(listing("locked"), before[0]);
    EXPECT_EQ(listing("disk"), before[1]);
    EXPECT_EQ(listing(""), before[2]);
    ::chmod(local("locked").c_str(), 0755);
}

// A record file reached through a symbolic link: asked about as the file it stands
// for, saved into that file, and the link stays a link.
TEST_F(RecordFiles, SavingThroughASymbolicLinkUpdatesItsTarget)
{
    ASSERT_TRUE(QDir(exedir()).mkdir(QStringLiteral("data")));
    // The extra section is there to show that a save replaces its own sections and leaves others
    // alone.
    writefile(file("data/r.rand"),
              "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=1\r\n1=1  \r\n[kept]\r\nk=v\r\n");
    // The target is relative, so it is resolved from the folder that holds the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("data/r.rand"), file("link.rand")));
    form2->setrecord("红  绿  ");
    platform.expectsave(file("link.rand")), platform.expect(overwrite(file("link.rand")), Answer::Yes);
    platform.expect(saved());
    action(form2, "saving")->trigger();
    // The mode changes from fwmode to ljmode because form2 saves, the record lines are replaced,
    // and the extra section stays.
    EXPECT_EQ(filebytes(file("data/r.rand")),
              "[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=1\r\n1=\xBA\xEC  \xC2\xCC  \r\n[kept]\r\nk=v\r\n");
    EXPECT_TRUE(QFileInfo(file("link.rand")).isSymLink());
    // Nothing but the record may remain next to the target, hidden files included.
    EXPECT_EQ(QDir(file("data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"r.rand"});
}

} // namespace
} // namespace tavelko::ui::testing
