// Drawing the price indicators into headless price panes: the chart groups
// and series they take, their points with dates, their labels and their
// refusals.
#include "tests/vd/indicators/indicator_window.h"

#include "platform/chart/chart_model.h"
#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/chart_update.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/market_data/modStockData.h"

#include <vector>

namespace indicator_drawing_test {
using namespace vd;

namespace {
// The value a series holds where it has no point. It is stored and compared exactly, so no
// tolerance is needed in the checks for it.
constexpr double kHole = platform::chart::kHoleValue;

// The names of an item and its options as the chart list spells them. The options are text that
// the item parses again, so punctuation and case belong to the value.
struct ItemOptions {
    const char* shortName;
    const char* options;
};

// The items that draw one value a bar on the price pane, with options a
// dialog writes.
const ItemOptions kLineItems[] = {{"Price", ""},
                                  {"Volume", ""},
                                  {"Typical Price", ""},
                                  {"MA", "2 days"},
                                  {"MA [Exponential]", "2 days. Alpha factor, 0.5"},
                                  {"MA [Envelope]", "MA, 2 days. Offset, 5.00%."},
                                  {"Bol. Bands", "2 days. Number of Standard Deviations, 2"}};

// Labels are counted from 1, and the names come in the order in which the items added them.
QStringList labelNames(const platform::chart::ChartModel& chart)
{
    QStringList names;
    for (int i = 1; i <= chart.labels().Count(); ++i)
        names << chart.labels().Item(i).Name();
    return names;
}
} // namespace

using IndicatorDrawing = IndicatorWindow;

TEST_F(IndicatorDrawing, items_take_series_in_turn_with_their_points_dates_and_labels)
{
    writeCloses(QStringLiteral("XYZ"), {1, 2, 3, 4, 5, 6}); // X points 295 to 300
    // The items are drawn one after another into the same pane, and the expected numbers depend on
    // that order. A result such as " 1-5-6-7" is the chart group followed by each series taken in
    // it. Volume goes to group 2, so the next item continues group 1 where it stopped.
    const QString xyz = QStringLiteral("XYZ");
    const struct {
        const char* shortName;
        const char* options;
        const char* seriesList;
    } items[] = {
        {"Price", "", " 1-1"},
        {"MA", "3 days", " 1-2"},
        {"MA [Linear]", "3 days", " 1-3"},
        {"MA [Exponential]", "3 days. Alpha factor, 0.5", " 1-4"},
        {"Volume", "", " 2-1"},
        {"Bol. Bands", "5 days. Number of Standard Deviations, 2.5", " 1-5-6-7"},
        {"MA [Envelope]", "MA, 3 days. Offset, 5.00%.", " 1-8-9"},
        {"Typical Price", "", " 1-10"},
    };
    // The loop draws as well as checks: all the points, labels and styles below come from these
    // eight calls.
    for (const auto& c : items)
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Indicator(0, xyz, QString::fromLatin1(c.options), 12),
                  QString::fromLatin1(c.seriesList))
            << c.shortName;

    const auto& lines = chart(0).group(1);
    // Points are addressed by their X position, where 300 is today, and not by their place in the
    // file.
    const auto at = [&](int series, int point) { return lines.y(series, point); };
    // The line starts at the file's first record: six closes end at 300, so the first is at 295.
    EXPECT_EQ(at(1, 295), 1);
    EXPECT_EQ(at(1, 300), 6);
    EXPECT_EQ(at(2, 296), kHole); // the average begins on record N
    // The closes 1, 2 and 3 average 2 at 297, the third record. At 300 it is 4, 5 and 6, which
    // give 5.
    EXPECT_EQ(at(2, 297), 2);
    EXPECT_EQ(at(2, 300), 5);
    // The newest close weighs most: (1 x 1 + 2 x 2 + 3 x 3) / 6 = 14 / 6.
    EXPECT_NEAR(at(3, 297), 14.0 / 6, 1e-12);
    EXPECT_EQ(at(4, 297), kHole); // the blend begins on record N + 1
    EXPECT_EQ(at(4, 298), 3.5);   // 0.5 x 4 + 0.5 x 3
    // Volume has its own group, but the same X positions as the prices.
    EXPECT_EQ(chart(0).group(2).y(1, 300), 105);
    // 2.5 deviations draw 2: the bands of 1 to 5 and 2 to 6.
    EXPECT_EQ(at(5, 298), kHole);
    // The middle band is the plain average of the five closes 1 to 5, and begins on the fifth
    // record.
    EXPECT_EQ(at(5, 299), 3);
    // The squared distances of 1 to 5 from 3 add up to 10, and divided by all 5 values they give
    // 2. The upper band is 3 + 2 x 1.41421 = 5.82843. Dividing by 4 instead would move it.
    EXPECT_NEAR(at(6, 299), 5.82843, 5e-6);
    // The window 2 to 6 has the same spread around 4, so the lower band is 4 - 2.82843 = 1.17157.
    EXPECT_NEAR(at(7, 300), 1.17157, 5e-6);
    // The average at 297 is 2, and 5 percent of it is 0.1. The two series lie that far above and
    // below it.
    EXPECT_NEAR(at(8, 297), 2.1, 1e-12);
    EXPECT_NEAR(at(9, 297), 1.9, 1e-12);
    EXPECT_EQ(at(10, 295), 1);
    const auto& dates = chartItems().ChartPointDates;
    // The dates are stored under the same X positions as the points. Today is 300, so five
    // weekdays earlier is 295.
    EXPECT_EQ(dates.at(295), toOleDate(weekdaysBeforeToday(5)));
    EXPECT_EQ(dates.at(300), toOleDate(kToday));

