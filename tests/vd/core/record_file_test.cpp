#include "vd/core/record_file.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/progress_steps.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/file_step_hook.h"
#include "tests/support/program/planted_place.h"
#include "tests/support/program/temp_installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <stdexcept>

#include <sys/stat.h>

using namespace vd;

using RecordFile = TempInstallation;

TEST_F(RecordFile, counts_whole_records_and_rounds_when_asked)
{
    writeFile("a.bin", QByteArray(49 * 3 + 30, 'x'));
    EXPECT_EQ(recordCount(path("a.bin"), 49), 3);
    EXPECT_EQ(recordCountRounded(path("a.bin"), 49), 4);
    EXPECT_EQ(recordCount(path("missing.bin"), 49), 0);
    EXPECT_EQ(recordCount(root(), 49), 0); // a folder is not a record file
}

TEST_F(RecordFile, partial_last_record_reads_zero_filled_and_past_the_end_reads_empty)
{
    writeFile("a.bin", QByteArray("AAAABB"));
    QFile file(path("a.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(readRecord(file, 1, 4), QByteArray("AAAA"));
    EXPECT_EQ(readRecord(file, 2, 4), QByteArray("BB\0\0", 4));
    EXPECT_TRUE(readRecord(file, 3, 4).isEmpty());
    EXPECT_TRUE(readRecord(file, 0, 4).isEmpty());

    QList<QByteArray> all;
    ASSERT_TRUE(readAllRecords(path("a.bin"), 4, all));
    EXPECT_EQ(all, (QList<QByteArray>{"AAAA", QByteArray("BB\0\0", 4)}));

    // A file of more records than any user's is refused unread.
    QFile huge(path("huge.bin"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize((kMostRecords + 1) * 4));
    huge.close();
    EXPECT_FALSE(readAllRecords(path("huge.bin"), 4, all));
    EXPECT_TRUE(all.isEmpty());
}

// Something at the name that is no file of records is refused with its
// reason, never waited on: a fifo, a folder, a link to nowhere. Nothing at
// the name is no records.
TEST_F(RecordFile, reading_all_records_refuses_what_is_no_plain_file_and_never_waits)
{
    QList<QByteArray> all{"old"};
    EXPECT_TRUE(readAllRecords(path("missing.bin"), 4, all));
    EXPECT_TRUE(all.isEmpty());
    for (const Plant plant : {Plant::Fifo, Plant::FolderAtFileName, Plant::LinkToNowhere}) {
        SCOPED_TRACE(plantName(plant));
        ASSERT_FALSE(plantAt(path("odd.bin"), plant, path("outside")));
        errno = 0;
        EXPECT_FALSE(readAllRecords(path("odd.bin"), 4, all));
        EXPECT_NE(errno, 0);
        EXPECT_TRUE(all.isEmpty());
    }
}

TEST_F(RecordFile, records_are_updated_in_place)
{
    ASSERT_TRUE(writeRecordAt(path("a.bin"), 1, "1111"));
    ASSERT_TRUE(writeRecordAt(path("a.bin"), 3, "3333"));
    ASSERT_TRUE(writeRecordAt(path("a.bin"), 1, "xxxx"));
    EXPECT_EQ(readFile("a.bin"), QByteArray("xxxx\0\0\0\0" "3333", 12));
}

// A record file opened to be read and updated is made empty when missing
// and kept when there; read, a missing one has no records. A link at its
// name is never followed (to a file or to a name not yet made), neither to
// read nor to update, nor counted; a folder is refused.
TEST_F(RecordFile, read_or_opened_for_update_only_as_a_plain_file_at_its_name)
{
    writeFile("outside/victim", "outside");
    writeFile("kept.bin", "kept");
    ASSERT_TRUE(QFile::link(path("outside/victim"), path("linked.bin")));
    ASSERT_TRUE(QFile::link(path("outside/unmade"), path("dangling.bin")));
    ASSERT_TRUE(QDir().mkpath(path("folder.bin")));
    const struct {
        const char* name;
        bool opens;
        QByteArray after;
    } cases[] = {{"missing.bin", true, ""}, {"kept.bin", true, "kept"}, {"linked.bin", false, {}},
                 {"dangling.bin", false, {}}, {"folder.bin", false, {}}};
    for (const auto& c : cases) {
        QList<QByteArray> records{"old"};
        EXPECT_EQ(readAllRecords(path(c.name), 4, records), c.opens) << c.name;
        EXPECT_EQ(records.join(), c.after) << c.name;
        QFile file;
        EXPECT_EQ(openForUpdate(file, path(c.name)), c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(file.readAll(), c.after) << c.name;
        }
    }
    EXPECT_EQ(readFile("outside/victim"), "outside");
    EXPECT_EQ(recordCount(path("linked.bin"), 1), 0);
    EXPECT_EQ(recordCountRounded(path("linked.bin"), 1), 0);
    EXPECT_FALSE(QFile::exists(path("outside/unmade")));
    EXPECT_FALSE(writeRecordAt(path("linked.bin"), 1, "xxxx"));
    EXPECT_EQ(readFile("outside/victim"), "outside");
}

// Below the installation a record file is opened, written and set aside
// through its folder opened through its guard: a link planted in place of
// the file's folder, or of a level above it, makes, changes and moves
// nothing outside the installation.
TEST_F(RecordFile, a_link_planted_at_any_level_of_its_folder_leads_nowhere)
{
    const QTemporaryDir outside;
    const QString outer = outside.path();
    ASSERT_TRUE(QDir().mkpath(outer + "/List"));
    QFile planted(outer + "/List/a.bin");
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly) && planted.write("outside") == 7);
    planted.close();
    const struct {
        const char* level; // the level made a link
        QString target; // where it leads
    } cases[] = {{"Data/List", outer + "/List"}, {"Data", outer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        QDir(path("Data")).removeRecursively();
        QFile::remove(path("Data"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(c.level)).path()));
        ASSERT_TRUE(QFile::link(c.target, path(c.level)));

        QFile file;
        EXPECT_FALSE(openForUpdate(file, path("Data/List/a.bin")));
        EXPECT_FALSE(openForUpdate(file, path("Data/List/new.bin")));
        EXPECT_FALSE(writeRecordAt(path("Data/List/a.bin"), 2, "records"));
        ModalScript script;
        script.answerMessageBox(1);
        EXPECT_TRUE(damaged_file::setAside(path("Data/List/a.bin"), "it is too long").isEmpty());
        const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains("could not be set aside")) << boxes[0].text.toStdString();

        EXPECT_EQ(QDir(outer + "/List").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"a.bin"});
        QFile kept(outer + "/List/a.bin");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "outside");
    }
}

