// Test fixture for the market data dialogs: the market folders of
// MarketFolders, a main window of 1024 x 768 pixels as the screen, en_AU
// regional settings, fresh settings, and no form left loaded afterwards
// (dialogs that delete themselves when they close are gone by then too).
#pragma once

#include "tests/vd/market_data/market_folders.h"

#include "platform/ui/main_window.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <memory>
#include <stdexcept>

class MarketDialog : public MarketFolders {
protected:
    void SetUp() override;
    void TearDown() override;

    // The control `name` of `form`.
    template <typename Control> static Control& controlOf(QWidget& form, const QString& name)
    {
        auto* found = form.findChild<Control*>(name);
        if (!found)
            throw std::invalid_argument("no control " + name.toStdString());
        return *found;
    }
    // Clicks a label of `form` that acts as a button.
    static void clickOn(QWidget& form, const QString& name);

private:
    std::unique_ptr<platform::ui::MainWindow> m_mainWindow;
};
