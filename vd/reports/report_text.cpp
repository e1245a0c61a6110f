/*
 * Writes and reads the numbers of the report pages through the current regional settings, and
 * wraps or escapes text for HTML.
 */
#include "vd/reports/report_text.h"

#include "vd/core/regional_settings.h"

namespace vd::reports {

QString currencyText(const Decimal& value, int decimals)
{
    const RegionalSettings& regional = RegionalSettings::current();
    const QString text = regional.formatFixed(value, decimals, true);
    // The sign is taken off before the currency symbol is added and then put in front of the
    // whole, so it never ends up between symbol and digits.
    if (text.startsWith(u'-'))
        return u'-' + regional.withCurrencySymbol(text.mid(1));
    return regional.withCurrencySymbol(text);
}

QString percentText(const Decimal& fraction, int decimals)
{
    // The fraction is scaled before rounding: 0.125 becomes 12.5, so one decimal is enough to show
    // it exactly.
    return numberText(fraction * Decimal::fromInt64(100), decimals) + u'%';
}

QString numberText(const Decimal& value, int decimals)
{
    return RegionalSettings::current().formatFixed(value, decimals, true);
}

Decimal readBack(const QString& shown)
{
    return RegionalSettings::current().decimalValue(shown).value_or(Decimal());
}

QString redText(const QString& text)
{
    return QStringLiteral("<font color='#FF0000'>") + text + QStringLiteral("</font>");
}

QString pageText(const QString& userText) { return userText.toHtmlEscaped(); }

} // namespace vd::reports
