// Test fixture for the symbol upkeep dialogs: what MarketDialog gives, the
// chart-set folder, helpers that store and read information records, watch
// lists and chart sets, and (for the dialogs) the hidden tray form and grid
// read-back helpers.
#pragma once

#include "tests/vd/market_data_forms/market_dialog.h"

#include "platform/ui/form.h"
#include "vd/market_data/CompanyInfoRecord.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace platform::grid {
class Grid;
}

class UpkeepFolders : public MarketDialog {
protected:
    void SetUp() override;
    void TearDown() override;

    // An information file for `symbol` holding `name`, and a price file of one bar.
    void storeInfo(const QString& symbol, const QString& name = QString()) const;
    void storePrices(const QString& symbol) const;
    vd::CompanyInfoRecord readInfo(const QString& symbol) const;
    bool hasInfo(const QString& symbol) const;
    bool hasPrices(const QString& symbol) const;

    void writeWatchList(const QString& fileName, const QStringList& symbols) const;
    QStringList readWatchList(const QString& fileName) const; // trimmed symbols
    // Chart sets: one 156-byte record per item text, layout style 1, colour 2, pane 0.
    void writeChartSet(const QString& fileName, const QStringList& itemTexts) const;
    QStringList readChartSet(const QString& fileName) const; // trimmed item texts

    QString watchListFile(const QString& fileName) const { return path("Data/Watch Lists/ASX/" + fileName); }
    QString chartSetFile(const QString& fileName) const { return path("Data/Chart Sets/ASX/" + fileName); }
};

class UpkeepWindows : public UpkeepFolders {
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename Control> static Control& control(QWidget& form, const QString& name)
    {
        return controlOf<Control>(form, name);
    }
    static void click(QWidget& form, const QString& name) { clickOn(form, name); }
    // The texts of a grid's column, row by row.
    static QStringList columnTexts(const platform::grid::Grid& grid, int column);
    static std::vector<int> columnIcons(const platform::grid::Grid& grid, int column);
    // The hidden tray form, loaded for every test: the dialogs name it when
    // they take the input for themselves.
    platform::ui::Form& tray() { return *m_tray; }

private:
    std::unique_ptr<platform::ui::Form> m_tray;
};
