// What the stock information wizard's source files share: the module name
// its handlers report errors under, the message box, the user's formats and
// the record being edited.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/CompanyInfoRecord.h"

#include <QString>

namespace vd::stock_info_wizard {

inline constexpr char kModule[] = "CD_frmStockInfoWizard";

// CD_frmMsgbox.VD_Msgbox.
int ask(const QString& text, int type, const QString& title);
const RegionalSettings& regional();
// WizardInfo.
CompanyInfoRecord& wizardInfo();
QString shortDateText(OleDate date);

} // namespace vd::stock_info_wizard
