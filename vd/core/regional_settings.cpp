/*
 * Formats and reads numbers, currency amounts and dates by the rules of one locale, and lends the
 * same rules to the grids. A single current object lives in the seams context: it is built from
 * the system locale at first use, and pin() and unpin() replace or drop it. The constructor works
 * out the separators and the currency affixes once, and the other methods rely on them. Both
 * formatFixed() forms round a magnitude and leave sign and separators to styledFixed(). Reading as
 * a double ends in parseNumber(), while decimalValue() goes its own way to stay in decimal
 * arithmetic.
 */
#include "vd/core/regional_settings.h"

#include "vd/core/seams_context.h"

#include "platform/grid/cell_formats.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace vd {

namespace {
// The grids read and show their cells in the program's regional formats,
// whichever are current at the time.
class RegionalCellFormats : public platform::grid::CellFormats {
public:
    QString currencySymbol() const override { return RegionalSettings::current().currencySymbol(); }
    QChar decimalPoint() const override { return RegionalSettings::current().decimalPoint(); }
    QChar groupSeparator() const override { return RegionalSettings::current().groupSeparator(); }
    std::optional<double> parseNumber(const QString& text) const override
    {
        bool ok = false;
        const double value = RegionalSettings::current().parseNumber(text, &ok);
        // The optional keeps an unreadable text apart from a real 0, since parseNumber() returns
        // 0.0 for both.
        return ok ? std::optional<double>(value) : std::nullopt;
    }
    QDate parseShortDate(const QString& text) const override
    {
        return RegionalSettings::current().locale().toDate(text, QLocale::ShortFormat);
    }
    QString shortDate(const QDate& date) const override { return RegionalSettings::current().shortDate(date); }
    QString generalNumber(double value) const override { return RegionalSettings::current().formatGeneral(value); }
};

// Stands before kCellFormatsPassed because the statics of one file are initialised in order. Its
// static storage keeps the address handed to the grids valid while the program runs.
const RegionalCellFormats kCellFormats;

// A number as the program writes one: an optional "-", digits, and
// optionally the decimal separator followed by digits. Read as bytes into
// the correctly rounded double, as the locale reads it, without the
// locale's round of questions to the system (behind a lock) for every sign
// and separator: screening reads two such numbers for every value.
std::optional<double> plainNumber(QStringView text, QChar decimalPoint)
{
    char bytes[64];
    // Each accepted character fills one byte, so this one test bounds the writes below. A text of
    // 64 characters or more is left to the locale.
    if (text.isEmpty() || text.size() >= qsizetype(sizeof bytes))
        return std::nullopt;
    qsizetype length = 0, digitsBefore = 0, digitsAfter = 0;
    bool afterPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++(afterPoint ? digitsAfter : digitsBefore);
            bytes[length++] = static_cast<char>(c.unicode());
        } else if (c == u'-' && i == 0) {
            bytes[length++] = '-';
        } else if (c == decimalPoint && !afterPoint && digitsBefore > 0) {
            // The separator is stored as a point because from_chars knows no other: with a decimal
            // comma, "-12,05" becomes the bytes "-12.05". Without a digit before it, as in ",5",
            // the text is left to the locale.
            afterPoint = true;
            bytes[length++] = '.';
        } else {
            return std::nullopt;
        }
    }
    // Turns away a lone "-" and an unfinished "12,", whose meaning is the locale's to decide.
    if (digitsBefore == 0 || (afterPoint && digitsAfter == 0))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(bytes, bytes + length, value);
    if (error != std::errc() || end != bytes + length)
        return std::nullopt;
    return value;
}
// The comma expression turns the call into an initialiser, so the formats are passed during static
// initialisation.
[[maybe_unused]] const bool kCellFormatsPassed = (platform::grid::setCellFormats(&kCellFormats), true);
} // namespace

const RegionalSettings& RegionalSettings::current()
{
    // The object is built at the first call after the start or after unpin(). A reference taken
    // from here should not be kept across pin() or unpin(), which replace the object behind it.
    auto& regional = seams().Regional;
    if (!regional)
        regional = std::make_unique<RegionalSettings>(QLocale::system());
    return *regional;
}

void RegionalSettings::pin(const QLocale& locale) { seams().Regional = std::make_unique<RegionalSettings>(locale); }

void RegionalSettings::unpin() { seams().Regional.reset(); }