    // Eleven labels, one for each series: ten in group 1 and the volume's. Items with several
    // series give each one its own label.
    EXPECT_EQ(labelNames(chart(0)),
              (QStringList{"XYZ - Price ()", "XYZ - MA (3): ", "XYZ - Linear MA (3) ", "XYZ - Exp. MA (3:0.5) ",
                           "XYZ - Vol. ()", "XYZ - Bol. Bands (5:2.5 MA): ", "XYZ - Bol. Bands (5:2.5 U): ",
                           "XYZ - Bol. Bands (5:2.5 L): ", "XYZ - MA Env. (3:5.00%. L): ",
                           "XYZ - MA Env. (3:5.00%. U): ", "XYZ - Typ. Price ()"}));
    // A label's text is the bare symbol, while its name also holds the item and its options.
    EXPECT_EQ(chart(0).labels().Item(1).Text(), xyz);
    // The close line's colour is its line colour; every other item's its fill colour.
    EXPECT_TRUE(lines.style(1).lineColour().has_value());
    // An item sets just one of the two colours, so the unset one is as much a part of the result
    // as the set one.
    EXPECT_FALSE(lines.style(1).fillColour().has_value());
    EXPECT_TRUE(lines.style(2).fillColour().has_value());
    EXPECT_FALSE(lines.style(2).lineColour().has_value());
    EXPECT_EQ(lines.styleCount(), 10);
    // The pane keeps its own series count beside the chart's. The two have to agree, because the
    // next item's series number follows from what is already taken.
    EXPECT_EQ(paneState(0).group(1).SeriesCount, 10);
}

TEST_F(IndicatorDrawing, zero_values_are_drawn_by_the_close_and_left_out_by_computed_lines)
{
    // X points 298 to 300, with the zero in the middle at 299.
    writeCloses(QStringLiteral("XYZ"), {1, 0, 2});
    EXPECT_EQ(item(QStringLiteral("Price")).Indicator(0, QStringLiteral("XYZ"), QString(), 22), QStringLiteral(" 1-1"));
    EXPECT_EQ(item(QStringLiteral("Median Price")).Indicator(0, QStringLiteral("XYZ"), QString(), 24),
              QStringLiteral(" 1-2"));
    // A close of 0 is drawn as a value. The median price of the same day is 0 too, but is left out
    // as a hole, and the line goes on with 2 on the next day.
    EXPECT_EQ(chart(0).group(1).y(1, 299), 0);
    EXPECT_EQ(chart(0).group(1).y(2, 299), kHole);
    EXPECT_EQ(chart(0).group(1).y(2, 300), 2);
}

