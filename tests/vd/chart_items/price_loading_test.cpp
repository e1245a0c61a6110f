// Loading a symbol's prices for a chart item: the adequacy check, the range
// loaded and the filling of placeholder weekdays.
#include "tests/vd/chart_items/chart_panes.h"

#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/chart_items/price_loading.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/modStockData.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <atomic>
#include <thread>

#include <unistd.h>

namespace price_loading_test {
using namespace vd;

namespace {
// Records on consecutive weekdays from Monday 3 May 2010: a number is a
// real bar with that close (open, high and low a little apart), NAN a
// placeholder.
std::vector<PriceRecord> days(std::initializer_list<double> closes)
{
    std::vector<PriceRecord> records;
    QDate date(2010, 5, 3);
    for (double close : closes) {
        PriceRecord record = placeholderRecord(toOleDate(date));
        if (!std::isnan(close)) {
            record.Missing = 0;
            record.Symbol.assign(QStringLiteral("BHP"));
            record.Close = static_cast<float>(close);
            record.Open = record.Low = static_cast<float>(close - 0.1);
            record.High = static_cast<float>(close + 0.1);
            record.Volume = 1000;
        }
        records.push_back(record);
        date = date.addDays(date.dayOfWeek() == 5 ? 3 : 1);
    }
    return records;
}

std::vector<float> closes(const PriceHistory& history)
{
    std::vector<float> result;
    for (const PriceRecord& record : history.records())
        result.push_back(record.Close);
    return result;
}

constexpr double kGap = NAN;
} // namespace

using PriceLoading = ChartPanes;

TEST_F(PriceLoading, adequacy_needs_two_records_from_the_start_and_never_creates_a_file)
{
    writeRecords(QStringLiteral("BHP"), days({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(modIndicators::INDICATOR_IsThereAdequateStockData(QStringLiteral("BHP"), 9));
    EXPECT_FALSE(modIndicators::INDICATOR_IsThereAdequateStockData(QStringLiteral("BHP"), 10));
    EXPECT_TRUE(modIndicators::INDICATOR_IsThereAdequateStockData(QStringLiteral("  BHP "), 1));
    EXPECT_FALSE(modIndicators::INDICATOR_IsThereAdequateStockData(QStringLiteral("RIO"), 0));
    EXPECT_FALSE(QFileInfo::exists(priceFile(QStringLiteral("RIO"))));
    EXPECT_FALSE(modIndicators::INDICATOR_IsThereAdequateStockData(QStringLiteral("../x"), 0));

    // A partial last record, the tail of an add a kill cut short, is not counted.
    writeFile("Data/Price Data/ASX/_ANZ.vdd", QByteArray(49 * 10 + 30, '\0'));
    writeFile("Data/Price Data/ASX/_NAB.vdd", QByteArray(49 * 10 + 20, '\0'));
    EXPECT_EQ(chartRecordCount(QStringLiteral("ANZ")), 10);
    EXPECT_EQ(chartRecordCount(QStringLiteral("NAB")), 10);
}

TEST_F(PriceLoading, placeholder_runs_become_even_steps_rounded_on_each_other)
{
    const struct {
        std::vector<PriceRecord> records;
        std::vector<float> filled;
    } cases[] = {
        {days({2.0, kGap, 2.5}), {2.0f, 2.25f, 2.5f}},
        {days({1.0, kGap, kGap, kGap, 1.5}), {1.0f, 1.125f, 1.25f, 1.375f, 1.5f}},
        {days({1.00, kGap, kGap, 1.10}), {1.0f, 1.033f, 1.066f, 1.1f}},
        {days({3.0, kGap, 3.2, kGap, kGap, 3.5}), {3.0f, 3.1f, 3.2f, 3.3f, 3.4f, 3.5f}},
    };
    for (const auto& c : cases) {
        writeRecords(QStringLiteral("BHP"), c.records);
        ASSERT_TRUE(modIndicators::INDICATOR_LoadStockData(QStringLiteral("BHP"), 1));
        const PriceHistory& loaded = modStockData::LoadedPrices();
        EXPECT_EQ(closes(loaded), c.filled);
        for (const PriceRecord& record : loaded.records()) {
            EXPECT_EQ(record.Missing, 0);
            if (record.Volume == 0) { // a filled weekday: one price all day
                EXPECT_EQ(record.Open, record.Close);
                EXPECT_EQ(record.High, record.Close);
                EXPECT_EQ(record.Low, record.Close);
            }
        }
    }
}

TEST_F(PriceLoading, loads_from_the_start_record_and_reports_what_it_cannot_load)
{
    const QString bhp = QStringLiteral("BHP");
    writeRecords(bhp, days({1, 2, kGap, 4, 5, kGap, 7}));
    ASSERT_TRUE(modOscillators::OSCILLATOR_LoadStockData(QStringLiteral(" BHP "), 4));
    EXPECT_EQ(closes(modStockData::LoadedPrices()), (std::vector<float>{4, 5, 6, 7}));

    // The first loaded record is a placeholder: the whole file is filled and cut.
    ASSERT_TRUE(modIndicators::INDICATOR_LoadStockData(bhp, 3));
    EXPECT_EQ(closes(modStockData::LoadedPrices()), (std::vector<float>{3, 4, 5, 6, 7}));

    // A run at the end has nothing to step to: false, earlier runs filled.
    writeRecords(bhp, days({1, kGap, 3, 4, kGap, kGap}));
    EXPECT_FALSE(modIndicators::INDICATOR_LoadStockData(bhp, 1));
    const PriceHistory& loaded = modStockData::LoadedPrices();
    ASSERT_EQ(loaded.count(), 6);
    EXPECT_EQ(loaded[2].Close, 2.0f);
    EXPECT_TRUE(loaded[5].isPlaceholder());
    EXPECT_TRUE(loaded[6].isPlaceholder());

    // A start outside the file, or no file: false, the loaded prices untouched.
    for (const auto& [symbol, start] : {std::pair{bhp, 0}, std::pair{bhp, 7}, std::pair{QStringLiteral("RIO"), 1}}) {
        EXPECT_FALSE(modIndicators::INDICATOR_LoadStockData(symbol, start)) << start;
        EXPECT_EQ(modStockData::LoadedPrices().count(), 6) << start;
    }
    EXPECT_FALSE(QFileInfo::exists(priceFile(QStringLiteral("RIO"))));
}

// An import replaces a price file whole while charts are drawn. A load sees
// one file from start to end: here the file is swapped between a long one
// whose start record is a placeholder and a short one without that record,
// and every load gives the long file's filled records or nothing at all.
TEST_F(PriceLoading, a_file_replaced_while_it_is_loaded_is_loaded_as_one_file)
{
    const QString bhp = QStringLiteral("BHP");
    writeRecords(QStringLiteral("LONG"), days({1, kGap, kGap, kGap, kGap, kGap, kGap, kGap, kGap, 10}));
    writeRecords(QStringLiteral("SHORT"), days({1, 2}));
    const QByteArray target = QFile::encodeName(priceFile(bhp));
    const QByteArray staged = target + ".new";
    const QByteArray versions[] = {QFile::encodeName(priceFile(QStringLiteral("LONG"))),
                                   QFile::encodeName(priceFile(QStringLiteral("SHORT")))};
    ASSERT_EQ(::link(versions[0].constData(), target.constData()), 0);

    std::atomic<bool> done = false;
    std::thread importer([&] {
        for (int k = 0; !done; ++k) {
            ::unlink(staged.constData()); // left when the target was that file already
            ::link(versions[k % 2].constData(), staged.constData());
            ::rename(staged.constData(), target.constData());
        }
    });
    const auto stopImporter = qScopeGuard([&] {
        done = true;
        importer.join();
    });
    const std::vector<float> filled{5, 6, 7, 8, 9, 10};
    int loadedWhole = 0;
    for (int k = 0; k < 2000; ++k) {
        modStockData::LoadedPrices().reset();
        if (modIndicators::INDICATOR_LoadStockData(bhp, 5)) {
            ++loadedWhole;
            ASSERT_EQ(closes(modStockData::LoadedPrices()), filled);
        } else {
            ASSERT_TRUE(modStockData::LoadedPrices().isEmpty());
        }
    }
    EXPECT_GT(loadedWhole, 0);
}
} // namespace price_loading_test
