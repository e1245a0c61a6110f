// Every sentence of the three history reports, side by side: the table's
// variants are where the reports differ in decimals, blanks and full stops.
#include "tests/support/printers.h"
#include "vd/core/regional_settings.h"
#include "vd/reports/transaction_sentences.h"

#include <gtest/gtest.h>

using namespace vd::reports;

namespace {

// Builds the sentence for one transaction in each of the three report styles and compares it with
// a table. Every row goes through the same amounts and portfolio name, so differences between rows
// come from the transaction type and the exercise flag, and differences within a row from the
// style. The locale is pinned around each test because the sentences contain formatted currency. A
// separate test covers negative values and names with markup.
struct SentenceCase {
    const char* name;
    // Chooses the sentence. The table covers 1 to 16; 11 and the empty slot 0 have no sentence in
    // any style.
    std::int16_t type;
    // Changes the verb of a buy from bought to called, and of a sell from sold to put.
    bool fromExercise;
    // The three texts stand in the order symbol, date, type; a row filled in another order would
    // check the wrong style.
    const char* bySymbol;
    const char* byDate;
    const char* byType;
};

class TransactionSentences : public ::testing::TestWithParam<SentenceCase> {
protected:
    // Fixes the dollar sign, the grouping comma and the decimal point of the expected texts.
    void SetUp() override { vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { vd::RegionalSettings::unpin(); }
};

TEST_P(TransactionSentences, read_as_each_report_writes_them)
{
    const SentenceCase& c = GetParam();
    // 100 is the number of units; 1234.5 serves as price per unit or as total amount, depending on
    // the type. The blanks around the name check that it is trimmed, giving "received from Super
    // Fund."
    const TransactionFacts facts{c.type, c.fromExercise, 100, 1234.5, QStringLiteral("  Super Fund  ")};
    // A type without a sentence gives an empty result, which is shown as "none" so that such rows
    // fit the same table.
    EXPECT_EQ(describeTransaction(SentenceStyle::BySymbol, facts).value_or("none"), QString::fromUtf8(c.bySymbol));
    EXPECT_EQ(describeTransaction(SentenceStyle::ByDate, facts).value_or("none"), QString::fromUtf8(c.byDate));
    EXPECT_EQ(describeTransaction(SentenceStyle::ByType, facts).value_or("none"), QString::fromUtf8(c.byType));
}

// The irregular wordings are expected results, so a change that evens them out fails here. By
// type, a sell lacks "each" and a dividend has two decimals where the others have three. A
// transfer has three decimals by symbol only. An exercise loses "each" by date and gains a second
// blank after "at" by type. A reinvestment has that double blank in all three, and a balance
// update ends without a full stop. By type, "Balance" has a capital in the final payments and the
// update.
INSTANTIATE_TEST_SUITE_P(
    EveryType, TransactionSentences,
    ::testing::Values(
        SentenceCase{"buy", 1, false, "100 units bought at $1,234.500 each.", "100 units bought at $1,234.500 each.",
                     "100 units bought at $1,234.500 each."},
        SentenceCase{"exercised_buy", 1, true, "100 units called at $1,234.500 each.",
                     "100 units called at $1,234.500 each.", "100 units called at $1,234.500 each."},
        SentenceCase{"sell", 2, false, "100 units sold at $1,234.500 each.", "100 units sold at $1,234.500 each.",
                     "100 units sold at $1,234.500."},
        SentenceCase{"exercised_sell", 2, true, "100 units put at $1,234.500 each.",
                     "100 units put at $1,234.500 each.", "100 units put at $1,234.500."},
        SentenceCase{"cash_added", 3, false, "$1,234.50 added to portfolio.", "$1,234.50 added to portfolio.",
                     "$1,234.50 added to portfolio."},
        SentenceCase{"cash_removed", 4, false, "$1,234.50 removed from portfolio.",
                     "$1,234.50 removed from portfolio.", "$1,234.50 removed from portfolio."},
        SentenceCase{"transfer_in", 5, false, "$1,234.500 received from Super Fund.",
                     "$1,234.50 received from Super Fund.", "$1,234.50 received from Super Fund."},
        SentenceCase{"transfer_out", 6, false, "$1,234.500 sent to Super Fund.", "$1,234.50 sent to Super Fund.",
                     "$1,234.50 sent to Super Fund."},
        SentenceCase{"cash_dividend", 7, false, "$1,234.500 cash dividend added.", "$1,234.500 cash dividend added.",
                     "$1,234.50 cash dividend added."},
        SentenceCase{"reinvestment", 8, false, "100 shares reinvested at  $1,234.500 each.",
                     "100 shares reinvested at  $1,234.500 each.", "100 shares reinvested at  $1,234.500 each."},
        SentenceCase{"exercise", 9, false, "100 units exercised at $1,234.500 each.",
                     "100 units exercised at $1,234.500.", "100 units exercised at  $1,234.500 each."},
        SentenceCase{"added", 10, false, "100 units added.", "100 units added.", "100 units added."},
        SentenceCase{"instalment", 12, false, "$1,234.500 paid on 100 units.", "$1,234.500 paid on 100 units.",
                     "$1,234.500 paid on 100 units."},
        SentenceCase{"final_instalment", 13, false, "Outstanding balance of $1,234.500 paid on 100 units.",
                     "Outstanding balance of $1,234.500 paid on 100 units.",
                     "Outstanding Balance of $1,234.500 paid on 100 units."},
        SentenceCase{"contribution", 14, false, "$1,234.500 paid on 100 units.", "$1,234.500 paid on 100 units.",
                     "$1,234.500 paid on 100 units."},
        SentenceCase{"final_contribution", 15, false, "Outstanding balance of $1,234.500 paid on 100 units.",
                     "Outstanding balance of $1,234.500 paid on 100 units.",
                     "Outstanding Balance of $1,234.500 paid on 100 units."},
        SentenceCase{"balance_update", 16, false, "Outstanding balance updated to $1,234.500",
                     "Outstanding balance updated to $1,234.500", "Outstanding Balance updated to $1,234.500"},
        SentenceCase{"no_sentence_for_11", 11, false, "none", "none", "none"},
        SentenceCase{"no_sentence_for_empty_slot", 0, false, "none", "none", "none"}),
    [](const ::testing::TestParamInfo<SentenceCase>& info) { return std::string(info.param.name); });

TEST(TransactionSentence, negative_values_and_unsafe_names)
{
    // This test stands outside the fixture, so it pins the locale itself.
    vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
    // A negative amount stands in brackets without a minus sign: -12.5 becomes ($12.50).
    const TransactionFacts removal{4, false, 0, -12.5, {}};
    EXPECT_EQ(*describeTransaction(SentenceStyle::BySymbol, removal), QStringLiteral("($12.50) removed from portfolio."));
    // Units and price show their signs differently: -5 units keep the minus, while the price of
    // -1.25 goes into brackets with three decimals.
    const TransactionFacts sell{2, false, -5, -1.25, {}};
    EXPECT_EQ(*describeTransaction(SentenceStyle::BySymbol, sell), QStringLiteral("-5 units sold at ($1.250) each."));
    // A name with markup reaches the page as text; a "?" in it stays.
    const TransactionFacts transfer{6, false, 0, 10, QStringLiteral("<b>Tom & Jo?</b>")};
    EXPECT_EQ(*describeTransaction(SentenceStyle::ByType, transfer),
              QStringLiteral("$10.00 sent to &lt;b&gt;Tom &amp; Jo?&lt;/b&gt;."));
    // Needed at the end, as no TearDown releases this pin and later tests would otherwise run
    // under it.
    vd::RegionalSettings::unpin();
}

} // namespace
