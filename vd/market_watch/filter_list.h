// Screening conditions: the comparison operators with their codes, one
// condition of the current filter list, and the operations that keep the
// list (slot 0 unused, conditions in slots 1 to n in the order added).
#pragma once

#include "vd/market_data/fixed_text.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vd {

constexpr int kFilterOperandWidth = 100;
// The designer's limit on the number of conditions, and the slots of a filter set.
constexpr int kMaxFilterConditions = 20;

using FilterOperand = FixedText<kFilterOperandWidth>;

// One screening condition. Operand1 is an indicator's short name, " (", its
// options and ")"; Operand2 a number as typed or a second operand written the
// same way. Both are blank-padded to 100 characters.
struct FilterCondition {
    std::int16_t Applied = 0; // -1 once a run has put its exclusions in the market list
    FilterOperand Operand1;
    std::int16_t Operator = 0; // a comparison code: 0 "=", 1 "<>", 2 ">", 3 ">=", 4 "<", 5 "<="
    FilterOperand Operand2;
};

// Slot 0 is never used and stays blank; conditions occupy slots 1 to n. An
// empty list holds slot 0 only.
using FilterList = std::vector<FilterCondition>;
inline FilterList emptyFilterList() { return FilterList(1); }

namespace modMarketWatch {

// The code of an operator text (blanks around it ignored); any other text gives 0.
std::int16_t ConvertOperatorToInteger(const QString& text);
// The text of a code; any code outside 0 to 5 gives the empty text.
QString ConvertIntegerToOperator(std::int16_t code);

// Appends a condition unless one with the same trimmed operands (compared
// with the arguments as given) and the same operator is in any slot.
void Filter_ADD(const QString& operand1, const QString& operatorText, const QString& operand2);
// Removes the first condition that matches (operand 1 compared trimmed,
// operand 2 as given), then marks every condition not applied and every
// market-list entry not excluded, also when nothing matched.
void Filter_REMOVE(const QString& operand1, const QString& operatorText, const QString& operand2);
// Empties the filter list and marks every market-list entry not excluded.
void Filter_CLEAR();

// The text of a condition: operand 1 without its padding, blank, operator
// text, blank, operand 2 without its padding.
QString conditionText(const QString& operand1, std::int16_t code, const QString& operand2);
// That text of a screening condition, the row text of the filter list.
QString filterRowText(const FilterCondition& condition);
// The row texts of conditions 1 to n, in order.
QStringList filterRowTexts();

} // namespace modMarketWatch

} // namespace vd
