// A fixed-width text field of a record, held as the bytes it has in the file
// (Windows-1252). A field that was never assigned holds zero bytes; an
// assigned one is padded on the right with blanks. Keeping the bytes makes
// both states survive a read and a write unchanged, and copying records
// costs no text conversion.
#pragma once

#include "vd/core/record_codec.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace vd {

template <int Width>
struct FixedText {
    std::array<char, Width> bytes{};

    static constexpr int width() { return Width; }

    // Stores `text` cut to the width or padded with blanks up to it.
    void assign(QStringView text)
    {
        const QByteArray encoded = toCp1252(text.left(Width));
        assignBytes(std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
    }
    // The same for text that is already in single-byte form.
    void assignBytes(std::string_view text)
    {
        const std::size_t used = std::min<std::size_t>(text.size(), Width);
        std::memcpy(bytes.data(), text.data(), used);
        std::memset(bytes.data() + used, ' ', Width - used);
    }
    void clear() { bytes.fill('\0'); }

    bool isUnassigned() const
    {
        for (char c : bytes)
            if (c != '\0')
                return false;
        return true;
    }
    // The field as stored, padding included.
    QString text() const { return fromCp1252(QByteArrayView(bytes.data(), Width)); }
    // The field without its blanks at both ends and without zero bytes at the end.
    QString trimmed() const { return trimmedField(text()); }
    // The bytes without blanks at both ends and without zero bytes at the end.
    std::string_view trimmedBytes() const
    {
        std::size_t end = Width;
        while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
            --end;
        std::size_t start = 0;
        while (start < end && bytes[start] == ' ')
            ++start;
        return std::string_view(bytes.data() + start, end - start);
    }

    bool operator==(const FixedText&) const = default;
};

// Writes and reads a text field as its raw bytes, so that a field never
// written (zero bytes) and an assigned one (blank-padded) keep their exact
// contents. Bytes beyond the end of `in` read as zero.
template <int Width>
void putFixedText(RecordWriter& out, int offset, const FixedText<Width>& field)
{
    out.putBytes(offset, QByteArrayView(field.bytes.data(), Width));
}

template <int Width>
void getFixedText(QByteArrayView in, int offset, FixedText<Width>& field)
{
    field.clear();
    if (offset >= in.size())
        return;
    const auto available = std::min<qsizetype>(Width, in.size() - offset);
    std::memcpy(field.bytes.data(), in.data() + offset, static_cast<std::size_t>(available));
}

} // namespace vd
