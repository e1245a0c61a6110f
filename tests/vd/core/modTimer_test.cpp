/*
 * Drives the schedule's load, run and tick against a real file in a temporary installation, mostly
 * with the clock pinned. Records are encoded into the schedule file, Load_Schedule reads them into
 * the shared table and stamps the never-run ones, Run_Schedule stamps the due ones, and the tests
 * decode the file again to compare it with the table. SCHEDULE_Tick starts the check when the
 * clock's minute equals NextScheduleMinute. The context, the schedule state, the clock and the
 * file steps are shared by the whole process, so the tests have to put them back.
 */
#include "vd/core/modTimer.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/seams_context.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

using namespace vd;

namespace {

OleDate at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return toOleDate(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

// Pads the texts to their fixed widths in the file, 25 and 9 characters, so that a record built
// here compares equal to one decoded from the file.
ScheduleRecord entry(const QString& label, OleDate lastRun, const QString& unit, std::int16_t interval)
{
    return {label.leftJustified(25), lastRun, unit.leftJustified(9), interval};
}

// Gives each test its own installation folder and a cleared schedule. The folder for the schedule
// exists but the schedule file does not, until a test or the code under test writes it.
class MinuteSchedule : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        // The path is set after the reset and points into the temporary installation, so the
        // checks work on that file.
        core().reset();
        core().SchedulePath = path("Data/Settings/Schedule.vd_");
        writeFile("Data/Settings/.keep", {});
        schedule().reset();
        // A fatal error becomes an exception, which ends the test as a failure with the error's
        // details.
        setFatalReporter(&throwingReporter);
    }
    void TearDown() override
    {
        unpinClock();
        setFatalReporter(nullptr);
        schedule().reset();
        core().reset();
        TempInstallation::TearDown();
    }

    // The tail is appended as raw bytes after the whole records, which lets a test end the file in
    // the middle of a record.
    void writeSchedule(const QList<ScheduleRecord>& records, const QByteArray& tail = {})
    {
        QByteArray bytes;
        for (const ScheduleRecord& record : records)
            bytes += encodeScheduleRecord(record);
        writeFile("Data/Settings/Schedule.vd_", bytes + tail);
    }

    QList<ScheduleRecord> storedSchedule() const
    {
        const QByteArray bytes = readFile("Data/Settings/Schedule.vd_");
        QList<ScheduleRecord> records;
        // Steps by whole records; a shorter remainder at the end is still passed to the decoder as
        // one more record.
        for (qsizetype offset = 0; offset < bytes.size(); offset += kScheduleRecordLength)
            records.append(decodeScheduleRecord(bytes.mid(offset, kScheduleRecordLength)));
        return records;
    }

    static void throwingReporter(const QString& module, const QString& procedure, int line, const QString& text)
    {
        throw FatalError(module, procedure, line, text);
    }
};

} // namespace

TEST(ScheduleRecordCodec, fields_sit_at_their_offsets_and_come_back_unchanged)
{
    // 25 label bytes, 8 for the date, 9 for the unit and 2 for the interval make 44, so the unit
    // starts at 33 and the interval at 42. The date 37622.75 is exact in binary, so it can be
    // compared for equality.
    const ScheduleRecord record = entry("Nightly", 37622.75, "Hour(s)", 3);
    const QByteArray bytes = encodeScheduleRecord(record);
    ASSERT_EQ(bytes.size(), 44);
    EXPECT_EQ(bytes.left(25), QByteArray("Nightly").leftJustified(25));
    EXPECT_EQ(bytes.mid(33, 9), QByteArray("Hour(s)  "));
    // The interval is stored low byte first. The explicit length keeps the zero byte, which would
    // otherwise end the literal.
    EXPECT_EQ(bytes.mid(42, 2), QByteArray("\x03\x00", 2));
    EXPECT_EQ(decodeScheduleRecord(bytes), record);
}

