/*
 * Trims blanks, cuts one field out of a delimited text and formats numbers for display. The money
 * and percentage formats share displayForm, which takes text already formatted by RegionalSettings
 * and turns a leading minus into parentheses and the negative colour. The regional settings are
 * fetched anew for every value.
 */
#include "vd/core/UTIL_modString.h"

#include "vd/core/regional_settings.h"

namespace vd {

QString trimBlanks(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // The bound stops a text of blanks alone at its end, which gives the empty text.
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start).toString();
}

} // namespace vd

namespace vd::UTIL_modString {

QString GetToken(const QString& Source, QChar Delimiter, int Index)
{
    if (Index < 1)
        return {};
    qsizetype fieldStart = 0;
    for (int field = 1;; ++field) {
        const qsizetype delimiterAt = Source.indexOf(Delimiter, fieldStart);
        if (delimiterAt < 0) // the last field runs to the end of the text
            return field == Index ? Source.mid(fieldStart) : QString();
        if (field == Index)
            return Source.mid(fieldStart, delimiterAt - fieldStart);
        // Steps over the delimiter. In "a;;c" field 2 starts at 2, where the next delimiter
        // stands, so it is empty, and field 3 starts at 3.
        fieldStart = delimiterAt + 1;
    }
}

namespace {

// `formatted` is the plain number with "-" for negatives; `decorate` adds
// what surrounds the digits (a currency symbol, or nothing).
template <typename Decorate>
FormattedValue displayForm(const QString& formatted, Decorate decorate)
{
    // The sign is dropped before decorating, so a currency symbol lands inside the parentheses.
    if (formatted.startsWith(u'-'))
        return {u'(' + decorate(formatted.mid(1)) + u')', kNegativeColour};
    return {decorate(formatted), kPositiveColour};
}

FormattedValue currency(double value, int decimals)
{
    const RegionalSettings& regional = RegionalSettings::current();
    return displayForm(regional.formatFixed(value, decimals, true),
                       [&regional](const QString& digits) { return regional.withCurrencySymbol(digits); });
}

} // namespace

FormattedValue RETURN_2Decimal(double Value) { return currency(Value, 2); }
FormattedValue RETURN_3Decimal(double Value) { return currency(Value, 3); }
FormattedValue RETURN_4Decimal(double Value) { return currency(Value, 4); }

FormattedValue RETURN_Percent(double Value)
{
    // A Value of -0.1234 becomes "-12.34" here and "(12.34)" below.
    const QString percentage = RegionalSettings::current().formatFixed(Value * 100.0, 2, true);
    return displayForm(percentage, [](const QString& digits) { return digits; });
}

} // namespace vd::UTIL_modString
