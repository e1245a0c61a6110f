// PLACEHOLDER: see placeholder_services.h.
#include "vd/market_data/placeholder_services.h"

namespace vd::market_data_placeholder {

void invokeSplitAdjustment(const QString& /*symbol*/) {}

} // namespace vd::market_data_placeholder
