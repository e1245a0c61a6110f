#include "platform/grid/text_format.h"

namespace platform::grid {

Qt::Alignment textAlignment(int format)
{
    Qt::Alignment alignment = Qt::AlignVCenter;
    if (format & kTextRight)
        alignment |= Qt::AlignRight;
    else if (format & kTextCentre)
        alignment |= Qt::AlignHCenter;
    else
        alignment |= Qt::AlignLeft;
    return alignment;
}

bool wrapsText(int format) { return (format & kTextWordBreak) && !(format & kTextSingleLine); }

namespace {
const QString kEllipsis = QStringLiteral("...");

// The longest leading part of `text` that fits with the ellipsis after it
// (the ellipsis alone when not even one character fits).
QString cutAtCharacter(const QString& text, const QFontMetrics& metrics, int width)
{
    qsizetype length = text.size();
    while (length > 0 && metrics.horizontalAdvance(text.left(length) + kEllipsis) > width)
        --length;
    return text.left(length) + kEllipsis;
}
} // namespace

QString elidedText(const QString& text, const QFontMetrics& metrics, int width, int format)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    if (!(format & kTextWordEllipsis))
        return cutAtCharacter(text, metrics, width);

    // Drop whole words from the end while the rest with the ellipsis is too wide.
    QString kept = text;
    while (true) {
        const qsizetype lastBlank = kept.trimmed().lastIndexOf(QLatin1Char(' '));
        if (lastBlank <= 0)
            break;
        kept = kept.left(lastBlank).trimmed();
        if (metrics.horizontalAdvance(kept + kEllipsis) <= width)
            return kept + kEllipsis;
    }
    // A single word that does not fit: cut it at a character.
    return cutAtCharacter(text, metrics, width);
}

} // namespace platform::grid
