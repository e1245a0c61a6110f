// The checks of a bar typed by hand: which fields pass, in which order the
// messages come, and what the bar holds afterwards.
#include "vd/market_data/bar_entry_checks.h"

#include "tests/support/printers.h"
#include "vd/core/regional_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vd;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The tests match these texts whole, so a change of wording in the checks has to be made here too.
const QString kDate = QStringLiteral("[DATA ENTRY ERROR] Invalid date.");
const QString kVolume = QStringLiteral("[DATA ENTRY ERROR] Invalid volume.");
const QString kLow = QStringLiteral("[DATA ENTRY ERROR] Invalid low.");
const QString kHigh = QStringLiteral("[DATA ENTRY ERROR] Invalid high.");
const QString kOpen = QStringLiteral("[DATA ENTRY ERROR] Invalid open.");
const QString kClose = QStringLiteral("[DATA ENTRY ERROR] Invalid close.");

const OleDate kMonday = toOleDate(QDate(2003, 1, 6));

// High, low, open, close, volume.
TypedBar typed(const char* high, const char* low, const char* open, const char* close, const char* volume)
{
    TypedBar bar;
    // The date is filled in for every bar built here; a test that wants none has to reset it
    // afterwards.
    bar.date = kMonday;
    bar.high = QString::fromLatin1(high);
    bar.low = QString::fromLatin1(low);
    bar.open = QString::fromLatin1(open);
    bar.close = QString::fromLatin1(close);
    bar.volume = QString::fromLatin1(volume);
    return bar;
}

// The fixture pins the locale because the typed texts are read by regional rules: "$1,500" must
// give 1500 whatever the machine's own settings are. Unpinning keeps the choice from reaching
// other tests.
class BarEntryChecks : public ::testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }
};

} // namespace

TEST_F(BarEntryChecks, an_empty_form_without_a_date_fails_every_field_in_order)
{
    const BarEntryCheck check = checkTypedBar(TypedBar{});
    EXPECT_THAT(check.messages, ElementsAre(kDate, kVolume, kLow, kHigh, kOpen, kClose));
    // A field that fails stores nothing, so the bar still equals a fresh record.
    EXPECT_EQ(check.bar, PriceRecord{});
}

TEST_F(BarEntryChecks, a_good_bar_sets_every_field)
{
    const BarEntryCheck check = checkTypedBar(typed("1.25", "1.10", "1.15", "1.20", "$1,500"));
    EXPECT_TRUE(check.passed());
    EXPECT_EQ(check.bar.Date, kMonday);
    // The comparison is exact, so the expected values need the f suffix: 1.10 as a double differs
    // from the float nearest to it.
    EXPECT_EQ(check.bar.High, 1.25f);
    EXPECT_EQ(check.bar.Low, 1.10f);
    EXPECT_EQ(check.bar.Open, 1.15f);
    EXPECT_EQ(check.bar.Close, 1.20f);
    EXPECT_EQ(check.bar.Volume, 1500);
    // Change and Missing have no typed field and stay at zero.
    EXPECT_EQ(check.bar.Change, 0.0f);
    EXPECT_EQ(check.bar.Missing, 0);
}

TEST_F(BarEntryChecks, each_field_is_checked_against_the_fields_set_before_it)
{
    // Low is checked before high, and both before open and close, so one failure can cause others.
    // With high "1e39" and low "3", the high is not stored, and an open of 4 fails although it is
    // above the low. The row of 1.1s guards precision: the float stored for 1.1 is slightly above
    // the double 1.1, so comparing the typed double with the stored low would reject an equal
    // high.
    const struct Case {
        const char* what;
        TypedBar bar;
        // Empty means that the bar must pass.
        std::vector<QString> messages;
    } cases[] = {
        {"open and close equal to the low and the high pass", typed("9", "3", "3", "9", "1"), {}},
        {"a high typed as the low's text is not below the stored low", typed("1.1", "1.1", "1.1", "1.1", "1"), {}},
        {"a high below the low fails, and so every open and close",
         typed("9", "10", "9.5", "9.5", "1"),
         {kHigh, kOpen, kClose}},
        {"a failed low leaves only the test against 0 for the high", typed("5", "x", "4", "4", "1"), {kLow}},
        {"an open above the high", typed("5", "3", "5.01", "4", "1"), {kOpen}},
        {"a close below the low", typed("5", "3", "4", "2.99", "1"), {kClose}},
        {"prices of 0 or below fail", typed("0", "-1", "4", "4", "1"), {kLow, kHigh, kOpen, kClose}},
        {"a volume of 0 passes", typed("5", "3", "4", "4", "0"), {}},
        {"a volume of -1 fails", typed("5", "3", "4", "4", "-1"), {kVolume}},
        {"a volume that is not a number fails", typed("5", "3", "4", "4", "many"), {kVolume}},
        {"a volume beyond 32 bits fails", typed("5", "3", "4", "4", "2147483648"), {kVolume}},
        {"the largest 32-bit volume passes", typed("5", "3", "4", "4", "2147483647"), {}},
        {"a high beyond a float fails", typed("1e39", "3", "4", "4", "1"), {kHigh, kOpen, kClose}},
        {"a price too small for a float fails", typed("5", "1e-50", "4", "4", "1"), {kLow}},
        {"an exponent and a currency sign are numbers", typed("$5", "3e0", "4", "4.0", "1"), {}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(checkTypedBar(c.bar).messages, ElementsAreArray(c.messages)) << c.what;
}

TEST_F(BarEntryChecks, a_volume_is_rounded_half_to_even)
{
    // Both values are needed: 2.5 giving 2 would also fit truncation, and 3.5 giving 4 would also
    // fit rounding half up.
    EXPECT_EQ(checkTypedBar(typed("5", "3", "4", "4", "2.5")).bar.Volume, 2);
    EXPECT_EQ(checkTypedBar(typed("5", "3", "4", "4", "3.5")).bar.Volume, 4);
}

TEST_F(BarEntryChecks, a_missing_date_alone_fails_only_the_date)
{
    TypedBar bar = typed("5", "3", "4", "4", "1");
    bar.date.reset();
    // A single message shows that a missing date neither fails the other fields nor adds messages
    // for them.
    EXPECT_THAT(checkTypedBar(bar).messages, ElementsAre(kDate));
}
