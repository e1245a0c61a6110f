// One weekday of one symbol's price history: the 49-byte record of a price
// file and its in-memory form.
//
// Byte layout (little-endian, no gaps):
//   0  Missing  int16   -1 placeholder for a weekday without data, 0 real bar
//   2  Symbol   15 bytes blank-padded; zero bytes in placeholders
//  17  Date     double  days since 30 December 1899, no time of day
//  25  Close    float
//  29  Open     float
//  33  High     float
//  37  Low      float
//  41  Change   float
//  45  Volume   int32
#pragma once

#include "vd/core/ole_date.h"
#include "vd/market_data/fixed_text.h"

#include <cstdint>

namespace vd {

constexpr int kPriceRecordLength = 49;
// Record numbers are 16-bit: a price file holds at most this many records.
constexpr int kMaxPriceRecords = 32767;

struct PriceRecord {
    std::int16_t Missing = 0;
    FixedText<15> Symbol;
    OleDate Date = 0;
    float Close = 0;
    float Open = 0;
    float High = 0;
    float Low = 0;
    float Change = 0;
    std::int32_t Volume = 0;

    bool isPlaceholder() const { return Missing == -1; }
    bool isRealBar() const { return Missing == 0; }
    bool operator==(const PriceRecord&) const = default;
};

void encodePriceRecord(const PriceRecord& record, char* out);
// Decodes `available` bytes (at most 49); bytes missing at the end read as zero.
PriceRecord decodePriceRecord(const char* in, int available = kPriceRecordLength);

// What a failed read returns: symbol "ERROR%", everything else zero.
PriceRecord errorPriceRecord();
bool isErrorRecord(const PriceRecord& record);

// A weekday without trading data: Missing -1 and the date, nothing else.
PriceRecord placeholderRecord(OleDate date);

} // namespace vd
