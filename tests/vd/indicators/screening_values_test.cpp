// The Filter members: latest-price and company-information figures, the
// averages' screening values, their texts and their missing-data texts.
#include "tests/vd/indicators/indicator_window.h"

#include "vd/core/regional_settings.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/modStockData.h"

#include <initializer_list>

namespace screening_values_test {
using namespace vd;

namespace {
// A day whose figures all differ, so that an item reading the wrong field shows up in its text.
// The prices are not a plausible bar, as the low lies above the high; the items tested with it do
// not depend on that order.
PriceRecord latestDay(float close, float change)
{
    PriceRecord day;
    day.Symbol.assign(QStringLiteral("XYZ"));
    day.Date = toOleDate(QDate(2010, 6, 30));
    day.Close = close;
    // More digits than the screening texts show, here and in the low, so that the cut to seven
    // digits is visible: 45.6789 and 98.76543.
    day.Open = 45.678901f;
    day.High = 13;
    day.Low = 98.7654321f;
    day.Change = change;
    day.Volume = 250;
    return day;
}
} // namespace

// An item's options and the screening text it gives for a symbol.
struct FilterCase {
    const char* shortName;
    // Passed to Filter() as it stands, in the wording that the options dialogs produce or in a
    // deliberately broken form.
    const char* options;
    const char* expected;
};

class ScreeningValues : public IndicatorWindow {
protected:
    // Writes no file itself: the symbol's records must be in place before the call. A wrong text
    // does not end the loop, so the remaining cases are still reported.
    void expectFilterTexts(const QString& symbol, std::initializer_list<FilterCase> cases) const
    {
        for (const auto& c : cases)
            EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Filter(symbol, QString::fromLatin1(c.options)),
                      QString::fromLatin1(c.expected))
                << c.shortName << " " << c.options;
    }
};

TEST_F(ScreeningValues, latest_price_figures_as_decimal_text)
{
    // Change% is the change divided by the close of the same day, as a fraction: 0.5 / 10 gives
    // 0.05 and -0.25 / 4 gives -0.0625. A close of 0 cannot be divided by and gives the
    // missing-data text, although the symbol has a record. A change of 0 with a real close is a
    // proper "0".
    const struct {
        float close, change;
        const char* shortName;
        const char* expected;
    } cases[] = {
        {12.5f, 0, "Price", "12.5"},
        {0.012f, 0, "Price", "0.012"},
        {12.5f, 0, "Volume", "250"},
        {12.5f, 0, "Open", "45.6789"},
        {12.5f, 0, "High", "13"},
        {12.5f, 0, "Low", "98.76543"},
        {10, 0.5f, "Change", "0.5"},
        {10, 0.5f, "Change%", "0.05"},
        {4, -0.25f, "Change%", "-0.0625"},
        {4, 0, "Change%", "0"},
        {1, 1, "Typical Price", "37.58848"}, // (13 + 1 + 98.76543) / 3
        {0, 0, "Change%", "CHANGE PERCENT ERROR: No data for XYZ"},
    };
    for (const auto& c : cases) {
        // Each case replaces the file with a single record, which is then the latest one.
        writeRecords(QStringLiteral("XYZ"), {latestDay(c.close, c.change)});
        // The options text is arbitrary because these figures do not depend on it.
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Filter(QStringLiteral("XYZ"), QStringLiteral("any options")),
                  QString::fromLatin1(c.expected))
            << c.shortName << " " << c.close;
    }
}

TEST_F(ScreeningValues, a_symbol_without_prices_gives_the_missing_data_text_with_the_trimmed_symbol)
{
    // No file is written in this test, so the price items and the company items alike have nothing
    // to read. The name in the text is not always the short name: Change% reports as CHANGE
    // PERCENT.
    const struct {
        const char* shortName;
        const char* text;
    } cases[] = {
        {"Price", "PRICE ERROR: No data for "},
        {"Volume", "VOLUME ERROR: No data for "},
        {"High", "HIGH ERROR: No data for "},
        {"Change%", "CHANGE PERCENT ERROR: No data for "},
        {"Typical Price", "TYPICAL PRICE ERROR: No data for "},
        {"Median Price", "MEDIAN PRICE ERROR: No data for "},
        {"Weighted Close", "WEIGHTED CLOSE ERROR: No data for "},
        {"EPS", "EPS ERROR: No data for "},
        {"Franked Percent [%]", "FRANKED PERCENT ERROR: No data for "},
    };
    for (const auto& c : cases) {
        // The trailing blanks of the second symbol must be gone from the text.
        for (const char* symbol : {"XYZ", "XYZ  "})
            EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Filter(QString::fromLatin1(symbol), QString()),
                      QString::fromLatin1(c.text) + QStringLiteral("XYZ"))
                << c.shortName;
    }
    // Asking for a symbol must not leave an empty price file behind.
    EXPECT_FALSE(QFile::exists(priceFile(QStringLiteral("XYZ"))));
}

