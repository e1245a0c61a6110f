// The screening values of the oscillators: the newest value as text, and the
// sentence that says there is not enough data.
#include "tests/vd/oscillators/oscillator_window.h"

#include "vd/chart_items/IndicatorHandler.h"
#include "vd/market_data/PriceRecord.h"

#include <span>

namespace oscillator_screening_test {
using namespace vd;
namespace {
// What Filter answers for a symbol and options.
struct ScreeningCase {
    const char* symbol;
    // Looked up in the registry by item(). The sentence can carry a different label: "Momentum"
    // answers as "Mom".
    const char* shortName;
    // Handed to Filter as it stands and echoed between the parentheses of the not-enough-data
    // sentence, so an empty string shows there as "()".
    const char* options;
    const char* expected;
};
} // namespace

class OscillatorScreening : public OscillatorWindow {
protected:
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed name and options
    // tell which row failed. An unknown short name makes item() throw, which ends the test at that
    // row.
    void expectAnswers(std::span<const ScreeningCase> cases) const
    {
        for (const auto& c : cases)
            EXPECT_EQ(item(QString::fromLatin1(c.shortName))
                          .Filter(QString::fromLatin1(c.symbol), QString::fromLatin1(c.options)),
                      QString::fromLatin1(c.expected))
                << c.shortName << " " << c.options;
    }
};

TEST_F(OscillatorScreening, newest_values_as_text)
{
    // A history covers a need of N when it holds N + 1 records.
    writeCloses(QStringLiteral("INC"), {1, 1.2345, 1.2356});
    // The 2-day ratio is 15 / 11 = 1.363636. The 9 only supplies the extra record.
    writeCloses(QStringLiteral("ROC"), {9, 11, 15});
    std::vector<double> rising;
    for (int c = 1; c <= 22; ++c)
        rising.push_back(c);
    // Closes 1 to 22 are just enough for a 21-day period. The price oscillator is the mean of
    // 14..22 minus the mean of 2..22, 18 - 12 = 6, and the trend deviation is 22 - 12 = 10.
    // Smoothed momentum is 21.5 - 19.5 = 2, and 21 and 22 deviate by 0.5 from their mean.
    writeCloses(QStringLiteral("UP"), rising);
    // The first bar is the extra record, so the window holds +1, +2, -1, 0, +1. The rises average
    // 4/3 and the single fall 1, which gives 100 * (4/3) / (7/3) = 57.14.
    writeBars(QStringLiteral("RSI"), {{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 2}, {1, 1, 1, -1}, {1, 1, 1, 0}, {1, 1, 1, 1}});
    // On-balance volume is 1000 - 400 + 0 = 600. The closes sit at the high, the middle and the
    // low, so accumulation is 1000 + 0 - 700 = 300. The last close at the low also gives %R its
    // -100.
    writeBars(QStringLiteral("VOL"), {{12, 10, 12, 0.10, 1000}, {12, 10, 11, -0.05, 400}, {12, 10, 10, 0, 700}});
    const ScreeningCase cases[] = {
        {"INC", "Momentum", "2 days", "0.001099944"},
        {"UP", "Momentum", "3 days, Smoothed with 2 days Moving Average", "2"},
        {"ROC", "Rate of Change", "2 days", "1.363636"},
        {"RSI", "RSI", "5 days. Extremes, 30 & 70", "57.1428571428571"},
        {"UP", "Price Oscillator", "Short Term MA, 9 days. Long Term MA, 21 days.", "6"},
        {"UP", "Trend Deviation", "21 days.", "10"},
        {"UP", "Stand. Dev.", "2 days.", "0.5"},
        {"UP", "MACD", "Short MA, 2 days. Long MA, 3 days. Signal Period, 2 days.Alpha Factor, 1", "0"},
        {"VOL", "On Balance Vol", "", "600"},
        {"VOL", "Acc/Dist Line", "", "300"},
        {"VOL", "Avg. True Range", "2 days", "2"},
        {"VOL", "Williams %R", "2 days. Extremes, -80 & -20", "-100"},
        {"UP", "Williams %R", "2 days. Extremes, -80 & -20", "0"},
    };
    expectAnswers(cases);
}

TEST_F(OscillatorScreening, too_short_a_history_gives_the_sentence_of_its_class)
{
    // Five records sit right at the limit for two rows: a 5-day rate of change, and MACD with long
    // period 3 plus signal period 2. Both still fall one record short.
    writeCloses(QStringLiteral("ABC"), {1, 2, 3, 4, 5});
    // Long enough for 2 days, but the ratio would be 5 / 0.
    writeCloses(QStringLiteral("ZERO"), {1, 0, 5});
    // Also long enough, but high and low of the window coincide, so %R has no range to divide by.
    writeCloses(QStringLiteral("FLAT"), {5, 5, 5});
    // The wording is compared exactly: Acc/Dist Line ends in "operation" where the other rows end
    // in "duration". No prices are written for NONE, and "abc days." has no number to read as a
    // period.
    const ScreeningCase cases[] = {
        {"ABC", "Stand. Dev.", "21 days.", "ABC- STAND. DEV. (21 days.) - Not enough data for this duration."},
        {"ABC", "Momentum", "21 days", "ABC- Mom (21 days) - Not enough data for this duration."},
        {"ABC", "Momentum", "3 days, Smoothed with 32766 days Moving Average",
         "ABC- Mom (3 days, Smoothed with 32766 days Moving Average) - Not enough data for this duration."},
        {"ABC", "Rate of Change", "5 days", "ABC- ROC (5 days) - Not enough data for this duration."},
        {"ABC", "RSI", "14 days. Extremes, 30 & 70",
         "ABC- RSI (14 days. Extremes, 30 & 70) - Not enough data for this duration."},
        {"ABC", "Price Oscillator", "Short Term MA, 9 days. Long Term MA, 21 days.",
         "ABC- Price Osc. (Short Term MA, 9 days. Long Term MA, 21 days.) - Not enough data for this duration."},
        {"ABC", "Trend Deviation", "abc days.", "ABC- Trend Dev. (abc days.) - Not enough data for this duration."},
        {"ABC", "MACD", "Short MA, 2 days. Long MA, 3 days. Signal Period, 2 days.Alpha Factor, 0.10",
         "ABC- MACD (Short MA, 2 days. Long MA, 3 days. Signal Period, 2 days.Alpha Factor, 0.10) - Not enough data "
         "for this duration."},
        {"ABC", "Avg. True Range", "14 days", "ABC- Avg. True Range (14 days) - Not enough data for this duration."},
        {"ABC", "Williams %R", "14 days. Extremes, -80 & -20",
         "ABC- Williams %R (14 days. Extremes, -80 & -20) - Not enough data for this duration."},
        {"NONE", "On Balance Vol", "", "NONE- OBV () - Not enough data for this duration."},
        {"NONE", "Acc/Dist Line", "", "NONE- Acc/Dist Line () - Not enough data for this operation."},
        // Values that cannot be computed: a ratio over a close of 0, %R of a flat window.
        {"ZERO", "Rate of Change", "2 days", "ZERO- ROC (2 days) - Not enough data for this duration."},
        {"FLAT", "Williams %R", "2 days. Extremes, -80 & -20",
         "FLAT- Williams %R (2 days. Extremes, -80 & -20) - Not enough data for this duration."},
    };
    expectAnswers(cases);
    // Stochastics has no row in the tables above; only its kind is checked.
    EXPECT_EQ(item(QStringLiteral("Stochastics")).Operations(), IndicatorKind::OscillatorOnly);
}

// Placeholder days among the newest records take part filled in, as the
// chart draws them, not with their stored close of 0.
TEST_F(OscillatorScreening, macd_fills_placeholder_days_in_its_window)
{
    // Oldest first, ending today, with closes rising by 1 from 10 to 21.
    std::vector<PriceRecord> records;
    for (int d = 0; d < 12; ++d) {
        PriceRecord day;
        day.Symbol.assign(QStringLiteral("GAP"));
        day.Date = toOleDate(weekdaysBeforeToday(11 - d));
        day.Close = day.Open = day.High = day.Low = static_cast<float>(10 + d);
        records.push_back(day);
    }
    // Must be written before a day is replaced below, as both files come from the same vector.
    writeRecords(QStringLiteral("FULL"), records);
    // This day closed at 19, between 18 and 20, so filling in must give back 19 for the answers to
    // agree. A close of 0, or 18 carried forward, would shift the averages.
    records[9] = placeholderRecord(records[9].Date);
    writeRecords(QStringLiteral("GAP"), records);
    // Long period 4 plus signal period 3 reach over the newest 7 records, indexes 5 to 11, so the
    // placeholder at index 9 lies inside.
    const QString options = QStringLiteral("Short MA, 2 days. Long MA, 4 days. Signal Period, 3 days.Alpha Factor, 0.10");
    auto& macd = item(QStringLiteral("MACD"));
    const QString full = macd.Filter(QStringLiteral("FULL"), options);
    EXPECT_EQ(macd.Filter(QStringLiteral("GAP"), options), full);
    // Equality alone would also hold if both answers were 0. Plain averages would give 20.5 - 19.5
    // = 1, and the small alpha pulls the value a little below that.
    EXPECT_TRUE(full.startsWith(QStringLiteral("0.9"))) << full.toStdString();
}
} // namespace oscillator_screening_test
