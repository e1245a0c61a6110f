/*
 * Checks name tagging, file lookups and the copy, rename and delete helpers against files in a
 * temporary tree. Tests that need files build on TempInstallation, and path(), writeFile() and
 * readFile() address names below its root. The file operation tests also set the global core paths
 * and install a reporter that throws, so a fatal error surfaces as an exception. The last test
 * first counts the file steps of a rename, then repeats that rename in children killed before each
 * step.
 */
#include "vd/core/modAPI.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modMain.h"
#include "vd/core/name_tags.h"
#include "vd/core/seams_context.h"

#include "tests/support/printers.h"
#include "tests/support/program/file_step_hook.h"
#include "tests/support/modal_script.h"
#include "tests/support/program/temp_installation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

TEST(NameTags, every_reserved_character_has_its_code_and_comes_back)
{
    // Each row is checked in both directions, so a code has to be unique as well as right. In a
    // mixed name only the reserved characters change: a.b/c gives a%Lb%Fc.
    const struct { const char* name; const char* tagged; } cases[] = {
        {"#", "%A"}, {"*", "%B"}, {":", "%C"}, {";", "%D"}, {"?", "%E"},
        {"/", "%F"}, {"<", "%G"}, {">", "%H"}, {"\\", "%I"}, {"|", "%J"},
        {",", "%K"}, {".", "%L"}, {"~", "%M"}, {"'", "%N"}, {"\"", "%O"},
        {"a.b/c", "a%Lb%Fc"},
        {"100%", "100%"},            // the percent sign itself is not escaped
        {"My Portfolio", "My Portfolio"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vd::modMain::tagName(c.name), QString(c.tagged)) << c.name;
        EXPECT_EQ(vd::modMain::untagName(c.tagged), QString(c.name)) << c.tagged;
    }
}

TEST(NameTags, untag_reads_codes_that_the_user_typed_and_ignores_lower_case)
{
    // %O is the code of the double quote, so the typed text loses its percent sign and capital O,
    // and 50%Off reads back as 50"ff.
    EXPECT_EQ(vd::modMain::untagName("50%Off"), QString("50\"ff"));
    EXPECT_EQ(vd::modMain::untagName("50%off"), QString("50%off"));
}

using FileHelpers = TempInstallation;

TEST_F(FileHelpers, file_exists_finds_only_plain_visible_files)
{
    writeFile("Data/a.vdd", "x");
    writeFile("Data/.hidden", "x");
    EXPECT_TRUE(vd::modFileManip::FileExists(path("Data/a.vdd")));
    EXPECT_FALSE(vd::modFileManip::FileExists(""));
    EXPECT_FALSE(vd::modFileManip::FileExists(path("Data")));
    EXPECT_FALSE(vd::modFileManip::FileExists(path("Data/.hidden")));
    EXPECT_FALSE(vd::modFileManip::FileExists(path("Data/b.vdd")));
    // A pattern counts as existing when a file matches it: a.vdd satisfies *.vdd, and nothing here
    // ends in .vdi.
    EXPECT_TRUE(vd::modFileManip::FileExists(path("Data/*.vdd")));
    EXPECT_FALSE(vd::modFileManip::FileExists(path("Data/*.vdi")));
}

TEST_F(FileHelpers, files_to_array_lists_files_and_leaves_the_array_alone_when_there_are_none)
{
    QDir().mkpath(path("Empty"));
    // The marker entry shows whether the array was touched: it survives an empty folder, but is
    // gone once files are found, so a listing replaces the array instead of adding to it.
    QStringList names{"kept"};
    EXPECT_EQ(vd::modFileManip::FilesToArray(path("Empty"), false, false, names), 0);
    EXPECT_EQ(names, QStringList{"kept"});

    writeFile("Three/a.txt", "");
    writeFile("Three/b.sez", "");
    writeFile("Three/C.TXT", "");
    writeFile("Three/.hidden", "");
    QDir().mkpath(path("Three/Processed"));
    EXPECT_EQ(vd::modFileManip::FilesToArray(path("Three"), false, false, names), 3);
    // The listing order is not part of the check. The sort is case-sensitive, which puts C.TXT
    // before a.txt.
    names.sort();
    EXPECT_EQ(names, (QStringList{"C.TXT", "a.txt", "b.sez"}));
    // The first flag lets one more entry in, raising the count from 3 to 4. The folder may be
    // given with or without its trailing slash.
    EXPECT_EQ(vd::modFileManip::FilesToArray(path("Three/"), true, false, names), 4);
}

