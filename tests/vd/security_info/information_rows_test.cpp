/*
 * Compares the rows of a symbol's information display with expected lists, from records built in
 * memory and from files in a temporary installation. The first group calls informationRows with a
 * record, a sector list and a function supplying the last close; that function notes each symbol
 * it is asked for, so a test can also prove that no price was read. The second group writes record
 * and price files and calls symbolInformationRows, which finds them through the paths in core()
 * and uses the shared SectorList. Most expectations turn on which fields a type shows and which
 * unset ones it leaves out.
 */
#include "vd/security_info/information_rows.h"

#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/core_context.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/PriceRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>

namespace vd {
// Lies in namespace vd because GoogleTest finds a PrintTo through the namespace of the type;
// without it a failed comparison would not print the rows readably.
inline void PrintTo(const InformationRow& row, std::ostream* os)
{
    // Indexed by the number of the style, so the names have to stand in the order of InfoRowStyle.
    static const char* styles[] = {"Title", "Blank", "Label", "Value", "HintHeading", "HintText", "HintName"};
    *os << styles[static_cast<int>(row.Style)] << " \"" << row.Text.toStdString() << '"';
}
} // namespace vd

namespace information_rows_test {
using namespace vd;
using ::testing::ElementsAre;

namespace {

InformationRow title(const char* text) { return {InfoRowStyle::Title, QString::fromUtf8(text)}; }
InformationRow blank() { return {InfoRowStyle::Blank, QString()}; }
InformationRow label(const char* text) { return {InfoRowStyle::Label, QString::fromUtf8(text)}; }
InformationRow value(const char* text) { return {InfoRowStyle::Value, QString::fromUtf8(text)}; }

OleDate ole(int year, int month, int day) { return toOleDate(QDate(year, month, day)); }

// Name and underlying are overwritten with empty texts instead of staying at their defaults, so a
// field that was written without content has to count as blank too. A test then sets just the
// fields it is about.
CompanyInfoRecord record(const char* symbol, std::int16_t primary, std::int16_t secondary)
{
    CompanyInfoRecord info;
    info.Symbol.assign(QString::fromLatin1(symbol));
    info.Name.assign(QString());
    info.Underlying.assign(QString());
    info.PrimaryType = primary;
    info.SecondaryType = secondary;
    return info;
}

// The list starts with an empty entry, as do the sub-sectors of both named sectors, so the numbers
// in a record start at 1: sector 1 with sub-sector 2 is Materials, Metals & Mining. Health Care
// has no sub-sector beyond the empty one. The names are padded to 100 characters, so the rows also
// have to trim them.
SectorListType sectors()
{
    SectorListType list{SectorListEntry{}};
    list.append({QStringLiteral("Materials").leftJustified(100),
                 {QString(), QStringLiteral("Chemicals").leftJustified(100),
                  QStringLiteral("Metals & Mining").leftJustified(100)}});
    list.append({QStringLiteral("Health Care").leftJustified(100), {QString()}});
    return list;
}

class SymbolInformation : public ::testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }

    // The closes of the last stored prices, and which symbols were asked for.
    info_rows::LastClose closes(float close)
    {
        // Captures the fixture to append to its list, so the returned function must not be used
        // after the test has ended.
        return [this, close](const QString& symbol) {
            asked << symbol;
            return close;
        };
    }
    QStringList asked;
};

} // namespace

TEST_F(SymbolInformation, an_ordinary_share_shows_its_fundamentals_row_by_row)
{
    CompanyInfoRecord bhp = record("BHP", 0, 0);
    bhp.Name.assign(QStringLiteral("  BHP Group Limited"));
    bhp.Sector = 1;
    bhp.SubSector = 2;
    bhp.MarketCall = 3;
    bhp.EPS = 250.5f;           // cents
    bhp.EPSGrowthRate = 12;     // percent
    bhp.DebtToEquity = 35.5f;
    bhp.SharesOnIssue = 5062000000.0;
    bhp.DividendDate = ole(2024, 3, 28);
    bhp.ExDividendDate = ole(2024, 3, 7);
    bhp.DividendPerShare = 72.5f;
    bhp.DividendYield = 5.25f;  // percent
    bhp.FrankedPercent = 1;     // a fraction: fully franked
    bhp.NTAPerShare = 12.3f;
    bhp.Underlying.assign(QStringLiteral("XYZ")); // a share has no underlying row
    // ElementsAre takes these rows in this order and no others, so the underlying set above would
    // fail the test if it appeared. Earnings are in cents and the close in dollars, hence the
    // division by 2.505 and not by 250.5.
    EXPECT_THAT(info_rows::informationRows(bhp, closes(45.09f), sectors()),
                ElementsAre(title("Information (BHP)"), blank(),                       //
                            label("Name:"), value("BHP Group Limited"),                //
                            label("Type:"), value("Ordinary Share"),                   //
                            label("Sector:"), value("Materials"),                      //
                            label("Sub Sector:"), value("Metals & Mining"),            //
                            label("Market Call:"), value("3"),                         //
                            label("EPS:"), value("250.5c"),                            //
                            label("EPS Growth Rate:"), value("12.00"),                 // stored in percent
                            label("P/E Ratio:"), value("18.000"),                      // 45.09 / 2.505
                            label("Debt to Equity:"), value("35.5%"),                  //
                            label("Shares on Issue:"), value("5,062,000,000"),         //
                            label("Dividend Date:"), value("28/3/24"),                 //
                            label("Ex Dividend Date:"), value("7/3/24"),               //
                            label("Dividend per Share:"), value("72.5c"),              //
                            label("Dividend Yield:"), value("5.25%"),                  //
                            label("Franking Percent:"), value("100.00%"),              //
                            label("NTA per Share:"), value("12.3")));
    EXPECT_EQ(asked, QStringList{"BHP"});
}

