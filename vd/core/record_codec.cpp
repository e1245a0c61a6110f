/*
 * Encodes values into the bytes of one fixed-length record and decodes them again, with byte order
 * and code page fixed here and not taken from the machine. The writer owns its buffer, and its put
 * methods reach it through at(), which asserts that the field lies inside. The reader only views
 * bytes that its caller must keep alive, and its reads go through copyOut(), which supplies zeros
 * where the data ends. Each call names its own offset, so fields may come in any order.
 */
#include "vd/core/record_codec.h"

#include <QtEndian>

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vd {

namespace {
// Code points of the bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char toCp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}
} // namespace

QByteArray toCp1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(toCp1252Byte(c.unicode()));
    return out;
}

QString fromCp1252(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        out.append(QChar(u >= 0x80 && u < 0xA0 ? kHighControls[u - 0x80] : char16_t(u)));
    }
    return out;
}

std::optional<std::int64_t> currencyIfInRange(double value)
{
    // 2^63 is exact as a double; every double below it converts. A NaN fails both tests.
    constexpr double kLimit = 9223372036854775808.0;
    // nearbyint follows the current rounding mode, by default halves to even: a scaled 2.5 becomes
    // 2, and 3.5 becomes 4.
    const double scaled = std::nearbyint(value * 10000.0);
    // The cast below is undefined outside these bounds. The upper one is excluded because 2^63 is
    // one more than the integer can hold.
    if (!(scaled >= -kLimit && scaled < kLimit))
        return std::nullopt;
    return static_cast<std::int64_t>(scaled);
}

std::int64_t currencyFromDouble(double value)
{
    if (const std::optional<std::int64_t> raw = currencyIfInRange(value))
        return *raw;
    throw std::range_error("The amount " + std::to_string(value) + " is beyond the currency range");
}

std::optional<std::int64_t> currencySum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // The builtin reports the overflow, where a plain signed addition would be undefined.
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}

// Beyond 2^53 raw units, an amount of about 900 billion, a double no longer holds every
// ten-thousandth.
double currencyToDouble(std::int64_t raw) { return static_cast<double>(raw) / 10000.0; }

RecordWriter::RecordWriter(int length) : m_bytes(length, '\0') {}

char* RecordWriter::at(int offset, int size)
{
    assert(offset >= 0 && offset + size <= m_bytes.size());
    (void)size; // only checked in debug builds
    return m_bytes.data() + offset;
}

void RecordWriter::putInt16(int offset, std::int16_t value) { qToLittleEndian(value, at(offset, 2)); }
void RecordWriter::putInt32(int offset, std::int32_t value) { qToLittleEndian(value, at(offset, 4)); }
void RecordWriter::putFloat(int offset, float value) { qToLittleEndian(std::bit_cast<std::uint32_t>(value), at(offset, 4)); }
void RecordWriter::putDouble(int offset, double value) { qToLittleEndian(std::bit_cast<std::uint64_t>(value), at(offset, 8)); }
void RecordWriter::putCurrency(int offset, std::int64_t raw) { qToLittleEndian(raw, at(offset, 8)); }

void RecordWriter::putText(int offset, int width, QStringView text)
{
    // Cutting before encoding is enough because each unit becomes one byte, so the padding count
    // below cannot be negative. "AB" in a width of 5 gets three blanks.
    QByteArray encoded = toCp1252(text.left(width));
    encoded.append(QByteArray(width - encoded.size(), ' '));
    std::memcpy(at(offset, width), encoded.constData(), static_cast<std::size_t>(width));
}

void RecordWriter::putBytes(int offset, QByteArrayView bytes)
{
    std::memcpy(at(offset, static_cast<int>(bytes.size())), bytes.data(), static_cast<std::size_t>(bytes.size()));
}

void RecordReader::copyOut(int offset, int size, void* out) const
{
    // Clearing first lets a field cut off by the end of the data keep the bytes it has: a 4-byte
    // integer with two bytes left gets its low half, and zeros above it.
    std::memset(out, 0, static_cast<std::size_t>(size));
    if (offset < 0 || offset >= m_bytes.size())
        return;
    const auto available = std::min<qsizetype>(size, m_bytes.size() - offset);
    std::memcpy(out, m_bytes.data() + offset, static_cast<std::size_t>(available));
}

std::int16_t RecordReader::int16At(int offset) const
{
    char raw[2];
    copyOut(offset, 2, raw);
    return qFromLittleEndian<std::int16_t>(raw);
}

std::int32_t RecordReader::int32At(int offset) const
{
    char raw[4];
    copyOut(offset, 4, raw);
    return qFromLittleEndian<std::int32_t>(raw);
}

float RecordReader::floatAt(int offset) const
{
    char raw[4];
    copyOut(offset, 4, raw);
    return std::bit_cast<float>(qFromLittleEndian<std::uint32_t>(raw));
}

double RecordReader::doubleAt(int offset) const
{
    char raw[8];
    copyOut(offset, 8, raw);
    return std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(raw));
}

std::int64_t RecordReader::currencyAt(int offset) const
{
    char raw[8];
    copyOut(offset, 8, raw);
    return qFromLittleEndian<std::int64_t>(raw);
}

QString RecordReader::textAt(int offset, int width) const
{
    QByteArray raw(width, '\0');
    copyOut(offset, width, raw.data());
    return fromCp1252(raw);
}

QString trimmedField(const QString& text)
{
    // Blanks and zero characters may be mixed at the end, but at the start only blanks go. A text
    // of padding alone brings end down to 0 and gives an empty string.
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == u'\0' || text.at(end - 1) == u' '))
        --end;
    qsizetype start = 0;
    while (start < end && text.at(start) == u' ')
        ++start;
    return text.mid(start, end - start);
}

} // namespace vd
