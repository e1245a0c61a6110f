// Field-by-field encoding of the fixed-length records of every data file:
// little-endian 16- and 32-bit integers, 4- and 8-byte floats, 8-byte dates
// (days since 30 December 1899), currency as a 64-bit integer scaled by
// 10,000, and fixed-width single-byte text in the Windows-1252 code page,
// padded with blanks. Records are never copied as structs.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace vd {

// Windows-1252, the code page of every text field. Characters it cannot hold
// are written as "?"; the five unassigned bytes read as their C1 controls.
QByteArray toCp1252(QStringView text);
QString fromCp1252(QByteArrayView bytes);

// Currency: a 64-bit integer holding the amount times 10,000. Conversion from
// a double rounds to the nearest ten-thousandth, halves to even. An amount
// beyond the range (about 922 trillion either way), or not a number, has no
// currency form: the checked conversion gives none, the plain one throws
// std::range_error. Neither wraps around.
std::optional<std::int64_t> currencyIfInRange(double value);
std::int64_t currencyFromDouble(double value);
// The sum of two currency amounts; none when it leaves the range.
std::optional<std::int64_t> currencySum(std::int64_t a, std::int64_t b);
double currencyToDouble(std::int64_t raw);

// Writes fields at fixed byte offsets into a record of fixed length, which
// starts zero-filled. A field that would not fit in the record is a bug in
// the caller's layout and aborts in debug builds.
class RecordWriter {
public:
    explicit RecordWriter(int length);

    void putInt16(int offset, std::int16_t value);
    void putInt32(int offset, std::int32_t value);
    void putFloat(int offset, float value);
    void putDouble(int offset, double value);
    void putDate(int offset, double oleDate) { putDouble(offset, oleDate); }
    void putCurrency(int offset, std::int64_t raw);
    // Text cut to `width` bytes or padded with blanks up to it.
    void putText(int offset, int width, QStringView text);
    void putBytes(int offset, QByteArrayView bytes);

    const QByteArray& bytes() const { return m_bytes; }

private:
    char* at(int offset, int size);
    QByteArray m_bytes;
};

// Reads fields at fixed byte offsets. Bytes beyond the end of the data (a
// short last record of a damaged file) read as zero.
class RecordReader {
public:
    explicit RecordReader(QByteArrayView bytes) : m_bytes(bytes) {}

    std::int16_t int16At(int offset) const;
    std::int32_t int32At(int offset) const;
    float floatAt(int offset) const;
    double doubleAt(int offset) const;
    double dateAt(int offset) const { return doubleAt(offset); }
    std::int64_t currencyAt(int offset) const;
    // The text as stored, blanks and zero characters included.
    QString textAt(int offset, int width) const;

private:
    void copyOut(int offset, int size, void* out) const;
    QByteArrayView m_bytes;
};

// The text of a fixed-width field without its padding: blanks at both ends
// removed, and the zero characters that a field never written holds.
QString trimmedField(const QString& text);

} // namespace vd
