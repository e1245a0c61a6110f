// The rows of the market grid as data: cells from the price bar, the
// information record and the sector list; what a full fill shows; its caption.
#include "vd/market_watch/market_rows.h"

#include "tests/support/printers.h"
#include "vd/core/regional_settings.h"

#include <gtest/gtest.h>

namespace market_rows_test {
using namespace vd;
using namespace vd::market_rows;

namespace {

// Pins the regional settings to Australian English, so that the expected texts with "$" and a
// decimal point do not depend on the machine, and releases them after each test.
class MarketRows : public ::testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }

    // Sector 1 "Materials" with sub-sectors "Mining" and "Steel"; sector 2
    // "Energy" without sub-sectors. Names are stored 100 characters long.
    static SectorListType sectors()
    {
        auto stored = [](const char* name) { return QString::fromLatin1(name).leftJustified(100); };
        // Element 0 is a blank entry, here and in each list of sub-sectors, so that stored numbers
        // index directly: sector 1 with sub-sector 2 is "Steel", and 0 means none.
        SectorListType list{SectorListEntry{}};
        list.append(SectorListEntry{stored("Materials"), {QString(), stored("Mining"), stored("Steel")}});
        list.append(SectorListEntry{stored("Energy"), {QString()}});
        return list;
    }
    static PriceRecord price(float close, float change)
    {
        PriceRecord record;
        record.Symbol.assign(QStringLiteral("BHP"));
        // The record holds the day as an OLE date; the row gives it back as a QDate.
        record.Date = toOleDate(QDate(2003, 1, 7));
        record.Close = close;
        record.Open = 4.2f;
        record.High = 5.75f;
        record.Low = 4.125f;
        record.Change = change;
        record.Volume = 1234567;
        return record;
    }
    static CompanyInfoRecord info()
    {
        CompanyInfoRecord record;
        record.Symbol.assign(QStringLiteral("BHP"));
        // The blanks on both sides are there to show that the name cell is trimmed.
        record.Name.assign(QStringLiteral("  BHP Billiton  "));
        return record;
    }
};

} // namespace

TEST_F(MarketRows, price_cells_follow_the_bar_with_the_change_coloured_and_the_icon_by_its_sign)
{
    // The percentage is change / close * 100: 0.25 / 5.5 gives 4.55, and -0.005 / 5.5 gives 0.09
    // in parentheses. With a close of 0 the percentage is 0.00, while the change keeps its text
    // and icon.
    const struct {
        const char* why;
        float close, change;
        int icon;
        const char16_t* changeText;
        int changeColour;
        const char16_t* percent;
    } cases[] = {
        {"a rise", 5.5f, 0.25f, kRisenIcon, u"$0.250", 0, u"4.55"},
        {"a small fall shows red in parentheses", 5.5f, -0.005f, kFallenIcon, u"($0.005)", 255, u"(0.09)"},
        {"no change is black", 5.5f, 0, kUnchangedIcon, u"$0.000", 0, u"0.00"},
        {"a close of 0 never divides", 0, 0.25f, kRisenIcon, u"$0.250", 0, u"0.00"},
    };
    for (const auto& c : cases) {
        const MarketRow row = marketRow(price(c.close, c.change), info(), sectors(), Precision::Single);
        EXPECT_EQ(row.SymbolIcon, c.icon) << c.why;
        EXPECT_EQ(row.Change.Text, QString::fromUtf16(c.changeText)) << c.why;
        EXPECT_EQ(row.Change.Colour, c.changeColour) << c.why;
        EXPECT_EQ(row.ChangePercent.Text, QString::fromUtf16(c.percent)) << c.why;
        // The percentage takes the colour of the change beside it, so one expected value serves
        // both cells.
        EXPECT_EQ(row.ChangePercent.Colour, c.changeColour) << c.why;
    }
    const MarketRow row = marketRow(price(5.5f, 0.25f), info(), sectors(), Precision::Single);
    EXPECT_EQ(row.LastUpdate, QDate(2003, 1, 7));
    EXPECT_EQ(row.High, "$5.750");
    EXPECT_EQ(row.Low, "$4.125");
    EXPECT_EQ(row.Open, "$4.200");
    EXPECT_EQ(row.Price, "$5.500");
    EXPECT_EQ(row.Volume, 1234567);
    EXPECT_EQ(row.Name, "BHP Billiton");
}

TEST_F(MarketRows, the_fill_divides_in_single_precision_and_the_update_in_double)
{
    // 0.026 / 1.6 is 0.01624999... in single precision and 0.01625000... in double.
    EXPECT_EQ(marketRow(price(1.6f, 0.026f), info(), sectors(), Precision::Single).ChangePercent.Text, "1.62");
    // The quotient of the two stored values lies just above 0.01625, but the nearest
    // single-precision number lies just below. As a percentage one rounds down to 1.62 and the
    // other up to 1.63, so swapping the precision changes the text shown.
    EXPECT_EQ(marketRow(price(1.6f, 0.026f), info(), sectors(), Precision::Double).ChangePercent.Text, "1.63");
}

