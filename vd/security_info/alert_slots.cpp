/*
 * Keeps a slot's free-or-used state in its first operand alone, so clear, by zeroing the slot, is
 * what makes isFree and firstFree report it as free again.
 */
#include "vd/security_info/alert_slots.h"

namespace vd::alert_slots {

bool isFree(const AlertCondition& slot)
{
    return slot.Operand1.isUnassigned();
}

void clear(AlertCondition& slot)
{
    slot = AlertCondition{};
}

void fill(AlertCondition& slot, const QString& operand1, std::int16_t filterOperator, const QString& operand2)
{
    slot.Operand1.assign(operand1);
    slot.Operator = filterOperator;
    slot.Operand2.assign(operand2);
}

int firstFree(const CompanyInfoRecord& record)
{
    for (int k = 0; k < kAlertSlots; ++k)
        if (isFree(record.Alerts[static_cast<std::size_t>(k)]))
            return k;
    return -1;
}

} // namespace vd::alert_slots
