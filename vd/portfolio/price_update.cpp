/*
 * Fills a holding's price fields from one price record, or marks the holding as having no price.
 */
#include "vd/portfolio/price_update.h"

#include <cmath>

namespace vd::price_update {

bool takeLastPrice(HoldingEntry& holding, const PriceRecord& record, OleDate today)
{
    if (isErrorRecord(record)) {
        holding.Change = 0;
        holding.Close = 0;
        // The floor drops the time of day, so 45000.75 is kept as 45000.
        holding.PriceDate = std::floor(today);
        return false;
    }
    holding.Close = record.Close;
    holding.Change = record.Change;
    holding.PriceDate = record.Date;
    holding.Volume = record.Volume;
    holding.High = record.High;
    holding.Low = record.Low;
    holding.Open = record.Open;
    return true;
}

} // namespace vd::price_update