TEST_F(RecordFile, failed_rewrite_leaves_the_old_file_intact)
{
    writeFile("Portfolio.vdp", "old contents");
    // The writer fails half-way, as a crash or a full disk would.
    EXPECT_FALSE(rewriteFileAtomically(path("Portfolio.vdp"), [](QIODevice& out) {
        out.write("new cont");
        return false;
    }));
    EXPECT_THROW(rewriteFileAtomically(path("Portfolio.vdp"), [](QIODevice& out) -> bool {
        out.write("new cont");
        throw std::runtime_error("interrupted");
    }), std::runtime_error);
    EXPECT_EQ(readFile("Portfolio.vdp"), QByteArray("old contents"));
    EXPECT_EQ(QDir(root()).entryList(QDir::Files), QStringList{"Portfolio.vdp"}); // no leftovers

    ASSERT_TRUE(rewriteFileAtomically(path("Portfolio.vdp"), QByteArray("new contents")));
    EXPECT_EQ(readFile("Portfolio.vdp"), QByteArray("new contents"));
}

TEST_F(RecordFile, rewrite_into_a_missing_folder_fails_without_creating_it)
{
    EXPECT_FALSE(rewriteFileAtomically(path("no/such/folder/x.bin"), QByteArray("x")));
    EXPECT_FALSE(QDir(path("no")).exists());
}

