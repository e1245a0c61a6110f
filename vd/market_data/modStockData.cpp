#include "vd/market_data/modStockData.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/record_file.h"
#include "vd/core/user_action.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/market_data_context.h"
#include "vd/market_data/price_arithmetic.h"

#include <QFileInfo>

namespace vd::modStockData {

namespace {

constexpr const char* kModule = "modStockData";
const QString kPriceExtension = QStringLiteral(".vdd");
const QString kInfoExtension = QStringLiteral(".vdi");

// Scratch space for the bytes of one price file, one per thread. It holds no
// state of the program (every read overwrites it whole); it is kept between
// reads only so that screening, which reads thousands of files of much the
// same size in a row, does not allocate for each.
thread_local std::vector<char> t_priceFileBytes;

// Record k of an open price file, one of its whole records.
PriceRecord recordOf(const DataFile& file, std::int64_t k)
{
    char bytes[kPriceRecordLength];
    const qint64 got = file.readAt((k - 1) * kPriceRecordLength, bytes, kPriceRecordLength);
    if (got < 0)
        return errorPriceRecord();
    return decodePriceRecord(bytes, static_cast<int>(got));
}

} // namespace

PriceHistory& LoadedPrices() { return marketData().loadedPrices; }

std::optional<QString> priceFilePath(const QString& symbol)
{
    return symbolFilePath(core().PriceDataPath, symbol, kPriceExtension);
}

std::int64_t priceRecordCount(std::int64_t size)
{
    return size > 0 ? size / kPriceRecordLength : 0;
}

bool readPriceHistory(const QString& symbol, PriceHistory& history)
{
    const auto path = priceFilePath(symbol);
    if (!path)
        return false;
    std::vector<char>& bytes = t_priceFileBytes;
    if (readWholeFile(*path, bytes) != FileRead::Ok || bytes.empty())
        return false;
    const auto n = static_cast<int>(priceRecordCount(static_cast<std::int64_t>(bytes.size())));
    history.resize(n);
    history[0] = PriceRecord{};
    for (int k = 1; k <= n; ++k)
        history[k] = decodePriceRecord(bytes.data() + std::size_t(k - 1) * kPriceRecordLength);
    return true;
}

bool READ_StockData(const QString& symbol) { return readPriceHistory(symbol, LoadedPrices()); }

PriceRecord READ_FirstRecord(const QString& symbol)
{
    const auto path = priceFilePath(symbol);
    if (!path)
        return errorPriceRecord();
    const DataFile file(*path);
    return file.isOpen() && priceRecordCount(file.size()) > 0 ? recordOf(file, 1) : errorPriceRecord();
}

PriceRecord READ_LastRecord(const QString& symbol)
{
    const auto path = priceFilePath(symbol);
    if (!path)
        return errorPriceRecord();
    const DataFile file(*path);
    const std::int64_t n = file.isOpen() ? priceRecordCount(file.size()) : 0;
    return n > 0 ? recordOf(file, n) : errorPriceRecord();
}

PriceRecord READ_RecordAt(const QString& symbol, std::int32_t k)
{
    const auto path = priceFilePath(symbol);
    if (!path || k < 1)
        return errorPriceRecord();
    const DataFile file(*path);
    if (!file.isOpen() || k > priceRecordCount(file.size()))
        return errorPriceRecord();
    return recordOf(file, k);
}

std::int32_t COUNT_Records(const QString& symbol)
{
    // Counting never creates a file: a missing one has no records. Only a
    // file that exists but cannot be opened, or a missing folder, is shown.
    const auto path = priceFilePath(symbol);
    if (path) {
        const DataFile file(*path);
        if (file.isOpen())
            return static_cast<std::int32_t>(priceRecordCount(file.size()));
        if (!file.exists() && QFileInfo(core().PriceDataPath).isDir())
            return 0;
    }
    marketData().showMessage(QStringLiteral("Date Read Entries"), QStringLiteral("Error"));
    return 0;
}

void writePriceHistory(const QString& symbol, const PriceHistory& history)
{
    guarded(kModule, "WRITE_StockData", [&] {
        const auto path = priceFilePath(symbol);
        if (!path)
            VD_FAIL(QStringLiteral("\"%1\" cannot name a price file.").arg(symbol));
        // More than a price file holds can only come from a file written
        // elsewhere: it is told, and the file is kept as it is.
        if (history.count() > kMaxPriceRecords)
            failWriting(*path, EFBIG, QStringLiteral("The prices of %1 were not stored.").arg(trimBlanks(symbol)));
        if (history.isEmpty())
            return;
        const auto write = [&history](QByteArray bytes) {
            // Records after n keep their contents.
            const qsizetype needed = qsizetype(history.count()) * kPriceRecordLength;
            if (bytes.size() < needed)
                bytes.resize(needed);
            for (int k = 1; k <= history.count(); ++k)
                encodePriceRecord(history[k], bytes.data() + qsizetype(k - 1) * kPriceRecordLength);
            return bytes;
        };
        // A link or a folder at the name is left as it is; the caller's
        // action stops at the failure and its handler tells it.
        if (!updatePlainFile(*path, write))
            failWriting(*path, errno, QStringLiteral("The prices of %1 were not stored.").arg(trimBlanks(symbol)));
    });
}

void WRITE_StockData(const QString& symbol) { writePriceHistory(symbol, LoadedPrices()); }

void fillPlaceholderRuns(PriceHistory& history, int startIndex)
{
    const int n = history.count();
    if (startIndex < 1 || startIndex > n + 1)
        VD_FAIL(QStringLiteral("Record %1 lies outside the %2 records loaded.").arg(startIndex).arg(n));
    for (int i = 1; i <= n; ++i) {
        if (!history[i].isPlaceholder())
            continue;
        int right = i + 1;
        while (right <= n && !history[right].isRealBar())
            ++right;
        if (right > n)
            break; // a trailing run has no right neighbour: it stays as it is
        // Equal steps from the close before the run to the close after it;
        // each filled close builds on the previous one after its rounding.
        const int j = right - i;
        const float span = history[right].Close - history[i - 1].Close;
        const double step = sevenDigitValue(span) / (j + 1);
        for (int k = i; k < right; ++k) {
            PriceRecord& day = history[k];
            const auto close = static_cast<float>(roundHalfEven(static_cast<double>(history[k - 1].Close) + step, 3));
            day.Close = day.Open = day.High = day.Low = close;
            day.Missing = 0;
        }
    }
    if (startIndex == 1)
        return;
    PriceHistory kept;
    kept.resize(n - startIndex + 1);
    for (int k = startIndex; k <= n; ++k)
        kept[k - startIndex + 1] = history[k];
    history = std::move(kept);
}

void Read_StockData_FixMissingValue(const QString& symbol, int startIndex)
{
    guarded(kModule, "Read_StockData_FixMissingValue", [&] {
        READ_StockData(symbol);
        fillPlaceholderRuns(LoadedPrices(), startIndex);
    });
}

std::optional<QString> infoFilePath(const QString& symbol)
{
    return symbolFilePath(core().InfoPath, symbol, kInfoExtension);
}

namespace {
// The information file's path for a write; a symbol that cannot name one is
// a fault of the caller.
QString infoPathOrFail(const QString& trimmed)
{
    const auto path = infoFilePath(trimmed);
    if (!path)
        VD_FAIL(QStringLiteral("\"%1\" cannot name an information file.").arg(trimmed));
    return *path;
}
} // namespace

HeldSymbolFiles::HeldSymbolFiles(const QString& symbol)
{
    if (const auto price = priceFilePath(symbol))
        m_price.emplace(*price);
    if (const auto info = infoFilePath(symbol))
        m_info.emplace(*info);
}

CompanyInfoRecord READ_Info(const QString& symbol)
{
    return guarded(kModule, "READ_Info", [&] {
        const auto path = infoFilePath(symbol);
        QByteArray bytes;
        const FileRead read = path ? readWholeFile(*path, bytes) : FileRead::Missing;
        if (read == FileRead::Missing) {
            CompanyInfoRecord blank;
            blank.Symbol.assign(trimBlanks(symbol));
            blank.Name.assign(QString());
            return blank;
        }
        if (read == FileRead::Failed)
            failReading(*path, errno, QStringLiteral("The information of %1 was not read.").arg(trimBlanks(symbol)));
        // Record 1 of a short file reads with the bytes it lacks as zero, as
        // every record file's partial last record does.
        if (bytes.size() < kCompanyInfoRecordLength)
            bytes.append(QByteArray(kCompanyInfoRecordLength - bytes.size(), '\0'));
        return decodeCompanyInfoRecord(bytes);
    });
}

void Write_Info(const QString& symbol, const CompanyInfoRecord& record)
{
    guarded(kModule, "Write_Info", [&] {
        const QString trimmed = trimBlanks(symbol);
        const QString path = infoPathOrFail(trimmed);
        const QByteArray encoded = encodeCompanyInfoRecord(record);
        if (!updatePlainFile(path, [&encoded](const QByteArray&) { return encoded; }))
            failWriting(path, errno, QStringLiteral("The information of %1 was not stored.").arg(trimmed));
    });
}

void keepInfoFileForAction(const QString& symbol)
{
    guarded(kModule, "keepInfoFileForAction", [&] {
        const QString trimmed = trimBlanks(symbol);
        keepFileForAction(infoPathOrFail(trimmed), QStringLiteral("The information of %1 was not read.").arg(trimmed));
    });
}

} // namespace vd::modStockData
