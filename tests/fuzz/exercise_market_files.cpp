// The market's own files: a price file and an information file, read as the
// charts, the screening, the information window and the alert check read
// them (a damaged one must never end the program), and an import
// file parsed and merged into the price folder by the data processor.
#include "tests/fuzz/exercise_market_files.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch_market.h"

#include "vd/core/core_context.h"
#include "vd/market_data/data_processor_engine.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/modAlerts.h"

#include <QDir>

#include <algorithm>

namespace vd_fuzz {

namespace {

const QString kSymbol = QStringLiteral("ZZZ");

// Every indicator's value is 1.
struct ConstantIndicators : vd::modMarketWatch::ScreeningIndicators {
    bool isEmpty() const override { return false; }
    FilterMember filterOf(const QString&) override
    {
        return [](const QString&, const QString&) { return QStringLiteral("1"); };
    }
};

} // namespace

void exercisePriceFile(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    writeInput(vd::core().PriceDataPath + QStringLiteral("_ZZZ.vdd"), input);
    using namespace vd::modStockData;
    readWithoutEnding([] {
        const std::int32_t count = COUNT_Records(kSymbol);
        VD_FUZZ_CHECK(count >= 0);
        if (READ_StockData(kSymbol))
            VD_FUZZ_CHECK(LoadedPrices().count() == count);
        READ_FirstRecord(kSymbol);
        READ_LastRecord(kSymbol);
        READ_RecordAt(kSymbol, count / 2 + 1);
        READ_RecordAt(kSymbol, count + 1);
        if (count > 0)
            Read_StockData_FixMissingValue(kSymbol, 1);
    });
}

// The file read, then checked by the alert check as after an import, with
// every indicator giving 1: the check writes the record back whole to the
// file it read, changing only the three flags, and writes no other file.
void exerciseInfoFile(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    const QString path = vd::core().InfoPath + QStringLiteral("_ZZZ.vdi");
    writeInput(path, input);
    ConstantIndicators indicators;
    readWithoutEnding([&] {
        vd::modStockData::READ_Info(kSymbol);
        vd::modAlerts::checkSymbol(kSymbol, {indicators, [](const QString&) {}});
    });
    QByteArray record = input.first(std::min<qsizetype>(input.size(), vd::kCompanyInfoRecordLength)).toByteArray();
    record.append(QByteArray(vd::kCompanyInfoRecordLength - record.size(), '\0'));
    const QByteArray written = contentsOf(path);
    VD_FUZZ_CHECK(written.size() == vd::kCompanyInfoRecordLength);
    VD_FUZZ_CHECK(written.mid(6) == record.mid(6));
    VD_FUZZ_CHECK(QDir(vd::core().InfoPath).entryList(QDir::Files) == QStringList{QStringLiteral("_ZZZ.vdi")});
}

// The first byte chooses prices in cents or in dollars; the rest is the file.
void exerciseImportFile(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    vd::ImportRunOptions options;
    if (!input.empty()) {
        options.priceInCents = (input[0] & 1) != 0;
        input = input.sliced(1);
    }
    writeInput(vd::core().IncomingPath + QStringLiteral("feed.txt"), input);
    vd::DataProcessorHooks hooks;
    hooks.exception = [](const QString&) {};
    hooks.filesComplete = [](int, int) {};
    hooks.percentageComplete = [](qint64, qint64) {};
    hooks.statusChanged = [](const QString&) {};
    hooks.platformMessageBox = [](const QString&, const QString&) {};
    refusedOrRead([&] {
        vd::DataProcessorEngine engine(hooks);
        engine.openIncoming();
        engine.processFiles(options);
    });
}

} // namespace vd_fuzz
