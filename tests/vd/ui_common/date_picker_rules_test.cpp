/*
 * Checks three rules of the date picker as plain functions, without a window: which days a mode
 * accepts, where the picker opens, and how a caption is read back into a date. Messages and
 * captions depend on the locale, so those tests run on a fixture that pins Australian English. The
 * placement test deals only in twips and needs no fixture.
 */
#include "vd/ui_common/date_picker_rules.h"

#include "tests/support/printers.h"
#include "vd/core/regional_settings.h"

#include <gtest/gtest.h>

namespace vd::datepicker {
// Has to stand in the namespace of PickerPlace, because GoogleTest finds it by argument-dependent
// lookup; failures then print the coordinates and not raw bytes.
inline void PrintTo(const PickerPlace& place, std::ostream* os) { *os << "(" << place.Left << ", " << place.Top << ")"; }
} // namespace vd::datepicker

namespace date_picker_rules_test {
using namespace vd;
using namespace vd::datepicker;

namespace {

// Pins the locale that gives day-before-month dates and English month names, and releases it after
// each test so that the setting does not leak into others.
class DatePickerRules : public ::testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }
};

// Gives midnight of the day: the whole part of the value counts days and the fraction is the time
// of day.
OleDate ole(int year, int month, int day) { return toOleDate(QDate(year, month, day)); }

const QString kWeekend = "You cannot select a date that falls on a weekend, please choose another.";

} // namespace

TEST_F(DatePickerRules, each_mode_accepts_its_weekdays_and_refuses_the_rest_with_its_message)
{
    // Monday 4 March 2024 to Friday 8 March 2024.
    const OleDate monday = ole(2024, 3, 4);
    const OleDate friday = ole(2024, 3, 8);
    const QString between = "You must select a date between Monday, 4 March 2024 and Friday, 8 March 2024 "
                            "(inclusive), please choose another.";
    struct Case { const char* why; QDate day; std::int32_t mode; QString refusal; };
    // The weekend test comes before the range test: Sunday 10 March lies after the upper bound of
    // Friday 8 March, yet it gets the weekend message. Both bounds are inclusive, and an empty
    // refusal means that the day is accepted.
    const Case cases[] = {
        {"any weekday", QDate(1990, 1, 2), kAnyWeekday, ""},
        {"a Saturday in mode 0", QDate(2024, 3, 9), kAnyWeekday, kWeekend},
        {"a Sunday inside the range", QDate(2024, 3, 10), kBetween, kWeekend},
        {"lower bound", QDate(2024, 3, 4), kBetween, ""},
        {"upper bound", QDate(2024, 3, 8), kBetween, ""},
        {"the weekday after the upper bound", QDate(2024, 3, 11), kBetween, between},
        {"the day before the lower bound", QDate(2024, 3, 1), kBetween, between},
        {"up to the bound itself", QDate(2024, 3, 4), kUpTo, ""},
        {"after the bound", QDate(2024, 3, 5), kUpTo,
         "You cannot select a date after Monday, 4 March 2024, please choose another."},
        {"a weekend before the bound", QDate(2024, 3, 3), kUpTo, kWeekend},
        {"from the bound itself", QDate(2024, 3, 4), kFrom, ""},
        {"before the bound", QDate(2024, 3, 1), kFrom,
         "You cannot select a date prior to Monday, 4 March 2024, please choose another."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The modes with one bound, kUpTo and kFrom, use the first one, Monday; only kBetween also
        // needs Friday.
        const auto refusal = refusalOf(c.day, c.mode, monday, friday);
        EXPECT_EQ(refusal.value_or(QString()), c.refusal);
    }
}

TEST_F(DatePickerRules, bounds_compare_as_full_date_values)
{
    // A bound with a time of day lies after its own day's midnight.
    const OleDate tuesdayNoon = ole(2024, 3, 5) + 0.5;
    // The chosen day counts as its midnight, which is before noon on 5 March, so it passes "up to"
    // that bound. For the same reason "from" refuses it, although both fall on the same calendar
    // day.
    EXPECT_TRUE(refusalOf(QDate(2024, 3, 5), kUpTo, tuesdayNoon, 0) == std::nullopt);
    EXPECT_TRUE(refusalOf(QDate(2024, 3, 5), kFrom, tuesdayNoon, 0).has_value());
}

TEST(DatePickerPlace, opens_under_its_label_and_stays_inside_the_screen_at_every_edge)
{
    const ScreenSize screen{15360, 11520}; // 1024 x 768 pixels
    const int width = 3120;
    const int height = 2175;
    struct Case { const char* why; HangFromPlace hangFrom; PickerPlace place; };
    // The first case gives left 1500 + 600 = 2100 and top 900 + 300 + 255 = 1455. In the
    // right-edge case 12600 + 3120 = 15720 exceeds 15360, so the picker moves back to 12240. A
    // negative sum, such as -3000 + 600, becomes 0.
    const Case cases[] = {
        {"just under the label", {1500, 900, 600, 300, 255, 0, 0}, {2100, 1455}},
        {"a container's offsets add", {1500, 900, 600, 300, 255, 120, 1500}, {2220, 2955}},
        {"right edge: ends at the screen's edge", {12000, 900, 600, 300, 255, 0, 0}, {15360 - width, 1455}},
        {"bottom edge: ends at the screen's edge", {1500, 9000, 600, 300, 255, 0, 0}, {2100, 11520 - height}},
        {"bottom right corner", {15000, 11000, 0, 0, 255, 0, 0}, {15360 - width, 11520 - height}},
        {"a form dragged off the left edge", {-3000, 900, 600, 300, 255, 0, 0}, {0, 1455}},
        {"a form dragged off the top edge", {1500, -4000, 600, 300, 255, 0, 0}, {2100, 0}},
        {"exactly fitting the right edge", {15360 - width - 600, 900, 600, 300, 255, 0, 0}, {15360 - width, 1455}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const PickerPlace place = pickerPlace(c.hangFrom, width, height, screen);
        EXPECT_EQ(place, c.place);
        // States the general rule beside the exact points: whatever the label's position, the
        // whole picker lies on the screen.
        EXPECT_GE(place.Left, 0);
        EXPECT_GE(place.Top, 0);
        EXPECT_LE(place.Left + width, screen.Width);
        EXPECT_LE(place.Top + height, screen.Height);
    }
}

TEST_F(DatePickerRules, captions_read_in_the_short_or_long_date_format)
{
    struct Case { const char* caption; QDate date; };
    // Two-digit years turn over between 29 and 30: 29 is read as 2029 and 30 as 1930. Outer blanks
    // are ignored, and an impossible day such as 31 February gives no date, which the comparison
    // shows as a null QDate.
    const Case cases[] = {
        {"5/3/24", QDate(2024, 3, 5)},   {"5/3/29", QDate(2029, 3, 5)},       {"5/3/30", QDate(1930, 3, 5)},
        {"05/03/2024", QDate(2024, 3, 5)}, {" 31/12/1999 ", QDate(1999, 12, 31)},
        {"Tuesday, 5 March 2024", QDate(2024, 3, 5)},
        {"", QDate()},                   {"March", QDate()},                  {"31/2/24", QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateFromCaption(QString::fromLatin1(c.caption)).value_or(QDate()), c.date) << c.caption;
}
} // namespace date_picker_rules_test
