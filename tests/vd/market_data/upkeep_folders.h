// Test fixture for the symbol upkeep dialogs: the market folders of
// MarketFolders plus the chart-set folder, helpers that store and read
// information records, watch lists and chart sets, and (for the dialogs) a
// main window of 1024 x 768 pixels as the screen with no form left loaded
// afterwards.
#pragma once

#include "tests/vd/market_data/market_folders.h"

#include "platform/ui/main_window.h"
#include "vd/market_data/CompanyInfoRecord.h"

#include <QStringList>

#include <memory>
#include <stdexcept>

namespace platform::grid {
class Grid;
}

class UpkeepFolders : public MarketFolders {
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
        auto* found = form.findChild<Control*>(name);
        if (!found)
            throw std::invalid_argument("no control " + name.toStdString());
        return *found;
    }
    static void click(QWidget& form, const QString& name);
    // The texts of a grid's column, row by row.
    static QStringList columnTexts(const platform::grid::Grid& grid, int column);
    static std::vector<int> columnIcons(const platform::grid::Grid& grid, int column);

private:
    std::unique_ptr<platform::ui::MainWindow> m_mainWindow;
};
