#include "vd/ui_common/window_pictures.h"

#include "platform/ui/skin_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace vd::window_pictures {

namespace {

using platform::ui::skin::Colour;
using platform::ui::skin::colour;

// Fills `area` with colours that change from its top to its bottom.
void fillDownwards(QPainter& painter, const QRect& area, std::initializer_list<QGradientStop> stops)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    for (const QGradientStop& stop : stops)
        gradient.setColorAt(stop.first, stop.second);
    painter.fillRect(area, gradient);
}

QPixmap blank(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    return picture;
}

// A light body with a navy outline, the ground of every window here.
void paintBody(QPainter& painter, const QRect& area)
{
    fillDownwards(painter, area, {{0.0, colour(Colour::Paper)}, {1.0, colour(Colour::Mist)}});
    painter.setPen(colour(Colour::Navy));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

// A one-pixel frame just outside `control`.
void paintControlFrame(QPainter& painter, const QRect& control)
{
    painter.setPen(colour(Colour::GreyDark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(control.adjusted(-1, -1, 0, 0));
}

void paintCaption(QPainter& painter, const QRect& area, const QString& text, Colour ink, bool bold, int pixels)
{
    QFont font = platform::ui::skin::captionFont(9, bold);
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(colour(ink));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

QPixmap button(const QString& caption, bool primary, QSize size)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    platform::ui::skin::paintButton(painter, picture.rect(), caption,
                                    primary ? platform::ui::skin::ButtonTone::Primary
                                            : platform::ui::skin::ButtonTone::Secondary);
    return picture;
}

QPixmap exceptionListSurface(QSize size, const QRect& grid)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    paintBody(painter, picture.rect());
    paintControlFrame(painter, grid);
    return picture;
}

QPixmap buttonShelf(QSize size)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    const QRect area = picture.rect();
    fillDownwards(painter, area, {{0.0, QColor(0xe6, 0xec, 0xf2)}, {1.0, QColor(0xd0, 0xd9, 0xe3)}});
    painter.fillRect(QRect(0, 0, area.width(), 1), colour(Colour::GreyLight));
    painter.fillRect(QRect(0, 1, area.width(), 1), colour(Colour::Paper));
    // The window's outline continues along the shelf.
    painter.setPen(colour(Colour::Navy));
    painter.drawLine(0, 0, 0, area.bottom());
    painter.drawLine(area.right(), 0, area.right(), area.bottom());
    painter.drawLine(0, area.bottom(), area.right(), area.bottom());
    return picture;
}

QPixmap columnChooserBackground(const ChooserLayout& layout)
{
    QPixmap picture = blank(QSize(497, 377));
    QPainter painter(&picture);
    const QRect area = picture.rect();
    platform::ui::skin::paintDialogBackground(painter, area, 30, layout.buttonBandTop);
    paintCaption(painter, QRect(12, 0, 400, 30), QStringLiteral("Column Arrangement"), Colour::Paper, true, 13);
    const int captionTop = layout.hiddenList.top() - 22;
    paintCaption(painter, QRect(layout.hiddenList.left(), captionTop, layout.hiddenList.width(), 18),
                 QStringLiteral("Hidden columns"), Colour::DeepBlue, true, 12);
    paintCaption(painter, QRect(layout.shownList.left(), captionTop, layout.shownList.width(), 18),
                 QStringLiteral("Shown columns"), Colour::DeepBlue, true, 12);
    paintControlFrame(painter, layout.hiddenList);
    paintControlFrame(painter, layout.shownList);
    return picture;
}

QPixmap processingBackground(QSize size, const QRect& bar)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    paintBody(painter, picture.rect());
    paintCaption(painter, QRect(bar.left(), 4, bar.width(), bar.top() - 6), QStringLiteral("Processing..."),
                 Colour::DeepBlue, true, 12);
    paintControlFrame(painter, bar);
    return picture;
}

QPixmap emptyBar(QSize size)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    fillDownwards(painter, picture.rect(), {{0.0, colour(Colour::GreyLight)}, {1.0, colour(Colour::Mist)}});
    return picture;
}

QPixmap filledBar(QSize size)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    fillDownwards(painter, picture.rect(),
                  {{0.0, QColor(0x63, 0x97, 0xcd)}, {0.5, colour(Colour::Blue)}, {1.0, colour(Colour::DeepBlue)}});
    painter.fillRect(QRect(0, 0, size.width(), 1), QColor(255, 255, 255, 90));
    return picture;
}

QPixmap workingPicture(QSize size)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    const QRect area = picture.rect();
    fillDownwards(painter, area,
                  {{0.0, QColor(0x4a, 0x7d, 0xb3)}, {0.5, QColor(0x2f, 0x5e, 0x92)}, {1.0, colour(Colour::DeepBlue)}});
    painter.setPen(colour(Colour::Navy));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    // An hourglass of two triangles before the caption.
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal middle = area.height() / 2.0;
    QPainterPath glass;
    glass.moveTo(12, middle - 8);
    glass.lineTo(24, middle - 8);
    glass.lineTo(18, middle);
    glass.closeSubpath();
    glass.moveTo(18, middle);
    glass.lineTo(24, middle + 8);
    glass.lineTo(12, middle + 8);
    glass.closeSubpath();
    painter.setPen(QPen(colour(Colour::Paper), 1.2));
    painter.setBrush(colour(Colour::SkyBlue));
    painter.drawPath(glass);
    paintCaption(painter, area.adjusted(34, 0, 0, 0), QStringLiteral("Working, please wait..."), Colour::Paper, true,
                 13);
    return picture;
}

} // namespace vd::window_pictures
