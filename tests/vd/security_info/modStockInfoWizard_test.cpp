/*
 * Runs tables of inputs through the functions that name security type codes and the one that
 * guesses such codes from a symbol. The naming tests cover the codes just outside the tables as
 * well as those inside. The guess is compared as a whole value, with both codes in one struct.
 */
#include "vd/security_info/modStockInfoWizard.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace vd {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in namespace vd. Without
// it a failed comparison would not show the two codes.
inline void PrintTo(const SecurityTypeGuess& guess, std::ostream* os)
{
    *os << "{" << guess.Primary << ", " << guess.Secondary << "}";
}
} // namespace vd

namespace modStockInfoWizard_test {
using namespace vd;
using namespace vd::modStockInfoWizard;

TEST(modStockInfoWizard, RETURN_PrimaryType_names_codes_0_to_5_and_nothing_else)
{
    const char* names[] = {"Share", "Option", "Warrant", "Right", "Index", "Managed Fund"};
    for (std::int16_t code = 0; code < 6; ++code)
        EXPECT_EQ(RETURN_PrimaryType(code), QString::fromLatin1(names[code])) << code;
    // A null QString equals an empty one in Qt, so these checks accept either as the answer for an
    // unknown code.
    EXPECT_EQ(RETURN_PrimaryType(6), QString());
    EXPECT_EQ(RETURN_PrimaryType(-1), QString());
}

TEST(modStockInfoWizard, RETURN_SecondaryType_names_only_the_pairs_of_the_table)
{
    struct Case { std::int16_t primary, secondary; const char* name; };
    // An empty name marks a pair that has none. Primary codes 4 and 5 are named types, yet they
    // have no secondary names at all.
    const Case cases[] = {
        {0, 0, "Ordinary"}, {0, 1, "Preference"}, {0, 2, "Contribution"}, {0, 3, "Deferred"},
        {1, 0, "Equity"}, {1, 1, "Index"}, {1, 2, ""}, {1, 3, ""},
        {2, 0, "Equity"}, {2, 1, "Index"}, {2, 2, "Instalment"}, {2, 3, "Endowment"},
        {3, 0, "Renounceable"}, {3, 1, "Non Renounceable"}, {3, 2, ""},
        {0, 4, ""}, {0, -1, ""}, {4, 0, ""}, {5, 0, ""}, {-1, 0, ""}, {6, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RETURN_SecondaryType(c.primary, c.secondary), QString::fromLatin1(c.name))
            << c.primary << "/" << c.secondary;
}

TEST(modStockInfoWizard, DetermineTypesFromSymbol_judges_the_length_then_the_fourth_character)
{
    struct Case { const char* symbol; SecurityTypeGuess guess; };
    // Two failure values are kept apart: -1 in both fields means the symbol has fewer than three
    // characters, -2 means that the fourth character is not a known one.
    const Case cases[] = {
        {"BHP", {0, 0}},    {"XYZ", {0, 0}},    {"a1?", {0, 0}},     // any three characters: ordinary share
        {"", {-1, -1}},     {"B", {-1, -1}},    {"BH", {-1, -1}},
        {"BHPO", {1, 0}},   {"BHPP", {0, 1}},   {"BHPC", {0, 2}},    {"BHPW", {2, 0}},
        {"BHPR", {3, 1}},   // a right is guessed non-renounceable
        {"BHPo", {-2, -2}}, {"BHPr", {-2, -2}}, {"BHPX", {-2, -2}},  // case counts
        {"BHPOZ", {1, 0}},  {"BHPXO", {-2, -2}},                     // the 5th character changes nothing
        {" BH", {0, 0}},    {"BH P", {0, 1}},                        // neither trimmed nor upper-cased
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetermineTypesFromSymbol(QString::fromLatin1(c.symbol)), c.guess) << '"' << c.symbol << '"';
}
} // namespace modStockInfoWizard_test
