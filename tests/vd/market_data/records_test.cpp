// The byte layouts of the price record and the information record: every
// field at its offset, and unassigned text fields kept as zero bytes.
#include "vd/core/record_codec.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/PriceRecord.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace vd;

// The fields follow each other without padding: two bytes for Missing, 15 for the symbol, eight
// for the date from 17, five floats from 25 to 44, and the volume at 45. Reading through
// RecordReader checks the offsets apart from the decoder, which could otherwise share a mistake
// with the encoder.
TEST(PriceRecordLayout, every_field_lies_at_its_offset_and_reads_back)
{
    PriceRecord r;
    r.Missing = -1;
    r.Symbol.assignBytes("BHP");
    r.Date = 37623.0;
    r.Close = 1.55f;
    r.Open = 1.5f;
    r.High = 1.6f;
    r.Low = 1.4f;
    r.Change = 0.05f;
    r.Volume = 123400;
    char bytes[kPriceRecordLength];
    encodePriceRecord(r, bytes);

    const RecordReader in(QByteArrayView(bytes, kPriceRecordLength));
    EXPECT_EQ(in.int16At(0), -1);
    // An assigned text is filled with blanks to its full 15 bytes, unlike an unassigned one, which
    // stays zero bytes.
    EXPECT_EQ(in.textAt(2, 15), QString("BHP            "));
    EXPECT_EQ(in.dateAt(17), 37623.0);
    EXPECT_EQ(in.floatAt(25), 1.55f);
    EXPECT_EQ(in.floatAt(29), 1.5f);
    EXPECT_EQ(in.floatAt(33), 1.6f);
    EXPECT_EQ(in.floatAt(37), 1.4f);
    EXPECT_EQ(in.floatAt(41), 0.05f);
    EXPECT_EQ(in.int32At(45), 123400);
    EXPECT_EQ(decodePriceRecord(bytes), r);
}

TEST(PriceRecordLayout, a_short_record_reads_zero_beyond_its_end_and_placeholders_hold_no_symbol)
{
    char bytes[kPriceRecordLength];
    encodePriceRecord(placeholderRecord(37623.0), bytes);
    EXPECT_EQ(QByteArray(bytes + 2, 15), QByteArray(15, '\0'));
    // Twenty bytes hold the whole of Missing but only three of the date's eight bytes, 17 to 19.
    const PriceRecord partial = decodePriceRecord(bytes, 20);
    EXPECT_EQ(partial.Missing, -1);
    EXPECT_EQ(partial.Date, 0.0); // the date's last bytes lie beyond the end
    EXPECT_TRUE(isErrorRecord(errorPriceRecord()));
    // Six characters and nine blanks fill the 15 bytes of the symbol.
    EXPECT_EQ(errorPriceRecord().Symbol.text(), QString("ERROR%         "));
}

