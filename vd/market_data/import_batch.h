// The bars of one or more consecutive import files, merged into the price
// files together. Bars of different symbols touch different files, so the
// batch groups the bars by symbol, keeping each symbol's bars in file
// order, and merges each group into an in-memory image of its price file:
// every price file is read once and replaced once per batch, and ends up
// with exactly the bytes that merging the bars one by one would give.
#pragma once

#include "vd/market_data/modDataProcessor.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vd {

class ImportBatch {
public:
    // Receives one line for the exception list.
    using ExceptionHook = std::function<void(const QString& message)>;
    // Bars merged so far and bars to merge in all.
    using ProgressHook = std::function<void(qint64 done, qint64 total)>;

    // Reads and parses one import file and adds its bars. Raises a
    // FatalError when the file cannot be read.
    void addFile(const QString& path, const QString& name, const std::vector<modDataProcessor::ImportFormat>& formats,
                 const modDataProcessor::ParseOptions& options, const ExceptionHook& exception);

    std::size_t barCount() const { return m_bars.size(); }
    const QStringList& fileNames() const { return m_fileNames; }

    // Merges the bars into the price files of `priceFolder`. With a priority
    // list, only the bars of those symbols are merged (none when the list is
    // empty). Raises a FatalError when a price file cannot be read or written.
    void merge(const QString& priceFolder, const QStringList* prioritySymbols, const ExceptionHook& exception,
               const ProgressHook& progress) const;

    void clear();

private:
    struct SymbolGroups;
    SymbolGroups groupBySymbol(const QStringList* prioritySymbols) const;
    void mergeSymbol(const QString& priceFolder, const std::vector<std::uint32_t>& bars,
                     const ExceptionHook& exception) const;
    QString barLocation(std::uint32_t bar) const;

    std::vector<modDataProcessor::ParsedBar> m_bars;
    QStringList m_fileNames;
    // Index of the first bar of each file.
    std::vector<std::size_t> m_fileStarts;
};

} // namespace vd
