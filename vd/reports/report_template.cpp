/*
 * Prepares a report template in two steps: joinTemplateItems removes the separators between items,
 * then splitTemplate cuts the joined text at the marker. For example, the line a, "b,c" x followed
 * by the line d joins to ab,cd.
 */
#include "vd/reports/report_template.h"

namespace vd::reports {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

// Reads one item from `at` and leaves `at` after its comma or on its line end.
QString readItem(const QString& text, qsizetype& at)
{
    const qsizetype size = text.size();
    while (at < size && isBlank(text[at]))
        ++at;
    QString item;
    if (at < size && text[at] == u'"') {
        const qsizetype close = text.indexOf(u'"', at + 1);
        // Without a closing quote the item takes the whole rest of the text, and reading ends
        // there.
        const qsizetype end = close < 0 ? size : close;
        item = text.mid(at + 1, end - at - 1);
        at = end < size ? end + 1 : size;
        while (at < size && text[at] != u',' && !isLineEnd(text[at]))
            ++at;
    } else {
        const qsizetype start = at;
        while (at < size && text[at] != u',' && !isLineEnd(text[at]))
            ++at;
        qsizetype end = at;
        while (end > start && isBlank(text[end - 1]))
            --end;
        item = text.mid(start, end - start);
    }
    // Only the comma is consumed; a line end is left for joinTemplateItems. Two commas in a row
    // give an empty item, which adds nothing.
    if (at < size && text[at] == u',')
        ++at;
    return item;
}

} // namespace

QString joinTemplateItems(const QString& text)
{
    QString joined;
    qsizetype at = 0;
    const qsizetype size = text.size();
    while (at < size) {
        // readItem does not move past a line end, so without this step the loop would never
        // finish.
        if (isLineEnd(text[at])) {
            ++at;
            continue;
        }
        joined += readItem(text, at);
    }
    return joined;
}

std::optional<TemplateParts> splitTemplate(const QString& joined)
{
    const qsizetype first = joined.indexOf(kSplitMarker);
    if (first < 0)
        return std::nullopt;
    const qsizetype footerStart = first + kSplitMarker.size();
    const qsizetype second = joined.indexOf(kSplitMarker, footerStart);
    const qsizetype footerEnd = second < 0 ? joined.size() : second;
    return TemplateParts{joined.left(first), joined.mid(footerStart, footerEnd - footerStart)};
}

} // namespace vd::reports
