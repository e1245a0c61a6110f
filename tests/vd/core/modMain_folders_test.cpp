#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modMain.h"
#include "vd/core/record_codec.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>

namespace {
void throwingReporter(const QString&, const QString& procedure, int, const QString& description)
{
    throw std::runtime_error((procedure + ": " + description).toStdString());
}

QByteArray marketRecord(const QString& code, const QString& name, std::int16_t icon)
{
    vd::RecordWriter record(182);
    record.putText(0, 30, code);
    record.putText(30, 150, name);
    record.putInt16(180, icon);
    return record.bytes();
}

class DataFolders : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        vd::core().reset();
        vd::setFatalReporter(&throwingReporter);
    }
    void TearDown() override
    {
        vd::setFatalReporter(nullptr);
        vd::core().reset();
        TempInstallation::TearDown();
    }

    // Every folder below the installation folder, relative, sorted.
    QStringList folders() const
    {
        QStringList found;
        QDirIterator it(root(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(root()).relativeFilePath(it.next());
        found.sort();
        return found;
    }
};
} // namespace

// Made under an open file mode mask, the folders are still writable by
// their owner alone.
TEST_F(DataFolders, a_fresh_installation_gets_every_fixed_folder_and_each_markets_eleven)
{
    writeFile("Data/Markets/Markets.vdm", marketRecord("ASX", "Australian Securities Exchange", 62)
                                              + marketRecord("NZX", "New Zealand Exchange", 63));
    {
        struct OpenMask {
            mode_t previous = ::umask(0);
            ~OpenMask() { ::umask(previous); }
        } openMask;
        vd::modMain::CHECK_FolderStructure();
        vd::modMain::Startup_Markets();
    }
    for (const QString& folder : folders()) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path(folder)).constData(), &info), 0);
        if (folder != "Data/Markets") { // made by the test
            EXPECT_EQ(info.st_mode & 07777, 0755u) << folder.toStdString();
        }
    }

    QStringList expected = vd::modMain::FolderStructure();
    expected << "Data/Markets";
    for (const QString code : {"ASX", "NZX"})
        for (const QString folder : {"Data/Sectors/", "Data/Incoming/", "Data/Price Data/", "Data/Portfolio Data/",
                                     "Data/Info/", "Data/Web Content/", "Data/Chart Sets/", "Data/Filter Sets/",
                                     "Data/Watch Lists/"})
            expected << folder + code;
    expected << "Data/Incoming/ASX/Processed" << "Data/Incoming/ASX/Excluded" << "Data/Incoming/NZX/Processed"
             << "Data/Incoming/NZX/Excluded";
    expected.sort();
    EXPECT_EQ(vd::modMain::FolderStructure().size(), 32);
    EXPECT_EQ(folders(), expected);

    ASSERT_EQ(vd::core().MarketList.size(), 3);
    EXPECT_EQ(vd::core().MarketList[1].Code.trimmed(), QString("ASX"));
    EXPECT_EQ(vd::core().MarketList[2].Name.trimmed(), QString("New Zealand Exchange"));
    EXPECT_EQ(vd::core().MarketList[2].Icon, 63);
}

// A file standing at a folder's name is kept and told once: the program
// goes on without what it keeps in that folder.
TEST_F(DataFolders, existing_folders_are_left_alone_and_a_file_at_a_folders_name_is_kept_and_told)
{
    writeFile("Data/Help/keep.html", "mine");
    writeFile("Data/URL", "a file, not a folder");
    {
        // The file is told, once, and left as it is.
        ModalScript script;
        script.answerMessageBox(1);
        vd::modMain::CHECK_FolderStructure();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].title, QString("Unusable Folder"));
        EXPECT_THAT(script.shown()[0].text.toStdString(),
                    ::testing::HasSubstr((path("Data/URL") + " is a symbolic link or not a folder").toStdString()));
    }
    EXPECT_EQ(readFile("Data/URL"), QByteArray("a file, not a folder"));
    EXPECT_EQ(readFile("Data/Help/keep.html"), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo(path("Data/URL")).isFile());
    EXPECT_TRUE(QFileInfo(path("Data/Update/Temp")).isDir());
}

TEST_F(DataFolders, market_list_counts_round_to_the_nearest_record_and_a_missing_list_is_created_empty)
{
    QDir().mkpath(path("Data/Markets"));
    vd::modMain::Startup_Markets();
    EXPECT_EQ(vd::core().MarketList.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(path("Data/Markets/Markets.vdm")));
    EXPECT_FALSE(QFileInfo::exists(path("Data/Price Data")));

    // 274 bytes round to two records, the second cut short and zero-filled;
    // 272 bytes round to one.
    vd::modMain::CHECK_FolderStructure();
    writeFile("Data/Markets/Markets.vdm", marketRecord("ASX", "Australia", 62) + marketRecord("NZX", "NZ", 63).left(92));
    vd::modMain::Startup_Markets();
    ASSERT_EQ(vd::core().MarketList.size(), 3);
    EXPECT_EQ(vd::core().MarketList[2].Code.trimmed(), QString("NZX"));
    EXPECT_EQ(vd::core().MarketList[2].Icon, 0);
    writeFile("Data/Markets/Markets.vdm", marketRecord("ASX", "Australia", 62) + QByteArray(90, ' '));
    vd::modMain::Startup_Markets();
    EXPECT_EQ(vd::core().MarketList.size(), 2);
}

