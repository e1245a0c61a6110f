/*
 * Converts price records between their in-memory form and the 49 little-endian bytes of a price
 * file, and builds the special records for a failed read and a day without data. Encoding and
 * decoding go through the same byte offsets, so the two must change together.
 */
#include "vd/market_data/PriceRecord.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace vd {

namespace {
// Each offset is the one before plus that field's size: 2 + 15 = 17 for the date, and 45 + 4 gives
// the full 49.
constexpr int kMissing = 0;
constexpr int kSymbol = 2;
constexpr int kDate = 17;
constexpr int kClose = 25;
constexpr int kOpen = 29;
constexpr int kHigh = 33;
constexpr int kLow = 37;
constexpr int kChange = 41;
constexpr int kVolume = 45;

void putFloat(char* out, float value) { qToLittleEndian(std::bit_cast<std::uint32_t>(value), out); }
float getFloat(const char* in) { return std::bit_cast<float>(qFromLittleEndian<std::uint32_t>(in)); }
} // namespace

// The caller provides room for 49 bytes at `out`; no length is checked.
void encodePriceRecord(const PriceRecord& record, char* out)
{
    qToLittleEndian(record.Missing, out + kMissing);
    std::memcpy(out + kSymbol, record.Symbol.bytes.data(), 15);
    qToLittleEndian(std::bit_cast<std::uint64_t>(record.Date), out + kDate);
    putFloat(out + kClose, record.Close);
    putFloat(out + kOpen, record.Open);
    putFloat(out + kHigh, record.High);
    putFloat(out + kLow, record.Low);
    putFloat(out + kChange, record.Change);
    qToLittleEndian(record.Volume, out + kVolume);
}

PriceRecord decodePriceRecord(const char* in, int available)
{
    char full[kPriceRecordLength] = {};
    // With 47 bytes available, Volume keeps its two low bytes and its upper two read as zero; a
    // negative count is taken as 0.
    if (available < kPriceRecordLength) {
        std::memcpy(full, in, static_cast<std::size_t>(std::max(available, 0)));
        in = full;
    }
    PriceRecord record;
    record.Missing = qFromLittleEndian<std::int16_t>(in + kMissing);
    std::memcpy(record.Symbol.bytes.data(), in + kSymbol, 15);
    record.Date = std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(in + kDate));
    record.Close = getFloat(in + kClose);
    record.Open = getFloat(in + kOpen);
    record.High = getFloat(in + kHigh);
    record.Low = getFloat(in + kLow);
    record.Change = getFloat(in + kChange);
    record.Volume = qFromLittleEndian<std::int32_t>(in + kVolume);
    return record;
}

// Missing stays 0, so isRealBar() is true here too: test isErrorRecord first.
PriceRecord errorPriceRecord()
{
    PriceRecord record;
    record.Symbol.assignBytes("ERROR%");
    return record;
}

bool isErrorRecord(const PriceRecord& record) { return record.Symbol.trimmedBytes() == "ERROR%"; }

PriceRecord placeholderRecord(OleDate date)
{
    PriceRecord record;
    record.Missing = -1;
    record.Date = date;
    return record;
}

} // namespace vd
