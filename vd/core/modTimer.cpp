#include "vd/core/modTimer.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modDateTimeManip.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/core/record_limit.h"
#include "vd/core/passing_over_errors.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <vector>

namespace vd {

namespace {

constexpr const char* kModule = "modTimer";
constexpr int kLabelOffset = 0;
constexpr int kLabelWidth = 25;
constexpr int kLastRunOffset = 25;
constexpr int kUnitOffset = 33;
constexpr int kUnitWidth = 9;
constexpr int kIntervalOffset = 42;
constexpr int kClockMilliseconds = 1000;
// The entries are numbered with a 16-bit index: a file with more is damaged.
// The program never adds an entry, so no writer can pass this.
constexpr qint64 kMostEntries = record_limit::kMost16BitCount;

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

std::int16_t currentMinute()
{
    return static_cast<std::int16_t>(dateTimeFromOle(currentDateTime()).time().minute());
}

ScheduleRecord& entry(std::int16_t index)
{
    auto& table = schedule().ScheduleTable;
    if (index < 0 || index >= table.size())
        VD_FAIL(QStringLiteral("There is no schedule entry %1").arg(index));
    return table[index];
}

// What a schedule that cannot be read or written costs: nothing else.
const QString kNotRecorded = QStringLiteral("The schedule's runs are not recorded in this run.");

// False, the user told once, when nothing stands at `path` and no empty
// schedule can be made there. A link standing there, even to nowhere, is
// left as it is.
bool createEmptyWhenMissing(const QString& path)
{
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        return true;
    if (rewriteFileAtomically(path, QByteArray()))
        return true;
    damaged_file::reportUnwritten(path, errno, kNotRecorded);
    return false;
}

// Writes the entries of ScheduleTable at `indexes` back as their records
// (index + 1), the whole file rewritten once and atomically, so that a
// failure leaves the old schedule in place.
void writeEntries(const QString& path, const std::vector<qsizetype>& indexes)
{
    if (indexes.empty())
        return;
    const auto stamp = [&indexes](QByteArray contents) {
        const auto& table = schedule().ScheduleTable;
        for (const qsizetype index : indexes) {
            const qint64 offset = qint64(index) * kScheduleRecordLength;
            if (contents.size() < offset + kScheduleRecordLength)
                contents.append(QByteArray(offset + kScheduleRecordLength - contents.size(), '\0'));
            contents.replace(offset, kScheduleRecordLength, encodeScheduleRecord(table[index]));
        }
        return contents;
    };
    if (!updatePlainFile(path, stamp))
        damaged_file::reportUnwritten(path, errno, kNotRecorded);
}

// One pass over the table (the load, or a run of the due tests): the entries
// it stamps are noted while it runs and written at its end with one
// replacement of the file, where one replacement per entry would make a
// schedule of many never-run or due entries freeze the window for minutes.
class StampingPass {
public:
    // A pass started inside another leaves the writing to the outer one.
    StampingPass() : m_outermost(!schedule().StampedInPass)
    {
        if (m_outermost)
            schedule().StampedInPass.emplace();
    }
    ~StampingPass()
    {
        if (m_outermost)
            schedule().StampedInPass.reset();
    }
    StampingPass(const StampingPass&) = delete;
    StampingPass& operator=(const StampingPass&) = delete;