// A market list that cannot be opened (its folder missing or a link, a
// folder at its name) is told once with the reason, and the start goes on
// with the default market, whose folders are made: nothing outside the
// installation.
TEST_F(DataFolders, a_market_list_that_cannot_be_opened_is_reported_and_the_default_market_used)
{
    const QTemporaryDir outside;
    struct Case {
        const char* name;
        std::function<bool()> plant;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a missing markets folder", [] { return true; }, "Data/Markets does not exist; it is not used."},
        {"a link at the markets folder", [&] { return QFile::link(outside.path(), path("Data/Markets")); },
         "Data/Markets is a symbolic link or not a folder; it is not used."},
        {"a folder at the list", [&] { return QDir().mkpath(path("Data/Markets/Markets.vdm")); },
         "Data/Markets/Markets.vdm cannot be opened and was not read: it is a folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path("Data")).removeRecursively();
        vd::core().ShownRefusedValues.clear(); // a new run
        vd::modMain::CHECK_FolderStructure();
        ASSERT_TRUE(c.plant());
        ModalScript script;
        script.answerMessageBox(1);
        vd::modMain::Startup_Markets();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_THAT(script.shown()[0].text.toStdString(),
                    ::testing::HasSubstr((path(c.reason) + " It is left as it is. No market is listed in this run; "
                                                           "the market \"ASX\" is used.")
                                             .toStdString()));
        EXPECT_EQ(vd::core().MarketList.size(), 1);
        EXPECT_TRUE(QFileInfo(path("Data/Incoming/ASX/Excluded")).isDir());
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
        QFile::remove(path("Data/Markets"));
    }
}

// The folders and the market list are made through their parent opened
// through its guard: a link planted at a level is told once, with nothing
// made outside the installation, and a market code that is not one folder
// name gets no folders.
TEST_F(DataFolders, a_link_planted_at_a_level_or_a_code_naming_other_folders_makes_nothing_outside)
{
    const QTemporaryDir outside;
    const auto outsideEntries = [&] {
        QStringList found;
        QDirIterator it(outside.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    };
    ASSERT_TRUE(QFile::link(outside.path(), path("Data")));
    {
        ModalScript script;
        script.answerMessageBox(1);
        vd::modMain::CHECK_FolderStructure();
        ASSERT_EQ(script.shown().size(), 1u) << "once for every folder below it";
        EXPECT_THAT(script.shown()[0].text.toStdString(), ::testing::HasSubstr(path("Data").toStdString()));
    }
    EXPECT_EQ(outsideEntries(), QStringList());
    ASSERT_TRUE(QFile::remove(path("Data")));

    vd::modMain::CHECK_FolderStructure();

    for (const QString code : {"../../Escaped", "ASX/Sub", ".."}) {
        SCOPED_TRACE(code.toStdString());
        writeFile("Data/Markets/Markets.vdm", marketRecord(code, "Elsewhere", 1) + marketRecord("NZX", "NZ", 63));
        ModalScript script;
        script.answerMessageBox(1);
        vd::modMain::Startup_Markets();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_THAT(script.shown()[0].text.toStdString(), ::testing::HasSubstr("Entry 1, \"" + code.toStdString()));
        EXPECT_EQ(vd::core().MarketList.size(), 2) << "left out of the list";
        EXPECT_FALSE(QFileInfo::exists(path("Escaped")));
        EXPECT_FALSE(QFileInfo::exists(path("Data/Sectors/ASX")));
        EXPECT_FALSE(QFileInfo::exists(path("Data/Processed")));
        EXPECT_TRUE(QFileInfo(path("Data/Incoming/NZX/Excluded")).isDir());
    }
}

// The market's folders are named by the code as it was checked: white space
// or a control character at its ends (a padded record, a stored setting with
// a line feed) never reaches a path, and a code that is no name sets none.
TEST_F(DataFolders, a_market_code_names_its_folders_trimmed_and_a_refused_one_names_none)
{
    ASSERT_TRUE(vd::modMain::setMarketPaths(QStringLiteral(" ASX\n")));
    EXPECT_TRUE(vd::core().PriceDataPath.endsWith(QStringLiteral("/Data/Price Data/ASX/"))) << vd::core().PriceDataPath.toStdString();
    EXPECT_TRUE(vd::core().SectorsFile.endsWith(QStringLiteral("/Data/Sectors/ASX/Sectors.vds"))) << vd::core().SectorsFile.toStdString();
    EXPECT_FALSE(vd::modMain::setMarketPaths(QStringLiteral("A\x01" "B")));
    EXPECT_TRUE(vd::core().PriceDataPath.endsWith(QStringLiteral("/Data/Price Data/ASX/")));
}
