/*
 * Checks the symbol validator twice: a table of texts run with a length range of 3 to 6, then a
 * few direct calls showing what its optional fourth argument changes.
 */
#include "vd/market_data/symbol_text.h"

#include <gtest/gtest.h>

namespace {

struct SymbolCase {
    const char* text;
    bool valid;
};

class SymbolTextTest : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(SymbolTextTest, AcceptsOnlyLettersAndDigitsWithinThreeToSix)
{
    const SymbolCase c = GetParam();
    EXPECT_EQ(vd::symbol_text::isValidSymbol(QString::fromUtf8(c.text), 3, 6), c.valid) << c.text;
}

// The lengths 2 and 7 fall just outside the range, while "ABC" and "abc123" sit on its two ends.
// "AB C", "../X", "A/B", "ÄBC" and "AB." are 3 or 4 characters long, so their characters must be
// what rejects them.
INSTANTIATE_TEST_SUITE_P(Cases, SymbolTextTest,
                         ::testing::Values(SymbolCase{"ABC", true}, SymbolCase{"abc123", true},
                                           SymbolCase{"AB", false}, SymbolCase{"ABCDEFG", false},
                                           SymbolCase{"AB C", false}, SymbolCase{"../X", false},
                                           SymbolCase{"A/B", false}, SymbolCase{"ÄBC", false},
                                           SymbolCase{"AB.", false}, SymbolCase{"", false}));

} // namespace

TEST(SymbolText, an_underscore_passes_only_where_imported_symbols_are_accepted)
{
    using vd::symbol_text::isValidSymbol;
    EXPECT_FALSE(isValidSymbol(QStringLiteral("BH_P"), 1, 15));
    EXPECT_TRUE(isValidSymbol(QStringLiteral("BH_P"), 1, 15, true));
    EXPECT_TRUE(isValidSymbol(QStringLiteral("_"), 1, 15, true));
    // The flag admits the underscore alone: a hyphen, or dots and a slash beside an underscore,
    // still fail.
    EXPECT_FALSE(isValidSymbol(QStringLiteral("BH-P"), 1, 15, true));
    EXPECT_FALSE(isValidSymbol(QStringLiteral("../_"), 1, 15, true));
}
