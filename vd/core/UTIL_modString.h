// Shared text helpers: blanks trimmed, one field out of a delimited text, and the display
// formats of money amounts, prices and percentages used by grids, reports,
// the portfolio totals and the information rows.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace vd {

// A number formatted for display with the colour to show it in.
struct FormattedValue {
    QString Text;
    // 255 (pure red as 0x00BBGGRR) when Text begins with "(", i.e. the value
    // is negative; otherwise 0 (black).
    std::int32_t Colour = 0;
};

// The text without the blanks at its ends; tabs, line breaks and zero
// characters stay (as the stored texts have always been trimmed).
QString trimBlanks(QStringView text);

namespace UTIL_modString {

// Colours of FormattedValue.
inline constexpr std::int32_t kNegativeColour = 255;
inline constexpr std::int32_t kPositiveColour = 0;

// Field `Index` (counted from 1) of `Source` split at `Delimiter`. Fields are
// not trimmed; an empty field, a field number below 1 and a field beyond the
// last all give the empty text.
QString GetToken(const QString& Source, QChar Delimiter, int Index);

// The value in the user's currency format with 2, 3 or 4 decimals: halves
// away from zero, leading zero, digit grouping, negatives in parentheses.
FormattedValue RETURN_2Decimal(double Value);
FormattedValue RETURN_3Decimal(double Value);
FormattedValue RETURN_4Decimal(double Value);

// A fraction as a percentage with 2 decimals (0.1234 gives "12.34"), digit
// grouping, negatives in parentheses, without the percent sign.
FormattedValue RETURN_Percent(double Value);

} // namespace UTIL_modString
} // namespace vd
