// Test fixture for the market view and the watch-list windows: the market
// folders and main window of MarketDialog, the current market's sector list
// and column tables, the hidden tray form, an empty market list, and helpers
// that store prices, information records and watch lists and read a grid back.
#pragma once

#include "tests/vd/market_data/market_dialog.h"

#include "platform/ui/form.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace platform::grid {
class Grid;
}

class MarketWatchWindows : public MarketDialog {
protected:
    void SetUp() override;
    void TearDown() override;

    // A price file whose last bar has this close and change (volume 1000).
    void storePrice(const QString& symbol, float close, float change) const;
    void storeInfo(const vd::CompanyInfoRecord& record) const;
    void writeWatchList(const QString& fileName, const QStringList& symbols) const;
    QStringList readWatchList(const QString& fileName) const; // trimmed symbols
    QString watchListFile(const QString& fileName) const { return path("Data/Watch Lists/ASX/" + fileName); }

    // A market-list entry carrying `symbol` with this close and change.
    static vd::MarketListEntry entry(const QString& symbol, float close, float change, std::int16_t excluded = 0);

    template <typename Control> static Control& control(QWidget& form, const QString& name)
    {
        return controlOf<Control>(form, name);
    }
    static void click(QWidget& form, const QString& name) { clickOn(form, name); }
    static QStringList columnTexts(const platform::grid::Grid& grid, int column);
    static std::vector<int> columnIcons(const platform::grid::Grid& grid, int column);

    platform::ui::Form& tray() { return *m_tray; }

private:
    std::unique_ptr<platform::ui::Form> m_tray;
};
