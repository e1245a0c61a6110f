// Everything stored about one symbol besides prices: the single 3290-byte
// record of an information file, with its ten 204-byte alert slots.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/market_data/fixed_text.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>

namespace vd {

constexpr int kCompanyInfoRecordLength = 3290;
constexpr int kAlertConditionLength = 204;
constexpr int kAlertSlots = 10;

// One alert slot. Offsets within the slot: Operand1 0 (100 bytes),
// Operator 100, Operand2 102 (100 bytes), Triggered 202. A slot whose
// Operand1 holds zero bytes is free.
struct AlertCondition {
    FixedText<100> Operand1;
    std::int16_t Operator = 0;
    FixedText<100> Operand2;
    std::int16_t Triggered = 0;

    bool operator==(const AlertCondition&) const = default;
};

// Field offsets in the file are given beside each field.
struct CompanyInfoRecord {
    std::int16_t AlertActive = 0;        //    0
    std::int16_t AlertReserved = 0;      //    2
    std::int16_t HasAlerts = 0;          //    4
    FixedText<15> Symbol;                //    6
    FixedText<100> Name;                 //   21
    std::int16_t PrimaryType = 0;        //  121
    std::int16_t SecondaryType = 0;      //  123
    std::int16_t Sector = 0;             //  125
    std::int16_t SubSector = 0;          //  127
    std::int16_t MarketCall = 0;         //  129
    FixedText<1000> Note;                //  131
    std::array<AlertCondition, kAlertSlots> Alerts{}; // 1131, slot k at 1131 + 204 k
    float ExercisePrice = 0;             // 3171
    OleDate ExpiryDate = 0;              // 3175
    float ConversionRatio = 0;           // 3183
    double ContractSize = 0;             // 3187
    std::int16_t DerivativeType = 0;     // 3195
    FixedText<15> Underlying;            // 3197
    std::int16_t ExerciseStyle = 0;      // 3212
    double CapLevel = 0;                 // 3214
    double IndexMultiplier = 0;          // 3222
    double BarrierLevel = 0;             // 3230
    float EPS = 0;                       // 3238
    float EPSGrowthRate = 0;             // 3242
    float DebtToEquity = 0;              // 3246
    double SharesOnIssue = 0;            // 3250
    OleDate DividendDate = 0;            // 3258
    OleDate ExDividendDate = 0;          // 3266
    float DividendPerShare = 0;          // 3274
    float DividendYield = 0;             // 3278
    float FrankedPercent = 0;            // 3282, a fraction (0.5 = 50 %)
    float NTAPerShare = 0;               // 3286

    bool operator==(const CompanyInfoRecord&) const = default;
};

QByteArray encodeCompanyInfoRecord(const CompanyInfoRecord& record);
// Bytes beyond the end of `bytes` read as zero.
CompanyInfoRecord decodeCompanyInfoRecord(QByteArrayView bytes);

} // namespace vd
