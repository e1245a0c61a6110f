/*
 * Checks a fixed-offset binary record format and the conversions under it. A writer of a given
 * size puts integers, floats, dates, currency and text at byte offsets, and a reader takes them
 * back from the same offsets. The layout, round-trip and short-data tests share one sample record,
 * while the others call the code page and currency helpers directly. Currency is held as a 64-bit
 * count of ten-thousandths.
 */
#include "vd/core/record_codec.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace vd;

namespace {
// A record with one field of every kind, laid out back to back.
QByteArray writeSample()
{
    // The field widths add up to the record size without gaps: 2 + 15 + 8 + 4 + 4 + 8 + 4 = 45.
    RecordWriter w(45);
    w.putInt16(0, -1);
    w.putText(2, 15, u"BHP");
    w.putDate(17, 37627.5);
    w.putFloat(25, 1.55f);
    w.putInt32(29, 123400);
    w.putCurrency(33, currencyFromDouble(-12.3456));
    w.putText(41, 4, u"caf\u00e9\u20ac"); // cut to four bytes
    return w.bytes();
}
} // namespace

TEST(RecordCodec, fields_are_little_endian_at_their_offsets)
{
    const QByteArray bytes = writeSample();
    ASSERT_EQ(bytes.size(), 45);
    EXPECT_EQ(bytes.mid(0, 2), QByteArray::fromHex("ffff"));
    EXPECT_EQ(bytes.mid(2, 15), QByteArray("BHP            "));
    // 123400 is 0x0001E208, stored lowest byte first.
    EXPECT_EQ(bytes.mid(29, 4), QByteArray::fromHex("08e20100"));
    EXPECT_EQ(bytes.mid(41, 4), QByteArray("caf\xe9"));
}

TEST(RecordCodec, written_record_reads_back_and_rewrites_byte_identical)
{
    const QByteArray bytes = writeSample();
    RecordReader r(bytes);
    EXPECT_EQ(r.int16At(0), -1);
    EXPECT_EQ(trimmedField(r.textAt(2, 15)), QString("BHP"));
    EXPECT_EQ(r.dateAt(17), 37627.5);
    EXPECT_EQ(r.floatAt(25), 1.55f);
    EXPECT_EQ(r.int32At(29), 123400);
    EXPECT_EQ(r.currencyAt(33), -123456);
    EXPECT_EQ(r.textAt(41, 4), QString::fromUtf16(u"caf\u00e9"));

    RecordWriter again(45);
    again.putInt16(0, r.int16At(0));
    again.putText(2, 15, r.textAt(2, 15));
    again.putDate(17, r.dateAt(17));
    again.putFloat(25, r.floatAt(25));
    again.putInt32(29, r.int32At(29));
    again.putCurrency(33, r.currencyAt(33));
    again.putText(41, 4, r.textAt(41, 4));
    EXPECT_EQ(again.bytes(), bytes);
}

TEST(RecordCodec, short_data_reads_zero_filled)
{
    const QByteArray bytes = writeSample().left(31); // cut inside the volume
    RecordReader r(bytes);
    EXPECT_EQ(r.floatAt(25), 1.55f);
    EXPECT_EQ(r.int32At(29), 0xe208); // the two bytes present, the rest zero
    EXPECT_EQ(r.currencyAt(33), 0);
    // Absent text bytes come back as NUL characters, not blanks, so trimmedField has to strip
    // both.
    EXPECT_EQ(r.textAt(41, 4), QString(4, QChar(u'\0')));
    EXPECT_EQ(trimmedField(r.textAt(41, 4)), QString());
    EXPECT_EQ(RecordReader(QByteArray()).doubleAt(0), 0.0);
    // An offset before the start reads as zero too, like one past the end.
    EXPECT_EQ(r.int16At(-4), 0);
}

TEST(RecordCodec, cp1252_round_trips_every_assigned_byte)
{
    // The loop takes in the bytes code page 1252 leaves unassigned, such as 0x81, so these must
    // survive the trip as well.
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_EQ(fromCp1252("\x80"), QString::fromUtf16(u"\u20ac"));
    EXPECT_EQ(toCp1252(u"\u4e2d"), QByteArray("?"));
}

TEST(RecordCodec, currency_rounds_to_four_places_half_even)
{
    EXPECT_EQ(currencyFromDouble(32.95), 329500);
    // Exact binary halves of a ten-thousandth go to the even neighbour.
    EXPECT_EQ(currencyFromDouble(1.03125), 10312);
    // This is 10,937.5 ten-thousandths and goes up to 10,938, while 10,312.5 above goes down;
    // rounding halves in one fixed direction would fail one of the two.
    EXPECT_EQ(currencyFromDouble(1.09375), 10938);
    EXPECT_EQ(currencyToDouble(-123456), -12.3456);
}

TEST(RecordCodec, currency_beyond_its_range_is_refused_never_wrapped)
{
    // 2,000,000,000 units sold at 1,000,000: beyond the range, once cast to the smallest value.
    for (double amount : {2e15, -2e15, 922337203685477.6, std::nan(""), HUGE_VAL}) {
        // 922337203685477.6 is the close case: times 10,000 it lands just past the largest 64-bit
        // value, 9,223,372,036,854,775,807.
        EXPECT_EQ(currencyIfInRange(amount), std::nullopt) << amount;
        EXPECT_THROW(currencyFromDouble(amount), std::range_error) << amount;
    }
    EXPECT_EQ(currencyIfInRange(-9e14), std::optional<std::int64_t>(-9'000'000'000'000'000'000));
    // 900,000,000,000,000 added onto the same balance once wrapped to -44,674,407,370,955.16.
    const std::int64_t balance = currencyFromDouble(9e14);
    EXPECT_EQ(currencySum(balance, balance), std::nullopt);
    EXPECT_EQ(currencySum(balance, -balance), std::optional<std::int64_t>(0));
    EXPECT_EQ(currencySum(std::numeric_limits<std::int64_t>::min(), -1), std::nullopt);
}
