/*
 * Gives a test a throwaway market on disk and points the program's shared contexts at it. SetUp
 * fills in the folder paths, routes message boxes into the fixture's list and turns fatal errors
 * into exceptions, and TearDown takes these away again before the base class finishes. The free
 * functions build price records and run options. The read and write helpers carry such records to
 * and from a price file directly, so a test can lay down a file and compare what the store made of
 * it.
 */
#include "tests/vd/market_data/market_folders.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/market_data/market_data_context.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace vd {
void PrintTo(const PriceRecord& r, std::ostream* os)
{
    *os << (r.isPlaceholder() ? "placeholder " : "bar ") << '"' << r.Symbol.text().toStdString() << "\" "
        << dateFromOle(r.Date).toString(Qt::ISODate).toStdString() << " close " << r.Close << " open " << r.Open
        << " high " << r.High << " low " << r.Low << " change " << r.Change << " volume " << r.Volume;
}
} // namespace vd

namespace {
// The number is dropped; module, procedure and description make up the exception text. Tests that
// expect a fatal error catch it as std::runtime_error.
void throwingReporter(const QString& module, const QString& procedure, int, const QString& description)
{
    throw std::runtime_error((module + "." + procedure + ": " + description).toStdString());
}
} // namespace

void MarketFolders::SetUp()
{
    TempInstallation::SetUp();
    // Both contexts are shared by the whole process, so they are reset before the paths are set,
    // or values from an earlier test could show through.
    vd::core().reset();
    vd::marketData().reset();
    vd::core().PriceDataPath = path("Data/Price Data/ASX/");
    vd::core().InfoPath = path("Data/Info/ASX/");
    vd::core().IncomingPath = path("Data/Incoming/ASX/");
    vd::core().ProcessedPath = path("Data/Incoming/ASX/Processed/");
    vd::core().ExcludedPath = path("Data/Incoming/ASX/Excluded/");
    vd::core().WatchListPath = path("Data/Watch Lists/ASX/");
    vd::core().SettingsPath = path("Data/Settings/");
    // The processed and settings folders get a path above but are not created here.
    for (const QString& folder : {vd::core().PriceDataPath, vd::core().InfoPath, vd::core().IncomingPath,
                                  vd::core().ExcludedPath, vd::core().WatchListPath})
        QDir().mkpath(folder);
    // The hook holds this fixture's address, so it must not be called once the fixture is gone.
    vd::marketData().messageBox = [this](const QString& text, const QString& title) {
        messages.emplace_back(text, title);
    };
    vd::setFatalReporter(&throwingReporter);
}

void MarketFolders::TearDown()
{
    vd::setFatalReporter(nullptr);
    vd::marketData().reset();
    vd::core().reset();
    TempInstallation::TearDown();
}

void MarketFolders::writePrices(const QString& symbol, const std::vector<vd::PriceRecord>& records) const
{
    // Records lie back to back with no header: record k, counted from 0, starts at k *
    // kPriceRecordLength.
    QByteArray bytes(qsizetype(records.size()) * vd::kPriceRecordLength, '\0');
    for (std::size_t k = 0; k < records.size(); ++k)
        vd::encodePriceRecord(records[k], bytes.data() + k * vd::kPriceRecordLength);
    writeFile("Data/Price Data/ASX/_" + symbol + ".vdd", bytes);
}

std::vector<vd::PriceRecord> MarketFolders::readPrices(const QString& symbol) const
{
    const QByteArray bytes = readFile("Data/Price Data/ASX/_" + symbol + ".vdd");
    std::vector<vd::PriceRecord> records;
    // A last piece shorter than a record is passed on with its true length, so a torn file gives
    // one more element here than it has whole records.
    for (qsizetype offset = 0; offset < bytes.size(); offset += vd::kPriceRecordLength)
        records.push_back(vd::decodePriceRecord(bytes.constData() + offset,
                                                int(std::min<qsizetype>(vd::kPriceRecordLength, bytes.size() - offset))));
    return records;
}

// High and low are taken from the two prices given. With the default open of 0, a close of 9 gives
// high 9, low 0 and change 9.
vd::PriceRecord realBar(QDate date, float close, float open, const char* symbol)
{
    vd::PriceRecord record;
    record.Symbol.assignBytes(symbol);
    record.Date = vd::toOleDate(date);
    record.Close = close;
    record.Open = open;
    record.High = std::max(close, open);
    record.Low = std::min(close, open);
    record.Change = close - open;
    return record;
}

// The given change replaces the close - open that realBar worked out, so the two may differ.
vd::PriceRecord bar(QDate date, float close, float open, float change, std::int32_t volume)
{
    vd::PriceRecord record = realBar(date, close, open);
    record.Change = change;
    record.Volume = volume;
    return record;
}

vd::PriceRecord placeholderOn(QDate date) { return vd::placeholderRecord(vd::toOleDate(date)); }

// A null list means all symbols. An empty list that is not null still turns the priority choice
// on.
vd::ImportRunOptions runOptions(bool cents, const QStringList* prioritySymbols)
{
    vd::ImportRunOptions options;
    options.priceInCents = cents;
    options.usePrioritySymbols = prioritySymbols != nullptr;
    if (prioritySymbols)
        options.prioritySymbols = *prioritySymbols;
    return options;
}
