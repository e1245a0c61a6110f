// Test fixture for the data processor's window, on the ground of MarketDialog.
#pragma once

#include "tests/vd/market_data_forms/market_dialog.h"

#include "vd/market_data_forms/CD_frmDataProcessor.h"

#include <QString>
#include <QStringList>

#include <functional>

class DataProcessorWindow : public MarketDialog {
protected:
    // Opens the program's data processor window.
    vd::CD_frmDataProcessor& open(bool silent = false);
    vd::CD_frmDataProcessor& window() { return vd::CD_frmDataProcessor::instance(); }

    template <typename Control> Control& control(const QString& name) { return controlOf<Control>(window(), name); }
    // Clicks a label that acts as a button.
    void click(const QString& name);
    // Clicks Start, then does `beforeTheRun`, and returns once the run of
    // the window's timer is over.
    void startAndWaitForTheRun(const std::function<void()>& beforeTheRun = {});

    QString statusLine();
    QStringList incoming() const;
    QStringList processed() const;
    QStringList excluded() const;
    QStringList priceFiles() const;
};