TEST_F(IndicatorDrawing, bars_and_candles_take_four_series_and_leave_no_group_for_a_line)
{
    writeCloses(QStringLiteral("XYZ"), {1, 2, 3});
    // Here the result gives the group and the number 4 for the four series of the candle, not a
    // list of each one.
    EXPECT_EQ(item(QStringLiteral("HiLoOpenClose")).Indicator(0, QStringLiteral("XYZ"), QStringLiteral("CandleStick"), 22),
              QStringLiteral(" 1-4"));
    EXPECT_EQ(chart(0).group(1).chartType(), platform::chart::ChartType::Candle);
    // The style is matched with its case: "candlestick" is not "CandleStick", so the item falls
    // back to bars. It needs a group of its own, since a group has one chart type.
    EXPECT_EQ(item(QStringLiteral("HiLoOpenClose")).Indicator(0, QStringLiteral("XYZ"), QStringLiteral("candlestick"), 22),
              QStringLiteral(" 2-4"));
    EXPECT_EQ(chart(0).group(2).chartType(), platform::chart::ChartType::HiLoOpenClose);
    // The fourth of the series holds the close.
    EXPECT_EQ(chart(0).group(1).y(4, 300), 3);
    EXPECT_EQ(labelNames(chart(0)), (QStringList{"XYZ - HiLoOpnCls()", "XYZ - HiLoOpnCls()"}));
    // One label serves all four series and is attached to the first.
    EXPECT_EQ(chart(0).labels().Item(1).AttachDataIndex().Series, 1);

    // Emptied so that the last check can tell whether a refused item loaded the prices again.
    modStockData::LoadedPrices().reset();
    const auto stateBefore = paneState(0).Groups;
    // Both groups are taken by now, so a line has nowhere to go. The group is checked before the
    // options: "2 days" lacks the alpha factor, the offset and the deviations that three of these
    // items need, yet they too answer with the group error.
    for (const char* shortName : {"Price", "MA", "Bol. Bands", "MA [Envelope]", "MA [Exponential]"})
        EXPECT_EQ(item(QString::fromLatin1(shortName)).Indicator(0, QStringLiteral("XYZ"), QStringLiteral("2 days"), 22),
                  QStringLiteral("ERROR_ChartGroup"))
            << shortName;
    // A refusal must leave no trace, or later series numbers would no longer match the chart.
    EXPECT_EQ(paneState(0).Groups, stateBefore);
    EXPECT_EQ(chart(0).group(1).styleCount(), 4);
    EXPECT_TRUE(modStockData::LoadedPrices().isEmpty()); // not reloaded
}

TEST_F(IndicatorDrawing, too_little_data_gives_each_class_its_token_and_draws_nothing)
{
    // Three records, so an average over 4 days cannot have even one point.
    writeCloses(QStringLiteral("XYZ"), {1, 2, 3});
    // The wording shared by all five messages. Each is an error token, the separator %-% and the
    // text for the user; the tokens differ by item, so a caller that compares them must know each
    // one.
    const QString start = QStringLiteral(
        "Cannot add XYZ to the chart, there is an inadequate amount of data in the data file to calculate a ");
    const struct {
        const char* shortName;
        const char* options;
        QString expected;
    } cases[] = {
        {"MA", "4 days", "ERROR_MovingAvgInadequateData%-%" + start + "moving average of this duration (4 days)."},
        {"MA [Linear]", "4 days",
         "ERROR_LinearMovingAvgInadequateData%-%" + start + "linear moving average of this duration (4 days)."},
        {"MA [Exponential]", "3 days. Alpha factor, 0.1",
         "ERROR_InadequateData%-%" + start + "Exp. MA with the selected options. (3 days. Alpha factor, 0.1)"},
        {"MA [Envelope]", "MA, 4 days. Offset, 5.00%.",
         "ERROR_MAEnvInadequateData%-%" + start + "MA Envelope with these options (MA, 4 days. Offset, 5.00%.)"},
        {"Bol. Bands", "3 days. Number of Standard Deviations, 2",
         "ERROR_InadequateData%-%" + start + "Bol. Bands with the selected options. (3 days. Number of Standard Deviations, 2)"},
    };
    // The exponential average and the bands are refused for 3 days with 3 records, where the
    // simple average is not. For the exponential one the reason is that its blend begins only on
    // record N + 1.
    for (const auto& c : cases)
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Indicator(0, QStringLiteral("XYZ"), QString::fromLatin1(c.options), 12),
                  c.expected)
            << c.shortName << " " << c.options;
    // The refusals take no series and leave no label, so the next item still starts with series 1.
    EXPECT_EQ(chart(0).group(1).styleCount(), 0);
    EXPECT_EQ(chart(0).labels().Count(), 0);
    // Exactly N records are enough for the simple average and give one point.
    EXPECT_EQ(item(QStringLiteral("MA")).Indicator(0, QStringLiteral("XYZ"), QStringLiteral("3 days"), 12),
              QStringLiteral(" 1-1"));
    // The only point is the average of 1, 2 and 3, on the last record.
    EXPECT_EQ(chart(0).group(1).y(1, 300), 2);
    EXPECT_EQ(chart(0).group(1).y(1, 299), kHole);
}

