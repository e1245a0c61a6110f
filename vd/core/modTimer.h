// The minute schedule: a list of timed entries in Data/Settings/Schedule.vd_
// that the program looks at once a minute. Each entry repeats every Interval
// minutes, hours or days; when one is due its last-run time becomes the
// present moment and the entry is written back. Nothing else is attached to
// an entry: the schedule's only effect is the upkeep of these times.
//
// The file is a headerless sequence of 44-byte records numbered from 1; the
// record count is the file length / 44 rounded to the nearest whole number.
// The program never adds or removes records, it only rewrites single ones.
#pragma once

#include "vd/core/ole_date.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QObject;
class QTimer;

namespace vd {

inline constexpr int kScheduleRecordLength = 44;

// One entry. Byte offsets: Label 0 (25 characters), LastRun 25 (date),
// Unit 33 (9 characters), Interval 42 (16-bit). The texts are kept as stored,
// padding included, so that a rewrite gives back the same bytes.
struct ScheduleRecord {
    QString Label;          // carried along, never interpreted
    OleDate LastRun = 0;    // 0: never run
    QString Unit;           // "Minute(s)", "Hour(s)" or "Day(s)", padded with blanks
    std::int16_t Interval = 0;

    bool operator==(const ScheduleRecord&) const = default;
};

QByteArray encodeScheduleRecord(const ScheduleRecord& record);
// Bytes beyond the end of `bytes` read as zero.
ScheduleRecord decodeScheduleRecord(QByteArrayView bytes);

struct ScheduleState {
    // Element i holds record i + 1 of the file; rebuilt at every check.
    QList<ScheduleRecord> ScheduleTable;
    // The minute of the hour (0 to 59) at which the next check is due.
    std::int16_t NextScheduleMinute = 0;
    // The entries stamped during the pass over the table now running (the
    // load, or a run of the due tests), written at its end with one
    // replacement of the file; none outside a pass.
    std::optional<std::vector<qsizetype>> StampedInPass;

    void reset() { *this = ScheduleState{}; }
};

ScheduleState& schedule();

namespace modTimer {

// Remembers the current minute as the one of the next check. Faults are ignored.
void SCHEDULE_Init();

// Called every second by the clock: when the current minute is the one of
// the next check, moves that minute on by one (59 is followed by 0) and
// checks the schedule. The test is for equality, so a minute in which no
// tick arrived delays the next check by up to an hour. Faults are ignored.
void SCHEDULE_Tick();

// Reads the schedule file into ScheduleTable (a missing file is created
// empty) and stamps every entry that never ran; the stamped entries are
// written back together, with one replacement of the file. True when the
// file holds at least one record.
bool Load_Schedule();

// Runs each entry by its unit, taken without trailing blanks and compared
// exactly: "Day(s)", "Hour(s)" or "Minute(s)"; any other unit does nothing.
// The entries found due are written back together, with one replacement.
void Run_Schedule();

// The entry at `index` of ScheduleTable is due when at least Interval
// minute (hour, day) boundaries lie between its last run and now; a due
// entry is stamped.
void Schedule_Minute(std::int16_t& index);
void Schedule_Hour(std::int16_t& index);
void Schedule_Day(std::int16_t& index);

// Sets the entry's last run to the current date and time and writes the
// whole entry back as record index + 1: at once when called on its own, at
// the end of the pass when called during Load_Schedule or Run_Schedule.
void Update_Lastrun(std::int16_t& index);

// The clock that drives the schedule until the bottom toolbar's clock takes
// over: a timer owned by `owner` (the main window) that calls SCHEDULE_Tick
// every second.
QTimer* startScheduleClock(QObject& owner);

} // namespace modTimer
} // namespace vd
