/*
 * Checks when an alert slot counts as free, how filling one cuts and pads its texts, and which
 * free slot is found first. Each test starts from default-built slots, whose first operand is zero
 * bytes, and the second one also carries a filled record through its encoder and decoder. Emptying
 * a slot takes a clear, because writing an empty text leaves it in use.
 */
#include "vd/security_info/alert_slots.h"

#include <gtest/gtest.h>

namespace alert_slots_test {
using namespace vd;

TEST(AlertSlots, free_means_a_first_operand_of_zero_bytes_only)
{
    AlertCondition slot;
    EXPECT_TRUE(alert_slots::isFree(slot));
    slot.Operand2.assign(QStringLiteral("5"));
    slot.Operator = 3;
    EXPECT_TRUE(alert_slots::isFree(slot)); // whatever the other fields hold
    slot.Operand1.assign(QString());
    EXPECT_FALSE(alert_slots::isFree(slot)); // blanks are a slot in use
    alert_slots::clear(slot);
    EXPECT_EQ(slot, AlertCondition{});
}

TEST(AlertSlots, filling_cuts_and_pads_and_the_first_free_slot_is_found_in_order)
{
    CompanyInfoRecord record;
    EXPECT_EQ(alert_slots::firstFree(record), 0);
    const QString longText = QString(120, QChar(u'x'));
    alert_slots::fill(record.Alerts[0], longText, 5, QStringLiteral("1.5"));
    EXPECT_EQ(record.Alerts[0].Operand1.text(), QString(100, QChar(u'x')));
    EXPECT_EQ(record.Alerts[0].Operand2.text(), QStringLiteral("1.5").leftJustified(100));
    EXPECT_EQ(record.Alerts[0].Operator, 5);
    EXPECT_EQ(record.Alerts[0].Triggered, 0);

    // Slot 0 was filled above, so this loop from 1 leaves none free and the search gives -1.
    for (int k = 1; k < kAlertSlots; ++k)
        alert_slots::fill(record.Alerts[static_cast<std::size_t>(k)], QStringLiteral("Price ()"), 0, QStringLiteral("1"));
    EXPECT_EQ(alert_slots::firstFree(record), -1);
    alert_slots::clear(record.Alerts[4]);
    EXPECT_EQ(alert_slots::firstFree(record), 4);

    // Slots survive a write and a read in place.
    const CompanyInfoRecord back = decodeCompanyInfoRecord(encodeCompanyInfoRecord(record));
    EXPECT_EQ(back, record);
    EXPECT_TRUE(alert_slots::isFree(back.Alerts[4]));
}
} // namespace alert_slots_test
