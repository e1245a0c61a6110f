// The cells of a holdings row: prices, composition and return, and the
// information columns by security kind.
#include "tests/support/builders/builders.h"
#include "tests/support/printers.h"

#include "vd/core/regional_settings.h"
#include "vd/portfolio/holding_rows.h"
#include "vd/portfolio/holdings_columns.h"

#include <gmock/gmock.h>

#include <map>

namespace holding_rows_test {
using namespace vd;
using holding_rows::Cell;

namespace {

// The value -1 is what the cases expect for a colour where the cell marks no rise or fall.
struct Shown {
    QString text;
    int icon = -1;
    std::int32_t colour = -1;
};

// The cells by column key.
std::map<std::string, Shown> byKey(const std::vector<Cell>& cells)
{
    std::map<std::string, Shown> shown;
    for (const Cell& cell : cells) {
        // Cell columns count from 1 and kKeys from 0, so column 1 reads kKeys[0]. A column below 1
        // would index outside the table.
        const std::string_view key = holdings_columns::kKeys[static_cast<std::size_t>(cell.column - 1)];
        // Dates are turned into ISO text, so the expected date does not depend on the pinned
        // locale. Other values are compared in the form the cell holds them.
        const QString text = cell.value.typeId() == QMetaType::QDate ? cell.value.toDate().toString(Qt::ISODate)
                                                                      : cell.value.toString();
        shown[std::string(key)] = {text, cell.icon, cell.colour};
    }
    return shown;
}

// The price date is the same for all holdings, so "Last Update" differs between the cases only
// through the priceFile flag.
HoldingEntry priced(const char* symbol, std::int32_t quantity, double average, float close, float change = 0)
{
    HoldingEntry h = builders::holding(QString::fromLatin1(symbol), quantity, average);
    h.Close = close;
    h.Change = change;
    h.PriceDate = toOleDate(QDate(2004, 6, 11));
    return h;
}

class HoldingRows : public testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }
};

} // namespace

TEST_F(HoldingRows, price_columns_composition_and_return)
{
    struct Case {
        const char* name;
        HoldingEntry holding;
        // The total is passed in and not summed from the holding, which lets a single holding
        // stand for part of a portfolio: 100 units at 3 are 300 of 400, or 75.00 percent.
        double total;
        bool priceFile;
        std::map<std::string, std::pair<QString, std::int32_t>> expected; // key: text, colour
        int symbolIcon;
    };
    // Return is for one unit: bought at 10 and now at 12 gives $2.000 and 20.00 percent, whatever
    // the quantity. A fall is put in brackets and coloured 255. A zero cost or a zero total gives
    // 0.00 and no division. Without a price file the cells hold a plain "0" without colour, and
    // the symbol icon stays 3 although the change is 0.2; with one, a rise gives 4 and a fall 5.
    const Case cases[] = {
        {"three_quarters_of_the_holdings", priced("AAA", 100, 2, 3, 0.05f), 400, true,
         {{"Composition(%)", {"75.00", -1}}, {"Current", {"$3.000", -1}}, {"Quantity", {"100", -1}},
          {"Last Update", {"2004-06-11", -1}}, {"Change", {"$0.050", 0}}},
         4},
        {"a_rise_of_a_fifth", priced("BBB", 10, 10, 12), 120, true,
         {{"Return(%)", {"20.00", 0}}, {"Return", {"$2.000", 0}}, {"Avg Purchase", {"$10.000", -1}}}, 3},
        {"a_fall_of_a_fifth", priced("CCC", 10, 10, 8, -0.5f), 80, true,
         {{"Return(%)", {"(20.00)", 255}}, {"Return", {"($2.000)", 255}}, {"Change", {"($0.500)", 255}}}, 5},
        {"no_cost_gives_formatted_zeros", priced("DDD", 10, 0, 8), 80, true,
         {{"Return(%)", {"0.00", 0}}, {"Return", {"$0.000", 0}}}, 3},
        {"all_closes_zero", priced("EEE", 10, 1, 0), 0, true,
         {{"Composition(%)", {"0.00", -1}}, {"Return(%)", {"(100.00)", 255}}}, 3},
        {"no_price_file", priced("FFF", 10, 1, 0, 0.2f), 0, false,
         {{"Last Update", {"Error", -1}}, {"Composition(%)", {"0", -1}}, {"Return(%)", {"0", -1}},
          {"Return", {"0", -1}}, {"Current", {"$0.000", -1}}},
         3},
    };
    for (const Case& c : cases) {
        const auto shown = byKey(holding_rows::holdingCells(c.holding, c.total, c.priceFile));
        EXPECT_EQ(shown.at("Symbol").icon, c.symbolIcon) << c.name;
        for (const auto& [key, expected] : c.expected) {
            EXPECT_EQ(shown.at(key).text, expected.first) << c.name << " " << key;
            EXPECT_EQ(shown.at(key).colour, expected.second) << c.name << " " << key;
        }
    }
    // The composition ratio goes through its 4-decimal text: 1/3 shows 33.33.
    EXPECT_DOUBLE_EQ(holding_rows::compositionRatio(1, 3), 0.3333);
    // A total of zero must give 0, as the ratio would otherwise divide by it.
    EXPECT_DOUBLE_EQ(holding_rows::compositionRatio(300, 0), 0);
}