// A separator the locale gives as several characters is kept as its first one; an empty one falls
// back to "." or ",".
RegionalSettings::RegionalSettings(const QLocale& locale)
    : m_locale(locale)
    , m_currencySymbol(locale.currencySymbol(QLocale::CurrencySymbol))
    , m_decimalPoint(locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint().at(0))
    , m_groupSeparator(locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator().at(0))
{
    // Plain numbers are read as bytes where the locale reads them as such.
    m_readsPlainNumbers = locale.negativeSign() == QLatin1String("-") && locale.zeroDigit() == QLatin1String("0") &&
        m_decimalPoint != m_groupSeparator && m_decimalPoint != u'-' && !m_decimalPoint.isDigit() &&
        locale.toDouble(QStringLiteral("-12") + m_decimalPoint + QStringLiteral("05")) == -12.05;
    // "$1.00" does not end with its symbol, so the symbol counts as standing before; an amount
    // that ends with the symbol and does not start with it counts as after.
    const QString sample = locale.toCurrencyString(1.0);
    m_currencySymbolBefore = !sample.endsWith(m_currencySymbol) || sample.startsWith(m_currencySymbol);
    // What the locale writes around a positive amount: format the amount 1
    // and keep what stands before and after its digit.
    const QString unitAmount = locale.toCurrencyString(1.0, m_currencySymbol, 0);
    // The digit is written by the locale too, since it may use digits other than 0 to 9. "$1"
    // gives the prefix "$" and an empty suffix; any space between digit and symbol stays in the
    // affix.
    const QString unitDigit = locale.toString(1);
    const qsizetype digitAt = unitAmount.indexOf(unitDigit);
    if (digitAt < 0) {
        m_currencyPrefix = m_currencySymbolBefore ? m_currencySymbol : QString();
        m_currencySuffix = m_currencySymbolBefore ? QString() : m_currencySymbol;
    } else {
        m_currencyPrefix = unitAmount.left(digitAt);
        m_currencySuffix = unitAmount.mid(digitAt + unitDigit.size());
    }
}

QString RegionalSettings::formatFixed(double value, int decimals, bool grouping) const
{
    const double scale = std::pow(10.0, decimals);
    // Halves away from zero; the small nudge absorbs binary representation
    // error so that 2.675 formats as 2.68 like the decimal text suggests.
    double rounded = std::round(std::fabs(value) * scale * (1.0 + 4 * std::numeric_limits<double>::epsilon())) / scale;
    // The sign is judged after rounding, so -0.004 with two decimals gives "0.00" and not "-0.00".
    return styledFixed(QString::number(rounded, 'f', decimals), value < 0 && rounded != 0.0, grouping);
}

QString RegionalSettings::formatFixed(const Decimal& value, int decimals, bool grouping) const
{
    // Halves away from zero, as the double form rounds.
    Decimal scale = Decimal::fromInt64(1);
    for (int i = 0; i < decimals; ++i)
        scale *= Decimal::fromInt64(10);
    const Decimal magnitude = value.isNegative() ? -value : value;
    // Adding a half and cutting the fraction rounds halves up, which on a magnitude means away
    // from zero: 2.675 with two decimals goes 267.5, 268, 2.68.
    const Decimal rounded = (magnitude * scale + Decimal::fromString(u"0.5")).truncated() / scale;
    QString plain = rounded.toString();
    qsizetype point = plain.indexOf(u'.');
    if (point < 0 && decimals > 0) {
        point = plain.size();
        plain += u'.';
    }
    // Pads with the zeros that the decimal text lacks: "2" has become "2." and gets two for
    // "2.00", while "1.5" gets one for "1.50".
    if (decimals > 0)
        plain += QString(decimals - (plain.size() - point - 1), u'0');
    return styledFixed(plain, value.isNegative() && !rounded.isZero(), grouping);
}

// Expects the magnitude in plain form, with "." as its point and no sign of its own.
QString RegionalSettings::styledFixed(const QString& plain, bool negative, bool grouping) const
{
    QString whole = plain.section(u'.', 0, 0);
    const QString fraction = plain.section(u'.', 1, 1);
    // Works from the right so that an insertion does not shift the places still to come: "1234567"
    // becomes "1234,567", then "1,234,567". Stopping above 0 avoids a leading separator.
    if (grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, m_groupSeparator);
    QString text = whole;
    if (!fraction.isEmpty())
        text += m_decimalPoint + fraction;
    return negative ? QStringLiteral("-") + text : text;
}

QString RegionalSettings::formatGeneral(double value, int significantDigits) const
{
    QString text = QString::number(value, 'g', significantDigits);
    // An exponent form such as "1.5e+20" is returned as it is, with its point not localised.
    if (text.contains(u'e'))
        return text;
    text.replace(u'.', m_decimalPoint);
    return text;
}

