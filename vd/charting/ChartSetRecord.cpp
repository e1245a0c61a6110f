/*
 * Converts chart sets between file bytes and records, and judges whether decoded records make a
 * usable set. Reading derives the record count from the file length, then copies each record into
 * a full-length buffer before taking its fields at fixed offsets; writing uses the same offsets.
 * Decoding does not reject anything, so a caller has to pass the result to isReadableChartSet
 * before relying on it.
 */
#include "vd/charting/ChartSetRecord.h"

#include "vd/core/record_codec.h"

#include <algorithm>
#include <cmath>

namespace vd {

namespace {
constexpr int kLayoutStyleOffset = 0;
constexpr int kColourIndexOffset = 2;
constexpr int kPaneOffset = 4;
constexpr int kItemTextOffset = 6;
constexpr std::int16_t kLastLayoutStyle = 4;
} // namespace

qsizetype chartSetRecordCount(qsizetype length)
{
    // 78 bytes are half a record and give 0, while 234 bytes are one and a half and give 2.
    return static_cast<qsizetype>(std::nearbyint(double(length) / kChartSetRecordLength));
}

ChartSetRecord decodeChartSetRecord(QByteArrayView file, qsizetype index)
{
    QByteArray bytes(kChartSetRecordLength, '\0');
    const qsizetype start = index * kChartSetRecordLength;
    // For a file of 400 bytes, record 2 starts at 312 and has 88 bytes left; the other 68 stay
    // zero.
    const qsizetype available = std::clamp<qsizetype>(file.size() - start, 0, kChartSetRecordLength);
    std::copy_n(file.data() + start, available, bytes.data());
    const RecordReader in(bytes);
    ChartSetRecord record;
    record.LayoutStyle = in.int16At(kLayoutStyleOffset);
    record.ColourIndex = in.int16At(kColourIndexOffset);
    record.Pane = in.int16At(kPaneOffset);
    getFixedText(bytes, kItemTextOffset, record.ItemText);
    return record;
}

QByteArray encodeChartSetRecord(const ChartSetRecord& record)
{
    RecordWriter out(kChartSetRecordLength);
    out.putInt16(kLayoutStyleOffset, record.LayoutStyle);
    out.putInt16(kColourIndexOffset, record.ColourIndex);
    out.putInt16(kPaneOffset, record.Pane);
    putFixedText(out, kItemTextOffset, record.ItemText);
    return out.bytes();
}

std::vector<ChartSetRecord> decodeChartSet(QByteArrayView file)
{
    std::vector<ChartSetRecord> records;
    const qsizetype count = chartSetRecordCount(file.size());
    for (qsizetype k = 0; k < count; ++k)
        records.push_back(decodeChartSetRecord(file, k));
    return records;
}

namespace {
bool hasReadableText(const ChartSetRecord& record)
{
    const auto& bytes = record.ItemText.bytes;
    // Searching from the back finds the last non-zero byte, and base() is the position just after
    // it. Text made of zeros alone gives an empty range and passes.
    const auto end = std::find_if(bytes.rbegin(), bytes.rend(), [](char c) { return c != '\0'; }).base();
    return std::none_of(bytes.begin(), end, [](char c) {
        // Where char is signed, accented letters of Windows-1252 are negative and would count as
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}
} // namespace

bool isReadableChartSet(const std::vector<ChartSetRecord>& records)
{
    if (records.empty())
        return false;
    // The range check on the first record's style covers the others too, as each must equal it.
    const std::int16_t style = records.front().LayoutStyle;
    return style >= 0 && style <= kLastLayoutStyle
        && std::all_of(records.begin(), records.end(), [style](const ChartSetRecord& record) {
               return record.LayoutStyle == style && record.Pane >= 0 && record.Pane <= kChartSetSlotPane
                   && hasReadableText(record);
           });
}

QByteArray encodeChartSet(const std::vector<ChartSetRecord>& records)
{
    // No count is written; a reader gets it from the length. An empty list gives an empty file,
    // which isReadableChartSet turns down.
    QByteArray bytes;
    for (const ChartSetRecord& record : records)
        bytes += encodeChartSetRecord(record);
    return bytes;
}

} // namespace vd
