// The information rows of a symbol drawn into a one-column grid (the
// transaction dialogs, the information window, the wizard's sending grid).
#pragma once

#include <QString>

namespace platform::grid {
class Grid;
}

namespace vd::modListView {

// Replaces the rows of `grid` (which has its one column) with the
// information rows of `symbol` (vd/security_info/information_rows.h): their
// fonts, alignment and heading colour, the first column fitted, painted once.
void LISTVIEW_PopulateWithInfo(const QString& symbol, platform::grid::Grid& grid);

} // namespace vd::modListView
