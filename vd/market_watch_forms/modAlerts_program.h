// The alert check as the program runs it: the check of modAlerts with the
// program's indicator registry, exception list, progress window and import
// window.
#pragma once

#include <QString>

#include <cstdint>

namespace vd::modAlerts {

// Whether the condition holds for `symbol` (evaluateCondition).
std::int16_t ALERTS_CheckSingle(const QString& symbol, const QString& Operand1, std::int16_t Operator,
                                const QString& Operand2);
// Checks one symbol on its stored prices (which may refill LoadedPrices: a
// caller that edited them writes them first).
void ALERTS_Check(const QString& symbol);
// Checks every symbol of the current market behind the progress window.
void ALERTS_CheckAll();

} // namespace vd::modAlerts
