// The options dialog of the simple and linear moving averages (and of the
// momentum oscillator's smoothing): the duration, 2 to 32767.
#pragma once

#include "vd/chart_items/options_dialog.h"

namespace vd {

class INDICATOR_frmMovingAverage : public OptionsDialog {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "INDICATOR_frmMovingAverage";

    INDICATOR_frmMovingAverage();

    // Shows the dialog from its default "21" and answers the options text,
    // the duration and " days" ("22 days" for a typed 21.5), or "CANCEL".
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
