// PLACEHOLDER: see placeholder_services.h.
#include "vd/security_info/placeholder_services.h"

#include "platform/ui/form.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/modMain.h"
#include "vd/market_data/modStockData.h"

#include <QMetaObject>

namespace vd::security_info_placeholder {

// The record is written before the list is rebuilt, so the rebuild can pick up the new symbol. The
// direct connection runs that rebuild before this function returns.
void invokeStockInfoWizard(const QString& symbol, int section, bool sendingGrid, platform::grid::Grid* grid,
                           bool sendingForm, platform::ui::Form* form)
{
    (void)section;
    (void)sendingGrid;
    (void)grid;
    // The check, the read and the write share one trimmed symbol, so blanks around it cannot make
    // a stored record look absent.
    const QString trimmed = trimBlanks(symbol);
    if (!modMain::InfoExists(trimmed))
        modStockData::Write_Info(modStockData::READ_Info(trimmed));
    // The information manager is reached by name, as the wizard reaches it.
    if (sendingForm && form && form->objectName() == QLatin1String("CD_frmInformationManager"))
        QMetaObject::invokeMethod(form, "POPULATE_Symbols", Qt::DirectConnection);
}

} // namespace vd::security_info_placeholder
