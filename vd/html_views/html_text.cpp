/*
 * Escapes in a single pass over the input, so the ampersands of the references it writes are not
 * escaped again. Text already escaped is changed once more: &amp; becomes &amp;amp;.
 */
#include "vd/html_views/html_text.h"

namespace vd::html_views {

QString htmlEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': escaped += QStringLiteral("&amp;"); break;
        case '<': escaped += QStringLiteral("&lt;"); break;
        case '>': escaped += QStringLiteral("&gt;"); break;
        case '\'': escaped += QStringLiteral("&#39;"); break;
        case '"': escaped += QStringLiteral("&quot;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

} // namespace vd::html_views
