// PLACEHOLDER for the stock information wizard, which is not built yet: what
// the symbol information window calls of it. Replaced, not extended, when
// the wizard arrives.
#pragma once

#include <QString>

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class Form;
}

namespace vd::security_info_placeholder {

// CD_frmStockInfoWizard.Invoke: opens the wizard for `symbol` at `section`
// (0 its menu), to refill `grid` after saving and hand the input back to
// the grid's form (or to `form`) when it closes. Does nothing until the
// wizard is built.
void invokeStockInfoWizard(const QString& symbol, int section, bool sendingGrid, platform::grid::Grid* grid,
                           bool sendingForm, platform::ui::Form* form);

} // namespace vd::security_info_placeholder
