// Filter sets: named copies of the filter list, all of a market's sets kept
// as the records of one file, "FilterSets.vdf" in its filter-set folder.
// The file has no header; record r (from 1) is bytes (r - 1) x 4070 to
// r x 4070 - 1 and the count is the length / 4070, rounded. Each record holds
// the set's name (30 characters, blank-padded) and 20 condition slots; the
// slots after the last condition are zero bytes, and a slot whose first
// operand is all zero characters ends the set. Opening a missing file creates
// it empty. Every change rewrites the whole file atomically. File errors go
// to the fatal error reporter under "modMarketWatch".
#pragma once

#include "vd/market_watch/filter_list.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace vd {

constexpr int kFilterSetRecordLength = 4070;
constexpr int kFilterSetNameWidth = 30;

struct FilterSetSlot {
    FilterOperand Operand1;
    std::int16_t Operator = 0;
    FilterOperand Operand2;
};

struct FilterSetRecord {
    FixedText<kFilterSetNameWidth> Name;
    std::array<FilterSetSlot, kMaxFilterConditions> Slots{};
};

QByteArray encodeFilterSetRecord(const FilterSetRecord& record);
// Bytes beyond the end of `bytes` read as zero.
FilterSetRecord decodeFilterSetRecord(QByteArrayView bytes);

namespace modMarketWatch {

// The path of the current market's filter-set file.
QString filterSetFilePath();

// The trimmed names of the stored sets, in file order.
QStringList filterSetNames();

// Fills `sets` with the stored sets as elements 1 to count (element 0 blank)
// and returns count; with no set returns 0 and leaves `sets` as it was.
std::int16_t FILTERSET_Read(std::vector<FilterSetRecord>& sets);

// Gives the first set whose trimmed name is the trimmed `oldName` the
// trimmed `newName` (cut to 30 characters). No match changes nothing.
void FILTERSET_Rename(const QString& oldName, const QString& newName);

// Drops every set whose trimmed name is the trimmed `name`; when none
// remains the file is deleted.
void FILTERSET_Delete(const QString& name);

// Replaces the filter list by the conditions of the first set whose trimmed
// name is the trimmed `name` (all not applied); no such set leaves the list
// as it was. The current filter set becomes `name` either way. The market
// list's exclusions stay.
void FILTERSET_Load(const QString& name);

// Stores the filter list (at most 20 conditions) as the set `name`: over the
// first set whose full 30-character name field equals it, else appended.
// A new set past the most a file holds (32,767) is refused with a message
// and the file is left as it was. True when the set was written.
bool FILTERSET_Save(const QString& name);

} // namespace modMarketWatch

} // namespace vd
