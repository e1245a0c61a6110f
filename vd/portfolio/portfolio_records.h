// The portfolios of one market in memory and on disk.
//
// Three headerless files of fixed-length records in the market's portfolio
// folder hold them: "Portfolio.vdp" one PortfolioRecord per portfolio,
// "Portfolio.vde" one HoldingRecord per holding of any portfolio and
// "Portfolio.vdt" one TransactionRecord per transaction of any portfolio.
// Records link by number only: a holding or transaction names its portfolio
// by the portfolio's Number (its position, 1 to n); a transaction of a cash
// kind (3 to 6) belongs to its portfolio's cash list, any other to the
// holding whose trimmed symbol equals its own.
//
// Dates are days since 30 December 1899; currency is a 64-bit integer
// holding the amount times 10,000. Text fields keep their bytes, so a field
// never written stays zero bytes through a load and a save.
//
// In memory every list has an empty entry 0 that is never shown, counted or
// saved; real entries are 1 to n. Counts and positions are 32-bit here even
// though the files hold 16-bit numbers.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/market_data/fixed_text.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace vd {

constexpr int kPortfolioRecordLength = 5056;
constexpr int kHoldingRecordLength = 33;
constexpr int kTransactionRecordLength = 641;

// The kinds of transaction (TransactionRecord::Type).
namespace TransactionType {
inline constexpr std::int16_t Buy = 1;
inline constexpr std::int16_t Sell = 2;
inline constexpr std::int16_t CashAdded = 3;
inline constexpr std::int16_t CashRemoved = 4;
inline constexpr std::int16_t CashTransferredIn = 5;
inline constexpr std::int16_t CashTransferredOut = 6;
inline constexpr std::int16_t CashDividend = 7;
inline constexpr std::int16_t DividendReinvestment = 8;
inline constexpr std::int16_t DerivativeExercised = 9;
inline constexpr std::int16_t EquityOrDerivativeAdded = 10;
inline constexpr std::int16_t Instalment = 12;
inline constexpr std::int16_t FinalInstalment = 13;
inline constexpr std::int16_t Contribution = 14;
inline constexpr std::int16_t FinalContribution = 15;
inline constexpr std::int16_t OutstandingBalanceUpdate = 16;

// Cash added, removed, transferred in or out: filed in the cash list.
constexpr bool isCash(std::int16_t type) { return type >= CashAdded && type <= CashTransferredOut; }
} // namespace TransactionType

// Offsets in "Portfolio.vdp" are given beside each field.
struct PortfolioRecord {
    std::int16_t Number = 0;      //  0  position in the file, 1 to n
    FixedText<30> Name;           //  2
    OleDate InceptionDate = 0;    // 32
    std::int64_t InitialCash = 0; // 40  currency
    std::int64_t CashBalance = 0; // 48  currency
    FixedText<5000> Notes;        // 56

    bool operator==(const PortfolioRecord&) const = default;
};

// "Portfolio.vde".
struct HoldingRecord {
    std::int16_t PortfolioNumber = 0; //  0
    FixedText<15> Symbol;             //  2
    std::int16_t PrimaryType = 0;     // 17
    std::int16_t SecondaryType = 0;   // 19
    double AveragePrice = 0;          // 21  weighted average purchase price per unit
    std::int32_t Quantity = 0;        // 29  0 marks a prior holding

    bool operator==(const HoldingRecord&) const = default;
};

// "Portfolio.vdt".
struct TransactionRecord {
    std::int16_t PortfolioNumber = 0; //   0
    OleDate Date = 0;                 //   2
    std::int16_t Type = 0;            //  10
    double Price = 0;                 //  12  unit price; the amount of a cash kind
    FixedText<15> Symbol;             //  20
    std::int32_t Quantity = 0;        //  35
    double Brokerage = 0;             //  39
    float FrankingPercent = 0;        //  47
    double StampDuty = 0;             //  51
    FixedText<500> Notes;             //  59
    FixedText<50> CertificateNumber;  // 559
    FixedText<30> OtherPortfolio;     // 609  the other portfolio of a cash transfer
    std::int16_t FromExercise = 0;    // 639  -1 on the buy or sell that an exercise results in

    bool operator==(const TransactionRecord&) const = default;
};

QByteArray encodePortfolioRecord(const PortfolioRecord& record);
QByteArray encodeHoldingRecord(const HoldingRecord& record);
QByteArray encodeTransactionRecord(const TransactionRecord& record);
// Bytes beyond the end of `bytes` (a damaged short record) read as zero.
PortfolioRecord decodePortfolioRecord(QByteArrayView bytes);
HoldingRecord decodeHoldingRecord(QByteArrayView bytes);
TransactionRecord decodeTransactionRecord(QByteArrayView bytes);

// One holding of a portfolio in memory.
struct HoldingEntry {
    std::int16_t PortfolioNumber = 0;
    FixedText<15> Symbol;
    // The holding's transactions in the order they were added; entry 0 empty.
    std::vector<TransactionRecord> Transactions{TransactionRecord{}};
    std::int16_t PrimaryType = 0;
    std::int16_t SecondaryType = 0;
    double AveragePrice = 0;
    std::int32_t Quantity = 0;
    // The last stored price, filled when the portfolio is displayed; never saved.
    OleDate PriceDate = 0;
    float Change = 0;
    float Close = 0;
    std::int32_t Volume = 0;
    float Open = 0;
    float High = 0;
    float Low = 0;

    bool isPrior() const { return Quantity == 0; }
    bool operator==(const HoldingEntry&) const = default;
};

// One portfolio in memory: the fields of its record, its cash transactions
// (kinds 3 to 6) in the order added and its holdings in ascending order of
// trimmed symbol (character codes: upper case before lower case).
struct PortfolioEntry {
    std::int16_t Number = 0;
    FixedText<30> Name;
    OleDate InceptionDate = 0;
    std::int64_t InitialCash = 0;
    std::int64_t CashBalance = 0;
    FixedText<5000> Notes;
    std::vector<TransactionRecord> CashTransactions{TransactionRecord{}};
    std::vector<HoldingEntry> Holdings{HoldingEntry{}};

    bool operator==(const PortfolioEntry&) const = default;
};

// The portfolios of the current market in the order added; entry 0 empty.
using PortfolioListType = std::vector<PortfolioEntry>;

} // namespace vd
