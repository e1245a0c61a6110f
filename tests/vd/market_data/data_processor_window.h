// Test fixture for the data processor's window: the market folders of
// MarketFolders, a main window of 1024 x 768 pixels as the screen, en_AU
// regional settings, fresh settings, and no form left loaded afterwards.
#pragma once

#include "tests/vd/market_data/market_folders.h"

#include "platform/ui/main_window.h"
#include "vd/market_data/CD_frmDataProcessor.h"

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QLabel;

class DataProcessorWindow : public MarketFolders {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the program's data processor window.
    vd::CD_frmDataProcessor& open(bool silent = false);
    vd::CD_frmDataProcessor& window() { return vd::CD_frmDataProcessor::instance(); }

    template <typename Control> Control& control(const QString& name)
    {
        auto* found = window().findChild<Control*>(name);
        if (!found)
            throw std::invalid_argument("no control " + name.toStdString());
        return *found;
    }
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

private:
    std::unique_ptr<platform::ui::MainWindow> m_mainWindow;
};
