// The options dialog of momentum: the duration (2 to 32767) and whether the
// closes are smoothed first; a ticked box opens the moving-average dialog
// for the smoothing duration.
#pragma once

#include "vd/oscillators/oscillator_dialog.h"

namespace vd {

class OSCILLATOR_frmMomentum : public OscillatorDialog {
public:
    static constexpr const char* kFormName = "OSCILLATOR_frmMomentum";

    OSCILLATOR_frmMomentum();

    // Shows the dialog from its defaults and answers the options text,
    // "<N> days", "<N> days, Smoothed with <M> days Moving Average" or "CANCEL".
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
