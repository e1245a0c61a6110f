// The oscillators drawn into the panes of the oscillator view: values at the
// X points and dates of their records, level lines, axes, titles, read-outs
// and the answers for too little data.
#include "tests/vd/oscillators/oscillator_window.h"

#include "platform/chart/chart_codes.h"
#include "platform/chart/chart_model.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/price_series_math.h"
#include "vd/charting/charting_context.h"
#include "vd/oscillators/oscillator_math.h"

namespace oscillator_drawing_test {
using namespace vd;
using OscillatorDrawing = OscillatorWindow;

namespace {
// Oscillator() answers with this text when the series has been drawn. Most callers ASSERT it,
// since the pane has nothing worth reading otherwise.
const QString kAdded = QStringLiteral("Added");

// Gives the expected texts the type that values() is compared with: five decimals for a drawn
// value, "-" for a hole.
std::vector<std::string> strings(std::initializer_list<const char*> texts) { return {texts.begin(), texts.end()}; }
} // namespace

TEST_F(OscillatorDrawing, rate_of_change_draws_each_value_at_the_point_and_date_of_its_record)
{
    // The last close belongs to today, which is pointOf(0); pointOf(n) lies n weekdays earlier, so
    // the first of these four closes is at pointOf(3).
    writeCloses(QStringLiteral("XYZ"), {10, 11, 12, 15});
    ASSERT_EQ(item(QStringLiteral("Rate of Change")).Oscillator(1, QStringLiteral(" XYZ"), QStringLiteral("3 days")),
              kAdded);
    // A duration of 3 counts the current record, so each value divides a close by the one two
    // records back: 12 / 10 = 1.2 and 15 / 11 = 1.3636..., kept to three decimals as 1.364. The
    // first two records have no such partner and stay holes.
    EXPECT_EQ(values(1, 1, pointOf(3)), strings({"-", "-", "1.20000", "1.36400"}));
    EXPECT_EQ(chartItems().ChartPointDates.at(static_cast<std::size_t>(pointOf(1))),
              toOleDate(weekdaysBeforeToday(1)));
    auto& pane = oscillator(1);
    EXPECT_EQ(pane.group(1).styleCount(), 1);
    EXPECT_EQ(pane.group(1).style(1).lineColour(), 255u);
    EXPECT_TRUE(pane.yMarker().isShowing());
    // The marker sits at 1 because the values are ratios: 1 means an unchanged close.
    EXPECT_EQ(pane.yMarker().value(), 1.0);
    // The axis leaves a tenth beyond the values at both ends: 1.364 * 1.1 = 1.5004 above and 1.2 *
    // 0.9 = 1.08 below.
    EXPECT_DOUBLE_EQ(pane.yAxis().max(), 1.364 * 1.1);
    EXPECT_DOUBLE_EQ(pane.yAxis().min(), 1.2 * 0.9);
    const QString title = QStringLiteral("XYZ - Rate of Change (3 days)");
    // The symbol was passed as " XYZ"; the title carries it without the blank.
    EXPECT_EQ(chartItems().OscillatorPanes.Title[1], title);
    EXPECT_EQ(pane.labels().Item(1).Text(), title);
    auto& handler = item(QStringLiteral("Rate of Change"));
    // With false as the last argument, the value at the point is added to the title. A hole adds
    // nothing, and true leaves the value out even where there is one.
    EXPECT_EQ(handler.OSCILLATOR_GenerateChartTitle(1, pointOf(0), false), title + QStringLiteral(" :  1.36400"));
    EXPECT_EQ(handler.OSCILLATOR_GenerateChartTitle(1, pointOf(3), false), title); // a hole
    EXPECT_EQ(handler.OSCILLATOR_GenerateChartTitle(1, pointOf(0), true), title);
}

// Bars dated after today (a weekend among them) lie past the last X point:
// the oscillator is drawn up to today's bar and its view ends there.
TEST_F(OscillatorDrawing, bars_dated_after_today_are_left_out)
{
    std::vector<PriceRecord> records;
    // Four bars up to today repeat the closes of the test above; the three later ones must change
    // nothing.
    const std::pair<QDate, float> days[] = {
        {weekdaysBeforeToday(3), 10}, {weekdaysBeforeToday(2), 11}, {weekdaysBeforeToday(1), 12}, {kToday, 15},
        {kToday.addDays(1), 16},      {kToday.addDays(3), 17},      {kToday.addDays(5), 18}};
    for (const auto& [date, close] : days) {
        PriceRecord day;
        day.Symbol.assign(QStringLiteral("XYZ"));
        day.Date = toOleDate(date);
        day.Close = day.High = day.Low = day.Open = close;
        records.push_back(day);
    }
    writeRecords(QStringLiteral("XYZ"), records);
    ASSERT_EQ(item(QStringLiteral("Rate of Change")).Oscillator(1, QStringLiteral("XYZ"), QStringLiteral("3 days")),
              kAdded);
    // Today's point holds 15 / 11, the value of today's own record. Counting back from the last
    // record in the file would put 18 / 16 = 1.125 there instead.
    EXPECT_EQ(values(1, 1, pointOf(3)), strings({"-", "-", "1.20000", "1.36400"}));
    EXPECT_EQ(paneState(4).LastPoint, pointOf(0));
    EXPECT_EQ(chartItems().ChartPointDates.at(static_cast<std::size_t>(pointOf(0))), toOleDate(kToday));
}

TEST_F(OscillatorDrawing, a_value_of_zero_is_drawn_and_the_home_range_is_set_by_the_first_oscillator_only)
{
    writeCloses(QStringLiteral("AAA"), {5, 5, 5, 5, 5});
    writeCloses(QStringLiteral("BBB"), {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(item(QStringLiteral("Momentum")).Oscillator(0, QStringLiteral("AAA"), QStringLiteral("2 days")), kAdded);
    // Two days of momentum is the close less the one before it, 5 - 5 = 0 here. Zero has to stay
    // distinct from a hole: only the first record, with no predecessor, gives "-".
    EXPECT_EQ(values(0, 1, pointOf(4)), strings({"-", "0.00000", "0.00000", "0.00000", "0.00000"}));
    EXPECT_TRUE(oscillator(0).yMarker().isShowing()); // the line at 0
    // Held by reference, so the checks after the second oscillator see the changed state and not a
    // copy taken before it.
    const ChartPaneRecord& view = paneState(4);
    // The home range starts at the first value drawn, at pointOf(3), and not at the first record,
    // at pointOf(4).
    EXPECT_EQ(view.HomeMin, pointOf(3));
    EXPECT_EQ(view.HomeMax, pointOf(0));
    EXPECT_EQ(view.FirstPoint, pointOf(3));
    ASSERT_EQ(item(QStringLiteral("Momentum")).Oscillator(2, QStringLiteral("BBB"), QStringLiteral("2 days")), kAdded);
    EXPECT_EQ(view.HomeMin, pointOf(3));
    // BBB has eight records, the first at pointOf(7), so its first value is at pointOf(6).
    // FirstPoint moves back to it while HomeMin keeps what AAA set.
    EXPECT_EQ(view.FirstPoint, pointOf(6)); // widened by the points written
}

TEST_F(OscillatorDrawing, too_few_records_give_the_exact_token_and_leave_the_pane_empty)
{
    writeCloses(QStringLiteral("XYZ"), {1, 2, 3, 4});
    // Each row asks for at least one record more than the four written. MACD needs its long
    // average plus its signal period, 3 + 2 = 5. The 32767 row needs 32769, a sum that no longer
    // fits a signed 16-bit number and must still count as too many.
    const struct {
        const char* shortName;
        const char* options;
        const char* abbreviation;
    } cases[] = {
        {"Rate of Change", "5 days", "ROC"},
        {"Momentum", "3 days, Smoothed with 2 days Moving Average", "Mom"}, // needs N + M = 5
        {"Momentum", "32767 days, Smoothed with 2 days Moving Average", "Mom"},
        {"RSI", "5 days. Extremes, 30 & 70", "RSI"},
        {"Price Oscillator", "Short Term MA, 2 days. Long Term MA, 5 days.", "Price Osc."},
        {"Stand. Dev.", "5 days.", "Stand. Dev."},
        {"MACD", "Short MA, 2 days. Long MA, 3 days. Signal Period, 2 days.Alpha Factor, 0.10", "MACD"},
        {"Avg. True Range", "5 days", "Avg. True Range"},
        {"Williams %R", "5 days. Extremes, -80 & -20", "Williams %R"},
    };
    for (const auto& c : cases) {
        const QString options = QString::fromLatin1(c.options);
        // The message quotes the symbol exactly as passed, blanks included, whereas a title shows
        // it trimmed. The options text is repeated at the end in brackets.
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Oscillator(3, QStringLiteral(" XYZ "), options),
                  QStringLiteral("ERROR_InadequateData%-%Cannot add  XYZ  to the chart, there is an inadequate amount "
                                 "of data in the data file to calculate a ") +
                      QString::fromLatin1(c.abbreviation) + QStringLiteral(" with the selected options. (") + options +
                      u')')
            << c.shortName << " " << c.options;
    }
    // No refused add may leave a series, a style or a title behind in the pane.
    EXPECT_EQ(oscillator(3).group(1).seriesCount(), 0);
    EXPECT_EQ(oscillator(3).group(1).styleCount(), 0);
    EXPECT_TRUE(chartItems().OscillatorPanes.Title[3].isEmpty());
    // No records were written for NONE, and that gives a different token from a file that is
    // merely too short.
    EXPECT_EQ(item(QStringLiteral("RSI")).Oscillator(3, QStringLiteral("NONE"), QStringLiteral("2 days. Extremes, 30 & 70")),
              QStringLiteral("ERROR_VDDCP"));
}

TEST_F(OscillatorDrawing, stochastics_place_k_and_d_at_their_own_records_in_both_modes)
{
    // Six records: exactly K + D for K = 3, D = 3.
    writeBars(QStringLiteral("XYZ"), {{10, 8, 9}, {11, 9, 10}, {12, 9, 11}, {12, 10, 10}, {13, 10, 13}, {14, 12, 12}});
    auto& handler = item(QStringLiteral("Stochastics"));
    ASSERT_EQ(handler.Oscillator(0, QStringLiteral("XYZ"),
                                 QStringLiteral("Fast - %K Period, 3 days. %D Period, 3 days. Extremes, 30 & 70")),
              kAdded);
    // %K: 75, 1/3, 3/4 x 100... from record 3 on; %D from record 5 on.
    const auto k = values(0, 1, pointOf(5));
    // Each %K is (close - lowest low) / (highest high - lowest low) over three records. Record 3:
    // (11 - 8) / (12 - 8) = 75 %. Record 4: (10 - 9) / (12 - 9) = 33.33 %. Record 5: (13 - 9) /
    // (13 - 9) = 100 %. Record 6: (12 - 10) / (14 - 10) = 50 %.
    EXPECT_EQ(k, strings({"-", "-", "75.00000", "33.33333", "100.00000", "50.00000"}));
    // %D is the mean of the last three %K: (75 + 33.33 + 100) / 3 = 69.44, then (33.33 + 100 + 50)
    // / 3 = 61.11.
    EXPECT_EQ(values(0, 2, pointOf(5)), strings({"-", "-", "-", "-", "69.44444", "61.11111"}));
    const auto& group = oscillator(0).group(1);
    // Series 3 is the upper level and series 4 the lower, the reverse of their order in the
    // options text. Both run from point 1 to the last point, far beyond the six records.
    EXPECT_EQ(group.y(3, 1), 70);
    EXPECT_EQ(group.y(4, 1), 30);
    EXPECT_EQ(group.y(3, charting().ChartPointCount), 70);
    EXPECT_EQ(oscillator(0).yAxis().min(), 0);
    EXPECT_EQ(oscillator(0).yAxis().max(), 100);
    const QString title = QStringLiteral("XYZ - Stochastics (Fast - %K Period, 3 days. %D Period, 3 days. Extremes, 30 & 70)");
    // pointOf(2) is record 4, where %D has no value yet, so the read-out names %K alone.
    EXPECT_EQ(handler.OSCILLATOR_GenerateChartTitle(0, pointOf(2), false), title + QStringLiteral(" :  %K, 33.33333"));
    EXPECT_EQ(handler.OSCILLATOR_GenerateChartTitle(0, pointOf(0), false),
              title + QStringLiteral(" :  %K, 50.00000 %D, 61.11111"));

    ASSERT_EQ(handler.Oscillator(1, QStringLiteral("XYZ"),
                                 QStringLiteral("Slow - %K Period, 3 days. %D Period, 3 days. Extremes, 30 & 70")),
              kAdded);
    // The slow %K is the fast %D; the slow %D needs three of them: none yet.
    EXPECT_EQ(values(1, 1, pointOf(2)), strings({"-", "69.44444", "61.11111"}));
    EXPECT_EQ(values(1, 2, pointOf(2)), strings({"-", "-", "-"}));
    // "slow" in another case draws fast stochastics.
    ASSERT_EQ(handler.Oscillator(2, QStringLiteral("XYZ"),
                                 QStringLiteral("SLOW - %K Period, 3 days. %D Period, 3 days. Extremes, 30 & 70")),
              kAdded);
    EXPECT_EQ(values(2, 1, pointOf(5)), k);
}

TEST_F(OscillatorDrawing, macd_starts_after_record_l_and_its_signal_at_record_l_plus_g)
{
    const std::vector<double> closes{10, 11, 13, 12, 14, 15};
    writeCloses(QStringLiteral("XYZ"), closes);
    const QString options = QStringLiteral("Short MA, 2 days. Long MA, 3 days. Signal Period, 2 days.Alpha Factor, 0.10");
    auto& handler = item(QStringLiteral("MACD"));
    ASSERT_EQ(handler.Oscillator(0, QStringLiteral("XYZ"), options), kAdded);
    // The expected lines come from the math function itself, run on records that carry nothing but
    // a close. This test therefore checks where the values are placed, not the formula.
    std::vector<PriceRecord> records;
    for (const double close : closes) {
        PriceRecord day;
        day.Close = static_cast<float>(close);
        records.push_back(day);
    }
    const auto lines = oscillator_math::macd(records, 2, 3, 2, 0.1f);
    // With L = 3 and G = 2, six records give differences for records 4 to 6 and signal values for
    // records 5 and 6.
    ASSERT_EQ(lines.difference.size(), 3u);
    ASSERT_EQ(lines.signal.size(), 2u);
    const auto& group = oscillator(0).group(1);
    // Drawn values are rounded to fifteen digits, so the expected ones need the same rounding
    // before they can be compared for exact equality.
    const auto drawn = [](double value) { return indicator_math::fifteenDigits(value); };
    // Record 6 is at pointOf(0), so record L = 3 is at pointOf(3) and the first difference, of
    // record 4, is at pointOf(2).
    EXPECT_EQ(group.y(1, pointOf(3)), group.holeValue()); // nothing at record L itself
    EXPECT_EQ(group.y(1, pointOf(2)), drawn(lines.difference[0]));
    EXPECT_EQ(group.y(1, pointOf(0)), drawn(lines.difference[2]));
    EXPECT_EQ(group.y(2, pointOf(2)), group.holeValue());
    // pointOf(1) is record 5, which is L + G; one record earlier the signal is still a hole.
    EXPECT_EQ(group.y(2, pointOf(1)), drawn(lines.signal[0]));
    EXPECT_EQ(group.y(2, pointOf(0)), drawn(lines.signal[1]));
    EXPECT_EQ(chartItems().ChartPointDates.at(static_cast<std::size_t>(pointOf(2))),
              toOleDate(weekdaysBeforeToday(2)));
    // Group 2 an empty bar group; Y2 three times the Y range.
    auto& pane = oscillator(0);
    EXPECT_EQ(pane.group(2).chartType(), platform::chart::ChartType::Bar);
    EXPECT_EQ(pane.group(2).seriesCount(), 1);
    EXPECT_DOUBLE_EQ(pane.y2Axis().max(), pane.yAxis().max() * 3);
    // Read-outs: the MACD value alone before the signal starts, then both and their difference.
    const QString title = QStringLiteral("XYZ - MACD (") + options + u')';
    // Read-outs round to five decimals before the value becomes a Decimal, and the expected text
    // has to take the same route.
    const auto fixed = [](double value) {
        return indicator_text::decimalText(Decimal::fromString(QString::number(value, 'f', 5)));
    };
    // A value shown alone follows the comma directly; with the signal beside it, a blank comes
    // after the comma.
    EXPECT_EQ(handler.OSCILLATOR_GenerateChartTitle(0, pointOf(2), false),
              title + QStringLiteral(" >  MA Diff,") + fixed(lines.difference[0]));
    // Signal minus MACD value, taken from the two rounded numbers so that it agrees with what is
    // displayed. The order matters: 0.123456 - 0.100004 rounds to 0.02345, but 0.12346 - 0.10000
    // is 0.02346.
    const Decimal difference = Decimal::fromString(QString::number(lines.signal[1], 'f', 5)) -
                               Decimal::fromString(QString::number(lines.difference[2], 'f', 5));
    EXPECT_EQ(handler.OSCILLATOR_GenerateChartTitle(0, pointOf(0), false),
              title + QStringLiteral(" >  MA Diff, ") + fixed(lines.difference[2]) + QStringLiteral(", Signal Line, ") +
                  fixed(lines.signal[1]) + QStringLiteral(", {Diff}, ") + indicator_text::decimalText(difference));
    EXPECT_EQ(handler.OSCILLATOR_GenerateChartTitle(0, pointOf(3), false), title);
}

TEST_F(OscillatorDrawing, level_lines_span_every_point_on_fixed_axes)
{
    writeBars(QStringLiteral("XYZ"), {{10, 8, 9, 1}, {11, 9, 10, -1}, {12, 9, 11, 1}, {12, 10, 10, 0}});
    ASSERT_EQ(item(QStringLiteral("RSI")).Oscillator(0, QStringLiteral("XYZ"), QStringLiteral("2 days. Extremes, 30 & 70")),
              kAdded);
    ASSERT_EQ(item(QStringLiteral("Williams %R"))
                  .Oscillator(1, QStringLiteral("XYZ"), QStringLiteral("2 days. Extremes, -80 & -20")),
              kAdded);
    const int last = charting().ChartPointCount;
    // The upper level is series 2 and the lower series 3 in both panes, though the options text
    // names the lower first. For Williams %R the upper level is -20, the one nearer zero.
    const struct {
        int pane;
        int series;
        double level;
    } lines[] = {{0, 2, 70}, {0, 3, 30}, {1, 2, -20}, {1, 3, -80}};
    for (const auto& line : lines) {
        const auto& group = oscillator(line.pane).group(1);
        // The four bars cover only the last few points, so the first and middle points show that
        // the lines do not depend on the data.
        for (const int point : {1, last / 2, last})
            EXPECT_EQ(group.y(line.series, point), line.level) << line.pane << " " << line.series << " " << point;
    }
    // These axes are fixed by the oscillator, with no margin worked out from the values as for
    // Rate of Change.
    EXPECT_EQ(oscillator(0).yAxis().min(), 0);
    EXPECT_EQ(oscillator(0).yAxis().max(), 100);
    EXPECT_EQ(oscillator(1).yAxis().min(), -100);
    EXPECT_EQ(oscillator(1).yAxis().max(), 0);
    EXPECT_EQ(chartItems().OscillatorPanes.Title[0],
              QStringLiteral("XYZ - Relative Strength Index (2 days. Extremes, 30 & 70)"));
    // Two-day windows: the close a third, a third and two thirds down from the high.
    EXPECT_EQ(values(1, 1, pointOf(3)), strings({"-", "-33.33333", "-33.33333", "-66.66667"}));
}

TEST_F(OscillatorDrawing, volume_lines_read_out_whole_numbers_and_hide_their_axis)
{
    // Each bar is high, low, close, change and volume.
    writeBars(QStringLiteral("XYZ"), {{12, 10, 12, 0.10, 1234567}, {12, 10, 11, -0.05, 400}, {12, 10, 10, 0, 700}});
    ASSERT_EQ(item(QStringLiteral("On Balance Vol")).Oscillator(0, QStringLiteral("XYZ"), QString()), kAdded);
    // The sign of the recorded change decides whether a volume is added or taken away: +1234567,
    // then -400, then nothing for a change of 0. Judged by the closes, the third bar (11 to 10)
    // would have taken away 700.
    EXPECT_EQ(values(0, 1, pointOf(2)), strings({"1234567.00000", "1234167.00000", "1234167.00000"}));
    // The empty options text still leaves its brackets in the title.
    const QString title = QStringLiteral("XYZ - On Balance Vol ()");
    EXPECT_EQ(item(QStringLiteral("On Balance Vol")).OSCILLATOR_GenerateChartTitle(0, pointOf(2), false),
              title + QStringLiteral(" :  1,234,567"));
    EXPECT_FALSE(oscillator(0).yAxis().isShowing());
    ASSERT_EQ(item(QStringLiteral("Acc/Dist Line")).Oscillator(1, QStringLiteral("XYZ"), QString()), kAdded);
    // Each volume is weighted by where the close lies in the day's range: 1 at the high, 0 in the
    // middle, -1 at the low. That adds 1234567, then 0, then -700.
    EXPECT_EQ(values(1, 1, pointOf(2)), strings({"1234567.00000", "1234567.00000", "1233867.00000"}));
    EXPECT_EQ(chartItems().OscillatorPanes.Title[1], QStringLiteral("XYZ - Accumulation Distribution Line ()"));
    EXPECT_TRUE(oscillator(1).yMarker().isShowing());
    EXPECT_EQ(oscillator(1).yMarker().value(), 0);
    EXPECT_FALSE(oscillator(1).yAxis().isShowing());
}

TEST_F(OscillatorDrawing, true_range_reads_a_fractional_duration_rounded)
{
    std::vector<Bar> bars;
    // Sixteen bars are one more than the rounded duration. The highs vary from 12 to 14, but only
    // the presence of a value is checked, not its size.
    for (int d = 0; d < 16; ++d)
        bars.push_back({12.0 + d % 3, 10.0, 11.0});
    writeBars(QStringLiteral("XYZ"), bars);
    ASSERT_EQ(item(QStringLiteral("Avg. True Range")).Oscillator(0, QStringLiteral("XYZ"), QStringLiteral("14.6 days")),
              kAdded);
    // 15 days: two values, from record 15 on.
    EXPECT_EQ(values(0, 1, pointOf(2)).front(), "-");
    EXPECT_NE(values(0, 1, pointOf(1)).front(), "-");
    EXPECT_TRUE(oscillator(0).yAxis().isShowing());
}

// An options text that the oscillator's dialog would refuse (a damaged or
// edited chart set) is refused with the dialog's own message; nothing is drawn.
TEST_F(OscillatorDrawing, options_the_dialog_refuses_are_refused_with_its_message)
{
    // Eight records are enough for each duration below that can be read, so too little data cannot
    // be the reason for a refusal.
    writeCloses(QStringLiteral("XYZ"), {1, 2, 3, 4, 5, 6, 7, 8});
    const QString rsi = QStringLiteral("The Duration for RSI must be a whole number that is greater than 1. Both the "
                                       "Upper and Lower Extreme levels must be between 0 and 100 (inclusive).");
    const QString stochastics =
        QStringLiteral("The Duration for both %K and %D must be a whole number between 3 and 32767 (inclusive). "
                       "Both the Upper and Lower Extreme levels must be between 0 and 100 (inclusive).");
    const QString williams = QStringLiteral("The Duration for Williams %R must be a whole number between 3 and 32767 "
                                            "(inclusive). Both the Upper and Lower Extreme levels must be between 0 "
                                            "and -100 (inclusive).");
    const QString macd = QStringLiteral("Both the long/short term moving averages and the signal period must be a "
                                        "whole number between 2 and 32767 (inclusive). Alpha factor must be between 0 "
                                        "and 1 (inclusive).");
    // The rows cover a level or alpha factor out of range, a level missing, a duration too small
    // and one that is not a number. For smoothed Momentum the average's duration is checked too,
    // and its refusal carries the moving average's message.
    const struct {
        const char* shortName;
        const char* options;
        QString message;
    } cases[] = {
        {"RSI", "4 days. Extremes, 30 & 150", rsi},
        {"RSI", "4 days. Extremes, 30", rsi}, // a level missing
        {"Stochastics", "Fast - %K Period, 3 days. %D Period, 2 days. Extremes, 30 & 70", stochastics},
        {"Williams %R", "5 days. Extremes, 20 & 80", williams},
        {"MACD", "Short MA, 2 days. Long MA, 3 days. Signal Period, 2 days.Alpha Factor, 7", macd},
        {"Trend Deviation", "0 days.",
         "The Duration for a Trend Deviation must be a whole number between 2 and 32767 (inclusive)."},
        {"Rate of Change", "banana days", "The Duration for Rate of Change must be a whole number between 1 and "
                                          "32767 (inclusive)."},
        {"Avg. True Range", "1 days", "The Duration for Average True Range must be a whole number that is greater "
                                      "than 1."},
        {"Momentum", "abc days", "The Duration for Momentum must be a whole number between 2 and 32767 (inclusive)."},
        {"Momentum", "3 days, Smoothed with 1 days Moving Average",
         "The Duration for a Moving Average must be a whole number between 2 and 32767 (inclusive)."},
    };
    for (const auto& c : cases) {
        const QString options = QString::fromLatin1(c.options);
        // The token stands before %-% and the text to show after it. That text quotes the options
        // as given, then the message the dialog would show.
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Oscillator(3, QStringLiteral("XYZ"), options),
                  "ERROR_OptionsRefused%-%Cannot add XYZ to the chart, its options (" + options + ") are refused. " +
                      c.message)
            << c.shortName << " " << c.options;
    }
    // Pane 3 must still be empty after the refusals, which also lets the accepted RSI below start
    // from a clear pane.
    EXPECT_EQ(oscillator(3).group(1).seriesCount(), 0);
    EXPECT_TRUE(chartItems().OscillatorPanes.Title[3].isEmpty());
    // What the dialogs accept is drawn.
    EXPECT_EQ(item(QStringLiteral("RSI")).Oscillator(3, QStringLiteral("XYZ"), QStringLiteral("4 days. Extremes, 30 & 70")),
              kAdded);
}
} // namespace oscillator_drawing_test
