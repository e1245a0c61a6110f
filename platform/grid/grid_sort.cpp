/*
 * Orders grid rows by a numbered list of sort keys and converts cell values to the number, date or
 * text that a key compares. sortRows first turns the cells named by the keys into KeyValues, sorts
 * a list of row indices by them, then moves the rows into that order. The cellNumber, cellDate and
 * cellText conversions also stand on their own, and they read separators, currency symbol and date
 * format from the shared cellFormats() settings, so the same text can rank differently under other
 * settings.
 */
#include "platform/grid/grid_sort.h"

#include "platform/grid/cell_formats.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace platform::grid {

// Key numbers start at 1, and a number below 1 is ignored. Setting key 3 on an empty list grows it
// to three, leaving keys 1 and 2 default-constructed until they are set.
void SortDefinition::setKey(int number, int column, SortOrder order, SortType type)
{
    if (number < 1)
        return;
    if (static_cast<std::size_t>(number) > m_keys.size())
        m_keys.resize(static_cast<std::size_t>(number));
    m_keys[static_cast<std::size_t>(number - 1)] = SortKey{column, order, type};
}

namespace {

bool holdsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Parentheses mean a negative amount: "(12.50)" becomes -12.5 where the decimal point is a dot. A
// percent sign is dropped without scaling, so "50%" gives 50.
std::optional<double> numberFromText(QString text)
{
    const CellFormats& settings = cellFormats();
    text = text.trimmed();
    bool negative = false;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2);
    }
    // The symbol goes before the group separators, because one that contains a separator character
    // would no longer match afterwards.
    if (!settings.currencySymbol().isEmpty())
        text.remove(settings.currencySymbol());
    text.remove(QLatin1Char('%'));
    // When both separators are the same character it must stay, or "1.5" would be read as 15.
    if (!settings.groupSeparator().isNull() && settings.groupSeparator() != settings.decimalPoint())
        text.remove(settings.groupSeparator());
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const auto number = settings.parseNumber(text);
    if (!number)
        return std::nullopt;
    return negative ? -*number : *number;
}

// A comparable form of one cell for one key.
struct KeyValue {
    // False when the cell yields no number or date; text comparisons don't look at it.
    bool present = false;
    double number = 0;
    QString text;
};

KeyValue keyValue(const GridRow& row, const SortKey& key)
{
    const std::size_t index = static_cast<std::size_t>(key.column - 1);
    // A row may have fewer cells than the key's column. Such a cell ranks like one without an icon
    // (-1) for an icon key, and as absent or empty text otherwise.
    if (key.column < 1 || index >= row.cells.size())
        return key.type == SortType::Icon ? KeyValue{true, -1, {}} : KeyValue{};
    const GridCell& cell = row.cells[index];
    switch (key.type) {
    case SortType::Number:
        if (const auto number = cellNumber(cell.value))
            return {true, *number, {}};
        return {};
    case SortType::Date:
        if (const auto date = cellDate(cell.value))
            return {true, static_cast<double>(date->toJulianDay()), {}};
        return {};
    case SortType::Icon:
        return {true, static_cast<double>(cell.icon), {}};
    case SortType::Text:
    case SortType::TextNoCase:
        return {true, 0, cellText(cell.value)};
    }
    return {};
}

int compareKeyValues(const KeyValue& a, const KeyValue& b, SortType type)
{
    if (type == SortType::Text || type == SortType::TextNoCase) {
        const int result = QString::compare(a.text, b.text,
                                            type == SortType::Text ? Qt::CaseSensitive : Qt::CaseInsensitive);
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    // Absent values rank below present ones, so they come first in ascending order and last in
    // descending; two absent ones tie at number 0.
    if (a.present != b.present)
        return a.present ? 1 : -1;
    if (a.number < b.number)
        return -1;
    return a.number > b.number ? 1 : 0;
}

} // namespace

std::optional<double> cellNumber(const QVariant& value)
{
    if (holdsNumber(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString)
        return numberFromText(value.toString());
    return std::nullopt;
}

std::optional<QDate> cellDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    // The time of day is dropped, so two times on the same day tie under a date key.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDate date = cellFormats().parseShortDate(text);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString cellText(const QVariant& value)
{
    const CellFormats& settings = cellFormats();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return settings.shortDate(value.toDate());
    case QMetaType::QDateTime:
        return settings.shortDate(value.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float:
        return settings.generalNumber(value.toDouble());
    default:
        return value.toString();
    }
}

void sortRows(std::vector<GridRow>& rows, const std::vector<SortKey>& keys)
{
    if (keys.empty() || rows.size() < 2)
        return;
    // Each row's key values are worked out once, not at every comparison.
    std::vector<std::vector<KeyValue>> values(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (const SortKey& key : keys)
            values[r].push_back(keyValue(rows[r], key));

    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices keeps each row's place in `values` valid while the order changes. A later
    // key counts only when the earlier ones tie, and rows equal on all keys keep their present
    // order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            int result = compareKeyValues(values[a][k], values[b][k], keys[k].type);
            // Negating the result leaves a tie at 0, so descending keys preserve the order of
            // equal rows too.
            if (keys[k].order == SortOrder::Descending)
                result = -result;
            if (result != 0)
                return result < 0;
        }
        return false;
    });

    std::vector<GridRow> sorted;
    sorted.reserve(rows.size());
    // Rows move whole, taking height, visibility and id along. Ascending numbers 30, 10, 20 give
    // the order 1, 2, 0.
    for (std::size_t index : order)
        sorted.push_back(std::move(rows[index]));
    rows = std::move(sorted);
}

} // namespace platform::grid