    void write() const
    {
        if (m_outermost)
            writeEntries(core().SchedulePath, *schedule().StampedInPass);
    }

private:
    bool m_outermost;
};

} // namespace

QByteArray encodeScheduleRecord(const ScheduleRecord& record)
{
    RecordWriter writer(kScheduleRecordLength);
    writer.putText(kLabelOffset, kLabelWidth, record.Label);
    writer.putDate(kLastRunOffset, record.LastRun);
    writer.putText(kUnitOffset, kUnitWidth, record.Unit);
    writer.putInt16(kIntervalOffset, record.Interval);
    return writer.bytes();
}

ScheduleRecord decodeScheduleRecord(QByteArrayView bytes)
{
    const RecordReader reader(bytes);
    ScheduleRecord record;
    record.Label = reader.textAt(kLabelOffset, kLabelWidth);
    record.LastRun = reader.dateAt(kLastRunOffset);
    record.Unit = reader.textAt(kUnitOffset, kUnitWidth);
    record.Interval = reader.int16At(kIntervalOffset);
    return record;
}

ScheduleState& schedule() { return core().Schedule; }

namespace modTimer {

void SCHEDULE_Init()
{
    passingOverErrors([] { schedule().NextScheduleMinute = currentMinute(); });
}

void SCHEDULE_Tick()
{
    bool due = false;
    passingOverErrors([&] { due = currentMinute() == schedule().NextScheduleMinute; });
    if (!due)
        return;
    passingOverErrors([] {
        auto& next = schedule().NextScheduleMinute;
        next = static_cast<std::int16_t>(next + 1 >= 60 ? 0 : next + 1);
    });
    bool loaded = false;
    passingOverErrors([&] { loaded = Load_Schedule(); });
    if (loaded)
        passingOverErrors([] { Run_Schedule(); });
}

bool Load_Schedule()
{
    return guarded(kModule, "Load_Schedule", [] {
        const QString path = core().SchedulePath;
        if (!createEmptyWhenMissing(path))
            return false;
        // Never through a link, nor a folder: either is left as it is.
        QFile file;
        if (!openForUpdate(file, path)) {
            damaged_file::reportUnopened(path, errno, kNotRecorded);
            return false;
        }
        const qint64 count = recordCountRounded(file.size(), kScheduleRecordLength);
        if (count <= 0)
            return false;
        if (count > kMostEntries) {
            file.close();
            damaged_file::setAside(path, QStringLiteral("it holds %1 entries, more than the %2 a schedule can hold")
                                             .arg(count)
                                             .arg(kMostEntries));
            schedule().ScheduleTable.clear();
            return false;
        }
        auto& table = schedule().ScheduleTable;
        table.clear();
        for (qint64 number = 1; number <= count; ++number)
            table.append(decodeScheduleRecord(readRecord(file, number, kScheduleRecordLength)));
        file.close();
        // The count is at most kMostEntries, so a 16-bit index reaches every entry.
        const StampingPass stamped;
        for (std::int16_t index = 0; index < table.size(); ++index) {
            if (table[index].LastRun == 0)
                Update_Lastrun(index);
        }
        stamped.write();
        return true;
    });
}

void Run_Schedule()
{
    guarded(kModule, "Run_Schedule", [] {
        const StampingPass stamped;
        // The table holds at most kMostEntries, so a 16-bit index reaches every entry.
        for (std::int16_t index = 0; index < schedule().ScheduleTable.size(); ++index) {
            const QString unit = withoutTrailingBlanks(schedule().ScheduleTable[index].Unit);
            if (unit == QLatin1String("Day(s)"))
                Schedule_Day(index);
            else if (unit == QLatin1String("Hour(s)"))
                Schedule_Hour(index);
            else if (unit == QLatin1String("Minute(s)"))
                Schedule_Minute(index);
        }
        stamped.write();
    });
}

// The due tests measure up to the present moment: measured up to today's
// midnight, an entry that ran today could never be due before tomorrow.
void Schedule_Minute(std::int16_t& index)
{
    guarded(kModule, "Schedule_Minute", [&] {
        ScheduleRecord& record = entry(index);
        OleDate now = currentDateTime();
        if (modDateTimeManip::Minute_Difference(record.Interval, record.LastRun, now))
            Update_Lastrun(index);
    });
}

void Schedule_Hour(std::int16_t& index)
{
    guarded(kModule, "Schedule_Hour", [&] {
        const ScheduleRecord& record = entry(index);
        if (modDateTimeManip::Hour_Difference(record.Interval, record.LastRun, currentDateTime()))
            Update_Lastrun(index);
    });
}

void Schedule_Day(std::int16_t& index)
{
    guarded(kModule, "Schedule_Day", [&] {
        const ScheduleRecord& record = entry(index);
        if (modDateTimeManip::Day_Difference(record.Interval, record.LastRun, currentDateTime()))
            Update_Lastrun(index);
    });
}

void Update_Lastrun(std::int16_t& index)
{
    guarded(kModule, "Update_Lastrun", [&] {
        entry(index).LastRun = currentDateTime();
        if (auto& pass = schedule().StampedInPass)
            pass->push_back(index);
        else
            writeEntries(core().SchedulePath, {index});
    });
}

QTimer* startScheduleClock(QObject& owner)
{
    auto* clock = new QTimer(&owner);
    clock->setInterval(kClockMilliseconds);
    QObject::connect(clock, &QTimer::timeout, clock, [] { SCHEDULE_Tick(); });
    clock->start();
    return clock;
}

} // namespace modTimer
} // namespace vd
