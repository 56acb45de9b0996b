// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration centre: adding the current parameters of each window,
// naming, deleting, clearing, saving and applying saved configurations.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "../systemfaults.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "appfixture.h"
#include "configstore.h"
#include "dialogs/configcentre.h"
#include "filebytes.h"
#include "recorder.h"
#include "widgets/stringgrid.h"

namespace tavelko::ui::testing {
namespace {

using storage::SavedConfiguration;

class Centre : public App {
protected:
    void SetUp() override
    {
        App::SetUp();
        start();
        centre = &registry->configcentre();
        grid = child<TTXStringGrid>(centre, "configinfo");
    }

    // The table's rows as "number|name|mode|text|删除|应用".
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (int row = 1; row < grid->rowCount(); ++row) {
            std::string line;
            for (int column = 0; column < 6; ++column)
                line += (column ? "|" : "") + ss(grid->cells(column, row));
            out.push_back(line);
        }
        return out;
    }
    // A click of the user's on a cell.
    void click(int column, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(column, row).center());
    }
    std::string store() const { return ss(exedir()) + "config.ini"; }

    TForm11* centre = nullptr;
    TTXStringGrid* grid = nullptr;
};

TEST_F(Centre, StartUpCreatesAnEmptyStore)
{
    EXPECT_EQ(centre->storepath(), store());
    EXPECT_EQ(storage::readfilebytes(store()), "[main]\r\nconfigcount=0\r\n");
    EXPECT_EQ(rows(), std::vector<std::string>({"||||删除|应用"}));
}

TEST_F(Centre, TheStoreIsLoadedAtStartUp)
{
    storage::saveconfigs(store(),
                         {{"示例", "范围模式", "(1;100;1)%(10)%(允许重复;)"}, {"", "列举模式", "(a b)%(2)%()"}});
    start();
    grid = child<TTXStringGrid>(&registry->configcentre(), "configinfo");
    EXPECT_EQ(rows(), std::vector<std::string>({"1|示例|范围模式|(1;100;1)%(10)%(允许重复;)|删除|应用",
                                                "2||列举模式|(a b)%(2)%()|删除|应用"}));
}

