// How grid cells read and show numbers and dates. The grid knows nothing of
// the program's settings: the program passes in its regional formats
// through this small interface (setCellFormats); until it does, the
// system locale's formats apply.
#pragma once

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace platform::grid {

class CellFormats {
public:
    virtual ~CellFormats() = default;
    virtual QString currencySymbol() const = 0;
    virtual QChar decimalPoint() const = 0;
    virtual QChar groupSeparator() const = 0;
    // A plain number in the user's format; none when the text is not one.
    virtual std::optional<double> parseNumber(const QString& text) const = 0;
    // A date in the user's short date format; an invalid date when it is not one.
    virtual QDate parseShortDate(const QString& text) const = 0;
    virtual QString shortDate(const QDate& date) const = 0;
    // The shortest text of a number, without grouping.
    virtual QString generalNumber(double value) const = 0;
};

// The formats of one locale, as the locale itself writes and reads them.
class LocaleCellFormats : public CellFormats {
public:
    explicit LocaleCellFormats(const QLocale& locale) : m_locale(locale) {}
    QString currencySymbol() const override { return m_locale.currencySymbol(); }
    QChar decimalPoint() const override;
    QChar groupSeparator() const override;
    std::optional<double> parseNumber(const QString& text) const override;
    QDate parseShortDate(const QString& text) const override { return m_locale.toDate(text, QLocale::ShortFormat); }
    QString shortDate(const QDate& date) const override { return m_locale.toString(date, QLocale::ShortFormat); }
    QString generalNumber(double value) const override;

private:
    QLocale m_locale;
};

// The formats every grid uses now.
const CellFormats& cellFormats();
// Makes `formats` (which must outlive its use; none for the system
// locale's) the formats of every grid; returns the ones it replaces.
const CellFormats* setCellFormats(const CellFormats* formats);

} // namespace platform::grid
