// The import file parser: turns one price text file into bars. A file holds
// one bar per line as symbol, date, open, high, low, close, volume; the
// date's form selects one of three built-in line formats. The formats are
// tried in order over the whole file and the first that matches any line is
// used for all of it.
#pragma once

#include "vd/core/regional_settings.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/import_line_matcher.h"
#include "vd/market_data/market_data_context.h"
#include "vd/market_data/parsed_bars.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace vd::modDataProcessor {

// One line format. The indexes number the pattern's captured groups from 0.
struct ImportFormat {
    QString Name;
    QString Pattern;
    std::int16_t SymbolIndex = 0;
    std::int16_t YearIndex = 0;
    std::int16_t MonthIndex = 0;
    std::int16_t DayIndex = 0;
    std::int16_t HighIndex = 0;
    std::int16_t LowIndex = 0;
    std::int16_t OpenIndex = 0;
    std::int16_t CloseIndex = 0;
    std::int16_t VolumeIndex = 0;
    double VolumeFactor = 1;
    DateLayout Layout = DateLayout::SlashDate;
};

// The three formats in the order they are tried: "Slash-Date Format"
// (volume in hundreds), "Short-Year Format", "Long-Year Format".
std::vector<ImportFormat> PARSER_Init();

// Whether the user's short date puts the day first. When the order cannot
// be told, shows the warning in the platform's message box and answers True.
bool AustDateFormat(const QDate& today, const RegionalSettings& settings,
                    const MessageBoxHook& platformMessageBox);

struct ParseOptions {
    // Prices in the file are cents: each is divided by 100.
    bool priceInCents = false;
    // The user's decimal separator; "." is read as well.
    char decimalPoint = '.';
    // Bars dated after this day lie in the future and are refused (none
    // refused when unset).
    std::optional<OleDate> latestDate;
};

// Import files larger than this are not read.
inline constexpr qint64 kMaxImportFileSize = qint64{256} << 20;

// Receives one line for the exception list.
using ExceptionHook = std::function<void(const QString& message)>;

// Reads the import file at `nativePath` (the file system's bytes) into
// `text`. When it cannot be read, is not a regular file or is larger than
// kMaxImportFileSize, `text` stays empty and the reason is returned, for
// the user: "it cannot be read (Permission denied)." and the like.
std::optional<QString> readImportFile(const QByteArray& nativePath, QByteArray& text);

// The whole file as bytes. Raises a place error (unusable_place.h) when it
// cannot be read.
QByteArray READ_File(const QString& path);

// Appends the bars of `text` to `bars`. A matched line whose date, price or
// volume cannot be converted, whose symbol is empty, whose date lies after
// the latest date, or whose prices or change do not fit a 4-byte float, is
// skipped with a "[DATA ERROR]" line naming `fileName` and the line (field
// texts shown as shownField does).
void parseImportText(std::string_view text, const QString& fileName, const std::vector<ImportFormat>& formats,
                     const ParseOptions& options, ParsedBars& bars, const ExceptionHook& exception);

// Reads the file at `path` and appends its bars to `bars`.
void PARSER_Run(const QString& path, const std::vector<ImportFormat>& formats, const ParseOptions& options,
                ParsedBars& bars, const ExceptionHook& exception);

} // namespace vd::modDataProcessor