// A progress bar counts in 16 bits: counts of files past 32,767 (a market of
// many price files) are scaled down so that no step wraps to a negative one,
// which the bar refuses as a fatal error, and the bar still ends full.
TEST(SixteenBitProgress, steps_past_a_16_bit_count_never_wrap_and_keep_their_ratio)
{
    for (const qint64 total : {qint64{0}, qint64{100}, qint64{32'767}, qint64{32'768}, qint64{70'000}, qint64{200'000}}) {
        SCOPED_TRACE(total);
        for (const qint64 done : {qint64{0}, total / 3, total / 2, total}) {
            const vd::SixteenBitProgress step = vd::sixteenBitProgress(done, total);
            EXPECT_GE(step.current, 0);
            EXPECT_LE(step.current, step.total);
            if (total > 0) {
                EXPECT_NEAR(double(step.current) / step.total, double(done) / total, 0.001);
            }
        }
        EXPECT_EQ(vd::sixteenBitProgress(total, total).current, vd::sixteenBitProgress(total, total).total);
    }
}

// The files of a user's action are one unit with it: each kept before its
// first change is put back when a place error ends the action (its old bytes,
// or removed when the action made it), and stands when the action ran through.
TEST_F(RecordFile, a_refused_action_puts_back_the_files_it_changed_and_one_that_ran_through_keeps_them)
{
    ModalScript script;
    script.answerMessageBox(1);
    writeFile("old.bin", "old");
    const auto changeBoth = [this] {
        vd::keepFileForAction(path("old.bin"), QString());
        ASSERT_TRUE(rewriteFileAtomically(path("old.bin"), QByteArray("new")));
        vd::keepFileForAction(path("made.bin"), QString());
        ASSERT_TRUE(rewriteFileAtomically(path("made.bin"), QByteArray("made")));
    };
    vd::guarded("m", "Rename", [&] {
        changeBoth();
        vd::failWriting(path("last.bin"), ENOSPC, QStringLiteral("Nothing was renamed."));
    });
    EXPECT_EQ(readFile("old.bin"), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(path("made.bin")));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown().at(0).text.endsWith("Nothing was renamed.")) << script.shown().at(0).text.toStdString();

    vd::guarded("m", "Rename", changeBoth);
    EXPECT_EQ(readFile("old.bin"), QByteArray("new"));
    EXPECT_EQ(readFile("made.bin"), QByteArray("made"));
}

// A file whose put-back its place refuses too is put back before the next
// action, once the place allows it: the next press never builds on half of
// a refused action.
TEST_F(RecordFile, a_file_not_put_back_is_put_back_before_the_next_action)
{
    ModalScript script;
    script.answerMessageBox(1);
    writeFile("old.bin", "old");
    std::optional<vd::testing_steps::DiskFull> full;
    vd::guarded("m", "Rename", [&] {
        vd::keepFileForAction(path("old.bin"), QString());
        ASSERT_TRUE(rewriteFileAtomically(path("old.bin"), QByteArray("new")));
        full.emplace();
        vd::failWriting(path("last.bin"), ENOSPC, QStringLiteral("Nothing was renamed."));
    });
    EXPECT_EQ(readFile("old.bin"), QByteArray("new"));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown().at(0).text.contains("could not be put back yet: " + path("old.bin")))
        << script.shown().at(0).text.toStdString();

    vd::guarded("m", "Scroll", [] {});
    EXPECT_EQ(readFile("old.bin"), QByteArray("new")) << "put back while the disk is still full";
    full.reset();
    vd::guarded("m", "Rename", [] {});
    EXPECT_EQ(readFile("old.bin"), QByteArray("old"));
}
