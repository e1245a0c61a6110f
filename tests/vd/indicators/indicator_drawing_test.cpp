// Drawing the price indicators into headless price panes: the chart groups
// and series they take, their points with dates, their labels and their
// refusals.
#include "tests/vd/indicators/indicator_window.h"

#include "platform/chart/chart_model.h"
#include "tests/support/modal_script.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/charting/charting_context.h"
#include "vd/market_data/modStockData.h"

using namespace vd;

namespace {
constexpr double kHole = platform::chart::kHoleValue;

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
    for (const auto& c : items)
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Indicator(0, xyz, QString::fromLatin1(c.options), 12),
                  QString::fromLatin1(c.seriesList))
            << c.shortName;

    const auto& lines = chart(0).group(1);
    const auto at = [&](int series, int point) { return lines.y(series, point); };
    EXPECT_EQ(at(1, 295), 1);
    EXPECT_EQ(at(1, 300), 6);
    EXPECT_EQ(at(2, 296), kHole); // the average begins on record N
    EXPECT_EQ(at(2, 297), 2);
    EXPECT_EQ(at(2, 300), 5);
    EXPECT_NEAR(at(3, 297), 14.0 / 6, 1e-12);
    EXPECT_EQ(at(4, 297), kHole); // the blend begins on record N + 1
    EXPECT_EQ(at(4, 298), 3.5);   // 0.5 x 4 + 0.5 x 3
    EXPECT_EQ(chart(0).group(2).y(1, 300), 105);
    // 2.5 deviations draw 2: the bands of 1 to 5 and 2 to 6.
    EXPECT_EQ(at(5, 298), kHole);
    EXPECT_EQ(at(5, 299), 3);
    EXPECT_NEAR(at(6, 299), 5.82843, 5e-6);
    EXPECT_NEAR(at(7, 300), 1.17157, 5e-6);
    EXPECT_NEAR(at(8, 297), 2.1, 1e-12);
    EXPECT_NEAR(at(9, 297), 1.9, 1e-12);
    EXPECT_EQ(at(10, 295), 1);
    const auto& dates = chartItems().ChartPointDates;
    EXPECT_EQ(dates.at(295), toOleDate(weekdaysBeforeToday(5)));
    EXPECT_EQ(dates.at(300), toOleDate(kToday));

    EXPECT_EQ(labelNames(chart(0)),
              (QStringList{"XYZ - Price ()", "XYZ - MA (3): ", "XYZ - Linear MA (3) ", "XYZ - Exp. MA (3:0.5) ",
                           "XYZ - Vol. ()", "XYZ - Bol. Bands (5:2.5 MA): ", "XYZ - Bol. Bands (5:2.5 U): ",
                           "XYZ - Bol. Bands (5:2.5 L): ", "XYZ - MA Env. (3:5.00%. L): ",
                           "XYZ - MA Env. (3:5.00%. U): ", "XYZ - Typ. Price ()"}));
    EXPECT_EQ(chart(0).labels().Item(1).Text(), xyz);
    // The close line's colour is its line colour; every other item's its fill colour.
    EXPECT_TRUE(lines.style(1).lineColour().has_value());
    EXPECT_FALSE(lines.style(1).fillColour().has_value());
    EXPECT_TRUE(lines.style(2).fillColour().has_value());
    EXPECT_FALSE(lines.style(2).lineColour().has_value());
    EXPECT_EQ(lines.styleCount(), 10);
    EXPECT_EQ(paneState(0).group(1).SeriesCount, 10);
}

TEST_F(IndicatorDrawing, zero_values_are_drawn_by_the_close_and_left_out_by_computed_lines)
{
    writeCloses(QStringLiteral("XYZ"), {1, 0, 2});
    EXPECT_EQ(item(QStringLiteral("Price")).Indicator(0, QStringLiteral("XYZ"), QString(), 22), QStringLiteral(" 1-1"));
    EXPECT_EQ(item(QStringLiteral("Median Price")).Indicator(0, QStringLiteral("XYZ"), QString(), 24),
              QStringLiteral(" 1-2"));
    EXPECT_EQ(chart(0).group(1).y(1, 299), 0);
    EXPECT_EQ(chart(0).group(1).y(2, 299), kHole);
    EXPECT_EQ(chart(0).group(1).y(2, 300), 2);
}

