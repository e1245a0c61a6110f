// The options dialog of the price oscillator: the short and the long
// period, 2 to 32767 each; the smaller is always written first.
#pragma once

#include "vd/oscillators/oscillator_dialog.h"

namespace vd {

class OSCILLATOR_frmPriceOscillator : public OscillatorDialog {
public:
    static constexpr const char* kFormName = "OSCILLATOR_frmPriceOscillator";

    OSCILLATOR_frmPriceOscillator();

    // Shows the dialog from its defaults and answers the options text,
    // "Short Term MA, 9 days. Long Term MA, 21 days." or "CANCEL".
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
