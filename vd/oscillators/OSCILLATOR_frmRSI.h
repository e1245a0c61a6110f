// The options dialog of the relative strength index: the duration (2 to
// 32767) and the two extreme levels (0 to 100).
#pragma once

#include "vd/oscillators/oscillator_dialog.h"

namespace vd {

class OSCILLATOR_frmRSI : public OscillatorDialog {
public:
    static constexpr const char* kFormName = "OSCILLATOR_frmRSI";

    OSCILLATOR_frmRSI();

    // Shows the dialog from its defaults and answers the options text,
    // "14 days. Extremes, 30 & 70" or "CANCEL".
    static QString InvokeOscillator();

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
