// The store of the current market's per-symbol files: the price history
// ("_" + symbol + ".vdd", one 49-byte PriceRecord per weekday from the
// first date on) and the information file ("_" + symbol + ".vdi", one
// CompanyInfoRecord), and the shared LoadedPrices array that holds the
// price history of the symbol being worked on.
//
// Price files are headerless; the record count is the number of whole
// 49-byte records in the file. A partial last record, left by an add at
// the end that a kill cut short, is never read: the next import cuts it
// off and writes the record again. Record k
// holds the weekday k - 1 weekdays after record 1; weekdays without data
// hold placeholders; records 1 and n are real bars.
//
// The folders are the current market's PriceDataPath and InfoPath. Readers
// never end the program on a damaged file: they return false, the "ERROR%"
// record or 0, and an information file shorter than its record reads with
// the missing bytes as zero. A file that exists but cannot be read, and a
// writer that cannot write, go to the fatal error reporter under
// "modStockData" and the procedure's name.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/PriceHistory.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/data_file_io.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vd::modStockData {

// The shared price history; element 0 all zero, records from 1.
PriceHistory& LoadedPrices();

// The path of the symbol's price file in the current market; none for a
// symbol that cannot name a file there.
std::optional<QString> priceFilePath(const QString& symbol);
// The whole records of a price file of `size` bytes; a partial last
// record does not count.
std::int64_t priceRecordCount(std::int64_t size);

// Loads the whole price file into LoadedPrices. False, leaving LoadedPrices
// as it was, when the file is missing, empty or unreadable.
bool READ_StockData(const QString& symbol);
// The same into a history of the caller's.
bool readPriceHistory(const QString& symbol, PriceHistory& history);

// Record 1, record n, or record k; the "ERROR%" record when there is none.
PriceRecord READ_FirstRecord(const QString& symbol);
PriceRecord READ_LastRecord(const QString& symbol);
PriceRecord READ_RecordAt(const QString& symbol, std::int32_t k);

// The record count; 0 for a missing file, which is not created. A file
// that cannot be opened, or a missing price folder, shows "Date Read
// Entries" and gives 0.
std::int32_t COUNT_Records(const QString& symbol);

// Writes elements 1 to n of LoadedPrices as records 1 to n. Records after n
// keep their contents: the file never shrinks. A file that cannot be written
// raises its place error (unusable_place.h): the action that wrote stops
// there, its outermost handler tells it, and the file is as it was.
void WRITE_StockData(const QString& symbol);
void writePriceHistory(const QString& symbol, const PriceHistory& history);

// Loads the price file into LoadedPrices, fills every run of placeholders
// by linear steps and keeps records startIndex to n (1 <= startIndex <= n + 1).
void Read_StockData_FixMissingValue(const QString& symbol, int startIndex);
// The filling and cutting alone, on a history of the caller's.
void fillPlaceholderRuns(PriceHistory& history, int startIndex);

// The path of the symbol's information file in the current market; none
// for a symbol that cannot name a file there.
std::optional<QString> infoFilePath(const QString& symbol);
// The information record; a blank one carrying the trimmed symbol (Name all
// blanks, nothing written) when the symbol has no information file.
CompanyInfoRecord READ_Info(const QString& symbol);
// Replaces the information file of `symbol` with the record, its fields as
// they are. A record read from a file goes back under the symbol it was read
// by: the symbol field inside it may be blank or name another symbol. A file
// that cannot be written raises its place error, as WRITE_StockData does.
void Write_Info(const QString& symbol, const CompanyInfoRecord& record);
// Keeps the information file of `symbol` in the user's action under way
// (user_action.h) before an action that writes it with other files does:
// a refusal later in the action puts it back as it was. A file that cannot
// be read raises its place error.
void keepInfoFileForAction(const QString& symbol);

// The symbol's price and information files, each read once and held in
// memory for the life of this object, so that every reader above on this
// thread takes them from there (see HeldFile).
class HeldSymbolFiles {
public:
    explicit HeldSymbolFiles(const QString& symbol);

private:
    std::optional<HeldFile> m_price;
    std::optional<HeldFile> m_info;
};

} // namespace vd::modStockData