TEST(SystemQuestions, version_has_a_major_number_and_optionally_the_minor)
{
    bool ok = false;
    vd::modAPI::GetWinVersion(false).toInt(&ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(vd::modAPI::GetWinVersion(true).startsWith(vd::modAPI::GetWinVersion(false) + "."));
}

namespace {
// Throwing keeps control from returning to the code that reported the fault, and the message
// carries the procedure and the description into the test output.
void throwingReporter(const QString&, const QString& procedure, int, const QString& description)
{
    throw std::runtime_error((procedure + ": " + description).toStdString());
}
} // namespace

class FileOperations : public TempInstallation {
protected:
    void SetUp() override
    {
        // The base comes first because path() below depends on its folder, and the reset precedes
        // the assignments so that it cannot wipe them.
        TempInstallation::SetUp();
        vd::core().reset();
        vd::core().PriceDataPath = path("Data/Price Data/ASX/");
        vd::core().InfoPath = path("Data/Info/ASX/");
        vd::setFatalReporter(&throwingReporter);
    }
    void TearDown() override
    {
        // Undone in reverse order, the base last, so that neither the reporter nor paths into the
        // temporary folder reach the next test.
        vd::setFatalReporter(nullptr);
        vd::core().reset();
        TempInstallation::TearDown();
    }
};

TEST_F(FileOperations, stored_symbol_tests_ignore_blanks_but_keep_case)
{
    writeFile("Data/Price Data/ASX/_BHP.vdd", "x");
    writeFile("Data/Info/ASX/_NAB.vdi", "x");
    EXPECT_TRUE(vd::modMain::DataExists(" BHP  "));
    EXPECT_FALSE(vd::modMain::DataExists("bhp"));
    // BHP has a price file but no info file, so each test must look in its own folder.
    EXPECT_FALSE(vd::modMain::InfoExists("BHP"));
    EXPECT_TRUE(vd::modMain::InfoExists("NAB"));
}

TEST_F(FileOperations, rename_replaces_the_target_and_missing_sources_change_nothing)
{
    writeFile("a.txt", "new");
    writeFile("b.txt", "old");
    vd::modMain::RENAME_File(path("a.txt"), path("b.txt"));
    EXPECT_FALSE(QFile::exists(path("a.txt")));
    EXPECT_EQ(readFile("b.txt"), QByteArray("new"));

    // The target must not be cleared before the source is known to exist, or b.txt would be lost
    // here.
    vd::modMain::RENAME_File(path("missing.txt"), path("b.txt"));
    vd::modMain::COPY_File(path("missing.txt"), path("b.txt"));
    vd::modMain::DELETE_File(path("missing.txt"));
    EXPECT_EQ(readFile("b.txt"), QByteArray("new"));

    vd::modMain::COPY_File(path("b.txt"), path("c.txt"));
    EXPECT_EQ(readFile("c.txt"), QByteArray("new"));
    vd::modMain::DELETE_File(path("b.txt"));
    EXPECT_FALSE(QFile::exists(path("b.txt")));
}

// A folder that is not there is no fault of the program: one box names it.
TEST_F(FileOperations, copy_into_a_missing_folder_is_one_box_naming_it)
{
    writeFile("a.txt", "x");
    ModalScript script;
    // The answer is queued before the copy, since the box opens while COPY_File is still running.
    script.answerMessageBox(1);
    EXPECT_NO_THROW(vd::modMain::COPY_File(path("a.txt"), path("no/such/b.txt")));
    ASSERT_EQ(script.shown().size(), 1u);
    // The box names the topmost missing level, "no", rather than the whole path "no/such".
    EXPECT_EQ(script.shown().at(0).text, "The folder " + path("no") + " does not exist; it is not used. "
                                             + path("a.txt") + " was not copied there.");
}

// Copies, renames and deletions below the installation go through the
// folders opened through their guard: a link planted in place of a folder
// ends the step with nothing written, replaced or removed outside.
TEST_F(FileOperations, a_link_planted_at_a_folder_gets_nothing_copied_renamed_or_deleted_outside)
{
    const QTemporaryDir outside;
    // Listing each entry as name=contents lets one comparison catch a file added, removed or
    // changed. Hidden entries are included so that a stray temporary file shows too.
    const auto outsideFiles = [&] {
        QStringList files = QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (QString& name : files) {
            QFile file(outside.path() + "/" + name);
            name += "=" + QString::fromLatin1(file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
        }
        return files;
    };
    QFile planted(outside.path() + "/x.txt");
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly) && planted.write("outside") == 7);
    planted.close();
    writeFile("a.txt", "mine");
    ASSERT_TRUE(QDir().mkpath(path("Data")));
    ASSERT_TRUE(QFile::link(outside.path(), path("Data/Lists")));
    const vd::HandlerDepth action; // each step runs inside a user's action
    const struct {
        const char* name;
        std::function<void()> step;
    } cases[] = {
        {"copy into it", [&] { vd::modMain::COPY_File(path("a.txt"), path("Data/Lists/x.txt")); }},
        {"copy a new name into it", [&] { vd::modMain::COPY_File(path("a.txt"), path("Data/Lists/new.txt")); }},
        {"rename into it", [&] { vd::modMain::RENAME_File(path("a.txt"), path("Data/Lists/x.txt")); }},
        {"rename out of it", [&] { vd::modMain::RENAME_File(path("Data/Lists/x.txt"), path("b.txt")); }},
        {"delete in it", [&] { vd::modMain::DELETE_File(path("Data/Lists/x.txt")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.step();
            // Reached only when the step returns normally, which is a failure even if the outside
            // folder is unchanged.
            ADD_FAILURE() << "the step went through the link";
        } catch (const vd::UnusablePlace& place) {
            EXPECT_TRUE(place.text().startsWith("The folder " + path("Data/Lists")
                                                + " is a symbolic link or not a folder; it is not used."))
                << place.text().toStdString();
        }
        EXPECT_EQ(outsideFiles(), QStringList{"x.txt=outside"});
        // The source must survive a refused rename, and the later cases use it again.
        EXPECT_EQ(readFile("a.txt"), "mine");
    }
}

// Placing a file (a backup's archive) killed before any one of its file
// steps leaves the old target or the new one, whole.
TEST_F(FileOperations, a_copy_killed_at_each_step_leaves_the_old_or_the_new_target)
{
    // The two contents differ in both length and byte, so a cut or mixed file equals neither.
    const QByteArray oldBytes(100'000, 'o'), newBytes(150'000, 'n');
    int steps = 0;
    // A first, undisturbed run counts the steps, which sets how many kill points the loop below
    // has to cover.
    vd::seams().Files = vd::testing_steps::beforeEachStep([&steps] { ++steps; });
    writeFile("archive.zip", oldBytes);
    writeFile("new.zip", newBytes);
    vd::modMain::RENAME_File(path("new.zip"), path("archive.zip"));
    vd::seams().Files = vd::FileSteps::real();
    ASSERT_EQ(readFile("archive.zip"), newBytes);
    ASSERT_GE(steps, 3); // the copy's flush, its rename, the folder's flush

    bool seenOld = false, seenNew = false;
    for (int killAt = 1; killAt <= steps; ++killAt) {
        SCOPED_TRACE(killAt);
        // Both files are written anew each round, because a kill after the rename leaves the
        // target already replaced.
        writeFile("archive.zip", oldBytes);
        writeFile("new.zip", newBytes);
        // The rename runs in a child process, so the kill spares the test, which then inspects
        // what is left on disk.
        EXPECT_TRUE(vd::testing_steps::killedBeforeStepInChild(
            killAt, [&] { vd::modMain::RENAME_File(path("new.zip"), path("archive.zip")); }));
        const QByteArray placed = readFile("archive.zip");
        ASSERT_TRUE(placed == oldBytes || placed == newBytes) << placed.size() << " bytes";
        (placed == oldBytes ? seenOld : seenNew) = true;
    }
    // Both outcomes must occur, or the kills all fell on one side of the replacement. With just
    // the three steps named above, a kill before step 1 or 2 leaves the old file and one before
    // step 3 the new.
    EXPECT_TRUE(seenOld);
    EXPECT_TRUE(seenNew);
}
