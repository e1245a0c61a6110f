/*
 * Turns the three portfolio record types into byte images of fixed length and back again. Each
 * encode function has a decode twin that must use the same offsets and widths; changing one side
 * alone would misread files already saved. Numbers pass through the record writer and reader,
 * while text fields go through the fixed-text helpers. Nothing is checked here, so values are
 * carried as they stand.
 */
#include "vd/portfolio/portfolio_records.h"

#include "vd/core/record_codec.h"

namespace vd {

QByteArray encodePortfolioRecord(const PortfolioRecord& r)
{
    RecordWriter out(kPortfolioRecordLength);
    out.putInt16(0, r.Number);
    putFixedText(out, 2, r.Name);
    out.putDate(32, r.InceptionDate);
    // Currency goes out as the scaled integer held in memory, so an amount of 12.50 is written as
    // 125000 with no rounding.
    out.putCurrency(40, r.InitialCash);
    out.putCurrency(48, r.CashBalance);
    putFixedText(out, 56, r.Notes);
    return out.bytes();
}

QByteArray encodeHoldingRecord(const HoldingRecord& r)
{
    // The fields are packed without padding: the symbol takes bytes 2 to 16, the first type starts
    // at the odd offset 17, and the quantity ends at byte 32, the last of the 33.
    RecordWriter out(kHoldingRecordLength);
    out.putInt16(0, r.PortfolioNumber);
    putFixedText(out, 2, r.Symbol);
    out.putInt16(17, r.PrimaryType);
    out.putInt16(19, r.SecondaryType);
    out.putDouble(21, r.AveragePrice);
    out.putInt32(29, r.Quantity);
    return out.bytes();
}

QByteArray encodeTransactionRecord(const TransactionRecord& r)
{
    RecordWriter out(kTransactionRecordLength);
    out.putInt16(0, r.PortfolioNumber);
    out.putDate(2, r.Date);
    out.putInt16(10, r.Type);
    out.putDouble(12, r.Price);
    putFixedText(out, 20, r.Symbol);
    out.putInt32(35, r.Quantity);
    out.putDouble(39, r.Brokerage);
    out.putFloat(47, r.FrankingPercent);
    out.putDouble(51, r.StampDuty);
    putFixedText(out, 59, r.Notes);
    putFixedText(out, 559, r.CertificateNumber);
    putFixedText(out, 609, r.OtherPortfolio);
    // Two bytes from offset 639 complete the record length of 641.
    out.putInt16(639, r.FromExercise);
    return out.bytes();
}

PortfolioRecord decodePortfolioRecord(QByteArrayView bytes)
{
    const RecordReader in(bytes);
    PortfolioRecord r;
    r.Number = in.int16At(0);
    getFixedText(bytes, 2, r.Name);
    r.InceptionDate = in.dateAt(32);
    r.InitialCash = in.currencyAt(40);
    r.CashBalance = in.currencyAt(48);
    getFixedText(bytes, 56, r.Notes);
    return r;
}

HoldingRecord decodeHoldingRecord(QByteArrayView bytes)
{
    const RecordReader in(bytes);
    HoldingRecord r;
    r.PortfolioNumber = in.int16At(0);
    getFixedText(bytes, 2, r.Symbol);
    r.PrimaryType = in.int16At(17);
    r.SecondaryType = in.int16At(19);
    r.AveragePrice = in.doubleAt(21);
    r.Quantity = in.int32At(29);
    return r;
}

TransactionRecord decodeTransactionRecord(QByteArrayView bytes)
{
    const RecordReader in(bytes);
    TransactionRecord r;
    r.PortfolioNumber = in.int16At(0);
    r.Date = in.dateAt(2);
    r.Type = in.int16At(10);
    r.Price = in.doubleAt(12);
    getFixedText(bytes, 20, r.Symbol);
    r.Quantity = in.int32At(35);
    r.Brokerage = in.doubleAt(39);
    r.FrankingPercent = in.floatAt(47);
    r.StampDuty = in.doubleAt(51);
    getFixedText(bytes, 59, r.Notes);
    getFixedText(bytes, 559, r.CertificateNumber);
    getFixedText(bytes, 609, r.OtherPortfolio);
    r.FromExercise = in.int16At(639);
    return r;
}

} // namespace vd