QString RegionalSettings::formatExact(double value) const
{
    // Writes the fewest digits that read back as the same double, without an exponent or grouping.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    text.replace(u'.', m_decimalPoint);
    return text;
}

double RegionalSettings::parseNumber(const QString& text, bool* ok) const
{
    const QString trimmed = text.trimmed();
    if (m_readsPlainNumbers) {
        if (const auto plain = plainNumber(trimmed, m_decimalPoint)) {
            if (ok)
                *ok = true;
            return *plain;
        }
    }
    bool parsed = false;
    // The locale comes before the C form, so where the point groups thousands "1.234" reads as
    // 1234. The C form gets only what the locale refuses.
    double value = m_locale.toDouble(trimmed, &parsed);
    if (!parsed)
        value = QLocale::c().toDouble(trimmed, &parsed);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}

std::optional<double> RegionalSettings::numericValue(const QString& text) const
{
    QString number = text.trimmed();
    // A sign may stand before the currency symbol ("-$5") or after it ("$-5").
    QString sign;
    if (number.startsWith(u'-') || number.startsWith(u'+')) {
        sign = number.left(1);
        number = number.mid(1).trimmed();
    }
    if (!m_currencySymbol.isEmpty()) {
        if (number.startsWith(m_currencySymbol))
            number = number.mid(m_currencySymbol.size()).trimmed();
        else if (number.endsWith(m_currencySymbol))
            number = number.chopped(m_currencySymbol.size()).trimmed();
    }
    // The sign goes back in front once the symbol is gone: "-$5" is split into "-" and "$5" and
    // read as "-5". "$-5" arrives here with no sign set aside and keeps its own.
    if (!sign.isEmpty()) {
        if (number.startsWith(u'-') || number.startsWith(u'+'))
            return std::nullopt; // two signs
        number.prepend(sign);
    }
    bool ok = false;
    const double value = parseNumber(number, &ok);
    // Infinities and NaN can parse as numbers but are refused here, so a caller gets a finite
    // value or none.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Decimal> RegionalSettings::decimalValue(const QString& text) const
{
    QString number = text.trimmed();
    // The percent sign is dropped without scaling: "5%" reads as 5.
    if (number.endsWith(u'%'))
        number.chop(1);
    bool negative = false;
    // Parentheses mark a negative amount, so "($5)" gives -5. Each minus found after that flips
    // the flag again.
    if (number.startsWith(u'(') && number.endsWith(u')')) {
        negative = true;
        number = number.mid(1, number.size() - 2).trimmed();
    }
    if (number.startsWith(u'-')) {
        negative = !negative;
        number = number.mid(1).trimmed();
    }
    if (!m_currencySymbol.isEmpty())
        number.remove(m_currencySymbol);
    // Group separators must go before the decimal separator becomes a point: "1.234,50" turns into
    // "1234,50" and then "1234.50". In the other order the new point would be removed as a
    // separator. The symbol goes earlier still, as it may contain such a character itself.
    number.remove(m_groupSeparator);
    number = number.trimmed();
    if (number.startsWith(u'-')) { // "$-5"
        negative = !negative;
        number = number.mid(1);
    }
    number.replace(m_decimalPoint, u'.');
    // Whatever the steps above left in the text that is no number ends here as a DecimalError and
    // becomes an empty result.
    try {
        const Decimal value = Decimal::fromString(number);
        return negative ? -value : value;
    } catch (const DecimalError&) {
        return std::nullopt;
    }
}

QString RegionalSettings::shortDate(const QDate& date) const { return m_locale.toString(date, QLocale::ShortFormat); }

QString RegionalSettings::longDate(const QDate& date) const { return m_locale.toString(date, QLocale::LongFormat); }

QString RegionalSettings::shortDateOrder() const
{
    // Lower case lets the capital M of the format's month be found as "m". "M/d/yy" has m before d
    // and gives MDY, "dd.MM.yy" gives DMY, and "yyyy-MM-dd" has y first and gives YMD.
    const QString format = m_locale.dateFormat(QLocale::ShortFormat).toLower();
    const auto d = format.indexOf(u'd'), m = format.indexOf(u'm'), y = format.indexOf(u'y');
    if (y < d && y < m)
        return QStringLiteral("YMD");
    return m < d ? QStringLiteral("MDY") : QStringLiteral("DMY");
}

} // namespace vd
