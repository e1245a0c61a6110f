/*
 * Reads a symbol's last price record and words the answer when there is none. Both functions trim
 * the symbol themselves, so callers may pass it as typed.
 */
#include "vd/indicators/screening_record.h"

#include "vd/chart_items/indicator_text.h"
#include "vd/market_data/modStockData.h"

namespace vd::screening_record {

QString missingData(const QString& text, const QString& symbol) { return text + indicator_text::trimmedSymbol(symbol); }

std::optional<PriceRecord> latestPriceRecord(const QString& symbol)
{
    const PriceRecord record = modStockData::READ_LastRecord(indicator_text::trimmedSymbol(symbol));
    // Turns the reader's error record into an empty optional.
    if (isErrorRecord(record))
        return std::nullopt;
    return record;
}

} // namespace vd::screening_record
