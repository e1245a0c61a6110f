/*
 * Converts a company information record to and from its fixed byte layout. Encoding and decoding
 * name the same offsets field by field, so a change to one must be mirrored in the other or stored
 * files will be misread. The fields are packed without padding, which is why they are moved one at
 * a time and the struct is never copied as a block.
 */
#include "vd/market_data/CompanyInfoRecord.h"

#include "vd/core/record_codec.h"

#include <cstring>

namespace vd {

namespace {

// The first alert slot follows the note directly: 131 + 1000 = 1131.
constexpr int kAlertsOffset = 1131;

} // namespace

QByteArray encodeCompanyInfoRecord(const CompanyInfoRecord& r)
{
    // The length is fixed up front and each value is put at an absolute offset, so the order of
    // the calls doesn't matter but the offsets do.
    RecordWriter out(kCompanyInfoRecordLength);
    out.putInt16(0, r.AlertActive);
    out.putInt16(2, r.AlertReserved);
    out.putInt16(4, r.HasAlerts);
    // Fixed texts fill their whole width: 15 bytes from 6 end at 21, where the name begins, and
    // its 100 bytes end at 121.
    putFixedText(out, 6, r.Symbol);
    putFixedText(out, 21, r.Name);
    out.putInt16(121, r.PrimaryType);
    out.putInt16(123, r.SecondaryType);
    out.putInt16(125, r.Sector);
    out.putInt16(127, r.SubSector);
    out.putInt16(129, r.MarketCall);
    putFixedText(out, 131, r.Note);
    for (int k = 0; k < kAlertSlots; ++k) {
        // Slot 0 starts at 1131 and slot 9 at 1131 + 204 * 9 = 2967. That last one ends at 3171,
        // exactly where ExercisePrice begins, so more or longer slots would overwrite the fields
        // after them.
        const int slot = kAlertsOffset + kAlertConditionLength * k;
        const AlertCondition& alert = r.Alerts[static_cast<std::size_t>(k)];
        putFixedText(out, slot, alert.Operand1);
        out.putInt16(slot + 100, alert.Operator);
        putFixedText(out, slot + 102, alert.Operand2);
        out.putInt16(slot + 202, alert.Triggered);
    }
    out.putFloat(3171, r.ExercisePrice);
    // A date takes 8 bytes, from 3175 up to 3183.
    out.putDate(3175, r.ExpiryDate);
    out.putFloat(3183, r.ConversionRatio);
    out.putDouble(3187, r.ContractSize);
    out.putInt16(3195, r.DerivativeType);
    putFixedText(out, 3197, r.Underlying);
    out.putInt16(3212, r.ExerciseStyle);
    out.putDouble(3214, r.CapLevel);
    out.putDouble(3222, r.IndexMultiplier);
    out.putDouble(3230, r.BarrierLevel);
    out.putFloat(3238, r.EPS);
    out.putFloat(3242, r.EPSGrowthRate);
    out.putFloat(3246, r.DebtToEquity);
    out.putDouble(3250, r.SharesOnIssue);
    out.putDate(3258, r.DividendDate);
    out.putDate(3266, r.ExDividendDate);
    out.putFloat(3274, r.DividendPerShare);
    out.putFloat(3278, r.DividendYield);
    out.putFloat(3282, r.FrankedPercent);
    // The last 4 bytes, 3286 to 3289, complete the 3290 of the record.
    out.putFloat(3286, r.NTAPerShare);
    return out.bytes();
}

// Fills a record from the bytes without reporting an error: input that is too short leaves the
// fields past its end at zero, so a caller that must tell a cut-off file from real zeros has to
// check the length itself.
CompanyInfoRecord decodeCompanyInfoRecord(QByteArrayView bytes)
{
    const RecordReader in(bytes);
    CompanyInfoRecord r;
    r.AlertActive = in.int16At(0);
    r.AlertReserved = in.int16At(2);
    r.HasAlerts = in.int16At(4);
    getFixedText(bytes, 6, r.Symbol);
    getFixedText(bytes, 21, r.Name);
    r.PrimaryType = in.int16At(121);
    r.SecondaryType = in.int16At(123);
    r.Sector = in.int16At(125);
    r.SubSector = in.int16At(127);
    r.MarketCall = in.int16At(129);
    getFixedText(bytes, 131, r.Note);
    for (int k = 0; k < kAlertSlots; ++k) {
        // Must be the same sum as in the encoder; the offsets 100, 102 and 202 below count from
        // this start.
        const int slot = kAlertsOffset + kAlertConditionLength * k;
        AlertCondition& alert = r.Alerts[static_cast<std::size_t>(k)];
        getFixedText(bytes, slot, alert.Operand1);
        alert.Operator = in.int16At(slot + 100);
        getFixedText(bytes, slot + 102, alert.Operand2);
        alert.Triggered = in.int16At(slot + 202);
    }
    r.ExercisePrice = in.floatAt(3171);
    r.ExpiryDate = in.dateAt(3175);
    r.ConversionRatio = in.floatAt(3183);
    r.ContractSize = in.doubleAt(3187);
    r.DerivativeType = in.int16At(3195);
    getFixedText(bytes, 3197, r.Underlying);
    r.ExerciseStyle = in.int16At(3212);
    r.CapLevel = in.doubleAt(3214);
    r.IndexMultiplier = in.doubleAt(3222);
    r.BarrierLevel = in.doubleAt(3230);
    r.EPS = in.floatAt(3238);
    r.EPSGrowthRate = in.floatAt(3242);
    r.DebtToEquity = in.floatAt(3246);
    // Read as a double, 8 bytes up to 3258, while the ratios around it are 4-byte floats; the
    // wrong width would garble the value.
    r.SharesOnIssue = in.doubleAt(3250);
    r.DividendDate = in.dateAt(3258);
    r.ExDividendDate = in.dateAt(3266);
    r.DividendPerShare = in.floatAt(3274);
    r.DividendYield = in.floatAt(3278);
    r.FrankedPercent = in.floatAt(3282);
    r.NTAPerShare = in.floatAt(3286);
    return r;
}

} // namespace vd
