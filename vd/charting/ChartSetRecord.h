// The chart-set file (".vdc"): headerless little-endian records of 156
// bytes, one per design row of panes 0 to 4 in pane and row order, then one
// per oscillator slot 1 to 4.
//
//   offset 0  16-bit  LayoutStyle  layout style 0 to 4 when the set was saved
//   offset 2  16-bit  ColourIndex  the row's ChartColourIndex; 0 in a slot record
//   offset 4  16-bit  Pane         0 to 4 a design row of that pane, 5 a slot
//   offset 6  150     ItemText     ChartItemText (or "<Empty Slot>"), Windows-1252,
//                                  padded with blanks, cut at 150 characters
//
// The number of records is the file length / 156 rounded to the nearest whole
// number (halves to even); a short last record reads with zero bytes.
#pragma once

#include "vd/market_data/fixed_text.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace vd {

inline constexpr int kChartSetRecordLength = 156;
inline constexpr int kChartSetItemTextLength = 150;
// The Pane value of an oscillator slot record.
inline constexpr std::int16_t kChartSetSlotPane = 5;

struct ChartSetRecord {
    std::int16_t LayoutStyle = 0;
    std::int16_t ColourIndex = 0;
    std::int16_t Pane = 0;
    FixedText<kChartSetItemTextLength> ItemText;

    bool operator==(const ChartSetRecord&) const = default;
};

// The number of records a file of `length` bytes holds.
qsizetype chartSetRecordCount(qsizetype length);

// Record `index` (0-based) of a file's bytes; bytes beyond the end read as zero.
ChartSetRecord decodeChartSetRecord(QByteArrayView file, qsizetype index);
QByteArray encodeChartSetRecord(const ChartSetRecord& record);

std::vector<ChartSetRecord> decodeChartSet(QByteArrayView file);

// True when the file holds records and every record is one a save writes:
// its text is text (a ChartItemText padded with blanks, so a control
// character, zero bytes at the end aside, marks a damaged file), its layout
// style is one of the five and the same in every record, and it names a pane
// (0 to 4) or a slot (5). Anything else is a damaged file or no chart set.
bool isReadableChartSet(const std::vector<ChartSetRecord>& records);
QByteArray encodeChartSet(const std::vector<ChartSetRecord>& records);

} // namespace vd
