// The operator codes and the operations that keep the filter list.
#include "vd/market_watch/filter_list.h"

#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"

#include <gmock/gmock.h>

namespace filter_list_test {
using namespace vd;
using namespace vd::modMarketWatch;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs each test on the shared market watch context, reset before and after, because the filter
// operations work on that context and not on a list passed to them.
class FilterListTest : public ::testing::Test {
protected:
    void SetUp() override { marketWatch().reset(); }
    void TearDown() override { marketWatch().reset(); }

    static FilterList& list() { return marketWatch().filterList; }
    // Gives all entries the same flag. Tests pass -1 so that a later 0 proves the operation under
    // test cleared it.
    static void setMarket(std::size_t entries, std::int16_t excluded)
    {
        marketWatch().marketList.assign(entries, MarketListEntry{});
        for (MarketListEntry& entry : marketWatch().marketList)
            entry.Excluded = excluded;
    }
    static std::vector<int> excludedFlags()
    {
        std::vector<int> flags;
        for (const MarketListEntry& entry : marketWatch().marketList)
            flags.push_back(entry.Excluded);
        return flags;
    }
    static std::vector<int> appliedFlags()
    {
        std::vector<int> flags;
        // Slot 0 is a blank element and no condition, so the flags start at slot 1: a list of size
        // 5 gives four flags.
        for (std::size_t i = 1; i < list().size(); ++i)
            flags.push_back(list()[i].Applied);
        return flags;
    }
    static void applyAll()
    {
        for (std::size_t i = 1; i < list().size(); ++i)
            list()[i].Applied = -1;
    }
};

} // namespace

TEST(FilterOperators, convert_between_texts_and_codes)
{
    // Outer blanks are ignored but inner ones are not: "  >=  " gives 3 while "> =" is unknown.
    // Unknown texts share code 0 with "=", so a text does not always survive a round trip.
    const struct {
        const char* text;
        std::int16_t code;
    } toCode[] = {{"=", 0}, {"<>", 1}, {">", 2}, {">=", 3}, {"<", 4}, {"<=", 5},
                  {"  >=  ", 3}, {"=>", 0}, {"", 0}, {"GT", 0}, {"> =", 0}};
    for (const auto& c : toCode)
        EXPECT_EQ(ConvertOperatorToInteger(QString::fromLatin1(c.text)), c.code) << '"' << c.text << '"';

    // Codes on either side of 0 to 5 give an empty text instead of failing.
    const struct {
        std::int16_t code;
        const char* text;
    } toText[] = {{0, "="}, {1, "<>"}, {2, ">"}, {3, ">="}, {4, "<"}, {5, "<="}, {6, ""}, {-1, ""}, {9, ""}};
    for (const auto& c : toText)
        EXPECT_EQ(ConvertIntegerToOperator(c.code), QString::fromLatin1(c.text)) << c.code;
}

TEST_F(FilterListTest, adds_in_order_and_skips_a_duplicate_of_any_slot)
{
    Filter_ADD("MA (21 days)", ">=", "2.5");
    Filter_ADD("Price ()", "<", "10");
    Filter_ADD("Open ()", "=", "RSI (14 days)");
    Filter_ADD("MA (21 days)", " >= ", "2.5"); // the first, not the last
    Filter_ADD("MA (21 days)", ">", "2.5");    // another operator: a new condition
    Filter_ADD("Bogus ()", "=>", "1");         // an unknown operator is stored as "="

    EXPECT_THAT(filterRowTexts(), ElementsAre("MA (21 days) >= 2.5", "Price () < 10", "Open () = RSI (14 days)",
                                              "MA (21 days) > 2.5", "Bogus () = 1"));
    EXPECT_EQ(list()[0].Operand1, FilterOperand{}) << "slot 0 stays blank";
    EXPECT_EQ(list()[1].Operand1.text(), QString("MA (21 days)").leftJustified(100));
    EXPECT_EQ(list()[1].Applied, 0);
}

TEST_F(FilterListTest, compares_stored_operands_trimmed_with_the_arguments_as_given)
{
    // Stored with its blanks. The second call equals the trimmed fields and is skipped; the third
    // keeps its leading blank, matches nothing and is added. With blank slot 0 that makes a size
    // of 3.
    Filter_ADD("  MA (21 days)", ">", "2.5 ");
    Filter_ADD("MA (21 days)", ">", "2.5"); // the stored operands trim to these
    Filter_ADD(" MA (21 days)", ">", "2.5"); // an untrimmed argument never equals a trimmed field
    EXPECT_EQ(list().size(), 3u);

    const QString longOperand(130, QLatin1Char('x'));
    // An operand longer than the field is cut to 100 characters without an error.
    Filter_ADD(longOperand, "=", "1");
    EXPECT_EQ(list().back().Operand1.text(), longOperand.left(100));
}

TEST_F(FilterListTest, removes_the_first_match_and_always_clears_the_flags)
{
    // The conditions are pushed directly because Filter_ADD would skip the second "B ()" as a
    // duplicate. Operator 2 is ">".
    for (const char* name : {"A ()", "B ()", "C ()", "D ()", "B ()"})
        list().push_back([&] {
            FilterCondition c;
            c.Operand1.assign(QString::fromLatin1(name));
            c.Operator = 2;
            c.Operand2.assign(QStringLiteral("1"));
            return c;
        }());
    setMarket(3, -1);
    applyAll();

    // Slot 2 goes and the equal condition in slot 5 stays, so five conditions become four in
    // unchanged order.
    Filter_REMOVE(" B () ", ">", "1"); // operand 1 is trimmed before the comparison
    EXPECT_THAT(filterRowTexts(), ElementsAre("A () > 1", "C () > 1", "D () > 1", "B () > 1"));
    EXPECT_THAT(appliedFlags(), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(excludedFlags(), ElementsAre(0, 0, 0));

    // Both kinds of flag are set again, so the zeros below come from the two calls that find no
    // match.
    applyAll();
    setMarket(2, -1);
    Filter_REMOVE("A ()", ">", " 1"); // operand 2 is not trimmed: no match
    Filter_REMOVE("A ()", "<", "1");  // another operator: no match
    EXPECT_EQ(filterRowTexts().size(), 4);
    EXPECT_THAT(appliedFlags(), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(excludedFlags(), ElementsAre(0, 0));
}

TEST_F(FilterListTest, removing_from_an_empty_list_and_clearing_reset_the_market_list)
{
    setMarket(2, -1);
    Filter_REMOVE("A ()", ">", "1");
    EXPECT_THAT(filterRowTexts(), IsEmpty());
    EXPECT_EQ(list().size(), 1u);
    EXPECT_THAT(excludedFlags(), ElementsAre(0, 0));

    Filter_ADD("A ()", ">", "1");
    // Set after the add, so the zeros that follow are the work of Filter_CLEAR.
    setMarket(2, -1);
    Filter_CLEAR();
    EXPECT_EQ(list().size(), 1u);
    EXPECT_THAT(excludedFlags(), ElementsAre(0, 0));
}

TEST_F(FilterListTest, a_code_outside_the_table_shows_the_operands_with_two_blanks)
{
    FilterCondition condition;
    condition.Operand1.assign(QStringLiteral("MA (21 days)"));
    condition.Operator = 9;
    condition.Operand2.assign(QStringLiteral("5"));
    // The row text is operand, blank, operator, blank, operand; with an empty operator the two
    // blanks meet.
    EXPECT_EQ(filterRowText(condition), "MA (21 days)  5");
}
} // namespace filter_list_test