TEST_F(SymbolInformation, a_blank_record_shows_its_title_and_type_only_and_reads_no_price)
{
    // Without earnings there is no P/E ratio to work out, so the close on offer must not be
    // fetched.
    EXPECT_THAT(info_rows::informationRows(record("ABC", 0, 0), closes(1), sectors()),
                ElementsAre(title("Information (ABC)"), blank(), label("Type:"), value("Ordinary Share")));
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(SymbolInformation, a_share_without_prices_shows_a_pe_ratio_of_0_and_a_negative_eps_a_negative_one)
{
    CompanyInfoRecord loss = record("XYZ", 0, 1);
    loss.EPS = -20;
    auto rows = info_rows::informationRows(loss, closes(0), sectors());
    EXPECT_THAT(std::vector<InformationRow>(rows.begin() + 4, rows.end()),
                ElementsAre(label("EPS:"), value("-20c"), label("P/E Ratio:"), value("0.000")));
    // Earnings of -20 cents are -0.20 dollars, and 3 / -0.20 is -15. With the close of 0 above,
    // the row stays and shows 0.000 instead of disappearing.
    rows = info_rows::informationRows(loss, closes(3), sectors());
    EXPECT_EQ(rows.back(), value("-15.000"));
    EXPECT_EQ(rows[3], value("Preference Share"));
}

TEST_F(SymbolInformation, an_equity_option_shows_its_terms_and_an_index_option_its_purchase_level)
{
    CompanyInfoRecord option = record("BHPO99", 1, 0);
    option.Underlying.assign(QStringLiteral("BHP"));
    option.ContractSize = 1000;
    option.ExercisePrice = 42.5f;
    option.ExpiryDate = ole(2024, 6, 27);
    option.EPS = 10; // never shown for an option
    // Call and American come from the fields' zero values, so these two rows appear although
    // nothing was entered, while other unset fields have no row. The contract size has no
    // thousands separator, unlike the shares on issue of a share.
    EXPECT_THAT(info_rows::informationRows(option, closes(1), sectors()),
                ElementsAre(title("Information (BHPO99)"), blank(),                     //
                            label("Type:"), value("Equity Option"),                     //
                            label("Underlying Instrument:"), value("BHP"),              //
                            label("Contract Size:"), value("1000"),                     //
                            label("Call / Put:"), value("Call"),                        // never entered
                            label("European / American:"), value("American"),           //
                            label("Exercise Price:"), value("$42.500"),                 //
                            label("Expiry Date:"), value("27/6/24")));
    EXPECT_TRUE(asked.isEmpty());

    CompanyInfoRecord index = record("XJOO01", 1, 1);
    index.ExercisePrice = 7650.5f; // index points
    index.DerivativeType = -1;
    index.ExerciseStyle = -1;
    index.IndexMultiplier = 10;
    // The exercise price is shown as a purchase level in points, with two decimals and no dollar
    // sign, and the unset expiry date and underlying have no row.
    EXPECT_THAT(info_rows::informationRows(index, closes(1), sectors()),
                ElementsAre(title("Information (XJOO01)"), blank(),                     //
                            label("Type:"), value("Index Option"),                      //
                            label("Call / Put:"), value("Put"),                         //
                            label("European / American:"), value("European"),           //
                            label("Index Multiplier:"), value("$10.000"),               //
                            label("Purchase Level:"), value("7,650.50")));
}

TEST_F(SymbolInformation, an_index_warrant_shows_every_warrant_term_and_its_exercise_price)
{
    CompanyInfoRecord warrant = record("XJOWZA", 2, 1);
    warrant.Name.assign(QStringLiteral("S&P/ASX 200 Put"));
    warrant.Underlying.assign(QStringLiteral("XJO"));
    warrant.CapLevel = 8000;
    warrant.BarrierLevel = 6500.25;
    warrant.DerivativeType = -1;
    warrant.IndexMultiplier = 0.001;
    warrant.ConversionRatio = 2.5f;
    warrant.ExercisePrice = 7500;
    warrant.ExpiryDate = ole(2025, 1, 30);
    warrant.ContractSize = 100; // an option's term
    // Although the warrant is on an index, its exercise price keeps the dollar sign and three
    // decimals, in contrast to the index option. The contract size is set but must not appear.
    EXPECT_THAT(info_rows::informationRows(warrant, closes(1), sectors()),
                ElementsAre(title("Information (XJOWZA)"), blank(),                    //
                            label("Name:"), value("S&P/ASX 200 Put"),                  //
                            label("Type:"), value("Index Warrant"),                    //
                            label("Underlying Instrument:"), value("XJO"),             //
                            label("Cap Level:"), value("$8,000.000"),                  //
                            label("Barrier Level:"), value("$6,500.250"),              //
                            label("Call / Put:"), value("Put"),                        //
                            label("European / American:"), value("American"),          //
                            label("Index Multiplier:"), value("$0.001"),               //
                            label("Conversion Ratio:"), value("2.5:1"),                //
                            label("Exercise Price:"), value("$7,500.000"),             //
                            label("Expiry Date:"), value("30/1/25")));
}

TEST_F(SymbolInformation, a_right_and_a_contribution_share_show_their_own_terms)
{
    // A right has no call or put row and no exercise style row, though both fields are left unset
    // just as in the equity option, which shows them as Call and American.
    CompanyInfoRecord right = record("ABCR", 3, 1);
    right.Underlying.assign(QStringLiteral("ABC"));
    right.ConversionRatio = 4;
    right.ExercisePrice = 1.25f;
    right.ExpiryDate = ole(2024, 5, 17);
    EXPECT_THAT(info_rows::informationRows(right, closes(1), sectors()),
                ElementsAre(title("Information (ABCR)"), blank(),                      //
                            label("Type:"), value("Non Renounceable Right"),           //
                            label("Underlying Instrument:"), value("ABC"),             //
                            label("Conversion Ratio:"), value("4:1"),                  //
                            label("Exercise Price:"), value("$1.250"),                 //
                            label("Expiry Date:"), value("17/5/24")));

    // The exercise price and expiry date fields serve under other labels here, as the outstanding
    // balance and the date of the final payment.
    CompanyInfoRecord contribution = record("ABCC", 0, 2);
    contribution.Underlying.assign(QStringLiteral("ABC"));
    contribution.ExercisePrice = 0.5f;   // still to pay
    contribution.ExpiryDate = ole(2024, 9, 2); // final payment
    contribution.EPS = 5;                // fundamentals are not shown
    contribution.DividendYield = 3;
    EXPECT_THAT(info_rows::informationRows(contribution, closes(1), sectors()),
                ElementsAre(title("Information (ABCC)"), blank(),                      //
                            label("Type:"), value("Contribution Share"),               //
                            label("Underlying Instrument:"), value("ABC"),             //
                            label("Outstanding Balance:"), value("$0.500"),            //
                            label("Date of final payment:"), value("2/9/24")));
    // Covers both calls, as the list grows over the whole test: the contribution share has
    // earnings set, but without a P/E row no close is needed.
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(SymbolInformation, an_index_shows_the_first_rows_only)
{
    CompanyInfoRecord index = record("XJO", 4, 0);
    index.Name.assign(QStringLiteral("S&P/ASX 200"));
    index.Sector = 2;
    index.MarketCall = -1;
    index.Underlying.assign(QStringLiteral("XAO"));
    index.ExercisePrice = 5;
    index.EPS = 4;
    index.ExpiryDate = ole(2024, 1, 2);
    // The type joins the secondary name, a blank and the primary name, so an index, which has no
    // secondary name, keeps the leading blank. Its underlying, price, earnings and date are set
    // and must all be left out, while a market call of -1 is shown.
    EXPECT_THAT(info_rows::informationRows(index, closes(1), sectors()),
                ElementsAre(title("Information (XJO)"), blank(),                       //
                            label("Name:"), value("S&P/ASX 200"),                      //
                            label("Type:"), value(" Index"),                           // no secondary name
                            label("Sector:"), value("Health Care"),                    // no sub-sector
                            label("Market Call:"), value("-1")));
}

TEST_F(SymbolInformation, sector_numbers_outside_the_list_show_nothing)
{
    CompanyInfoRecord stray = record("ABC", 0, 0);
    stray.Sector = 7;
    // Sector 7 lies beyond the three entries of the list, so its two rows are left out and title,
    // blank row and type remain, four in all.
    EXPECT_EQ(info_rows::informationRows(stray, closes(1), sectors()).size(), 4u);
    stray.Sector = 1;
    stray.SubSector = 9;
    EXPECT_THAT(info_rows::informationRows(stray, closes(1), sectors()),
                ElementsAre(title("Information (ABC)"), blank(), label("Type:"), value("Ordinary Share"),
                            label("Sector:"), value("Materials")));
}

namespace {

class StoredInformation : public TempInstallation {
protected:
    // The base class comes first because path() leads into the installation it prepares. core() is
    // reset before the paths are assigned, so that settings from an earlier test do not remain
    // beside them.
    void SetUp() override
    {
        TempInstallation::SetUp();
        RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
        core().reset();
        core().InfoPath = path("Data/Info/ASX/");
        core().PriceDataPath = path("Data/Price Data/ASX/");
        QDir().mkpath(core().InfoPath);
        QDir().mkpath(core().PriceDataPath);
        SectorList() = sectors();
    }
    // SectorList and core() outlive the test, so both go back to a neutral state before the base
    // class finishes.
    void TearDown() override
    {
        SectorList() = SectorListType{SectorListEntry{}};
        core().reset();
        RegionalSettings::unpin();
        TempInstallation::TearDown();
    }
    void storeInfo(const CompanyInfoRecord& info)
    {
        writeFile("Data/Info/ASX/_" + info.Symbol.trimmed() + ".vdi", encodeCompanyInfoRecord(info));
    }
    // Writes one bar for each close, a day apart from 4 March 2024, with the newest last. An
    // OleDate counts days, so adding k moves the date on by k days.
    void storeCloses(const QString& symbol, const std::vector<float>& closes)
    {
        QByteArray bytes;
        for (std::size_t k = 0; k < closes.size(); ++k) {
            PriceRecord bar;
            bar.Symbol.assign(symbol);
            bar.Date = ole(2024, 3, 4) + double(k);
            bar.Close = closes[k];
            char out[kPriceRecordLength];
            encodePriceRecord(bar, out);
            // The length is given because an encoded record is binary and may hold zero bytes, at
            // which a plain append would stop.
            bytes.append(out, kPriceRecordLength);
        }
        writeFile("Data/Price Data/ASX/_" + symbol + ".vdd", bytes);
    }
};

} // namespace

TEST_F(StoredInformation, a_symbol_without_an_information_file_gets_the_four_hint_rows)
{
    const std::vector<InformationRow> hints = {
        {InfoRowStyle::HintHeading, "No Information Available"},
        {InfoRowStyle::HintText, "Please use the"},
        {InfoRowStyle::HintName, "'Stock Information Wizard'"},
        {InfoRowStyle::HintText, "to add data for NAB"},
    };
    // Has to run before the NAB file is stored below, since these hints depend on its absence.
    EXPECT_EQ(info_rows::symbolInformationRows("  NAB "), hints);
    EXPECT_EQ(info_rows::symbolInformationRows("").back().Text, "to add data for ");
    // A wildcard names no file, not even one that would match it.
    CompanyInfoRecord nab = record("NAB", 0, 0);
    storeInfo(nab);
    EXPECT_EQ(info_rows::symbolInformationRows("NA?").front().Text, "No Information Available");
}

TEST_F(StoredInformation, a_stored_share_reads_its_record_its_last_close_and_the_markets_sectors)
{
    CompanyInfoRecord cba = record("CBA", 0, 0);
    cba.Sector = 1;
    cba.SubSector = 1;
    cba.EPS = 600;
    storeInfo(cba);
    storeCloses("CBA", {100, 110, 120});
    // Earnings of 600 cents are 6 dollars, so the last close of 120 gives 20.000, where the first,
    // 100, would give 16.667. The blanks around the symbol must not keep its files from being
    // found.
    EXPECT_THAT(info_rows::symbolInformationRows(" CBA "),
                ElementsAre(title("Information (CBA)"), blank(), label("Type:"), value("Ordinary Share"),
                            label("Sector:"), value("Materials"), label("Sub Sector:"), value("Chemicals"),
                            label("EPS:"), value("600c"), label("P/E Ratio:"), value("20.000")));
}
} // namespace information_rows_test
