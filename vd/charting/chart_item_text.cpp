#include "vd/charting/chart_item_text.h"

#include "vd/core/UTIL_modString.h"

#include <QStringList>

namespace vd {

namespace {
const QString kSeparator = QStringLiteral(" - ");
}

QString makeChartItemText(const QString& symbol, const QString& shortName, const QString& options)
{
    return trimBlanks(symbol) + kSeparator + shortName + QStringLiteral(" (") + options +
           QStringLiteral(")");
}

ChartItemParts readChartItemText(const QString& text)
{
    ChartItemParts parts;
    const qsizetype bracket = text.indexOf(QLatin1Char('('));
    const QString head = bracket < 0 ? text : text.left(bracket);
    // The separator is " - ", so that a symbol may hold a hyphen (AB-C);
    // short names hold none. A text without the blanks is split at its "-".
    qsizetype at = head.lastIndexOf(kSeparator);
    qsizetype width = kSeparator.size();
    if (at < 0) {
        at = head.indexOf(QLatin1Char('-'));
        width = 1;
    }
    parts.symbol = trimBlanks(at < 0 ? head : head.left(at));
    parts.shortName = at < 0 ? QString() : trimBlanks(head.mid(at + width));
    if (bracket >= 0) {
        const QString tail = text.mid(bracket + 1);
        parts.options = tail.left(std::max<qsizetype>(0, tail.size() - 1));
    }
    return parts;
}

} // namespace vd