TEST_F(MarketRows, descriptive_cells_come_from_the_information_record)
{
    // The type text is the secondary name, a blank and the primary name, which is why an index
    // without a secondary name reads " Index". The meaning of a secondary code depends on the
    // primary one: code 1 gives "Preference" under 0 and "Index" under 1. The sector list ends at
    // 2 and the sub-sectors of "Materials" at 2, so a 3 in either place gives an empty cell, as
    // does a negative sector.
    const struct {
        const char* why;
        std::int16_t primary, secondary, sector, subSector;
        const char* type;
        const char* sectorText;
        const char* subSectorText;
    } cases[] = {
        {"ordinary share in a sub-sector", 0, 0, 1, 2, "Ordinary Share", "Materials", "Steel"},
        {"an index has no secondary name", 4, 0, 2, 0, " Index", "Energy", ""},
        {"no sector", 2, 3, 0, 0, "Endowment Warrant", "", ""},
        {"a sector chosen without a sub-sector", 1, 1, 1, 0, "Index Option", "Materials", ""},
        {"a sector outside the list", 3, 1, 3, 1, "Non Renounceable Right", "", ""},
        {"a sub-sector outside the sector's list", 0, 1, 1, 3, "Preference Share", "Materials", ""},
        {"a negative sector", 0, 0, -1, 1, "Ordinary Share", "", ""},
    };
    for (const auto& c : cases) {
        CompanyInfoRecord record = info();
        record.PrimaryType = c.primary;
        record.SecondaryType = c.secondary;
        record.Sector = c.sector;
        record.SubSector = c.subSector;
        // The bar is a plain one, since these cells are taken from the information record and the
        // sector list.
        const MarketRow row = marketRow(price(1, 0), record, sectors(), Precision::Double);
        EXPECT_EQ(row.Type, c.type) << c.why;
        EXPECT_EQ(row.Sector, c.sectorText) << c.why;
        EXPECT_EQ(row.SubSector, c.subSectorText) << c.why;
    }
}

TEST_F(MarketRows, flag_icons_show_alerts_held_before_alerts_defined_and_a_note_unless_all_zero_bytes)
{
    const struct {
        const char* why;
        std::int16_t active, defined;
        std::optional<QString> note;
        int alertsIcon, notesIcon;
    } cases[] = {
        {"nothing stored", 0, 0, std::nullopt, kEmptyMarkerIcon, kEmptyMarkerIcon},
        {"alerts defined", 0, -1, std::nullopt, kAlertsDefinedIcon, kEmptyMarkerIcon},
        {"an alert held wins", -1, -1, QStringLiteral("Buy more"), kAlertHeldIcon, kNoteIcon},
        {"held without defined", -1, 0, std::nullopt, kAlertHeldIcon, kEmptyMarkerIcon},
        {"a note of blanks is a note", 0, 0, QString(), kEmptyMarkerIcon, kNoteIcon},
    };
    for (const auto& c : cases) {
        CompanyInfoRecord record = info();
        record.AlertActive = c.active;
        record.HasAlerts = c.defined;
        // Without a note the field keeps its zero bytes. Assigning an empty text fills it with
        // blanks instead, and that counts as a note.
        if (c.note)
            record.Note.assign(*c.note);
        const MarketRow row = marketRow(price(1, 0), record, sectors(), Precision::Single);
        EXPECT_EQ(row.AlertsIcon, c.alertsIcon) << c.why;
        EXPECT_EQ(row.NotesIcon, c.notesIcon) << c.why;
    }
}

TEST_F(MarketRows, the_fill_leaves_out_excluded_entries_silently_and_those_without_data_with_a_message)
{
    auto entry = [](const char* symbol, float close, float change, std::int16_t excluded) {
        MarketListEntry e;
        // A null symbol leaves the field unassigned, which is the case that produces no message.
        if (symbol)
            e.Price.Symbol.assign(QString::fromLatin1(symbol));
        e.Price.Close = close;
        e.Price.Change = change;
        e.Excluded = excluded;
        return e;
    };
    // An entry has no data when close and change are both 0; a close of 0 with a change of -0.1 is
    // still shown. Exclusion is decided first, so an excluded entry without data gives no message.
    // A blank symbol is left out all the same, just silently.
    const struct {
        const char* why;
        MarketListEntry entry;
        bool shown;
        std::optional<QString> message;
    } cases[] = {
        {"data", entry("BHP", 5.5f, 0, 0), true, std::nullopt},
        {"close 0 with a change", entry("BHP", 0, -0.1f, 0), true, std::nullopt},
        {"excluded", entry("BHP", 5.5f, 0.1f, -1), false, std::nullopt},
        {"excluded without data", entry("XYZ", 0, 0, -1), false, std::nullopt},
        {"no data", entry("XYZ", 0, 0, 0), false,
         QStringLiteral("[DATA ERROR - EXCLUDED] No data for XYZ found or data is corrupt.")},
        {"no data, a blank symbol field is silent", entry(nullptr, 0, 0, 0), false, std::nullopt},
    };
    for (const auto& c : cases) {
        const FillDecision decision = fillDecision(c.entry);
        EXPECT_EQ(decision.Shown, c.shown) << c.why;
        // Comparing the optional itself tells no message apart from an empty one.
        EXPECT_EQ(decision.Message, c.message) << c.why;
    }
}

TEST_F(MarketRows, the_caption_counts_rows_entries_and_their_difference_with_a_trailing_blank)
{
    EXPECT_EQ(filterResultCaption(0, 0), "Filter Result : 0 of 0 stocks displayed (0 excluded) ");
    // The third figure is derived, 10 - 6 = 4, and the closing blank is part of the text.
    EXPECT_EQ(filterResultCaption(6, 10), "Filter Result : 6 of 10 stocks displayed (4 excluded) ");
}
} // namespace market_rows_test
