// Every case of merging a bar typed by hand into a price history in memory:
// the history before, the bar, the history after.
#include "tests/vd/market_data/market_folders.h"

#include "vd/market_data/history_merge.h"

#include "tests/support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vd;
using ::testing::ElementsAreArray;

namespace {

// The base history: Mon 6 to Fri 10 January 2003, Wednesday without data.

std::vector<PriceRecord> baseRecords()
{
    // The close comes before the open in these arguments. Wednesday's placeholder has no close to
    // measure from, so a bar typed on Thursday falls back on its own open.
    return {realBar(kMon6, 1.00f, 1.00f), realBar(kTue7, 1.10f, 1.00f), placeholderOn(kWed8),
            realBar(kThu9, 1.30f, 1.20f), realBar(kFri10, 1.40f, 1.30f)};
}

PriceHistory historyOf(const std::vector<PriceRecord>& records)
{
    PriceHistory history;
    // The first record appended becomes record 1, since slot 0 stays an empty record; an empty
    // list gives a history without records.
    for (const PriceRecord& record : records)
        history.append(record);
    return history;
}

std::vector<PriceRecord> recordsOf(const PriceHistory& history)
{
    // Slot 0 is not among these records, which is why the first test checks it separately.
    return {history.records().begin(), history.records().end()};
}

// Works on its own copy, so the shared base records passed in stay unchanged for the other cases.
PriceRecord withChange(PriceRecord record, float change)
{
    record.Change = change;
    return record;
}

// A bar as the dialog hands it over: no change yet, a volume.
PriceRecord typedBar(QDate date, float close, float open)
{
    // The change is zeroed so that a correct one in the result can only come from the merge. The
    // expected rows wrap the same typed bar, so its volume and prices must also come through
    // intact.
    PriceRecord bar = withChange(realBar(date, close, open), 0);
    bar.Volume = 500;
    return bar;
}

} // namespace