TEST_F(MinuteSchedule, without_a_file_the_check_creates_an_empty_one_and_does_nothing_else)
{
    EXPECT_FALSE(modTimer::Load_Schedule());
    EXPECT_TRUE(QFileInfo::exists(core().SchedulePath));
    EXPECT_EQ(QFileInfo(core().SchedulePath).size(), 0);
    EXPECT_TRUE(schedule().ScheduleTable.isEmpty());
}

TEST_F(MinuteSchedule, an_entry_that_never_ran_is_stamped_at_the_first_check_whatever_its_unit)
{
    pinClock(at(2024, 3, 5, 14, 7, 30));
    // A last run of 0 means never run. That entry gets the pinned time although its unit is
    // unknown, while the entry with a date keeps it through the load.
    writeSchedule({entry("Never", 0, "Fortnight", 1), entry("Old", at(2024, 3, 5, 14, 0), "Day(s)", 1)});
    EXPECT_TRUE(modTimer::Load_Schedule());
    const auto stored = storedSchedule();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0], entry("Never", at(2024, 3, 5, 14, 7, 30), "Fortnight", 1));
    EXPECT_EQ(stored[1], entry("Old", at(2024, 3, 5, 14, 0), "Day(s)", 1));
    EXPECT_EQ(schedule().ScheduleTable, stored);
}

TEST_F(MinuteSchedule, entries_run_by_their_exact_unit_when_enough_boundaries_have_passed)
{
    const OleDate now = at(2024, 3, 5, 14, 7);
    pinClock(now);
    const OleDate earlier = at(2024, 3, 4, 13, 50); // 1457 minute, 25 hour and 1 day boundaries before
    // Boundaries count, not elapsed time: only 24 hours 17 minutes have passed, yet from 13:50 to
    // 14:07 the next day the hour changes 25 times, so an interval of 25 is due and 26 is not.
    writeSchedule({
        entry("minutes due", earlier, "Minute(s)", 1457),
        entry("hours due", earlier, "Hour(s)  ", 25),  // padded: handled as hours
        entry("days due", earlier, "Day(s)", 1),
        entry("hours not due", earlier, "Hour(s)", 26),
        entry("days not due", earlier, "Day(s)", 2),
        entry("small letter", earlier, "hour(s)", 1),   // never handled
        entry("unknown unit", earlier, "Weeks", 1),
    });
    ASSERT_TRUE(modTimer::Load_Schedule());
    modTimer::Run_Schedule();
    QList<OleDate> lastRuns;
    for (const ScheduleRecord& record : storedSchedule())
        lastRuns << record.LastRun;
    EXPECT_THAT(lastRuns, ::testing::ElementsAre(now, now, now, earlier, earlier, earlier, earlier));
}

TEST_F(MinuteSchedule, a_short_last_record_reads_zero_filled_and_is_written_whole)
{
    pinClock(at(2024, 3, 5, 9, 0));
    // 44 + 24 = 68 bytes. The tail covers 24 of the 25 label characters, so the last label
    // character, the date, the unit and the interval all come from the zero fill.
    writeSchedule({entry("Whole", at(2024, 3, 5, 8, 0), "Day(s)", 1)}, QByteArray(24, 'x'));
    ASSERT_TRUE(modTimer::Load_Schedule()); // 68 bytes round to two records
    const auto stored = storedSchedule();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1].Label, QString(24, u'x') + QChar(u'\0'));
    // The zero-filled date counts as never run, so the load stamps this record too.
    EXPECT_EQ(stored[1].LastRun, at(2024, 3, 5, 9, 0));
    EXPECT_EQ(stored[1].Interval, 0);
}