TEST(CompanyInfoRecordLayout, every_field_lies_at_its_offset)
{
    // Neighbouring numeric fields get different values, so two of them written in swapped places
    // would show up.
    CompanyInfoRecord r;
    r.AlertActive = -1;
    r.AlertReserved = 7;
    r.HasAlerts = -1;
    r.Symbol.assignBytes("BHP");
    r.Name.assignBytes("BHP Billiton");
    r.PrimaryType = 2;
    r.SecondaryType = 3;
    r.Sector = 4;
    r.SubSector = 5;
    r.MarketCall = 6;
    r.Note.assignBytes("note");
    // Index 9 is the last alert slot. It starts at 1131 + 9 * 204 = 2967 and ends at 3171, exactly
    // where ExercisePrice begins, so a wrong slot size would show here. Within a slot the first
    // operand takes 100 bytes, the operator follows at 100, the second operand at 102 and the
    // trigger flag at 202.
    r.Alerts[9].Operand1.assignBytes("SMA(10)");
    r.Alerts[9].Operator = 3;
    r.Alerts[9].Operand2.assignBytes("1.5");
    r.Alerts[9].Triggered = -1;
    r.ExercisePrice = 1.25f;
    r.ExpiryDate = 40000;
    r.ConversionRatio = 2.5f;
    r.ContractSize = 1000;
    r.DerivativeType = 8;
    r.Underlying.assignBytes("XJO");
    r.ExerciseStyle = 9;
    r.CapLevel = 1.5;
    r.IndexMultiplier = 10;
    r.BarrierLevel = 2.5;
    r.EPS = 0.5f;
    r.EPSGrowthRate = 0.25f;
    r.DebtToEquity = 0.75f;
    r.SharesOnIssue = 1e9;
    r.DividendDate = 40001;
    r.ExDividendDate = 40002;
    r.DividendPerShare = 0.125f;
    r.DividendYield = 0.0625f;
    r.FrankedPercent = 0.5f;
    r.NTAPerShare = 3.5f;
    const QByteArray bytes = encodeCompanyInfoRecord(r);
    // An assertion rather than an expectation, because the reads below rely on the full length.
    ASSERT_EQ(bytes.size(), kCompanyInfoRecordLength);

    const RecordReader in(bytes);
    // The letter gives the stored width: s for a 16-bit integer, f for a float, d for a double,
    // which dates use as well. The fractions, such as 1.25 and 0.0625, are exact in binary, so a
    // float widened to double still equals the number in the table.
    const struct { int offset; double value; char type; } numbers[] = {
        {0, -1, 's'},      {2, 7, 's'},          {4, -1, 's'},      {121, 2, 's'},     {123, 3, 's'},
        {125, 4, 's'},     {127, 5, 's'},        {129, 6, 's'},     {1131 + 9 * 204 + 100, 3, 's'},
        {1131 + 9 * 204 + 202, -1, 's'},         {3171, 1.25, 'f'}, {3175, 40000, 'd'}, {3183, 2.5, 'f'},
        {3187, 1000, 'd'}, {3195, 8, 's'},       {3212, 9, 's'},    {3214, 1.5, 'd'},  {3222, 10, 'd'},
        {3230, 2.5, 'd'},  {3238, 0.5, 'f'},     {3242, 0.25, 'f'}, {3246, 0.75, 'f'}, {3250, 1e9, 'd'},
        {3258, 40001, 'd'}, {3266, 40002, 'd'},  {3274, 0.125, 'f'}, {3278, 0.0625, 'f'}, {3282, 0.5, 'f'},
        {3286, 3.5, 'f'},
    };
    for (const auto& n : numbers) {
        const double stored = n.type == 's' ? in.int16At(n.offset) : n.type == 'f' ? in.floatAt(n.offset) : in.doubleAt(n.offset);
        EXPECT_EQ(stored, n.value) << "offset " << n.offset;
    }
    // Trimming removes the padding, so these lines check where a text lies and what it says, not
    // how it is filled up.
    EXPECT_EQ(in.textAt(6, 15).trimmed(), QString("BHP"));
    EXPECT_EQ(in.textAt(21, 100).trimmed(), QString("BHP Billiton"));
    EXPECT_EQ(in.textAt(131, 1000).trimmed(), QString("note"));
    EXPECT_EQ(in.textAt(1131 + 9 * 204, 100).trimmed(), QString("SMA(10)"));
    EXPECT_EQ(in.textAt(1131 + 9 * 204 + 102, 100).trimmed(), QString("1.5"));
    EXPECT_EQ(in.textAt(3197, 15).trimmed(), QString("XJO"));
    // The free alert slots before it hold zero bytes, not blanks.
    EXPECT_EQ(bytes.mid(1131, 9 * 204), QByteArray(9 * 204, '\0'));
    // The round trip compares whole records, so the decoder must agree with the encoder on every
    // field that the equality covers.
    EXPECT_EQ(decodeCompanyInfoRecord(bytes), r);
}
