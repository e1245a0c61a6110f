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

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
    QString refusalTitle() const override;
};

} // namespace vd
