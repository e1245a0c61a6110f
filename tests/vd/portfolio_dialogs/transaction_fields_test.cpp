// The rules that every transaction dialog applies to its boxes: numbers,
// whole quantities, the ranges of the fields, brokerage in both modes, the
// fee defaults taken back and the keys the symbol box refuses.
#include "vd/portfolio_dialogs/transaction_fields.h"

#include "vd/core/regional_settings.h"

#include <gtest/gtest.h>

#include <optional>

namespace transaction_fields_test {
using namespace vd;
namespace fields = vd::transaction_fields;

namespace {

// The locale is pinned before each test because the inputs carry group commas, a dollar sign and a
// decimal point. The pin is made through static calls, so it is released after each test and does
// not reach tests that follow.
class TransactionFields : public ::testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }
};

} // namespace

TEST_F(TransactionFields, quantities_are_made_whole_halves_to_even_within_32_bits)
{
    // Halves go to the even neighbour: 2.5 gives 2 where rounding up would give 3, while 3.5 gives
    // 4. Text that rounds to zero is a valid 0, unlike empty text, which gives nullopt. One past
    // 2147483647 is refused rather than wrapped.
    const std::vector<std::pair<const char*, std::optional<std::int32_t>>> cases = {
        {"0.4", 0}, {"2.5", 2}, {"3.5", 4}, {" 1,000 ", 1000}, {"-2.5", -2},
        {"", std::nullopt}, {"abc", std::nullopt}, {"2147483647", 2147483647}, {"2147483648", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(fields::quantity(QString::fromLatin1(text)), expected) << text;
}

TEST_F(TransactionFields, amounts_and_single_precision_values_stay_within_their_fields)
{
    EXPECT_EQ(fields::amount(QStringLiteral("$1,234.50")), 1234.5);
    EXPECT_EQ(fields::amount(QStringLiteral("1e3")), 1000);
    // The largest whole amount a 64-bit currency scaled by 10000 can hold; 1e15 on the next line
    // is past it.
    EXPECT_EQ(fields::amount(QStringLiteral("922337203685477")), 922337203685477.0);
    EXPECT_EQ(fields::amount(QStringLiteral("1e15")), std::nullopt);
    EXPECT_EQ(fields::amount(QStringLiteral("")), std::nullopt);
    // The expected value is a float on purpose: 0.7 kept as a double would not compare equal to
    // 0.7f.
    EXPECT_EQ(fields::singlePrecision(QStringLiteral("0.7")), 0.7f);
    // A float ends near 3.4e38, so this is refused instead of becoming infinity.
    EXPECT_EQ(fields::singlePrecision(QStringLiteral("1e39")), std::nullopt);
}

TEST_F(TransactionFields, brokerage_is_the_dollar_box_or_a_percent_of_the_trade)
{
    struct Case {
        const char* dollar;
        const char* percent;
        bool feeIsDollar;
        double tradeValue;
        std::optional<double> fee;
    };
    // The flag picks the one box that counts, so "abc" in the other box does no harm. An empty,
    // negative or out-of-range value in the chosen box gives nullopt, while a fee of 0 is valid.
    const std::vector<Case> cases = {
        {"32.95", "abc", true, 2500, 32.95},  // the unused box is not read
        {"0", "0.11", true, 2500, 0},
        {"-0.01", "0.11", true, 2500, std::nullopt},
        {"abc", "0.11", false, 2500, 2.75},   // 0.11 % of 1000 x 2.50
        {"32.95", "0.11", false, 3000, 3.30}, // of 1000 x 3.00
        {"32.95", "0.11", false, 10000, 11},
        {"32.95", "-1", false, 10000, std::nullopt},
        {"32.95", "", false, 10000, std::nullopt},
        {"1e308", "0.11", true, 2500, std::nullopt}, // past the currency range
        {"32.95", "1e308", false, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto fee = fields::brokerage({QString::fromLatin1(c.dollar), QString::fromLatin1(c.percent), c.feeIsDollar},
                                           c.tradeValue);
        // This must be an ASSERT: the block below dereferences both optionals, which is valid only
        // once they agree on having a value.
        ASSERT_EQ(fee.has_value(), c.fee.has_value()) << c.dollar << " " << c.percent;
        if (fee) {
            EXPECT_NEAR(*fee, *c.fee, 1e-9) << c.dollar << " " << c.percent;
        }
    }
}

TEST_F(TransactionFields, only_numerical_fee_boxes_become_the_next_defaults)
{
    modSettings::SettingsRecord::PortfolioSection settings;
    settings.DefaultBkrFeeDollar = 32.95;
    settings.DefaultBkrFeePercent = 0.11;
    // Both boxes are considered whatever the mode: the flag says percent, yet the dollar box is
    // taken. Each is judged alone, so "n/a" leaves 0.11 in place.
    fields::takeBackFeeDefaults({QStringLiteral("19.95"), QStringLiteral("n/a"), false}, settings);
    EXPECT_DOUBLE_EQ(settings.DefaultBkrFeeDollar, 19.95);
    EXPECT_DOUBLE_EQ(settings.DefaultBkrFeePercent, 0.11);
    // A fee the dialogs refuse is no default either: the settings reader
    // would refuse it at the next start.
    fields::takeBackFeeDefaults({QStringLiteral("-5"), QStringLiteral("1e308"), true}, settings);
    EXPECT_DOUBLE_EQ(settings.DefaultBkrFeeDollar, 19.95);
    EXPECT_DOUBLE_EQ(settings.DefaultBkrFeePercent, 0.11);
    // The default texts have fixed decimals, two for dollars and three for percent.
    EXPECT_EQ(fields::dollarFeeText(32.95), "32.95");
    EXPECT_EQ(fields::percentFeeText(0.11), "0.110");
}

TEST_F(TransactionFields, the_symbol_box_refuses_the_keys_of_characters_that_cannot_name_a_file)
{
    using fields::RefusedKey;
    // Each row is key code, shift state and expected refusal. The state matters by its exact
    // value: 56 is refused with 1 but accepted with 3, so testing a single bit of it would break
    // the last row for 56.
    const std::vector<std::tuple<int, int, RefusedKey>> cases = {
        {186, 0, RefusedKey::Plural},   {186, 1, RefusedKey::Plural}, {222, 0, RefusedKey::Plural},
        {106, 0, RefusedKey::Plural},   {220, 2, RefusedKey::Plural}, {51, 1, RefusedKey::Singular},
        {56, 1, RefusedKey::Singular},  {51, 0, RefusedKey::None},    {56, 3, RefusedKey::None},
        {65, 0, RefusedKey::None},      {189, 1, RefusedKey::None}, // the underscore's key
    };
    for (const auto& [key, shift, expected] : cases)
        EXPECT_EQ(fields::refusedSymbolKey(key, shift), expected) << key << " " << shift;
    // Outer blanks and an underscore are accepted; path characters and a name of 16 letters are
    // not.
    EXPECT_TRUE(fields::isUsableSymbol(QStringLiteral(" BHP_X ")));
    EXPECT_FALSE(fields::isUsableSymbol(QStringLiteral("../BHP")));
    EXPECT_FALSE(fields::isUsableSymbol(QStringLiteral("ABCDEFGHIJKLMNOP")));
}
} // namespace transaction_fields_test
