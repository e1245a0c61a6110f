// PLACEHOLDERS for the stock information wizard and the symbol search, which
// are not built yet: what the symbol information window, the information
// manager, the market view and the watch-list editor call of them. Replaced,
// not extended, when they arrive.
#pragma once

#include <QString>

class QLineEdit;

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

// CD_frmEquityLookup.Invoke_Lookup: lets the user search the stored symbols
// and writes the chosen one into `uObject`. Until the search is built it
// shows nothing and writes nothing, so the calling form keeps the input.
void invokeEquityLookup(QLineEdit& uObject);

} // namespace vd::security_info_placeholder