TEST_F(IndicatorDrawing, a_symbol_without_chartable_data_gives_ERROR_VDDCP)
{
    // The negative offset moves the file's records past today, so it exists and has prices, but
    // none that fall on the chart.
    writeCloses(QStringLiteral("LATER"), {1, 2, 3}, -3); // begins after today
    ModalScript script;
    script.answerMessageBox(1);
    EXPECT_EQ(item(QStringLiteral("Price")).Indicator(0, QStringLiteral("LATER"), QString(), 22),
              QStringLiteral("ERROR_VDDCP"));
    // No file was written for this symbol. The answer is the same as for one whose bars all lie
    // after today.
    EXPECT_EQ(item(QStringLiteral("MA")).Indicator(0, QStringLiteral("NONE"), QStringLiteral("3 days"), 22),
              QStringLiteral("ERROR_VDDCP"));
    EXPECT_EQ(chart(0).group(1).styleCount(), 0);
}

// An options text that the item's dialog would refuse (from a damaged or
// edited chart set) is refused with the dialog's own message; nothing is drawn.
TEST_F(IndicatorDrawing, options_the_dialog_refuses_are_refused_with_its_message)
{
    // Six records are enough for each accepted duration below, so a refusal here comes from the
    // options and not from a lack of data.
    writeCloses(QStringLiteral("XYZ"), {1, 2, 3, 4, 5, 6});
    const QString ma = QStringLiteral(
        "The Duration for a Moving Average must be a whole number between 2 and 32767 (inclusive).");
    const QString ema = QStringLiteral("The Duration for an Exponential Moving Average must be a whole number "
                                       "between 2 and 32767 (inclusive). The Alpha factor must fall between 0 and 1.");
    const QString envelope = QStringLiteral("The Duration for a Moving Average Envelope must be a whole number "
                                            "between 2 and 32767 (inclusive). The % offset must be between 0 and 100.");
    const QString bands = QStringLiteral("The Duration for Bollinger Bands must be a whole number between 2 and "
                                         "32767 (inclusive). The Standard Deviation must be a whole number.");
    // The cases cover text that is no number, values below and above the range, and parts that are
    // missing. An offset of exactly 100 is refused, although the message says between 0 and 100,
    // and so are 0 deviations.
    const struct {
        const char* shortName;
        const char* options;
        QString message;
    } cases[] = {
        {"MA", "banana days", ma},
        {"MA", "1 days", ma},
        {"MA", "", ma},
        {"MA [Linear]", "40000 days", ma},
        {"MA [Exponential]", "3 days. Alpha factor, 7", ema},
        {"MA [Exponential]", "3 days. Alpha factor, -0.5", ema},
        {"MA [Exponential]", "3 days. Alpha", ema},
        {"MA [Envelope]", "MA, 3 days. Offset, -500.00%.", envelope},
        {"MA [Envelope]", "MA, 3 days. Offset, 100.00%.", envelope},
        {"MA [Envelope]", "MA, 2 days. Offset, %", envelope},
        {"Bol. Bands", "3 days. Number of Standard Deviations, 0", bands},
        {"Bol. Bands", "2 days.", bands},
    };
    for (const auto& c : cases) {
        const QString options = QString::fromLatin1(c.options);
        // The answer repeats the options as they were given, so that the user can see which text
        // was refused, and then adds the message of the item's dialog.
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Indicator(0, QStringLiteral("XYZ"), options, 12),
                  "ERROR_OptionsRefused%-%Cannot add XYZ to the chart, its options (" + options + ") are refused. " +
                      c.message)
            << c.shortName << " " << c.options;
    }
    EXPECT_EQ(chart(0).group(1).styleCount(), 0);
    EXPECT_EQ(chart(0).labels().Count(), 0);
    // The same items with what their dialogs accept are drawn.
    for (const char* good : {"MA|3 days", "MA [Exponential]|3 days. Alpha factor, 1",
                             "MA [Envelope]|MA, 3 days. Offset, 99.00%.", "Bol. Bands|3 days. Number of Standard Deviations, 2"}) {
        const QStringList parts = QString::fromLatin1(good).split(u'|');
        EXPECT_FALSE(item(parts[0]).Indicator(0, QStringLiteral("XYZ"), parts[1], 12).startsWith("ERROR")) << good;
    }
}

