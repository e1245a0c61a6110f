// The shared icons are drawn here, each on a transparent 16 x 16 picture,
// with flat colours and a one-pixel outline so they stay readable at their
// size. Icons that no window uses yet show a neutral placeholder ring.
#include "platform/grid/image_list.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace platform::grid {

// A null picture is stored as it is, so it still takes up its index and later pictures keep
// theirs. The aspect ratio is not kept: in a 16 x 16 list a 32 x 16 picture is squeezed to half
// its width.
void ImageList::add(const QPixmap& picture)
{
    if (picture.isNull() || picture.size() == m_size)
        m_pictures.push_back(picture);
    else
        m_pictures.push_back(picture.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The range is checked before the cast, so -1, which grids use for "no icon", gives a null pixmap
// instead of wrapping round to a huge position.
QPixmap ImageList::picture(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return m_pictures[static_cast<std::size_t>(index)];
}

namespace {

const QColor kOutline(0x5a, 0x4a, 0x1c);
const QColor kFolderBack(0xe0, 0xa8, 0x2e);
const QColor kFolderFront(0xf6, 0xcd, 0x5a);
const QColor kNavy(0x01, 0x21, 0x69);
const QColor kBlue(0x1c, 0x5f, 0xc4);
const QColor kFlagRed(0xc8, 0x10, 0x2e);

using Painting = std::function<void(QPainter&)>;

// The fill is needed because a new QPixmap starts with undefined contents. The size equals the
// list's default, so ImageList::add stores the result unscaled. Antialiasing is on when `paint`
// starts; painters that need hard pixel edges switch it off themselves.
QPixmap drawn(const Painting& paint)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return picture;
}

// Coordinates end in .5 because a one-pixel pen is centred on its line: at 1.5 it fills exactly
// pixel column 1, where a whole number would smear it over two columns. The body, from 1.5 with
// width 13, ends at 14.5 and so covers columns 1 to 14. It is drawn after the tab to hide the
// tab's lower edge.
void closedFolder(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kFolderBack);
    p.drawRoundedRect(QRectF(1.5, 2.5, 6, 3), 1, 1); // the tab
    p.setBrush(kFolderFront);
    p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1, 1);
    p.setPen(QPen(QColor(255, 240, 190), 1));
    p.drawLine(QPointF(2.5, 5.5), QPointF(13.5, 5.5));
}

void openFolder(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kFolderBack);
    p.drawRoundedRect(QRectF(1.5, 2.5, 6, 3), 1, 1);
    p.drawRoundedRect(QRectF(1.5, 4.5, 12, 9), 1, 1);
    p.setBrush(kFolderFront);
    // The front leans to the right and is painted last, over the back, which stays visible above
    // and to the left of it.
    p.drawPolygon(QPolygonF({QPointF(4.5, 7.5), QPointF(15.5, 7.5), QPointF(13.0, 13.5), QPointF(1.5, 13.5)}));
}

void smallDarkSquare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(5, 5, 6, 6), QColor(0x2c, 0x3e, 0x50));
    // The light top row and left column go over the dark square, so they must follow it. The
    // square covers pixels 5 to 10, leaving a margin of 5 on each side.
    p.fillRect(QRect(5, 5, 6, 1), QColor(0x5d, 0x74, 0x8a));
    p.fillRect(QRect(5, 5, 1, 6), QColor(0x5d, 0x74, 0x8a));
}

void emptySquare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0xa0, 0xa8, 0xb2));
    p.setBrush(Qt::white);
    // With a one-pixel pen drawRect covers one pixel more than the given size: 3 to 12 here, which
    // leaves 3 free on each side.
    p.drawRect(QRect(3, 3, 9, 9));
}

void informationBadge(QPainter& p)
{
    p.setPen(QPen(QColor(0x10, 0x3f, 0x8a), 1));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 3.5, 2.2, 2.2));
    // The disc and the dot of the "i" need smooth edges; its stem and serifs are set pixel by
    // pixel, so antialiasing goes off only now.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(7, 7, 2, 5), Qt::white);
    p.fillRect(QRect(6, 7, 1, 1), Qt::white);
    p.fillRect(QRect(6, 11, 4, 1), Qt::white);
}

// Draws a sheet with its upper right corner folded. For an area at 4.5, 1.5 of size 8 x 9 the
// right edge is 12.5, so the cut runs from (9.5, 1.5) to (12.5, 4.5). The pen and brush are left
// changed, so callers set their own before drawing on.
void page(QPainter& p, const QRectF& area)
{
    const qreal fold = 3;
    QPolygonF outline({area.topLeft(), QPointF(area.right() - fold, area.top()),
                       QPointF(area.right(), area.top() + fold), area.bottomRight(), area.bottomLeft()});
    p.setPen(QPen(QColor(0x6b, 0x77, 0x85), 1));
    p.setBrush(Qt::white);
    p.drawPolygon(outline);
    p.setBrush(QColor(0xd8, 0xde, 0xe6));
    p.drawPolygon(QPolygonF({QPointF(area.right() - fold, area.top()), QPointF(area.right() - fold, area.top() + fold),
                             QPointF(area.right(), area.top() + fold)}));
}

