// The user's regional formats: currency, numbers and dates. Everything the
// program shows or parses in the user's formats goes through here, so a test
// can pin one locale for the whole program.
#pragma once

#include "vd/core/decimal.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace vd {

class RegionalSettings {
public:
    // The formats in use: the system's, unless a locale was pinned.
    static const RegionalSettings& current();
    // Makes `locale` the program's regional settings (tests pin en_AU).
    static void pin(const QLocale& locale);
    // Returns to the system's own settings.
    static void unpin();

    explicit RegionalSettings(const QLocale& locale);

    const QLocale& locale() const { return m_locale; }
    QString currencySymbol() const { return m_currencySymbol; }
    bool currencySymbolBefore() const { return m_currencySymbolBefore; }
    QChar decimalPoint() const { return m_decimalPoint; }
    QChar groupSeparator() const { return m_groupSeparator; }
    // An amount (digits already formatted) with the currency symbol placed as
    // the locale places it: "$1.00" in en_AU, "1,00 €" in de_DE.
    QString withCurrencySymbol(const QString& amount) const { return m_currencyPrefix + amount + m_currencySuffix; }

    // A number with a fixed count of decimals, halves rounded away from zero,
    // a leading zero, optional digit grouping, and "-" for negatives.
    QString formatFixed(double value, int decimals, bool grouping) const;
    // The same for an exact decimal value: no binary error to absorb.
    QString formatFixed(const Decimal& value, int decimals, bool grouping) const;
    // The shortest text of a number (up to 15 significant digits, as an
    // 8-byte float shows; 7 for a 4-byte float), without grouping, with the
    // user's decimal separator.
    QString formatGeneral(double value, int significantDigits = 15) const;
    // The shortest text of a number that reads back as exactly that number:
    // as many digits as it takes, without grouping or exponent, with the
    // user's decimal separator.
    QString formatExact(double value) const;
    // Reads a number written in the user's format (or with "." as separator);
    // `ok` is false when the text is not a number.
    double parseNumber(const QString& text, bool* ok) const;
    // The test for numeric text that typed fields use: besides what
    // parseNumber reads (a sign, digit grouping, an exponent), the currency
    // symbol before or after the number is accepted. The value, or nothing
    // when the text is not a finite number.
    std::optional<double> numericValue(const QString& text) const;
    // A number shown in the user's format read back exactly: a sign, the
    // currency symbol, digit grouping and a trailing percent sign are
    // accepted. Nothing when the text holds no plain number.
    std::optional<Decimal> decimalValue(const QString& text) const;

    QString shortDate(const QDate& date) const;
    QString longDate(const QDate& date) const;
    // The order of day, month and year in the short date format: "DMY", "MDY" or "YMD".
    QString shortDateOrder() const;

private:
    // "-" and the digits of `plain` (a number written with "." and exactly
    // the wanted decimals, without sign) in the user's style.
    QString styledFixed(const QString& plain, bool negative, bool grouping) const;

    QLocale m_locale;
    QString m_currencySymbol;
    bool m_currencySymbolBefore = true;
    QString m_currencyPrefix;
    QString m_currencySuffix;
    QChar m_decimalPoint;
    QChar m_groupSeparator;
    // The locale reads "-", digits and its decimal separator as plain text.
    bool m_readsPlainNumbers = false;
};

} // namespace vd
