/*
 * Paints the selection window's icons in code, each on its own transparent square from blank().
 * stateIcons() draws them anew on every call and needs a running QGuiApplication, as QPixmap does.
 */
#include "updater/pullwick/state_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace pullwick {

namespace {

QPixmap blank()
{
    // A new QPixmap holds undefined pixels, so the fill must come before painting.
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    return icon;
}

QPixmap document(QChar mark)
{
    QPixmap icon = blank();
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.setBrush(Qt::white);
    // Half coordinates centre the one-pixel outline on whole pixels, which keeps it sharp under
    // antialiasing.
    painter.drawRect(QRectF(2.5, 1.5, 9, 13));
    painter.setPen(QColor(0xa0, 0xa0, 0xa0));
    // Gives four text lines, at y = 5, 7, 9 and 11.
    for (int y = 5; y <= 12; y += 2)
        painter.drawLine(QPointF(4.5, y), QPointF(9.5, y));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x10, 0x40, 0xa0));
    // Covers x 9 to 15, so the letter overlaps the page's right edge at 11.5.
    painter.drawText(QRect(9, 0, 7, 9), Qt::AlignCenter, QString(mark));
    return icon;
}

QPixmap cross()
{
    QPixmap icon = blank();
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xd0, 0x10, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    return icon;
}

QPixmap tick()
{
    QPixmap icon = blank();
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x10, 0xa0, 0x20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(2.5, 8.5);
    path.lineTo(6.5, 12.5);
    path.lineTo(13.5, 3.5);
    painter.drawPath(path);
    return icon;
}

} // namespace

std::vector<QPixmap> stateIcons()
{
    // The position is the Selection value: reordering would show wrong icons.
    return {blank(), document(u'C'), document(u'S'), cross(), tick()};
}

} // namespace pullwick