// A schedule that cannot be made (its folder missing, a link or a file in
// the folder's place) is told once a run, with the reason; the check finds
// nothing to do, nothing is made outside, and the tick goes on.
TEST_F(MinuteSchedule, a_schedule_that_cannot_be_created_is_told_once_and_the_check_goes_on)
{
    const QTemporaryDir outside;
    struct Case {
        const char* name;
        const char* schedule;
        std::function<bool()> plant;
        const char* told;
    };
    const std::vector<Case> cases = {
        {"a missing folder", "Missing folder/Schedule.vd_", [] { return true; }, "Missing folder does not exist"},
        {"a link in the folder's place", "Linked/Schedule.vd_",
         [&] { return QFile::link(outside.path(), path("Linked")); }, "Linked is a symbolic link or not a folder"},
        {"a file in the folder's place", "Plain/Schedule.vd_", [&] {
             writeFile("Plain", "x");
             return true;
         },
         "Plain is a symbolic link or not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core().ShownRefusedValues.clear(); // a new run
        core().SchedulePath = path(c.schedule);
        ASSERT_TRUE(c.plant());
        ModalScript script;
        // Only one answer is scripted for two checks: the second one must stay silent.
        script.answerMessageBox(1);
        EXPECT_FALSE(modTimer::Load_Schedule());
        EXPECT_FALSE(modTimer::Load_Schedule());
        ASSERT_EQ(script.shown().size(), 1u);
        // The expected text starts with the folder's name, so path() turns it into the full folder
        // path followed by the reason.
        EXPECT_TRUE(script.shown()[0].text.contains(path(c.told))) << script.shown()[0].text.toStdString();
        EXPECT_TRUE(script.shown()[0].text.contains("The schedule's runs are not recorded in this run."));
        // Hidden entries are listed as well, so even a leftover temporary file behind the link
        // would show.
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
    }
    // The tick ignores what the check reports.
    pinClock(at(2024, 3, 5, 9, 0));
    // Minute 0 matches the pinned 9:00, so the tick runs the check. The path is still the last
    // refused one, and the awaited minute must advance to 1 all the same.
    schedule().NextScheduleMinute = 0;
    EXPECT_NO_THROW(modTimer::SCHEDULE_Tick());
    EXPECT_EQ(schedule().NextScheduleMinute, 1);
}

TEST_F(MinuteSchedule, the_tick_checks_only_in_the_awaited_minute_and_59_is_followed_by_0)
{
    pinClock(at(2024, 3, 5, 10, 59, 40));
    // Init awaits the current minute, 59, so the first tick already checks; the next awaited
    // minute wraps to 0 instead of 60.
    modTimer::SCHEDULE_Init();
    EXPECT_EQ(schedule().NextScheduleMinute, 59);
    modTimer::SCHEDULE_Tick();
    EXPECT_EQ(schedule().NextScheduleMinute, 0);
    EXPECT_TRUE(QFileInfo::exists(core().SchedulePath)) << "the check ran";

    pinClock(at(2024, 3, 5, 10, 59, 50)); // the same minute again: no second check
    modTimer::SCHEDULE_Tick();
    EXPECT_EQ(schedule().NextScheduleMinute, 0);
}

TEST_F(MinuteSchedule, a_missed_minute_delays_the_next_check_by_an_hour)
{
    // The tick compares for equality only. At 11:13 the awaited 12 has passed, so it stays 12 and
    // matches again at 12:12, after which 13 is awaited.
    schedule().NextScheduleMinute = 12;
    pinClock(at(2024, 3, 5, 11, 13));
    modTimer::SCHEDULE_Tick();
    EXPECT_EQ(schedule().NextScheduleMinute, 12);
    EXPECT_FALSE(QFileInfo::exists(core().SchedulePath)) << "no check ran";
    pinClock(at(2024, 3, 5, 12, 12));
    modTimer::SCHEDULE_Tick();
    EXPECT_EQ(schedule().NextScheduleMinute, 13);
    EXPECT_TRUE(QFileInfo::exists(core().SchedulePath));
}

// The entries are numbered with a 16-bit index: a file with more entries is
// damaged. It is refused unread and kept aside, and the user is told which
// file it was; one entry fewer loads and runs.
TEST_F(MinuteSchedule, a_schedule_past_a_16_bit_count_is_set_aside_and_reported)
{
    pinClock(at(2026, 3, 2, 9, 30));
    // 32,767 is the largest signed 16-bit value and 32,768 the first one refused. 70,000 would
    // wrap to 4,464 in 16 bits, so it shows that the full count is tested.
    for (const int count : {32'767, 32'768, 70'000}) {
        SCOPED_TRACE(count);
        // Last run at 9:00 on the pinned day: no day boundary has passed, so the run finds nothing
        // due in the list that loads.
        const QList<ScheduleRecord> records(count, entry("Nightly", at(2026, 3, 2, 9, 0), "Day(s)", 1));
        writeSchedule(records);
        const bool refused = count > 32'767;
        ModalScript script;
        if (refused)
            script.answerMessageBox(1);
        EXPECT_EQ(modTimer::Load_Schedule(), !refused);
        // Called after a refused load too, where it must cope with the empty table.
        modTimer::Run_Schedule();
        if (!refused) {
            EXPECT_EQ(schedule().ScheduleTable.size(), count);
            continue;
        }
        EXPECT_TRUE(schedule().ScheduleTable.isEmpty());
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_THAT(script.shown()[0].text.toStdString(),
                    ::testing::AllOf(::testing::HasSubstr(core().SchedulePath.toStdString()),
                                     ::testing::HasSubstr(std::to_string(count) + " entries")));
        const QStringList aside = QDir(path("Data/Settings")).entryList({"Schedule.vd_.damaged-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        // The size shows that the file was kept whole. It is then removed so that the next count
        // finds exactly one such file.
        EXPECT_EQ(QFileInfo(path("Data/Settings/" + aside[0])).size(), qint64(count) * kScheduleRecordLength);
        QFile::remove(path("Data/Settings/" + aside[0]));
        EXPECT_FALSE(modTimer::Load_Schedule()) << "the next check starts an empty schedule";
        EXPECT_EQ(QFileInfo(core().SchedulePath).size(), 0);
    }
}

// However many entries a pass stamps (the never-run ones at the load, the
// due ones at the run), the file is replaced once for the whole pass: one
// replacement per entry froze the window for minutes on a large schedule.
TEST_F(MinuteSchedule, a_pass_that_stamps_many_entries_replaces_the_file_once)
{
    const OleDate now = at(2026, 3, 2, 9, 30);
    pinClock(now);
    struct Case {
        const char* pass;
        OleDate lastRun;
        bool run;
    };
    // The first case stamps during the load alone. In the second, the load has nothing to stamp
    // and one day boundary makes every entry due, so the single replacement must come from the
    // run.
    for (const Case& c : {Case{"load of never-run entries", 0, false},
                          Case{"run of due entries", at(2026, 3, 1, 9, 0), true}}) {
        SCOPED_TRACE(c.pass);
        writeSchedule(QList<ScheduleRecord>(1000, entry("Nightly", c.lastRun, "Day(s)", 1)));
        int replacements = 0;
        const FileSteps real = FileSteps::real();
        // Counts the renames that land on the schedule file and passes each one on to the real
        // step. The paths are resolved before the rename, while the file written above is still
        // there to be resolved.
        seams().Files.rename = [&](const QString& from, const QString& to) {
            // The schedule's folder is reached through its open guard, so
            // the name renamed over is compared by the file it names.
            replacements += QFileInfo(to).canonicalFilePath() == QFileInfo(core().SchedulePath).canonicalFilePath();
            return real.rename(from, to);
        };
        ASSERT_TRUE(modTimer::Load_Schedule());
        if (c.run)
            modTimer::Run_Schedule();
        // The replacement step refers to this iteration's counter and real steps, so it is taken
        // out before they go out of scope.
        seams().Files = FileSteps::real();
        EXPECT_EQ(replacements, 1);
        const auto stored = storedSchedule();
        ASSERT_EQ(stored.size(), 1000);
        EXPECT_TRUE(std::all_of(stored.begin(), stored.end(), [&](const ScheduleRecord& r) { return r.LastRun == now; }));
        EXPECT_EQ(schedule().ScheduleTable, stored);
    }
}
