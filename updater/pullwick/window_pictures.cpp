/*
 * Gives the downloader's windows a common font, background picture and fixed frame.
 * dialogPicture() takes its title font from windowFont(), so a change of face there reaches the
 * pictures too.
 */
#include "updater/pullwick/window_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace pullwick {

QFont windowFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QPixmap dialogPicture(QSize size, const QString& title)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0, QColor(0x2c, 0x4a, 0x7c));
    shade.setColorAt(1, QColor(0x12, 0x24, 0x44));
    painter.fillRect(picture.rect(), shade);
    painter.setPen(Qt::white);
    painter.setFont(windowFont(15, true));
    // Leaves 12 pixels free on either side: a picture 300 wide gives the title 276.
    painter.drawText(QRect(12, 6, size.width() - 24, 24), Qt::AlignLeft | Qt::AlignVCenter, title);
    return picture;
}

void makeFixedDialog(QWidget& window, const QString& caption, QSize size)
{
    // CustomizeWindowHint drops the default buttons, leaving those named here. Setting flags hides
    // a visible window, so call this before showing it.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle(caption);
    window.setFixedSize(size);
}

} // namespace pullwick
