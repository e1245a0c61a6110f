// The options dialog of the Bollinger bands: the duration, 2 to 32767, and
// the number of standard deviations, 1 to 32767 once rounded.
#pragma once

#include "vd/chart_items/options_dialog.h"

namespace vd {

class INDICATOR_frmBollingerBands : public OptionsDialog {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "INDICATOR_frmBollingerBands";

    INDICATOR_frmBollingerBands();

    // From the defaults "20" and "2": "20 days. Number of Standard
    // Deviations, 2" (the deviations as typed, "2.5" stays 2.5), or "CANCEL".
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
