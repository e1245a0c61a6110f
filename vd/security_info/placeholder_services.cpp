// PLACEHOLDER: see placeholder_services.h.
#include "vd/security_info/placeholder_services.h"

namespace vd::security_info_placeholder {

void invokeStockInfoWizard(const QString& symbol, int section, bool sendingGrid, platform::grid::Grid* grid,
                           bool sendingForm, platform::ui::Form* form)
{
    (void)symbol;
    (void)section;
    (void)sendingGrid;
    (void)grid;
    (void)sendingForm;
    (void)form;
}

} // namespace vd::security_info_placeholder
