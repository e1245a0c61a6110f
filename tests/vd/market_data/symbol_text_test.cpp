#include "vd/market_data/symbol_text.h"

#include <gtest/gtest.h>

namespace {

struct SymbolCase {
    const char* text;
    bool valid;
};

class SymbolTextTest : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(SymbolTextTest, AcceptsOnlyLettersDigitsAndUnderscoresWithinThreeToSix)
{
    const SymbolCase c = GetParam();
    EXPECT_EQ(vd::symbol_text::isValidSymbol(QString::fromUtf8(c.text), 3, 6), c.valid) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SymbolTextTest,
                         ::testing::Values(SymbolCase{"ABC", true}, SymbolCase{"abc123", true},
                                           SymbolCase{"AB", false}, SymbolCase{"ABCDEFG", false},
                                           SymbolCase{"AB C", false}, SymbolCase{"../X", false},
                                           SymbolCase{"A/B", false}, SymbolCase{"ÄBC", false},
                                           SymbolCase{"AB.", false}, SymbolCase{"A_B", true}, SymbolCase{"", false}));

} // namespace
