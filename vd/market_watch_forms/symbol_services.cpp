/*
 * Binds the three openers to the program's own windows. Each window is reached only when its
 * function is called, so building the set opens nothing; the information window is also handed
 * LISTVIEW_PopulateWithInfo.
 */
#include "vd/market_watch_forms/symbol_services.h"

#include "vd/market_watch_forms/CD_frmAlerts.h"
#include "vd/security_info_forms/modListView_info.h"
#include "vd/ui_common/CD_frmInfo.h"
#include "vd/ui_common/CD_frmModifyListBox.h"

namespace vd {

SymbolServices SymbolServices::program()
{
    SymbolServices services;
    services.openAlerts = [](const QString& symbol) { CD_frmAlerts::Invoke(symbol); };
    services.openInfo = [](const QString& symbol) {
        CD_frmInfo::Invoke(symbol, &modListView::LISTVIEW_PopulateWithInfo);
    };
    services.openColumnChooser = [](platform::grid::Grid& grid) { CD_frmModifyListBox::instance().Invoke(grid); };
    return services;
}

} // namespace vd
