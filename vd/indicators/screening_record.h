// The screening values read from one record: the symbol's latest price
// record, or its company information.
#pragma once

#include "vd/market_data/PriceRecord.h"

#include <QString>

#include <optional>

namespace vd::screening_record {

// The missing-data text of a class followed by the symbol without the
// blanks around it: "PRICE ERROR: No data for XYZ".
QString missingData(const QString& text, const QString& symbol);

// The last record of the symbol's price file, as stored; none when the file
// is missing, empty or unreadable.
std::optional<PriceRecord> latestPriceRecord(const QString& symbol);

} // namespace vd::screening_record
