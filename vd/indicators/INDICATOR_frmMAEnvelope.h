// The options dialog of the moving-average envelope: the duration, 2 to
// 32767, and the offset in per cent, above 0 and below 100 once written with
// two decimals.
#pragma once

#include "vd/chart_items/options_dialog.h"

namespace vd {

class INDICATOR_frmMAEnvelope : public OptionsDialog {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "INDICATOR_frmMAEnvelope";

    INDICATOR_frmMAEnvelope();

    // From the defaults "21" and "5": "MA, 21 days. Offset, 5.00%.", or "CANCEL".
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