// A mode name edited by hand with blanks around it is the mode: listed without them
// and applied to its window. A name that is no mode changes no window.
TEST_F(Centre, AModeNameWithBlanksAroundItIsTheMode)
{
    QFile file(QString::fromStdString(store()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[main]\r\nconfigcount=3\r\n"
               "[1]\r\nname=a\r\nmode = \xC1\xD0\xBE\xD9\xC4\xA3\xCA\xBD \r\nquery=(x y)%(2)%()\r\n"    // 列举模式
               "[2]\r\nname=b\r\nmode=\t\xB7\xB6\xCE\xA7\xC4\xA3\xCA\xBD\t\r\nquery=(1;9;1)%(3)%()\r\n" // 范围模式
               "[3]\r\nname=c\r\nmode= \xC6\xE4\xCB\xFB \r\nquery=(1;9;1)%(3)%()\r\n");                 // 其他
    file.close();
    start();
    centre = &registry->configcentre();
    grid = child<TTXStringGrid>(centre, "configinfo");
    EXPECT_EQ(rows(),
              std::vector<std::string>({"1|a|列举模式|(x y)%(2)%()|删除|应用", "2|b|范围模式|(1;9;1)%(3)%()|删除|应用",
                                        "3|c|其他|(1;9;1)%(3)%()|删除|应用"}));
    activate(form1);
    activate(centre);
    click(5, 1);
    EXPECT_TRUE(form2->isVisible());
    EXPECT_FALSE(form1->isVisible());
    EXPECT_FALSE(centre->isVisible());
    EXPECT_EQ(form2->parameters(), EnumParameters({{"x y", "2", false}, false}));

    activate(centre);
    click(5, 2);
    EXPECT_TRUE(form1->isVisible());
    EXPECT_FALSE(form2->isVisible());
    EXPECT_EQ(form1->parameters(), RangeParameters({{"1", "9", "1", "3", false}, false}));

    form1->apply({{"5", "6", "1", "2"}, true});
    activate(centre);
    click(5, 3);
    EXPECT_TRUE(form1->isVisible());
    EXPECT_FALSE(form2->isVisible());
    EXPECT_FALSE(form3->isVisible());
    EXPECT_EQ(form1->parameters(), RangeParameters({{"5", "6", "1", "2", true}, true}));
}

TEST_F(Centre, AddingTheCurrentParametersOfEachWindow)
{
    action(form1, "configadding")->trigger();
    EXPECT_TRUE(centre->isVisible());
    form2->apply({{"2 4 6 8", "3", false}, true});
    action(form2, "configadding")->trigger();
    form1->apply({{"", "100", "1", "10"}, true});
    action(form1, "configadding")->trigger();
    EXPECT_EQ(rows(), std::vector<std::string>({"1||范围模式|(;;)%()%(允许重复;)|删除|应用",
                                                "2||列举模式|(2 4 6 8)%(3)%(;换行记录)|删除|应用",
                                                "3||范围模式|(;100;1)%(10)%(允许重复;换行记录)|删除|应用"}));

    // A value that would not read back as it was typed is not added.
    form2->apply({{"a%b", "3"}, false});
    platform.expect(warning("参数中含有配置文本的分隔符，无法添加为配置！"));
    action(form2, "configadding")->trigger();
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(Centre, DeletingTheRowTheUserSelects)
{
    for (const char* count : {"1", "2", "3"}) {
        form1->apply({{"1", "9", "1", count}, false});
        action(form1, "configadding")->trigger();
    }
    activate(centre);
    click(4, 2);
    EXPECT_EQ(rows(), std::vector<std::string>({"1||范围模式|(1;9;1)%(1)%(允许重复;)|删除|应用",
                                                "2||范围模式|(1;9;1)%(3)%(允许重复;)|删除|应用"}));
    // The same cell again selects nothing anew; another cell first, then it, deletes.
    click(4, 2);
    EXPECT_EQ(rows().size(), 2u);
    click(1, 1);
    click(4, 2);
    EXPECT_EQ(rows(), std::vector<std::string>({"1||范围模式|(1;9;1)%(1)%(允许重复;)|删除|应用"}));
    click(1, 1);
    click(4, 1);
    EXPECT_EQ(rows(), std::vector<std::string>({"||||删除|应用"}));
}

// The table as the user reads it: a row added below the visible ones comes into
// view, a text wider than its cell is told whole as a tooltip, and the 删除 and
// 应用 cells keep their centred navy look when clicked again.
TEST_F(Centre, TheTableStaysReadable)
{
    for (int added = 0; added < 15; ++added)
        action(form1, "configadding")->trigger();
    const QModelIndex last = grid->model()->index(14, 0);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(last)));
    EXPECT_FALSE(grid->viewport()->rect().intersects(grid->visualRect(grid->model()->index(0, 0))));

    const std::string set = "春眠不觉晓 处处闻啼鸟 夜来风雨声 花落知多少 白日依山尽 黄河入海流";
    form2->apply({{set, "3"}, false});
    action(form2, "configadding")->trigger();
    const auto tooltip = [&](int column, int row) {
        return grid->model()->index(row - 1, column).data(Qt::ToolTipRole);
    };
    EXPECT_EQ(ss(tooltip(3, 16).toString()), "(" + set + ")%(3)%(允许重复;)");
    EXPECT_FALSE(tooltip(3, 15).isValid()); // "(;;)%()%(允许重复;)" fits
    EXPECT_FALSE(tooltip(2, 16).isValid());

    activate(centre);
    click(1, 5);
    click(4, 5); // deletes the row: the cell is then the 删除 of the row below
    EXPECT_EQ(rows().size(), 15u);
    ASSERT_EQ(grid->currentColumn(), 4);
    ASSERT_EQ(grid->currentRow(), 5);
    click(4, 5); // again: its editor opens, and deletes nothing
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->editor() != nullptr; })); // after the double-click time
    EXPECT_EQ(rows().size(), 15u);
    const QLineEdit* editor = grid->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "删除");
    EXPECT_EQ(editor->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(Qt::darkBlue));
    EXPECT_FALSE(editor->hasSelectedText());
}

