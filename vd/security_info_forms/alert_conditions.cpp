/*
 * Keeps alert conditions in the fixed slots of a symbol's information record, changing only the
 * record passed in. A new condition is compared with the stored ones before a free slot is sought,
 * so a duplicate is reported as such even when the slots are full. The row text made from a slot
 * also serves to clear it: the text is split at its operator and the halves are compared with the
 * slots.
 */
#include "vd/security_info_forms/alert_conditions.h"

#include "vd/market_watch/filter_list.h"
#include "vd/security_info/alert_slots.h"

namespace vd::alert_conditions {
namespace {

using modMarketWatch::ConvertOperatorToInteger;

AlertCondition& slotAt(CompanyInfoRecord& record, int k)
{
    return record.Alerts[static_cast<std::size_t>(k)];
}

} // namespace

AddOutcome InfoFilter_Add(CompanyInfoRecord& record, const QString& operand1, const QString& operatorText,
                          const QString& operand2)
{
    const std::int16_t code = ConvertOperatorToInteger(operatorText);
    const QString first = operand1.trimmed();
    for (const AlertCondition& slot : record.Alerts)
        if (slot.Operand1.trimmed() == first && slot.Operator == code && slot.Operand2.trimmed() == operand2)
            return AddOutcome::Duplicate;
    const int free = alert_slots::firstFree(record);
    if (free < 0)
        return AddOutcome::Full;
    alert_slots::fill(slotAt(record, free), operand1, code, operand2);
    return AddOutcome::Added;
}

QString refusalText(AddOutcome outcome)
{
    switch (outcome) {
    case AddOutcome::Duplicate:
        return QStringLiteral("You already have an alert exactly the same as the one you are trying to add, you "
                              "cannot add a duplicate alert.");
    case AddOutcome::Full:
        return QStringLiteral("You currently have 10 alerts set. This is the maximum amount you can define for one "
                              "symbol. Please remove an alert and try again.");
    case AddOutcome::Added:
        break;
    }
    return QString();
}

QString refusalTitle(AddOutcome outcome)
{
    return outcome == AddOutcome::Full ? QStringLiteral("Alert Add Error") : QStringLiteral("Add Error");
}

QStringList alertRows(const CompanyInfoRecord& record)
{
    QStringList rows;
    // Free slots give no row: with only slots 0 and 2 in use, the second row belongs to slot 2.
    for (const AlertCondition& slot : record.Alerts)
        if (!alert_slots::isFree(slot))
            rows << modMarketWatch::conditionText(slot.Operand1.text(), slot.Operator, slot.Operand2.text());
    return rows;
}

ClearOutcome clearRow(CompanyInfoRecord& record, const QString& rowText)
{
    // The two-character operators must come first because the single ones occur inside them. Split
    // on ">" first, "A >= 5" would give "A" and "= 5" and match no slot.
    for (const char* op : {"<=", ">=", "<>", ">", "<", "="}) {
        const QString operatorText = QString::fromLatin1(op);
        const QStringList parts = rowText.split(operatorText);
        if (parts.size() != 2)
            continue;
        const std::int16_t code = ConvertOperatorToInteger(operatorText);
        for (int k = 0; k < kAlertSlots; ++k) {
            AlertCondition& slot = slotAt(record, k);
            // The row has blanks around its operator, so both parts are trimmed before the
            // comparison.
            if (slot.Operand1.trimmed() == parts[0].trimmed() && slot.Operand2.trimmed() == parts[1].trimmed()
                && slot.Operator == code) {
                alert_slots::clear(slot);
                return ClearOutcome::Cleared;
            }
        }
        return ClearOutcome::NoMatch;
    }
    return ClearOutcome::UnrecognisedOperator;
}

} // namespace vd::alert_conditions
