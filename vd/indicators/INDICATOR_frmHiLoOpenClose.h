// The options dialog of the bar and candlestick item: the list cmbStyle
// with "Bar" and "CandleStick". Each call makes its own dialog, as every
// other options dialog does; every showing starts from "Bar".
#pragma once

#include "vd/chart_items/options_dialog.h"

#include <cstdint>

class QComboBox;

namespace vd {

class INDICATOR_frmHiLoOpenClose : public OptionsDialog {
    Q_OBJECT
public:
    INDICATOR_frmHiLoOpenClose();

    // The index of the chosen entry (0 "Bar", 1 "CandleStick"), or -1 when
    // the dialog was left with Exit or Escape.
    static std::int16_t InvokeOptions();

    QComboBox* cmbStyle = nullptr;

protected:
    void putDefaults() override;
    bool entriesPass() const override { return true; }
    QString refusalMessage() const override { return QString(); }
    QString refusalTitle() const override { return QString(); }
    QStringList entries() const override;
    // A try picks the entry of that text.
    void typeEntries(const QStringList& typed) override;
};

} // namespace vd