TEST_F(Centre, ClearingThenAddingReusesTheEmptyRow)
{
    action(form1, "configadding")->trigger();
    action(form1, "configadding")->trigger();
    QTest::mouseClick(child<QPushButton>(centre, "configclear"), Qt::LeftButton);
    EXPECT_EQ(rows(), std::vector<std::string>({"||||删除|应用"}));
    EXPECT_TRUE(centre->isVisible());
    action(form2, "configadding")->trigger();
    EXPECT_EQ(rows(), std::vector<std::string>({"1||列举模式|()%()%(允许重复;)|删除|应用"}));
}

TEST_F(Centre, SavingWritesTheTableWithTheTypedNames)
{
    form1->apply({{"1", "100", "1", "10"}, false});
    action(form1, "configadding")->trigger();
    action(form2, "configadding")->trigger();
    activate(centre);
    click(1, 1);
    QTest::keyClick(grid, Qt::Key_Return); // opens the name editor
    ASSERT_NE(grid->editor(), nullptr);
    grid->editor()->setText(QStringLiteral("示例"));

    platform.expect({"保存成功", "配置保存成功！", Icon::Information, Buttons::Ok});
    QTest::mouseClick(child<QPushButton>(centre, "configsave"), Qt::LeftButton);

    EXPECT_FALSE(centre->isVisible());
    EXPECT_EQ(storage::readconfigs(store()),
              std::vector<SavedConfiguration>(
                  {{"示例", "范围模式", "(1;100;1)%(10)%(允许重复;)"}, {"", "列举模式", "()%()%(允许重复;)"}}));
}

// A typed name belongs to its configuration: it moves up with it when a row
// above goes, and the save writes it there.
TEST_F(Centre, ATypedNameMovesWithItsRowWhenARowAboveIsDeleted)
{
    for (const char* count : {"1", "2"}) {
        form1->apply({{"1", "9", "1", count}, false});
        action(form1, "configadding")->trigger();
    }
    activate(centre);
    click(1, 2);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_NE(grid->editor(), nullptr);
    grid->editor()->setText(QStringLiteral("第二"));
    click(4, 1);
    EXPECT_EQ(rows(), std::vector<std::string>({"1|第二|范围模式|(1;9;1)%(2)%(允许重复;)|删除|应用"}));
    action(form2, "configadding")->trigger();

    platform.expect({"保存成功", "配置保存成功！", Icon::Information, Buttons::Ok});
    QTest::mouseClick(child<QPushButton>(centre, "configsave"), Qt::LeftButton);
    EXPECT_EQ(storage::readconfigs(store()),
              std::vector<SavedConfiguration>(
                  {{"第二", "范围模式", "(1;9;1)%(2)%(允许重复;)"}, {"", "列举模式", "()%()%(允许重复;)"}}));
}

TEST_F(Centre, AFailedSaveKeepsTheOldStoreAndTheCentreOpen)
{
    const std::string before = storage::readfilebytes(store());
    action(form1, "configadding")->trigger();
    storage::failnextwrite(); // the system's reason is then the writer's own
    platform.expect(errorbox("Cannot create file \"" + store() + "\". Writing canceled by application"));
    QTest::mouseClick(child<QPushButton>(centre, "configsave"), Qt::LeftButton);
    EXPECT_TRUE(centre->isVisible());
    EXPECT_EQ(storage::readfilebytes(store()), before);
}

