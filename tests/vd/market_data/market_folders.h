// Test fixture: a temporary installation whose current market "ASX" has its
// price, information, incoming and excluded folders, a fatal error reporter
// that throws (so a fatal error fails the test instead of ending it), and a
// message box hook that records what the store showed.
#pragma once

#include "tests/support/program/temp_installation.h"

#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/data_processor_engine.h"

#include <QDate>
#include <QString>

#include <ostream>
#include <utility>
#include <vector>

namespace vd {
void PrintTo(const PriceRecord& record, std::ostream* os);
}

class MarketFolders : public TempInstallation {
protected:
    void SetUp() override;
    void TearDown() override;

    QString priceFile(const QString& symbol) const { return path("Data/Price Data/ASX/_" + symbol + ".vdd"); }
    QString incomingFile(const QString& name) const { return path("Data/Incoming/ASX/" + name); }
    void writeIncoming(const QString& name, const QByteArray& text) const { writeFile("Data/Incoming/ASX/" + name, text); }
    // Writes the records as the symbol's whole price file.
    void writePrices(const QString& symbol, const std::vector<vd::PriceRecord>& records) const;
    // The records of the symbol's price file (none when it is missing).
    std::vector<vd::PriceRecord> readPrices(const QString& symbol) const;

    // Message boxes shown: text and title.
    std::vector<std::pair<QString, QString>> messages;
};

// The weekdays of the first two weeks of January 2003 that the price
// fixtures are laid on.
inline const QDate kMon6(2003, 1, 6), kTue7(2003, 1, 7), kWed8(2003, 1, 8), kThu9(2003, 1, 9), kFri10(2003, 1, 10);
inline const QDate kMon13(2003, 1, 13);

// A real bar of BHP (or `symbol`).
vd::PriceRecord realBar(QDate date, float close, float open = 0, const char* symbol = "BHP");
// A real bar of BHP with its change and volume.
vd::PriceRecord bar(QDate date, float close, float open, float change, std::int32_t volume);
vd::PriceRecord placeholderOn(QDate date);

// Options of a run: prices in dollars unless `cents`, all symbols unless a
// priority list is given.
vd::ImportRunOptions runOptions(bool cents, const QStringList* prioritySymbols = nullptr);
