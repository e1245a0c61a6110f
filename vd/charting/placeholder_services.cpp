// PLACEHOLDER: see placeholder_services.h. Without a chart view there is
// no item to show, remove or draw.
#include "vd/charting/placeholder_services.h"

namespace vd::charting_placeholder {

bool chartViewShowsAnyItem() { return false; }

} // namespace vd::charting_placeholder

namespace vd::modCharting {

void REMOVE_ChartData(const QString& symbol, bool all)
{
    (void)symbol;
    (void)all;
}

} // namespace vd::modCharting
