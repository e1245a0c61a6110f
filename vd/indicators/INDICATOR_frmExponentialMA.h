// The options dialog of the exponential moving average: the duration, 2 to
// 32767, and the alpha factor, 0 to 1.
#pragma once

#include "vd/chart_items/options_dialog.h"

namespace vd {

class INDICATOR_frmExponentialMA : public OptionsDialog {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "INDICATOR_frmExponentialMA";

    INDICATOR_frmExponentialMA();

    // From the defaults "21" and "0.10": "21 days. Alpha factor, 0.1", or "CANCEL".
    static QString InvokeOptions();

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
    QString refusalTitle() const override;
};

} // namespace vd