void folderWithPage(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kFolderBack);
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 1, 1);
    page(p, QRectF(4.5, 1.5, 8, 9));
    p.setPen(QPen(QColor(0x9a, 0xa6, 0xb4), 1));
    p.drawLine(QPointF(6, 4.5), QPointF(10, 4.5));
    p.drawLine(QPointF(6, 6.5), QPointF(11, 6.5));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kFolderFront);
    // The front comes last: the page reaches down to 10.5, and the front, from 7.5, hides its
    // lower part so that it seems to stand in the folder.
    p.drawRoundedRect(QRectF(1.5, 7.5, 13, 6), 1, 1);
}

void pageWithBinoculars(QPainter& p)
{
    page(p, QRectF(2.5, 0.5, 10, 15));
    const QColor dark(0x22, 0x2b, 0x36);
    p.setPen(QPen(dark, 1));
    p.setBrush(QColor(0x4a, 0x5a, 0x6c));
    p.drawEllipse(QRectF(3.5, 8.5, 4, 4));
    p.drawEllipse(QRectF(8.5, 8.5, 4, 4));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(4, 6, 3, 3), dark);
    p.fillRect(QRect(9, 6, 3, 3), dark);
    p.fillRect(QRect(7, 9, 2, 2), dark);
}

void pageWithChart(QPainter& p)
{
    page(p, QRectF(1.5, 0.5, 12, 15));
    p.setPen(QPen(QColor(0x6b, 0x77, 0x85), 1));
    p.drawLine(QPointF(3.5, 13.5), QPointF(11.5, 13.5));
    p.drawLine(QPointF(3.5, 4.5), QPointF(3.5, 13.5));
    p.setPen(QPen(kBlue, 1.5));
    // The y axis points down, so falling y values draw a line that rises from 11 to 5 with one
    // dip.
    p.drawPolyline(QPolygonF({QPointF(4.5, 11), QPointF(6.5, 8), QPointF(8.5, 9.5), QPointF(11, 5)}));
}

void blueDollar(QPainter& p)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the sign the same height whatever the screen's resolution.
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kBlue);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("$"));
}

// The flag field with the Union Jack in its upper left quarter.
void ensignField(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 3, 16, 10), kNavy);
    const QRectF canton(0, 3, 8, 5);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.4));
    p.drawLine(canton.topLeft(), canton.bottomRight());
    p.drawLine(canton.bottomLeft(), canton.topRight());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(3, 3, 2, 5), Qt::white);
    p.fillRect(QRect(0, 5, 8, 1), Qt::white);
    // Red covers only column 3 of the two white columns 3 and 4, so a white edge remains beside
    // the upright bar.
    p.fillRect(QRect(3, 3, 1, 5), kFlagRed);
    p.fillRect(QRect(0, 5, 8, 1), kFlagRed);
    // The stars drawn next by the callers are about two pixels wide and need smooth edges again.
    p.setRenderHint(QPainter::Antialiasing);
}

// At this size a star is just a dot. A transparent `rim` means no pen at all.
void star(QPainter& p, QPointF centre, qreal radius, const QColor& fill, const QColor& rim)
{
    p.setPen(rim == Qt::transparent ? QPen(Qt::NoPen) : QPen(rim, 0.6));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

void australianFlag(QPainter& p)
{
    ensignField(p);
    star(p, QPointF(4, 10.5), 1.2, Qt::white, Qt::transparent); // the Commonwealth star
    for (const QPointF centre : {QPointF(12, 4.8), QPointF(10, 8), QPointF(14.2, 7.6), QPointF(12, 11.2)})
        star(p, centre, 0.9, Qt::white, Qt::transparent);
}

void newZealandFlag(QPainter& p)
{
    ensignField(p);
    for (const QPointF centre : {QPointF(12, 4.8), QPointF(10, 8), QPointF(14.2, 7.4), QPointF(12, 11.2)})
        star(p, centre, 1.1, kFlagRed, Qt::white);
}

void placeholder(QPainter& p)
{
    p.setPen(QPen(QColor(0xb4, 0xbc, 0xc6), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
}

// Twelve indexes have a painting of their own; the other 52 of the 64 get the ring. Index 0 draws
// nothing and stays transparent.
Painting paintingOf(int index)
{
    switch (index) {
    case icons::kEmpty: return [](QPainter&) {};
    case icons::kClosedFolder: return closedFolder;
    case icons::kOpenFolder: return openFolder;
    case icons::kListItem: return smallDarkSquare;
    case icons::kEmptySquare: return emptySquare;
    case icons::kInformation: return informationBadge;
    case icons::kPortfolio: return folderWithPage;
    case icons::kWatchList: return pageWithBinoculars;
    case icons::kChartSet: return pageWithChart;
    case icons::kPriceData: return blueDollar;
    case icons::kMarketAsx: return australianFlag;
    case icons::kMarketNzx: return newZealandFlag;
    default: return placeholder;
    }
}

ImageList buildSharedList()
{
    ImageList list;
    // ImageList::add only appends, so the pictures must be added in index order without gaps for
    // the constants in `icons` to match.
    for (int index = 0; index < icons::kCount; ++index)
        list.add(drawn(paintingOf(index)));
    return list;
}

} // namespace

const ImageList& sharedImageList()
{
    // Built once, on the first call; the reference stays valid until the program's static objects
    // are destroyed.
    static const ImageList list = buildSharedList();
    return list;
}

} // namespace platform::grid
