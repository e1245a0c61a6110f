/*
 * Runs tables of inputs through the text helpers: splitting off a numbered field, writing amounts
 * and percentages, reading typed numbers and trimming blanks. The number tests, and the grid cells
 * that rely on the same rules, depend on the shared current regional settings, so their fixture
 * pins a known locale before each test and unpins it afterwards. A test may pin another locale
 * part-way through, and later calls must follow it at once. The splitting and trimming tests need
 * no pin.
 */
#include "vd/core/UTIL_modString.h"

#include "vd/core/regional_settings.h"

#include "platform/grid/grid_sort.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vd;
using namespace vd::UTIL_modString;
using namespace Qt::StringLiterals;

// Fields count from 1, and neighbouring delimiters are not merged: "a::b" has an empty field 2 and
// "b" as field 3. An index of zero, below zero or past the end gives the empty text, so a caller
// cannot tell a missing field from an empty one.
TEST(UTIL_modString, GetToken_returns_the_numbered_field_or_the_empty_text)
{
    struct Case { QString source; char16_t delimiter; int index; QString field; };
    const Case cases[] = {
        {u"10:45:12"_s, u':', 1, u"10"_s},
        {u"10:45:12"_s, u':', 2, u"45"_s},
        {u"10:45:12"_s, u':', 3, u"12"_s},
        {u"10:45:12"_s, u':', 4, QString()},
        // The symbol out of its blank-padded fixed-width field.
        {u"ABC "_s, u' ', 1, u"ABC"_s},
        {u"ASX: Australian Stock Exchange"_s, u':', 1, u"ASX"_s},
        // Fields are not trimmed.
        {u"ASX: Australian Stock Exchange"_s, u':', 2, u" Australian Stock Exchange"_s},
        {u"nodelimiter"_s, u':', 1, u"nodelimiter"_s},
        {u"nodelimiter"_s, u':', 2, QString()},
        {u"a::b"_s, u':', 2, QString()},
        {u"a::b"_s, u':', 3, u"b"_s},
        {u"a:b:"_s, u':', 3, QString()},
        {u":a"_s, u':', 1, QString()},
        {u"a:b"_s, u':', 0, QString()},
        {u"a:b"_s, u':', -1, QString()},
        {QString(), u':', 1, QString()},
        // Matching is case-sensitive.
        {u"aXbxc"_s, u'x', 1, u"aXb"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetToken(c.source, c.delimiter, c.index), c.field)
            << c.source.toStdString() << " field " << c.index;
}

TEST(UTIL_modString, GetToken_finds_fields_far_into_a_long_text)
{
    // Positions beyond 32,767 are ordinary positions.
    const QString source = QString(40000, u'x') + u":tail:end"_s;
    // The first delimiter stands at position 40000, so "tail" starts at 40001 and "end" at 40006;
    // a 16-bit position would overflow before reaching either.
    EXPECT_EQ(GetToken(source, u':', 2), u"tail"_s);
    EXPECT_EQ(GetToken(source, u':', 3), u"end"_s);
    EXPECT_EQ(GetToken(source, u':', 1).size(), 40000);
}

// The pin is shared by the whole program. TearDown also runs after a failed assertion, so a locale
// pinned by one test does not leak into the next.
class NumberFormats : public ::testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }
};

