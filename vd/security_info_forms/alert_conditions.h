// The alert conditions of the record the stock information wizard edits:
// adding one into the first free slot, the rows the alert list shows, and
// clearing the condition of a row.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"

#include <QString>
#include <QStringList>

namespace vd::alert_conditions {

enum class AddOutcome { Added, Duplicate, Full };

// Refuses a condition whose trimmed operand 1, operator and operand 2 (not
// trimmed: " 5" is not "5") equal a stored slot's; else puts it into the
// first free slot, or refuses it when all ten are in use.
AddOutcome InfoFilter_Add(CompanyInfoRecord& record, const QString& operand1, const QString& operatorText,
                          const QString& operand2);
// The message and title of a refused condition.
QString refusalText(AddOutcome outcome);
QString refusalTitle(AddOutcome outcome);

// One text per slot in use, in slot order: trimmed operand 1, the operator,
// trimmed operand 2, separated by blanks.
QStringList alertRows(const CompanyInfoRecord& record);

enum class ClearOutcome { Cleared, NoMatch, UnrecognisedOperator };

// Clears the first slot that a row of the alert list shows. The operator is
// found by splitting the row on "<=", ">=", "<>", ">", "<", "=" in this
// order, the first that gives exactly two parts; a row with none of them
// clears nothing.
ClearOutcome clearRow(CompanyInfoRecord& record, const QString& rowText);

} // namespace vd::alert_conditions
