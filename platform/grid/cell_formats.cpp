/*
 * Reads and writes numbers by a locale's rules and holds the one choice of formats that the grids
 * share. cellFormats() gives the object last passed to setCellFormats() or, when that is null, a
 * system-locale object made on first use.
 */
#include "platform/grid/cell_formats.h"

namespace platform::grid {

namespace {
const CellFormats* g_formats = nullptr;
} // namespace

QChar LocaleCellFormats::decimalPoint() const
{
    const QString point = m_locale.decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

QChar LocaleCellFormats::groupSeparator() const
{
    const QString separator = m_locale.groupSeparator();
    return separator.isEmpty() ? QChar() : separator.front();
}

std::optional<double> LocaleCellFormats::parseNumber(const QString& text) const
{
    bool ok = false;
    // The locale reads first, so in German "1.234" is 1234; C notation is only the fallback.
    double value = m_locale.toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString LocaleCellFormats::generalNumber(double value) const
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives 0.3.
    QString text = m_locale.toString(value, 'g', 15);
    return text.remove(m_locale.groupSeparator());
}

const CellFormats& cellFormats()
{
    static const LocaleCellFormats system(QLocale::system());
    return g_formats ? *g_formats : system;
}

const CellFormats* setCellFormats(const CellFormats* formats)
{
    const CellFormats* previous = g_formats;
    g_formats = formats;
    return previous;
}

} // namespace platform::grid