TEST_F(HoldingRows, information_columns_by_security_kind)
{
    HoldingEntry h = priced("BHP", 100, 2, 10.5f);
    h.Open = 10;
    h.High = 10.75f;
    h.Volume = 1234567;

    // A symbol without an information file: the blank record.
    CompanyInfoRecord blank;
    blank.Symbol.assign(QStringLiteral("BHP"));
    // The last argument is the price used for PE; the change in percent comes from the holding's
    // own close and open, 10.5 / 10 - 1.
    auto shown = byKey(holding_rows::informationCells(h, blank, {}, 10.5f).cells);
    EXPECT_EQ(shown.at("Change(%)").text, "5.00"); // close over open, less one
    EXPECT_EQ(shown.at("Change(%)").colour, 0);
    EXPECT_EQ(shown.at("High").text, "10.75");
    EXPECT_EQ(shown.at("Volume").text, "1234567");
    EXPECT_EQ(shown.at("Name").text, "");
    EXPECT_EQ(shown.at("Type").text, "Ordinary Share");
    EXPECT_EQ(shown.at("Market Call").text, "0");
    EXPECT_EQ(shown.at("Earnings Per Share").text, "0");
    EXPECT_EQ(shown.at("PE").text, "0");
    EXPECT_EQ(shown.at("Alerts").icon, holding_rows::kIconNothing);
    EXPECT_EQ(shown.at("Notes").icon, holding_rows::kIconNothing);
    // These cells are left out altogether, unlike Name, which is there with an empty text.
    for (const char* absent : {"Dividend Date", "Sector", "Call / Put", "Excercise Price"})
        EXPECT_EQ(shown.count(absent), 0u) << absent;

    // An open price of zero would be the divisor of Change(%), so that cell is expected to be
    // absent.
    h.Open = 0;
    CompanyInfoRecord share = builders::info("BHP", 0, 0);
    share.EPS = 2.0f;
    share.DividendDate = toOleDate(QDate(2004, 3, 5));
    share.AlertActive = -1;
    share.Note.assign(QStringLiteral("watch the results"));
    share.Sector = 2;
    share.SubSector = 1;
    // Sector and SubSector index these lists directly, with entry 0 as a filler: sector 2 and
    // subsector 1 give "Materials" and "Metals", with the trailing blanks taken off.
    SectorListType sectors{SectorListEntry{}, SectorListEntry{"Energy", {"", "Oil"}},
                           SectorListEntry{"Materials  ", {"", "Metals  "}}};
    const holding_rows::InformationCells info = holding_rows::informationCells(h, share, sectors, 10.5f);
    shown = byKey(info.cells);
    EXPECT_TRUE(info.alertsActive);
    EXPECT_EQ(shown.count("Change(%)"), 0u); // no open price
    // The price of 10.5 over earnings of 2.0 per share gives 5.25.
    EXPECT_EQ(shown.at("PE").text, "5.25");
    EXPECT_EQ(shown.at("Dividend Date").text, RegionalSettings::current().shortDate(QDate(2004, 3, 5)));
    EXPECT_EQ(shown.at("Sector").text, "Materials");
    EXPECT_EQ(shown.at("Sub Sector").text, "Metals");
    EXPECT_EQ(shown.at("Alerts").icon, holding_rows::kIconAlertsActive);
    EXPECT_EQ(shown.at("Notes").icon, holding_rows::kIconNote);
    // A sector beyond the market's list leaves both cells empty.
    share.Sector = 7;
    // The list has three entries, so index 7 must be caught before the lookup.
    EXPECT_EQ(byKey(holding_rows::informationCells(h, share, sectors, 10.5f).cells).count("Sector"), 0u);

    CompanyInfoRecord index = builders::info("XJO", 4, 0);
    EXPECT_EQ(byKey(holding_rows::informationCells(h, index, {}, 0).cells).at("Type").text, " Index");

    CompanyInfoRecord right = builders::info("BHPR", 3, 0);
    right.ExercisePrice = 4.5f;
    right.ConversionRatio = 2;
    right.Underlying.assign(QStringLiteral("BHP"));
    // A right shows its exercise price, ratio and underlying, but none of the share's earnings.
    // The ratio of 2 is written as "2:1".
    shown = byKey(holding_rows::informationCells(h, right, {}, 0).cells);
    EXPECT_EQ(shown.at("Type").text, "Renounceable Right");
    EXPECT_EQ(shown.at("Excercise Price").text, "4.5");
    EXPECT_EQ(shown.at("Conversion Ratio").text, "2:1");
    EXPECT_EQ(shown.at("Underlying Instrument").text, "BHP");
    EXPECT_EQ(shown.count("Expiry Date"), 0u);
    EXPECT_EQ(shown.count("Call / Put"), 0u);
    EXPECT_EQ(shown.count("Earnings Per Share"), 0u);

    CompanyInfoRecord option = builders::info("BHPO", 1, 0);
    // Only -1 means a put. The flag 1 is not zero either and still gives "Call", so a plain test
    // for non-zero would fail here.
    for (const auto& [flag, text] : {std::pair{-1, "Put"}, std::pair{0, "Call"}, std::pair{1, "Call"}}) {
        option.DerivativeType = static_cast<std::int16_t>(flag);
        EXPECT_EQ(byKey(holding_rows::informationCells(h, option, {}, 0).cells).at("Call / Put").text, text);
    }
}
} // namespace holding_rows_test