// A placeholder run at the end of a file has no real record after it to be
// filled from: no item draws a point for it (a close of 0 would be drawn).
TEST_F(IndicatorDrawing, placeholders_at_the_end_of_a_file_are_never_drawn)
{
    // Six real records at 293 to 298, then two placeholders at 299 and 300.
    writeCloses(QStringLiteral("XYZ"), {10, 11, 12, 13, 14, 15, kGap, kGap}); // X points 293 to 300
    for (const auto& k : kLineItems) {
        ModalScript script;
        // The chart is emptied before each item, so the series found below belong to that item
        // alone.
        for (int pane = 0; pane < 4; ++pane)
            modCharting::cChart_Clear(static_cast<std::int16_t>(pane), 0, false);
        const QString result = item(QString::fromLatin1(k.shortName))
                                   .Indicator(0, QStringLiteral("XYZ"), QString::fromLatin1(k.options), 12);
        // An assertion and not a mere expectation: the group below is chosen from this text, which
        // an error text would not supply.
        ASSERT_FALSE(result.startsWith("ERROR")) << k.shortName << result.toStdString();
        // The result starts with a blank, so it is trimmed before the group's digit is read.
        // Volume is the one that answers with group 2.
        const auto& group = chart(0).group(result.trimmed().startsWith("2") ? 2 : 1);
        for (int series = 1; series <= group.seriesCount(); ++series) {
            // The last real record has to be drawn. Without this check an item that drew nothing
            // would also pass the checks for holes.
            EXPECT_NE(group.y(series, 298), kHole) << k.shortName << " series " << series;
            for (int point : {299, 300})
                EXPECT_EQ(group.y(series, point), kHole) << k.shortName << " series " << series << " point " << point;
        }
    }
    for (const char* style : {"CandleStick", "Bar"}) {
        modCharting::cChart_Clear(0, 0, false);
        ASSERT_EQ(item(QStringLiteral("HiLoOpenClose")).Indicator(0, QStringLiteral("XYZ"), QString::fromLatin1(style), 22),
                  QStringLiteral(" 1-4"));
        for (int series = 1; series <= 4; ++series) {
            // All four values of the last real day are 15, so each series can be compared with the
            // same number.
            EXPECT_EQ(chart(0).group(1).y(series, 298), 15);
            EXPECT_EQ(chart(0).group(1).y(series, 300), kHole) << style << series;
        }
    }
    // A file of nothing but placeholders after its start has nothing to draw.
    writeCloses(QStringLiteral("GAPS"), {kGap, kGap, kGap});
    EXPECT_EQ(item(QStringLiteral("Price")).Indicator(0, QStringLiteral("GAPS"), QString(), 22),
              QStringLiteral("ERROR_VDDCP"));
}

// The import takes bars dated up to a week ahead, and a file written
// elsewhere may hold a weekend: bars after today lie past the last X point
// and every item leaves them out alike, drawing up to today's bar.
TEST_F(IndicatorDrawing, bars_dated_after_today_are_left_out_by_every_item)
{
    std::vector<PriceRecord> records;
    // One price serves as open, high, low and close, so each price item has the same plain value
    // to draw for a day.
    const auto add = [&records](const QDate& date, float close) {
        PriceRecord day;
        day.Symbol.assign(QStringLiteral("XYZ"));
        day.Date = toOleDate(date);
        day.Close = day.Open = day.High = day.Low = close;
        day.Volume = 100;
        records.push_back(day);
    };
    // The closes run from 10, five weekdays ago, to 15 today. The later bars go on with 16 to 19,
    // so a value above 15 would show that one of them was drawn.
    for (int k = 5; k >= 0; --k)
        add(weekdaysBeforeToday(k), static_cast<float>(15 - k)); // X points 295 to 300
    add(kToday.addDays(1), 16); // Thursday
    add(kToday.addDays(2), 17); // Friday
    add(kToday.addDays(3), 18); // Saturday
    add(kToday.addDays(5), 19); // the next Monday
    writeRecords(QStringLiteral("XYZ"), records);
    // A copy of the shared list with the candles added, since they are drawn by a path that takes
    // four series.
    std::vector<ItemOptions> items(std::begin(kLineItems), std::end(kLineItems));
    items.push_back({"HiLoOpenClose", "CandleStick"});
    for (const auto& k : items) {
        SCOPED_TRACE(k.shortName);
        modCharting::cChart_Clear(0, 0, false);
        // Reset by hand so that the 300 checked below is set by this item and not left from the
        // one before.
        paneState(0).LastPoint = 0;
        const QString result = item(QString::fromLatin1(k.shortName))
                                   .Indicator(0, QStringLiteral("XYZ"), QString::fromLatin1(k.options), 12);
        ASSERT_FALSE(result.startsWith("ERROR")) << result.toStdString();
        const auto& group = chart(0).group(result.trimmed().startsWith("2") ? 2 : 1);
        // Today's point must be present in each series: the later bars are dropped without taking
        // the last valid one with them.
        for (int series = 1; series <= group.seriesCount(); ++series)
            EXPECT_NE(group.y(series, 300), kHole) << "series " << series;
        // The pane's last point stays at today, although the file goes on for four more bars.
        EXPECT_EQ(paneState(0).LastPoint, 300);
        EXPECT_EQ(chartItems().ChartPointDates.at(300), toOleDate(kToday));
    }
    // The candles were the last item of the loop and the pane is cleared before each one, so the
    // chart still holds them here.
    EXPECT_EQ(chart(0).group(1).y(4, 300), 15); // the candle's close is today's
}

