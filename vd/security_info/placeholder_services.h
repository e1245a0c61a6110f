// PLACEHOLDER for the stock information wizard's window, which is not built
// yet: what the symbol information window, the information manager, the
// market view and the desktop page call of it. Replaced, not extended, when
// it arrives.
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
// the grid's form (or to `form`) when it closes; a wizard opened from the
// information manager (`form` named "CD_frmInformationManager") rebuilds
// that form's list after saving.
//
// Until the wizard is built this stands for a wizard that the user finishes
// at once without entering anything: a symbol without an information file
// gets a blank information record carrying the symbol (a stored record is
// left as it is), the information manager's list is rebuilt, and it returns.
// A grid passed in is not refilled: the symbol information window shows the
// record when it is next opened.
void invokeStockInfoWizard(const QString& symbol, int section, bool sendingGrid, platform::grid::Grid* grid,
                           bool sendingForm, platform::ui::Form* form);

} // namespace vd::security_info_placeholder
