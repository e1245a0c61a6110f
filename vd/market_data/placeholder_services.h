// PLACEHOLDER for the split adjustment dialog, which is not built yet: what
// the information manager opens of it. Replaced, not extended, by the
// dialog's own CD_frmSplitAdjustment::Invoke when it arrives.
#pragma once

#include <QString>

namespace vd::market_data_placeholder {

// CD_frmSplitAdjustment.Invoke: opens the split adjustment dialog for
// `symbol`, which has a price file. Does nothing until the dialog is built.
void invokeSplitAdjustment(const QString& symbol);

} // namespace vd::market_data_placeholder
