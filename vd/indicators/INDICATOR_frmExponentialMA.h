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

    // True when the entries, typed in the order of the dialog's boxes, pass
    // its checks; also applied to the values of an options text read from a
    // file, so that a chart set cannot hold what the dialog refuses.
    static bool accepts(const QStringList& typed);
    // The message shown when the entries are refused.
    static QString refusal();

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
    QString refusalTitle() const override;
};

} // namespace vd
