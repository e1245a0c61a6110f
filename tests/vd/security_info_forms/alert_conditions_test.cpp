/*
 * These tests run the add, list and clear functions on a bare CompanyInfoRecord, with no window
 * involved. Conditions go in through InfoFilter_Add, or straight into a slot where a bad operator
 * code is wanted, and alertRows reads them back as text. That same row text is what clearRow takes
 * to find its slot. Later expectations rely on which slots the earlier calls filled, so the order
 * of calls matters.
 */
#include "vd/security_info_forms/alert_conditions.h"

#include "vd/security_info/alert_slots.h"

#include <gtest/gtest.h>

namespace alert_conditions_test {
using namespace vd;
using namespace vd::alert_conditions;

TEST(AlertConditions, adding_refuses_duplicates_and_the_eleventh_and_reuses_a_cleared_slot)
{
    CompanyInfoRecord record;
    EXPECT_EQ(InfoFilter_Add(record, QStringLiteral("Price ()"), QStringLiteral("<="), QStringLiteral("5")),
              AddOutcome::Added);
    // Blanks around the indicator are ignored, so this equals the condition already in slot 0.
    EXPECT_EQ(InfoFilter_Add(record, QStringLiteral(" Price () "), QStringLiteral("<="), QStringLiteral("5")),
              AddOutcome::Duplicate);
    // Another operator is another condition; " 5" is compared untrimmed.
    EXPECT_EQ(InfoFilter_Add(record, QStringLiteral("Price ()"), QStringLiteral(">="), QStringLiteral("5")),
              AddOutcome::Added);
    EXPECT_EQ(InfoFilter_Add(record, QStringLiteral("Price ()"), QStringLiteral("<="), QStringLiteral(" 5")),
              AddOutcome::Added);
    EXPECT_EQ(alertRows(record), (QStringList{"Price () <= 5", "Price () >= 5", "Price () <= 5"}));
    // The list trims the operand, which makes rows 0 and 2 look alike; the slot itself keeps the
    // leading blank and pads to 100 characters.
    EXPECT_EQ(record.Alerts[2].Operand2.text(), QStringLiteral(" 5").leftJustified(100));

    // Slots 0 to 2 are taken, so k starts at 3, and its changing value keeps each operand from
    // being a duplicate.
    for (int k = 3; k < kAlertSlots; ++k)
        ASSERT_EQ(InfoFilter_Add(record, QStringLiteral("RSI (14)"), QStringLiteral(">"), QString::number(k)),
                  AddOutcome::Added);
    // 99 has not been used before, so only the lack of a free slot can refuse it.
    EXPECT_EQ(InfoFilter_Add(record, QStringLiteral("RSI (14)"), QStringLiteral(">"), QStringLiteral("99")),
              AddOutcome::Full);
    EXPECT_EQ(refusalTitle(AddOutcome::Full), QStringLiteral("Alert Add Error"));
    EXPECT_TRUE(refusalText(AddOutcome::Full).startsWith(QStringLiteral("You currently have 10 alerts set.")));

    alert_slots::clear(record.Alerts[1]);
    EXPECT_EQ(InfoFilter_Add(record, QStringLiteral("MACD (12,26)"), QStringLiteral("="), QStringLiteral("0")),
              AddOutcome::Added);
    EXPECT_EQ(alertRows(record).at(1), QStringLiteral("MACD (12,26) = 0"));
}

TEST(AlertConditions, clearing_a_row_finds_its_operator_and_clears_only_that_slot)
{
    CompanyInfoRecord record;
    // ">" and "=" go in ahead of ">=", so matching only part of the operator would clear slot 0 or
    // 1 instead of slot 2.
    for (const char* op : {">", "=", ">=", "<>", "<="})
        InfoFilter_Add(record, QStringLiteral("Price ()"), QString::fromLatin1(op), QStringLiteral("5"));
    EXPECT_EQ(clearRow(record, QStringLiteral("Price () >= 5")), ClearOutcome::Cleared);
    EXPECT_TRUE(alert_slots::isFree(record.Alerts[2]));
    EXPECT_EQ(alertRows(record), (QStringList{"Price () > 5", "Price () = 5", "Price () <> 5", "Price () <= 5"}));
    EXPECT_EQ(clearRow(record, QStringLiteral("Price () >= 5")), ClearOutcome::NoMatch);

    // A slot whose operator code is out of range lists without an operator
    // and clears nothing.
    record.Alerts[2] = AlertCondition{};
    alert_slots::fill(record.Alerts[2], QStringLiteral("Odd ()"), 9, QStringLiteral("1"));
    // The copy allows the whole record to be compared, not just the slot concerned.
    const CompanyInfoRecord before = record;
    EXPECT_EQ(clearRow(record, alertRows(record).at(2)), ClearOutcome::UnrecognisedOperator);
    EXPECT_EQ(record, before);
}
} // namespace alert_conditions_test