TEST_F(ScreeningValues, fundamentals_from_the_information_file)
{
    // Fields not set here stay at their defaults, which is what the "0" cases below read.
    CompanyInfoRecord info;
    info.Symbol.assign(QStringLiteral("XYZ"));
    // Stored as a fraction and shown times 100, hence "50". The dividend yield below is shown as
    // stored, although its item name also carries a percent sign.
    info.FrankedPercent = 0.5f;
    info.EPS = 0.123456789f;
    info.EPSGrowthRate = -12.5f;
    info.DividendYield = 4.25f;
    // Ten digits, all of which must appear; the seven digits that suffice for the float figures
    // would lose the end of it.
    info.SharesOnIssue = 4567890123.0;
    // Stored under the trimmed symbol, while the loop below asks for it with a trailing blank and
    // must still find it.
    modStockData::Write_Info(info.Symbol.trimmed(), info);
    const struct {
        const char* shortName;
        const char* expected;
    } cases[] = {
        {"Franked Percent [%]", "50"},        {"EPS", "0.1234568"},        {"EPS Growth Rate", "-12.5"},
        {"Dividend Yield [%]", "4.25"},       {"Shares on Issue", "4567890123"}, {"Debt to Equity", "0"},
        {"Dividend per Share", "0"},          {"NTA per Share", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Filter(QStringLiteral("XYZ "), QString()),
                  QString::fromLatin1(c.expected))
            << c.shortName;
    // A fraction without an exact decimal form: times 100 it is cut to seven digits, like the
    // other float figures.
    info.FrankedPercent = 1.0f / 3;
    modStockData::Write_Info(info.Symbol.trimmed(), info);
    EXPECT_EQ(item(QStringLiteral("Franked Percent [%]")).Filter(QStringLiteral("XYZ"), QString()),
              QStringLiteral("33.33333"));
}

TEST_F(ScreeningValues, texts_use_the_users_decimal_separator)
{
    // Comes before the Filter() calls, as the separator is applied when they build their texts.
    RegionalSettings::pin(QLocale(QStringLiteral("de_DE")));
    writeRecords(QStringLiteral("XYZ"), {latestDay(12.5f, 0)});
    EXPECT_EQ(item(QStringLiteral("Price")).Filter(QStringLiteral("XYZ"), QString()), QStringLiteral("12,5"));
    // Over two days the linear average is (11 + 25) / 3 = 12, a whole number that shows no
    // separator, and the simple one is 23.5 / 2 = 11.75.
    writeCloses(QStringLiteral("LIN"), {10, 11, 12.5});
    EXPECT_EQ(item(QStringLiteral("MA [Linear]")).Filter(QStringLiteral("LIN"), QStringLiteral("2 days")),
              QStringLiteral("12"));
    EXPECT_EQ(item(QStringLiteral("MA")).Filter(QStringLiteral("LIN"), QStringLiteral("2 days")),
              QStringLiteral("11,75"));
}

TEST_F(ScreeningValues, averages_over_the_newest_records)
{
    // Five records set the limits. The simple and linear averages need one record more than their
    // duration, so 4 days work and 5 do not. The exponential one needs two more, so 3 days work
    // and 4 do not. The averages show up to 15 digits, unlike the seven of the price figures.
    writeCloses(QStringLiteral("XYZ"), {5, 10, 11, 12, 13});
    expectFilterTexts(QStringLiteral("XYZ"), {
        {"MA", "3 days", "12"},
        {"MA [Linear]", "3 days", "12.3333333333333"},                 // (11 + 24 + 39) / 6
        {"MA [Exponential]", "3 days. Alpha factor, 0.5", "12.5"},     // 0.5 x 13 + 0.5 x 12
        {"MA", "4 days", "11.5"},
        {"MA", "5 days", "XYZ- MOVING AVERAGE (5 days) - Not enough data for this duration."},
        {"MA [Linear]", "5 days", "XYZ- LINEAR MOVING AVERAGE (5 days) - Not enough data for this duration."},
        {"MA [Exponential]", "4 days. Alpha factor, 0.5",
         "XYZ- EXPONENTIAL MOVING AVERAGE (4 days. Alpha factor, 0.5) - Not enough data for this duration."},
        // Options that no dialog writes give the not-enough-data text, never a crash.
        {"MA", "", "XYZ- MOVING AVERAGE () - Not enough data for this duration."},
        {"MA", "0 days", "XYZ- MOVING AVERAGE (0 days) - Not enough data for this duration."},
        {"MA [Linear]", "abc days", "XYZ- LINEAR MOVING AVERAGE (abc days) - Not enough data for this duration."},
        {"MA [Exponential]", "3 days.",
         "XYZ- EXPONENTIAL MOVING AVERAGE (3 days.) - Not enough data for this duration."},
    });
}

TEST_F(ScreeningValues, a_file_that_leaves_weekdays_out_has_as_much_history_as_it_holds_records)
{
    // Four bars spread over thirty weekdays, without placeholders between
    // them: enough dates for 21 days, but only four records.
    std::vector<PriceRecord> records;
    // Oldest first, like the records of writeCloses(), with the distance in weekdays from today
    // and the close.
    for (const auto& [weekdaysBack, close] : std::vector<std::pair<int, float>>{{30, 10}, {20, 11}, {10, 12}, {0, 13}}) {
        PriceRecord day;
        day.Symbol.assign(QStringLiteral("GAPS"));
        day.Date = toOleDate(weekdaysBeforeToday(weekdaysBack));
        day.Close = day.Open = day.High = day.Low = close;
        records.push_back(day);
    }
    writeRecords(QStringLiteral("GAPS"), records);
    // Four records are enough for a simple average of 3 days, (11 + 12 + 13) / 3, but not of 4.
    // The exponential average of 3 days would need five.
    expectFilterTexts(QStringLiteral("GAPS"), {
        {"MA", "3 days", "12"},
        {"MA", "4 days", "GAPS- MOVING AVERAGE (4 days) - Not enough data for this duration."},
        {"MA", "21 days", "GAPS- MOVING AVERAGE (21 days) - Not enough data for this duration."},
        {"MA [Linear]", "21 days", "GAPS- LINEAR MOVING AVERAGE (21 days) - Not enough data for this duration."},
        {"MA [Exponential]", "3 days. Alpha factor, 0.5",
         "GAPS- EXPONENTIAL MOVING AVERAGE (3 days. Alpha factor, 0.5) - Not enough data for this duration."},
    });
}

TEST_F(ScreeningValues, placeholder_days_take_part_filled_in_every_average)
{
    // A holiday inside the window: filled to 10.05, not taken as a close of 0.
    writeCloses(QStringLiteral("GAP"), {9, 10, kGap, 10.1});
    // The same prices with the filled value written out. Taken as 0, the holiday would pull the
    // three-day average from 10.05 down to 6.7.
    writeCloses(QStringLiteral("FULL"), {9, 10, 10.05, 10.1});
    // Four records are just enough for each of these: 3 days and one more, or 2 days and two more
    // for the exponential average.
    for (const auto& [shortName, options] : std::vector<std::pair<QString, QString>>{
             {"MA", "3 days"}, {"MA [Linear]", "3 days"}, {"MA [Exponential]", "2 days. Alpha factor, 0.3"}}) {
        const QString filled = item(shortName).Filter(QStringLiteral("GAP"), options);
        EXPECT_EQ(filled, item(shortName).Filter(QStringLiteral("FULL"), options)) << shortName.toStdString();
    }
    // Here the window starts on the placeholder itself, so the real close of 10 needed to fill it
    // lies one record before the window.
    EXPECT_EQ(item(QStringLiteral("MA [Linear]")).Filter(QStringLiteral("GAP"), QStringLiteral("2 days")),
              item(QStringLiteral("MA [Linear]")).Filter(QStringLiteral("FULL"), QStringLiteral("2 days")));
}
} // namespace screening_values_test