TEST_F(IndicatorDrawing, bars_and_candles_take_four_series_and_leave_no_group_for_a_line)
{
    writeCloses(QStringLiteral("XYZ"), {1, 2, 3});
    EXPECT_EQ(item(QStringLiteral("HiLoOpenClose")).Indicator(0, QStringLiteral("XYZ"), QStringLiteral("CandleStick"), 22),
              QStringLiteral(" 1-4"));
    EXPECT_EQ(chart(0).group(1).chartType(), platform::chart::ChartType::Candle);
    EXPECT_EQ(item(QStringLiteral("HiLoOpenClose")).Indicator(0, QStringLiteral("XYZ"), QStringLiteral("candlestick"), 22),
              QStringLiteral(" 2-4"));
    EXPECT_EQ(chart(0).group(2).chartType(), platform::chart::ChartType::HiLoOpenClose);
    EXPECT_EQ(chart(0).group(1).y(4, 300), 3);
    EXPECT_EQ(labelNames(chart(0)), (QStringList{"XYZ - HiLoOpnCls()", "XYZ - HiLoOpnCls()"}));
    EXPECT_EQ(chart(0).labels().Item(1).AttachDataIndex().Series, 1);

    modStockData::LoadedPrices().reset();
    const auto stateBefore = paneState(0).Groups;
    for (const char* shortName : {"Price", "MA", "Bol. Bands", "MA [Envelope]", "MA [Exponential]"})
        EXPECT_EQ(item(QString::fromLatin1(shortName)).Indicator(0, QStringLiteral("XYZ"), QStringLiteral("2 days"), 22),
                  QStringLiteral("ERROR_ChartGroup"))
            << shortName;
    EXPECT_EQ(paneState(0).Groups, stateBefore);
    EXPECT_EQ(chart(0).group(1).styleCount(), 4);
    EXPECT_TRUE(modStockData::LoadedPrices().isEmpty()); // not reloaded
}

TEST_F(IndicatorDrawing, too_little_data_gives_each_class_its_token_and_draws_nothing)
{
    writeCloses(QStringLiteral("XYZ"), {1, 2, 3});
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
        // Damaged options texts, which no dialog writes.
        {"MA", "", "ERROR_MovingAvgInadequateData%-%" + start + "moving average of this duration ( days)."},
        {"MA [Exponential]", "3 days. Alpha", "ERROR_InadequateData%-%" + start + "Exp. MA with the selected options. (3 days. Alpha)"},
        {"MA [Envelope]", "MA, 2 days. Offset, %",
         "ERROR_MAEnvInadequateData%-%" + start + "MA Envelope with these options (MA, 2 days. Offset, %)"},
        {"Bol. Bands", "2 days.", "ERROR_InadequateData%-%" + start + "Bol. Bands with the selected options. (2 days.)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Indicator(0, QStringLiteral("XYZ"), QString::fromLatin1(c.options), 12),
                  c.expected)
            << c.shortName << " " << c.options;
    EXPECT_EQ(chart(0).group(1).styleCount(), 0);
    EXPECT_EQ(chart(0).labels().Count(), 0);
    // Exactly N records are enough for the simple average and give one point.
    EXPECT_EQ(item(QStringLiteral("MA")).Indicator(0, QStringLiteral("XYZ"), QStringLiteral("3 days"), 12),
              QStringLiteral(" 1-1"));
    EXPECT_EQ(chart(0).group(1).y(1, 300), 2);
    EXPECT_EQ(chart(0).group(1).y(1, 299), kHole);
}

TEST_F(IndicatorDrawing, a_symbol_without_chartable_data_gives_ERROR_VDDCP)
{
    writeCloses(QStringLiteral("LATER"), {1, 2, 3}, -3); // begins after today
    ModalScript script;
    script.answerMessageBox(1);
    EXPECT_EQ(item(QStringLiteral("Price")).Indicator(0, QStringLiteral("LATER"), QString(), 22),
              QStringLiteral("ERROR_VDDCP"));
    EXPECT_EQ(item(QStringLiteral("MA")).Indicator(0, QStringLiteral("NONE"), QStringLiteral("3 days"), 22),
              QStringLiteral("ERROR_VDDCP"));
    EXPECT_EQ(chart(0).group(1).styleCount(), 0);
}
