#include "vd/market_data/modFilters.h"

#include "vd/core/decimal.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modDateTimeManip.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_data/price_arithmetic.h"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace vd::modFilters {

namespace {

constexpr const char* kModule = "modFilters";

// What a price file that cannot be read leaves undone.
const QString kNotRead = QStringLiteral("The values that need its prices were not computed.");

double fifteenDigitStep(double span, std::int64_t parts)
{
    // Rounded to 15 significant digits, as the decimal type takes a double.
    return Decimal::fromDouble(span / static_cast<double>(parts)).toDouble();
}

PriceRecord recordAt(const DataFile& file, const QString& path, std::int64_t number)
{
    char bytes[kPriceRecordLength];
    const qint64 read = file.readAt((number - 1) * kPriceRecordLength, bytes, kPriceRecordLength);
    if (read < 0)
        failReading(path, errno, kNotRead);
    return decodePriceRecord(bytes, static_cast<int>(read));
}

// The nearest real record before record `number`: its close and the count of
// placeholders between it and `number`. A file without one steps from 0.
struct RealBefore {
    float close = 0;
    std::int32_t placeholders = 0;
};

RealBefore realRecordBefore(const DataFile& file, const QString& path, std::int64_t number)
{
    RealBefore found;
    for (std::int64_t k = number - 1; k >= 1; --k) {
        const PriceRecord record = recordAt(file, path, k);
        if (!record.isPlaceholder()) {
            found.close = record.Close;
            return found;
        }
        ++found.placeholders;
    }
    return found;
}

} // namespace

bool FILTER_DetermineEnoughData(const QString& symbol, std::int32_t records)
{
    return guarded(kModule, "FILTER_DetermineEnoughData", [&] {
        const auto path = modStockData::priceFilePath(symbol);
        if (!path)
            return false;
        const DataFile file(*path);
        const std::int64_t count = file.isOpen() ? modStockData::priceRecordCount(file.size()) : 0;
        // A file written elsewhere may leave weekdays out, so that its dates
        // span more weekdays than it holds records: the window is read by
        // record, so it is long enough only when it holds the records too.
        if (count <= records)
            return false;
        const PriceRecord first = recordAt(file, *path, 1);
        const PriceRecord last = recordAt(file, *path, count);
        return modDateTimeManip::DateDiff_MinusWeekends(first.Date, last.Date, true) >= records;
    });
}

void fillWindowRuns(PriceHistory& window, float closeBefore, std::int32_t placeholdersBefore)
{
    const int n = window.count();
    for (int j = 1; j <= n; ++j) {
        if (!window[j].isPlaceholder())
            continue;
        int next = j + 1;
        while (next <= n && window[next].isPlaceholder())
            ++next;
        if (next > n)
            return; // no real record after the run: it stays as read
        const std::int32_t before = j == 1 ? placeholdersBefore : 0;
        float previous = j == 1 ? closeBefore : window[j - 1].Close;
        const std::int64_t parts = std::int64_t(next - j) + before + 1;
        const double step = fifteenDigitStep(static_cast<double>(window[next].Close) - previous, parts);
        for (std::int32_t k = 0; k < before; ++k)
            previous = static_cast<float>(roundHalfEven(static_cast<double>(previous) + step, 3));
        for (int k = j; k < next; ++k) {
            PriceRecord& day = window[k];
            previous = static_cast<float>(roundHalfEven(static_cast<double>(previous) + step, 3));
            day.Close = day.Open = day.High = day.Low = previous;
        }
        j = next;
    }
}

void FILTER_ReadStockdata(const QString& symbol, std::int32_t records)
{
    guarded(kModule, "FILTER_ReadStockdata", [&] {
        const auto path = modStockData::priceFilePath(symbol);
        if (!path)
            VD_FAIL(QStringLiteral("\"%1\" cannot name a price file.").arg(symbol));
        const DataFile file(*path);
        if (!file.isOpen())
            failReading(*path, file.isNotRegular() ? EINVAL : file.openError(), kNotRead);
        const std::int64_t count = modStockData::priceRecordCount(file.size());
        if (records < 1 || records > count)
            VD_FAIL(QStringLiteral("%1 holds %2 records, not the %3 asked for.").arg(*path).arg(count).arg(records));
        const std::int64_t firstNumber = count - records + 1;
        std::vector<char> bytes(static_cast<std::size_t>(records) * kPriceRecordLength, '\0');
        const qint64 read = file.readAt((firstNumber - 1) * kPriceRecordLength, bytes.data(),
                                        static_cast<qint64>(bytes.size()));
        if (read < 0)
            failReading(*path, errno, kNotRead);
        PriceHistory window;
        window.resize(records);
        for (std::int32_t i = 0; i < records; ++i) {
            const qint64 offset = qint64(i) * kPriceRecordLength;
            const int available = static_cast<int>(std::clamp<qint64>(read - offset, 0, kPriceRecordLength));
            window[i + 1] = decodePriceRecord(bytes.data() + offset, available);
        }
        RealBefore before;
        if (window[1].isPlaceholder())
            before = realRecordBefore(file, *path, firstNumber);
        fillWindowRuns(window, before.close, before.placeholders);
        // Copied, not moved in: the shared history keeps its storage, which
        // the whole-file reads of other values reuse instead of allocating
        // and clearing it anew for every symbol.
        modStockData::LoadedPrices() = window;
    });
}

} // namespace vd::modFilters