// A store that cannot be read is reported at start-up, the application comes up with
// an empty table, and neither start-up nor a later 保存 replaces the store: what it
// holds could not be kept, so the save ends in the error box and the table keeps the
// user's rows.
TEST_F(Centre, AStoreThatCannotBeReadIsReportedAndNeverReplaced)
{
    ::chmod(ss(exedir()).c_str(), 0777);
    if (const std::string why = systemfaults::cannotactasnobody({ss(exedir())}); !why.empty())
        GTEST_SKIP() << why;
    const struct {
        const char* name;
        bool folder;     // a folder of that name instead of the file
        bool unreadable; // a file the user may write but not read
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"not GBK", false, false, "[main]\r\nconfigcount=1\r\n[1]\r\nname=\x81\r\n",
         "文件的第34个字节起不是有效的GBK编码，无法读取"},
        {"a folder", true, false, "", "Is a directory"},
        {"not readable by the user", false, true, "[main]\r\nconfigcount=1\r\n[1]\r\nname=a\r\n", "Permission denied"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ::unlink(store().c_str());
        if (row.folder) {
            ASSERT_TRUE(QDir(exedir()).mkdir(QStringLiteral("config.ini")));
        } else {
            QFile file(QString::fromStdString(store()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.bytes.data(), static_cast<qint64>(row.bytes.size()));
            file.close();
            ::chmod(store().c_str(), row.unreadable ? 0222 : 0644);
        }
        const Message box = errorbox("Cannot open file \"" + store() + "\". " + row.reason);
        platform.expect(box);
        {
            std::optional<systemfaults::AsNobody> nobody;
            if (row.unreadable)
                nobody.emplace();
            start();
        }
        ASSERT_TRUE(platform.done());
        centre = &registry->configcentre();
        grid = child<TTXStringGrid>(centre, "configinfo");
        EXPECT_EQ(rows(), std::vector<std::string>({"||||删除|应用"}));
        activate(form1); // the windows came up

        form1->apply({{"1", "9", "1", "2"}, false});
        action(form1, "configadding")->trigger();
        platform.expect(box);
        {
            std::optional<systemfaults::AsNobody> nobody;
            if (row.unreadable)
                nobody.emplace();
            QTest::mouseClick(child<QPushButton>(centre, "configsave"), Qt::LeftButton);
        }
        EXPECT_TRUE(platform.done());
        EXPECT_TRUE(centre->isVisible());
        EXPECT_EQ(rows(), std::vector<std::string>({"1||范围模式|(1;9;1)%(2)%(允许重复;)|删除|应用"}));
        EXPECT_EQ(QDir(exedir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"config.ini", "images"}));
        if (row.folder) {
            EXPECT_TRUE(QFileInfo(QString::fromStdString(store())).isDir());
            QDir(QString::fromStdString(store())).removeRecursively();
        } else {
            ::chmod(store().c_str(), 0644);
            EXPECT_EQ(storage::readfilebytes(store()), row.bytes);
        }
    }
}

// 保存 where the system refuses the new store: the error box with its reason, the
// centre still open with its rows, the old store byte for byte and nothing beside it.
TEST_F(Centre, SavesTheSystemRefusesKeepTheOldStore)
{
    const std::string folder = ss(exedir());
    const std::string before = storage::readfilebytes(store());
    ::chmod(folder.c_str(), 0777);
    if (const std::string why = systemfaults::cannotactasnobody({folder}); !why.empty())
        GTEST_SKIP() << why;
    action(form1, "configadding")->trigger();
    const std::vector<std::string> table = rows();
    const struct {
        const char* name;
        mode_t file, dir;
        std::string reason;
    } cases[] = {
        {"read-only store", 0444, 0777, "Existing file " + store() + " is not writable"},
        {"read-only folder", 0666, 0555, "Permission denied"},
    };
    for (const auto& c : cases) {
        ::chmod(store().c_str(), c.file);
        ::chmod(folder.c_str(), c.dir);
        platform.expect(errorbox("Cannot create file \"" + store() + "\". " + c.reason));
        {
            const systemfaults::AsNobody nobody;
            QTest::mouseClick(child<QPushButton>(centre, "configsave"), Qt::LeftButton);
        }
        ::chmod(folder.c_str(), 0777);
        EXPECT_TRUE(platform.done()) << c.name;
        EXPECT_TRUE(centre->isVisible()) << c.name;
        EXPECT_EQ(rows(), table) << c.name;
        EXPECT_EQ(storage::readfilebytes(store()), before) << c.name;
        EXPECT_EQ(QDir(exedir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"config.ini", "images"}))
            << c.name;
    }
}

