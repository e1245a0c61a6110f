// The ten alert slots of an information record: which slot is free, and
// clearing and filling one. The wizard, the buy dialog and the alert check
// all go through these so that every writer marks slots the same way.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"

#include <QString>

#include <cstdint>

namespace vd::alert_slots {

// A slot is free when its first operand holds only zero bytes; a first
// operand of blanks is a slot in use.
bool isFree(const AlertCondition& slot);

// Sets every field of the slot to zero: both texts to zero bytes, the
// operator and the triggered flag to 0.
void clear(AlertCondition& slot);

// Writes a condition into a slot: both operands cut to 100 characters and
// padded with blanks. The triggered flag is left as it is (0 in a free slot).
void fill(AlertCondition& slot, const QString& operand1, std::int16_t filterOperator, const QString& operand2);

// The first free slot of the record, counting from 0, or -1 when all ten
// are in use.
int firstFree(const CompanyInfoRecord& record);

} // namespace vd::alert_slots
