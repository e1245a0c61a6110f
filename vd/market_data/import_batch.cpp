#include "vd/market_data/import_batch.h"

#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/core/fatal_error.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/price_file_image.h"
#include "vd/market_data/weekday_merge.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vd {

namespace {

// Progress is reported after this many bars (and at the end).
constexpr qint64 kProgressStep = 1024;

// Only the characters that the import formats take for a symbol (\w) ever
// reach a file name.
bool isImportSymbol(std::string_view symbol)
{
    if (symbol.empty())
        return false;
    return std::all_of(symbol.begin(), symbol.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

QString textOf(std::string_view bytes) { return fromCp1252(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); }

PriceFileImage loadImage(const QString& path)
{
    QByteArray bytes;
    if (readWholeFile(path, bytes) == FileRead::Failed)
        VD_FAIL(QStringLiteral("Cannot read %1.").arg(path));
    return PriceFileImage(std::vector<char>(bytes.begin(), bytes.end()));
}

} // namespace

struct ImportBatch::SymbolGroups {
    std::vector<std::vector<std::uint32_t>> groups; // bar indexes, in file order
    qint64 total = 0;
};

void ImportBatch::addFile(const QString& path, const QString& name,
                          const std::vector<modDataProcessor::ImportFormat>& formats,
                          const modDataProcessor::ParseOptions& options, const ExceptionHook& exception)
{
    const QByteArray text = modDataProcessor::READ_File(path);
    m_fileNames.append(name);
    m_fileStarts.push_back(m_bars.size());
    modDataProcessor::parseImportText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                      name, formats, options, m_bars, exception);
}

void ImportBatch::clear()
{
    m_bars.clear();
    m_fileNames.clear();
    m_fileStarts.clear();
}

ImportBatch::SymbolGroups ImportBatch::groupBySymbol(const QStringList* prioritySymbols) const
{
    std::unordered_set<std::string> wanted;
    if (prioritySymbols)
        for (const QString& symbol : *prioritySymbols)
            wanted.insert(toCp1252(trimmedSymbol(symbol)).toStdString());
    SymbolGroups result;
    std::unordered_map<std::string, std::uint32_t> groupOf;
    std::string key;
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        key.assign(m_bars[i].bar.Symbol.trimmedBytes());
        if (prioritySymbols && !wanted.contains(key))
            continue;
        const auto [entry, added] = groupOf.try_emplace(key, static_cast<std::uint32_t>(result.groups.size()));
        if (added)
            result.groups.emplace_back();
        result.groups[entry->second].push_back(static_cast<std::uint32_t>(i));
        ++result.total;
    }
    return result;
}

void ImportBatch::merge(const QString& priceFolder, const QStringList* prioritySymbols,
                        const ExceptionHook& exception, const ProgressHook& progress) const
{
    const SymbolGroups symbols = groupBySymbol(prioritySymbols);
    qint64 done = 0;
    qint64 reported = 0;
    for (const auto& bars : symbols.groups) {
        mergeSymbol(priceFolder, bars, exception);
        done += static_cast<qint64>(bars.size());
        if (progress && done - reported >= kProgressStep) {
            progress(done, symbols.total);
            reported = done;
        }
    }
    if (progress && symbols.total > 0 && reported != done)
        progress(done, symbols.total);
}

void ImportBatch::mergeSymbol(const QString& priceFolder, const std::vector<std::uint32_t>& bars,
                              const ExceptionHook& exception) const
{
    const auto report = [&](std::uint32_t bar, const QString& detail) {
        if (exception)
            exception(QStringLiteral("[DATA ERROR] ") + barLocation(bar) + QStringLiteral(": ") + detail);
    };
    const std::string_view symbolBytes = m_bars[bars.front()].bar.Symbol.trimmedBytes();
    const QString symbol = textOf(symbolBytes);
    if (!isImportSymbol(symbolBytes)) {
        for (std::uint32_t bar : bars)
            report(bar, QLatin1Char('"') + symbol + QStringLiteral("\" is not a valid symbol."));
        return;
    }
    const QString path = inFolder(priceFolder, QLatin1Char('_') + symbol + QStringLiteral(".vdd"));
    PriceFileImage image = loadImage(path);
    for (std::uint32_t bar : bars) {
        const PriceRecord& record = m_bars[bar].bar;
        if (mergeBar(image, record) == MergeResult::OutOfRange)
            report(bar, QStringLiteral("the bar of ") + symbol + QStringLiteral(" on ")
                            + RegionalSettings::current().shortDate(dateFromOle(record.Date))
                            + QStringLiteral(" lies too far from the first record of its price file."));
    }
    if (image.isChanged()
        && !replaceFileContents(path, QByteArrayView(image.bytes().data(), qsizetype(image.bytes().size()))))
        VD_FAIL(QStringLiteral("Cannot write %1.").arg(path));
}

QString ImportBatch::barLocation(std::uint32_t bar) const
{
    const auto file = std::upper_bound(m_fileStarts.begin(), m_fileStarts.end(), std::size_t{bar}) - m_fileStarts.begin() - 1;
    return m_fileNames.value(static_cast<qsizetype>(file)) + QStringLiteral(", line ")
           + QString::number(m_bars[bar].line);
}

} // namespace vd