// A disk that fills up during 保存. Without the right to mount a small one, the
// writer's injected failure above stands in.
TEST_F(Centre, ASaveOnAFullDiskKeepsTheOldStore)
{
    systemfaults::SmallDisk disk(ss(exedir()), 16 * 1024); // over the executable's folder
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small disk";
    storage::saveconfigs(store(), {{"old", "范围模式", "(1;2;1)%(1)%(;)"}});
    const std::string before = storage::readfilebytes(store());
    std::string values;
    for (int i = 0; i < 4000; ++i)
        values += std::to_string(10000 + i) + " ";
    form2->apply({{values, "3", false}, true});
    action(form2, "configadding")->trigger();
    platform.expect(errorbox("Cannot create file \"" + store() + "\". No space left on device"));
    QTest::mouseClick(child<QPushButton>(centre, "configsave"), Qt::LeftButton);
    EXPECT_TRUE(centre->isVisible());
    EXPECT_EQ(storage::readfilebytes(store()), before);
    EXPECT_EQ(QDir(exedir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"config.ini"});
}

TEST_F(Centre, ApplyingShowsTheWindowOfTheConfigurationFilledIn)
{
    form1->apply({{"1", "100", "1", "10"}, true});
    action(form1, "configadding")->trigger();
    form1->apply({{"5", "6", "0.5", "2"}, false});
    activate(form2);
    activate(centre);
    click(5, 1);

    EXPECT_TRUE(form1->isVisible());
    EXPECT_FALSE(form2->isVisible());
    EXPECT_FALSE(form3->isVisible());
    EXPECT_FALSE(centre->isVisible());
    EXPECT_EQ(form1->parameters(), RangeParameters({{"1", "100", "1", "10", true}, true}));
}

TEST_F(Centre, ApplyingTheEmptyRowOnlyHidesTheCentre)
{
    activate(form2);
    activate(centre);
    click(5, 1);
    EXPECT_FALSE(centre->isVisible());
    EXPECT_TRUE(form2->isVisible());
}

TEST_F(Centre, ADimensionCountThatIsNoNumberChangesNothing)
{
    storage::saveconfigs(store(), {{"", "多维模式", "(abc)%(<1*范围类型*{1;9;1}*允许>)%(4)%()"}});
    start();
    centre = &registry->configcentre();
    grid = child<TTXStringGrid>(centre, "configinfo");
    activate(form1);
    activate(centre);
    platform.expect(errorbox("'abc' is not a valid integer value"));
    click(5, 1);
    EXPECT_TRUE(centre->isVisible());
    EXPECT_TRUE(form1->isVisible());
    EXPECT_FALSE(form3->isVisible());
}

// An installed copy keeps its store in the user's folder, whoever runs it: root may
// write into the executables' folder, and a store there would outlive the package.
// Start-up creates it in the user's folder, 保存 writes it there, and nothing is ever
// made beside the executable.
TEST(InstalledCopy, KeepsItsStoreInTheUsersFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.path() + QStringLiteral("/prefix/bin/");
    const QString data = QDir::cleanPath(qs(storage::installeddatafolder(ss(bin)))) + QLatin1Char('/');
    const QString pictures = data + QStringLiteral("images/imgbutton/");
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(pictures));
    const QDir source(QStringLiteral(TAVELKO_PICTURES));
    for (const QString& name : source.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), pictures + name));
    const bool hadconfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.path() + QStringLiteral("/config")));
    const std::string store = ss(root.path()) + "/config/Tavelko/config.ini";

    Recorder platform(bin);
    platform.datadir_ = data;
    {
        Registry registry(platform);
        EXPECT_EQ(registry.configcentre().storepath(), store);
        EXPECT_EQ(storage::readfilebytes(store), "[main]\r\nconfigcount=0\r\n");
        registry.rangewindow().apply({{"1", "9", "1", "2"}, false});
        action(&registry.rangewindow(), "configadding")->trigger();
        platform.expect({"保存成功", "配置保存成功！", Icon::Information, Buttons::Ok});
        QTest::mouseClick(child<QPushButton>(&registry.configcentre(), "configsave"), Qt::LeftButton);
    }
    if (hadconfig)
        qputenv("XDG_CONFIG_HOME", config);
    else
        qunsetenv("XDG_CONFIG_HOME");

    EXPECT_TRUE(platform.done());
    EXPECT_EQ(storage::readconfigs(store),
              std::vector<SavedConfiguration>({{"", "范围模式", "(1;9;1)%(2)%(允许重复;)"}}));
    EXPECT_EQ(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
} // namespace tavelko::ui::testing