// Two symbols ten times apart in one pane: the line on Y and the candles on
// Y2 share one scale, which covers both; neither lies off the pane.
TEST_F(IndicatorDrawing, a_second_symbol_on_the_other_group_stays_on_the_shared_scale)
{
    writeCloses(QStringLiteral("ABC"), {9.9, 10.5, 11.2, 11.96, 10.8});
    writeCloses(QStringLiteral("XYZ"), {50.36, 51.0, 51.44, 50.9, 50.5});
    // Rows are drawn in this order: the line takes group 1 first, which leaves group 2 for the
    // candles.
    addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"));
    addRow(0, QStringLiteral("XYZ"), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"));
    {
        ModalScript script;
        // Drawing goes through the pane's rows here instead of a direct call to an item, because
        // the shared scale is worked out for the pane as a whole.
        modCharting::cChart_Update();
    }
    // Column 2 of a row receives the item's result. This confirms that the candles really are on
    // the second group, without which the axis checks would prove nothing.
    ASSERT_EQ(designList(0).CellText(2, 2).trimmed(), QStringLiteral("2-4"));
    const auto& c = chart(0);
    for (const auto* axis : {&c.yAxis(), &c.y2Axis()}) {
        // 9.9 is the lowest price of ABC and 51.44 the highest of XYZ. Each axis has to reach
        // both, including the one that belongs to the other symbol.
        EXPECT_LE(axis->min(), 9.9);
        EXPECT_GE(axis->max(), 51.44);
    }
    // Covering both ranges is not enough: with different limits the same height would mean two
    // prices. The tick spacing has to match as well, so that the marks on both sides line up.
    EXPECT_EQ(c.y2Axis().min(), c.yAxis().min());
    EXPECT_EQ(c.y2Axis().max(), c.yAxis().max());
    EXPECT_EQ(c.y2Axis().tickSpacing(), c.yAxis().tickSpacing());
}

// A symbol that holds a hyphen: its item text is read back at " - ", so the
// row is drawn for the symbol AB-C.
TEST_F(IndicatorDrawing, a_symbol_with_a_hyphen_is_charted)
{
    writeCloses(QStringLiteral("AB-C"), {1, 2, 3});
    // The row's text joins the symbol and the item with " - ". Splitting it at a bare hyphen would
    // give AB, for which there is no file.
    addRow(0, QStringLiteral("AB-C"), QStringLiteral("Price"));
    {
        ModalScript script; // an exception list would find no scripted answer
        modCharting::cChart_Update();
    }
    // The row is still in the list after the update, and its result cell can be read.
    ASSERT_EQ(designList(0).Rows(), 1);
    EXPECT_EQ(designList(0).CellText(1, 2).trimmed(), QStringLiteral("1-1"));
    EXPECT_EQ(chart(0).group(1).y(1, 300), 3);
    // The label carries the whole symbol, hyphen included, which shows that the name was not cut
    // on its way from the row to the chart.
    EXPECT_EQ(chart(0).labels().Item(1).Text(), QStringLiteral("AB-C"));
}
} // namespace indicator_drawing_test
