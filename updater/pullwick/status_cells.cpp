/*
 * Formats byte counts and percentages in integer arithmetic, so no floating-point error can shift
 * a rounding.
 */
#include "updater/pullwick/status_cells.h"

namespace pullwick {

QString bytesText(qint64 bytes)
{
    return QString::number(bytes) + QStringLiteral(" bytes");
}

QString percentageText(qint64 current, qint64 max)
{
    // Hundredths of a percent, computed exactly: current x 10,000 / max.
    const qint64 scaled = current * 10000;
    qint64 hundredths = scaled / max;
    // Compares twice the remainder with max to find halves: 1 of 32 gives 312 rest 16, a tie, and
    // stays 3.12%; 3 of 32 gives 937 rest 16 and becomes 9.38%.
    const qint64 twiceRest = 2 * (scaled % max);
    if (twiceRest > max || (twiceRest == max && hundredths % 2 != 0))
        ++hundredths;
    QString text = QString::number(hundredths / 100);
    const qint64 fraction = hundredths % 100;
    if (fraction != 0) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    return text + QLatin1Char('%');
}

} // namespace pullwick