// A bar's change is its close minus the close of the record just before it, or minus its own open
// when that record is a placeholder or does not exist. Storing a bar also alters the change of a
// real bar directly after it: Monday retyped at 0.75 gets 0.75 - 1.00 = -0.25, and Tuesday becomes
// 1.10 - 0.75 = 0.35. Records are weekdays, so Friday 10 and Monday 13 January are neighbours with
// no placeholder between them.
TEST(HistoryMerge, every_slot_takes_the_bar_with_the_right_changes)
{
    const auto base = baseRecords();
    const struct Case {
        const char* name;
        std::vector<PriceRecord> before; // empty: no history
        PriceRecord bar;
        std::vector<PriceRecord> after;
    } cases[] = {
        {"no history: the bar becomes record 1, change close minus open",
         {},
         typedBar(kTue7, 1.10f, 1.00f),
         {withChange(typedBar(kTue7, 1.10f, 1.00f), 0.1f)}},
        {"inside, on a real bar after a real bar: change against the previous close",
         base,
         typedBar(kTue7, 1.20f, 1.15f),
         {base[0], withChange(typedBar(kTue7, 1.20f, 1.15f), 0.2f), base[2], base[3], base[4]}},
        {"inside, on the first record: close minus open, the next bar's change recomputed",
         base,
         typedBar(kMon6, 0.75f, 1.00f),
         {withChange(typedBar(kMon6, 0.75f, 1.00f), -0.25f), withChange(base[1], 0.35f), base[2], base[3], base[4]}},
        {"inside, on a placeholder: change against the bar before, the bar after recomputed",
         base,
         typedBar(kWed8, 1.20f, 1.10f),
         {base[0], base[1], withChange(typedBar(kWed8, 1.20f, 1.10f), 0.1f), withChange(base[3], 0.1f), base[4]}},
        {"inside, after a placeholder: close minus open at seven digits",
         base,
         typedBar(kThu9, 1.10f, 1.00f),
         {base[0], base[1], base[2], withChange(typedBar(kThu9, 1.10f, 1.00f), 0.1f), withChange(base[4], 0.3f)}},
        {"inside, on the last record: no bar after it",
         base,
         typedBar(kFri10, 1.45f, 1.35f),
         {base[0], base[1], base[2], base[3], withChange(typedBar(kFri10, 1.45f, 1.35f), 0.15f)}},
        {"one weekday before: the bar becomes record 1, the old first bar's change recomputed",
         base,
         typedBar(QDate(2003, 1, 3), 0.75f, 0.50f),
         {withChange(typedBar(QDate(2003, 1, 3), 0.75f, 0.50f), 0.25f), withChange(base[0], 0.25f), base[1], base[2],
          base[3], base[4]}},
        {"three weekdays before: two placeholders between, the old first bar as it was",
         base,
         typedBar(QDate(2003, 1, 1), 0.75f, 0.50f),
         {withChange(typedBar(QDate(2003, 1, 1), 0.75f, 0.50f), 0.25f), placeholderOn(QDate(2003, 1, 2)),
          placeholderOn(QDate(2003, 1, 3)), base[0], base[1], base[2], base[3], base[4]}},
        {"one weekday after: appended, change against the last close",
         base,
         typedBar(QDate(2003, 1, 13), 1.45f, 1.42f),
         {base[0], base[1], base[2], base[3], base[4], withChange(typedBar(QDate(2003, 1, 13), 1.45f, 1.42f), 0.05f)}},
        // Close minus open here is taken on the floats, 1.4500000477 - 1.4199999571,
        // and rounded to seven significant digits.
        {"three weekdays after: placeholders between, change close minus open",
         base,
         typedBar(QDate(2003, 1, 15), 1.45f, 1.42f),
         {base[0], base[1], base[2], base[3], base[4], placeholderOn(QDate(2003, 1, 13)),
          placeholderOn(QDate(2003, 1, 14)), withChange(typedBar(QDate(2003, 1, 15), 1.45f, 1.42f), 0.03000009f)}},
    };
    // Each case starts from a new history, and EXPECT lets the remaining cases run after a
    // failure, with the case name telling which one broke.
    for (const Case& c : cases) {
        PriceHistory history = historyOf(c.before);
        EXPECT_EQ(mergeBarIntoHistory(history, c.bar), HistoryMerge::Stored) << c.name;
        EXPECT_THAT(recordsOf(history), ElementsAreArray(c.after)) << c.name;
        EXPECT_EQ(history[0], PriceRecord{}) << c.name;
    }
}

// Distance is counted in weekdays: from January 1870 to January 2003 there are about 34,700, and
// from there to January 2200 about 51,400, both above 32,767. Both far dates are weekdays
// themselves, so the distance alone rules them out.
TEST(HistoryMerge, a_bar_that_no_record_number_can_hold_leaves_the_history_as_it_was)
{
    const auto base = baseRecords();
    auto weekendFirst = base;
    // Only the first date is changed. The bar typed for Tuesday would be accepted by the undamaged
    // history, so the refusal comes from the Sunday start.
    weekendFirst[0].Date = toOleDate(QDate(2003, 1, 5)); // a Sunday: a damaged file
    const struct Case {
        const char* name;
        std::vector<PriceRecord> before;
        PriceRecord bar;
    } cases[] = {
        // More than 32,767 records from the bar to the last stored day.
        {"far before the history", base, typedBar(QDate(1870, 1, 6), 1.0f, 1.0f)},
        {"far after the history", base, typedBar(QDate(2200, 1, 6), 1.0f, 1.0f)},
        {"a history that starts on a weekend", weekendFirst, typedBar(kTue7, 1.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        PriceHistory history = historyOf(c.before);
        EXPECT_EQ(mergeBarIntoHistory(history, c.bar), HistoryMerge::OutOfRange) << c.name;
        // A refused bar must leave nothing behind: no placeholders already filled in, no shifted
        // records, no recomputed change. The damaged history is likewise expected back with its
        // Sunday date, not repaired.
        EXPECT_THAT(recordsOf(history), ElementsAreArray(c.before)) << c.name;
    }
}
