// The options dialog of MACD: the short and long periods and the signal
// period (2 to 32767 each) and the alpha factor (0 to 1); the smaller period
// is always written first.
#pragma once

#include "vd/oscillators/oscillator_dialog.h"

namespace vd {

class OSCILLATOR_frmMACD : public OscillatorDialog {
public:
    static constexpr const char* kFormName = "OSCILLATOR_frmMACD";

    OSCILLATOR_frmMACD();

    // Shows the dialog from its defaults and answers the options text,
    // "Short MA, 12 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 0.10"
    // or "CANCEL".
    static QString InvokeOptions();

    // The dialog's checks on entries typed in the order of its boxes, and
    // its message for entries that fail them.
    static bool accepts(const QStringList& typed);
    static QString refusal(const QStringList& typed);
    // "" when the dialog would accept the values an options text holds
    // (one read from a chart set), else the dialog's message.
    static QString refusalOf(const QString& options);

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
};

} // namespace vd
