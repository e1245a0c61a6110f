/*
 * Turns a GUID into its braced upper-case text and back. Parsing accepts either letter case, with
 * or without the braces, and writes the caller's GUID only after the whole text has passed its
 * checks.
 */
#include "platform/com/com_types.h"

#include <QStringList>

namespace platform::com {

QString guidToString(REFGUID guid)
{
    auto hex = [](unsigned long long value, int digits) {
        return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
    };
    QString text = QLatin1Char('{') + hex(guid.data1, 8) + QLatin1Char('-') + hex(guid.data2, 4) + QLatin1Char('-')
        + hex(guid.data3, 4) + QLatin1Char('-') + hex(guid.data4[0], 2) + hex(guid.data4[1], 2) + QLatin1Char('-');
    for (int i = 2; i < 8; ++i)
        text += hex(guid.data4[i], 2);
    return text + QLatin1Char('}');
}

bool guidFromString(const QString& text, GUID* guid)
{
    QString body = text;
    // Braces come as a pair or not at all; a lone one at either end is refused.
    if (body.startsWith(QLatin1Char('{')) != body.endsWith(QLatin1Char('}')))
        return false;
    if (body.startsWith(QLatin1Char('{')))
        body = body.mid(1, body.size() - 2);
    // Groups of 8-4-4-4-12 hexadecimal digits.
    const auto groups = body.split(QLatin1Char('-'));
    const int sizes[] = {8, 4, 4, 4, 12};
    if (groups.size() != 5)
        return false;
    for (int i = 0; i < 5; ++i) {
        if (groups[i].size() != sizes[i])
            return false;
        // Checked digit by digit because toUInt with base 16 would also accept a prefix such as
        // 0x.
        for (QChar c : groups[i])
            if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
                return false;
    }
    GUID result{};
    result.data1 = groups[0].toUInt(nullptr, 16);
    result.data2 = static_cast<std::uint16_t>(groups[1].toUInt(nullptr, 16));
    result.data3 = static_cast<std::uint16_t>(groups[2].toUInt(nullptr, 16));
    // The last two groups are one run of 16 digits, two to a byte: C000 and 000000000046 give C0,
    // six zero bytes and 46.
    const QString tail = groups[3] + groups[4];
    for (int i = 0; i < 8; ++i)
        result.data4[i] = static_cast<std::uint8_t>(tail.mid(i * 2, 2).toUInt(nullptr, 16));
    *guid = result;
    return true;
}

} // namespace platform::com
