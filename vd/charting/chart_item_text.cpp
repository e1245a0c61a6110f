#include "vd/charting/chart_item_text.h"

#include "vd/core/UTIL_modString.h"

#include <QStringList>

namespace vd {

QString makeChartItemText(const QString& symbol, const QString& shortName, const QString& options)
{
    return trimBlanks(symbol) + QStringLiteral(" - ") + shortName + QStringLiteral(" (") + options +
           QStringLiteral(")");
}

ChartItemParts readChartItemText(const QString& text)
{
    ChartItemParts parts;
    const qsizetype bracket = text.indexOf(QLatin1Char('('));
    const QString head = bracket < 0 ? text : text.left(bracket);
    const QStringList pieces = head.split(QLatin1Char('-'));
    parts.symbol = trimBlanks(pieces.value(0));
    parts.shortName = trimBlanks(pieces.value(1));
    if (bracket >= 0) {
        const QString tail = text.mid(bracket + 1);
        parts.options = tail.left(std::max<qsizetype>(0, tail.size() - 1));
    }
    return parts;
}

} // namespace vd