TEST_F(NumberFormats, currency_and_percentages_use_parentheses_and_red_for_negatives)
{
    struct Case { const char* what; FormattedValue (*format)(double); double value; QString text; int colour; };
    // The sign and colour are settled after rounding: -0.001 becomes $0.00 in colour 0. Halves go
    // away from zero on the decimal as written: 2.675 is stored slightly below that value, yet
    // must give 2.68. Percentages are multiplied by 100 first, so 0.00125 becomes 0.125 and then
    // 0.13, and no percent sign is added.
    const Case cases[] = {
        {"2 decimals, negative", RETURN_2Decimal, -1234.567, u"($1,234.57)"_s, 255},
        {"2 decimals, grouping", RETURN_2Decimal, 1234567.891, u"$1,234,567.89"_s, 0},
        {"2 decimals, half up", RETURN_2Decimal, 2.675, u"$2.68"_s, 0},
        {"2 decimals, negative half away from zero", RETURN_2Decimal, -0.125, u"($0.13)"_s, 255},
        {"2 decimals, rounds to zero", RETURN_2Decimal, -0.001, u"$0.00"_s, 0},
        {"2 decimals, zero", RETURN_2Decimal, 0.0, u"$0.00"_s, 0},
        {"3 decimals, leading zero", RETURN_3Decimal, 0.5, u"$0.500"_s, 0},
        {"3 decimals, negative", RETURN_3Decimal, -0.0125, u"($0.013)"_s, 255},
        {"4 decimals", RETURN_4Decimal, 12.5, u"$12.5000"_s, 0},
        {"4 decimals, grouping", RETURN_4Decimal, -9876.54321, u"($9,876.5432)"_s, 255},
        {"percent", RETURN_Percent, 0.1234, u"12.34"_s, 0},
        {"percent, negative", RETURN_Percent, -0.05, u"(5.00)"_s, 255},
        {"percent, zero", RETURN_Percent, 0.0, u"0.00"_s, 0},
        {"percent, grouping", RETURN_Percent, 12.5, u"1,250.00"_s, 0},
        {"percent, half up", RETURN_Percent, 0.00125, u"0.13"_s, 0},
    };
    for (const auto& c : cases) {
        const FormattedValue result = c.format(c.value);
        EXPECT_EQ(result.Text, c.text) << c.what;
        EXPECT_EQ(result.Colour, c.colour) << c.what;
    }
}

TEST_F(NumberFormats, currency_symbol_follows_the_regional_settings)
{
    RegionalSettings::pin(QLocale(QLocale::German, QLocale::Germany));
    const FormattedValue result = RETURN_2Decimal(-1234.5);
    // Only the start and end are compared, which leaves open the kind of space the locale puts
    // before the euro sign.
    EXPECT_TRUE(result.Text.startsWith(u"(1.234,50"));
    EXPECT_TRUE(result.Text.endsWith(u"€)"));
    EXPECT_EQ(result.Colour, 255);
}

TEST_F(NumberFormats, typed_numbers_are_read_in_the_users_format)
{
    const auto& settings = RegionalSettings::current();
    // One sign is accepted on either side of the currency symbol, but not two. Text that is no
    // number, a value too large for a double (1e400) and the words inf and nan give no value at
    // all, which differs from a zero.
    const struct { const char* text; std::optional<double> value; } cases[] = {
        {"12.5", 12.5},        {" 1,234.5 ", 1234.5}, {"$2.50", 2.5},      {"2.50$", 2.5},
        {"-$3", -3.0},         {"$-3", -3.0},         {"+4", 4.0},         {"1e3", 1000.0},
        {"2.5E-2", 0.025},     {"", std::nullopt},    {"$", std::nullopt}, {"abc", std::nullopt},
        {"1.2.3", std::nullopt}, {"--5", std::nullopt}, {"-$-5", std::nullopt}, {"1e400", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings.numericValue(QString::fromLatin1(c.text)), c.value) << c.text;

    RegionalSettings::pin(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(RegionalSettings::current().numericValue(QStringLiteral("1.234,5 €")), 1234.5);
}

// The grids read and show their cells in whichever settings are current.
TEST_F(NumberFormats, grids_read_and_show_cells_in_the_regional_settings)
{
    // Parentheses are read as a minus, so an amount written by the formatters can be read back.
    EXPECT_EQ(platform::grid::cellNumber(QStringLiteral("($1,234.50)")), -1234.5);
    // The expected date comes from the settings themselves: the test asks for agreement with them,
    // not for a particular layout.
    EXPECT_EQ(platform::grid::cellText(QDate(2004, 3, 9)), RegionalSettings::current().shortDate(QDate(2004, 3, 9)));
    RegionalSettings::pin(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(platform::grid::cellNumber(QStringLiteral("1.234,5 €")), 1234.5);
    EXPECT_EQ(platform::grid::cellText(2.5), QStringLiteral("2,5"));
}

// Tabs, line ends and a trailing zero character belong to the text and stay; in the third case
// just the last space goes.
TEST(TrimBlanks, trims_only_blanks)
{
    EXPECT_EQ(vd::trimBlanks(QStringLiteral("  Quit?  ")), "Quit?");
    EXPECT_EQ(vd::trimBlanks(QStringLiteral("   ")), "");
    EXPECT_EQ(vd::trimBlanks(QStringLiteral("\tline\r\n ")), "\tline\r\n");
    const QString withZero = QStringLiteral("BHP") + QChar(u'\0');
    EXPECT_EQ(vd::trimBlanks(withZero), withZero);
}
