// PLACEHOLDER: see placeholder_services.h.
#include "vd/portfolio_view/placeholder_services.h"

namespace vd::portfolio_view_placeholder {

void lstPV_SelectionChange(int row, int column)
{
    (void)row;
    (void)column;
}

} // namespace vd::portfolio_view_placeholder
