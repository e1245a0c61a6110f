/*
 * Frames controls with picture pieces and tiles a picture along the top of a form. The geometry is
 * worked out first, as plain lists of copies or positions; Border_Object and Tile_ResPicture then
 * paint those lists on the form. borderCopies picks one of four layouts by form and control name.
 * Each layout lists its corners or ends before the repeated pieces, and since later copies
 * overwrite earlier ones, that order is part of the result.
 */
#include "vd/ui_common/modGraphics.h"

#include "platform/ui/form.h"
#include "platform/ui/skin.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/border_pictures.h"
#include "vd/ui_common/modScreenRes.h"

#include <QWidget>

#include <limits>
#include <stdexcept>

namespace vd::modGraphics {
namespace {

using Copies = std::vector<PictureCopy>;

// The edge pictures of one frame style, so that the same four Border_ functions serve both the
// normal and the menu frame.
struct EdgePictures {
    const char* top;
    const char* bottom;
    const char* left;
    const char* right;
};
constexpr EdgePictures kFrameEdges{"picBorderTop", "picBorderBottom", "picBorderLeft", "picBorderRight"};
constexpr EdgePictures kMenuEdges{"picMenuBorderTop", "picMenuBorderBottom", "picMenuBorderLeft",
                                  "picMenuBorderRight"};

// Only records the copy; nothing is painted until Border_Object walks the finished list.
void copy(Copies& copies, const char* picture, int x, int y, int width, int height)
{
    copies.push_back({QString::fromLatin1(picture), QPoint(x, y), QSize(width, height)});
}

// A horizontal edge at `y`: pieces from the control's left side on, while a
// whole piece still ends before the control's right side.
void horizontalEdge(Copies& copies, const char* picture, int y, const QRect& control, int pieceWidth,
                    int pieceHeight)
{
    // With x = 10, a width of 200 and 90-pixel pieces, p takes 10 and 100 and the run ends at 190.
    // The stretch left over is at most one piece wide, and the right corner, listed earlier, fills
    // it. A control no wider than one piece gets no edge pieces.
    for (int p = control.x(); p < control.x() + control.width() - pieceWidth; p += pieceWidth)
        copy(copies, picture, p, y, pieceWidth, pieceHeight);
}

// The same walk downwards: the step is the piece's height, and the bottom corner fills what is
// left over.
void verticalEdge(Copies& copies, const char* picture, int x, const QRect& control, int pieceWidth,
                  int pieceHeight)
{
    for (int p = control.y(); p < control.y() + control.height() - pieceHeight; p += pieceHeight)
        copy(copies, picture, x, p, pieceWidth, pieceHeight);
}

void Border_Top(Copies& copies, const EdgePictures& edges, int y, const QRect& control, int width, int height)
{
    horizontalEdge(copies, edges.top, y, control, width, height);
}

void Border_Bottom(Copies& copies, const EdgePictures& edges, int y, const QRect& control, int width, int height)
{
    horizontalEdge(copies, edges.bottom, y, control, width, height);
}

// For the side edges `width` is the thickness and `height` the step; for top and bottom it is the
// other way round.
void Border_Left(Copies& copies, const EdgePictures& edges, int x, const QRect& control, int width, int height)
{
    verticalEdge(copies, edges.left, x, control, width, height);
}

void Border_Right(Copies& copies, const EdgePictures& edges, int x, const QRect& control, int width, int height)
{
    verticalEdge(copies, edges.right, x, control, width, height);
}

// A status strip: its two ends, then middle pieces along its width, which
// overwrite the ends where they overlap. The strip's height is not used.
struct StripPictures {
    const char* left;
    const char* right;
    const char* middle;
    QSize leftSize;
    QSize rightSize;
    QSize middleSize;
    int rightOffset; // the right end starts this far left of the control's right side
};

void statusStrip(Copies& copies, const StripPictures& strip, const QRect& control)
{
    const int x = control.x();
    const int y = control.y();
    const int w = control.width();
    copy(copies, strip.left, x - 4, y - 4, strip.leftSize.width(), strip.leftSize.height());
    copy(copies, strip.right, x + w - strip.rightOffset, y - 4, strip.rightSize.width(), strip.rightSize.height());
    // The middle starts at x, not x - 4, so on a wide strip only the first 4 pixels of the left
    // end stay visible. For x = 0, w = 400 and 63-pixel pieces, six pieces run from 0 to 378, and
    // the right end shows from there on.
    for (int p = x; p < x + w - strip.middleSize.width(); p += strip.middleSize.width())
        copy(copies, strip.middle, p, y - 4, strip.middleSize.width(), strip.middleSize.height());
}

void Border_WebStatus(Copies& copies, const QRect& control)
{
    statusStrip(copies,
                {"picBorderStatusLeft", "picBorderStatusRight", "picBorderStatusMiddle", QSize(149, 69),
                 QSize(153, 69), QSize(63, 69), 141},
                control);
}

void Border_MarketStatus(Copies& copies, const QRect& control)
{
    statusStrip(copies,
                {"picBorderMarketStatusLeft", "picBorderMarketStatusRight", "picBorderMarketStatusMiddle",
                 QSize(68, 37), QSize(68, 37), QSize(45, 37), 56},
                control);
}

// The frame reaches 5 pixels out at the left and top, 13 at the right and 17 below. Corners and
// edges must agree on this: at the right, -97 + 110 and -1 + 14 both give 13.
void normalFrame(Copies& copies, const QRect& c)
{
    const int x = c.x(), y = c.y(), w = c.width(), h = c.height();
    copy(copies, "picBorderTopLeft", x - 5, y - 5, 110, 100);
    copy(copies, "picBorderTopRight", x + w - 97, y - 5, 110, 100);
    copy(copies, "picBorderBottomLeft", x - 5, y + h - 83, 110, 100);
    copy(copies, "picBorderBottomRight", x + w - 97, y + h - 83, 110, 100);
    Border_Top(copies, kFrameEdges, y - 5, c, 90, 6);
    Border_Bottom(copies, kFrameEdges, y + h - 1, c, 90, 18);
    Border_Left(copies, kFrameEdges, x - 5, c, 6, 80);
    Border_Right(copies, kFrameEdges, x + w - 1, c, 14, 80);
}

// Reaches 4 pixels out on all four sides, with the edge pieces wholly outside the control's
// rectangle.
void menuFrame(Copies& copies, const QRect& c)
{
    const int x = c.x(), y = c.y(), w = c.width(), h = c.height();
    copy(copies, "picMenuBorderTopLeft", x - 4, y - 4, 48, 14);
    copy(copies, "picMenuBorderTopRight", x + w - 44, y - 4, 48, 14);
    copy(copies, "picMenuBorderBottomLeft", x - 4, y + h - 10, 48, 14);
    copy(copies, "picMenuBorderBottomRight", x + w - 44, y + h - 10, 48, 14);
    Border_Top(copies, kMenuEdges, y - 4, c, 39, 4);
    Border_Bottom(copies, kMenuEdges, y + h, c, 39, 4);
    Border_Left(copies, kMenuEdges, x - 4, c, 4, 8);
    Border_Right(copies, kMenuEdges, x + w, c, 4, 8);
}

// Tests only the four inputs, against -32768 to 32767. Sums such as x + w may pass that range, but
// they are computed in int, where they fit.
void checkSixteenBits(const QRect& control)
{
    for (const int value : {control.x(), control.y(), control.width(), control.height()}) {
        if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
            throw std::overflow_error("Overflow");
    }
}

} // namespace

std::vector<PictureCopy> borderCopies(const QString& formName, const QString& controlName, const QRect& control)
{
    checkSixteenBits(control);
    Copies copies;
    // The strips need both names to match; a "picStatus" on another form gets that form's ordinary
    // frame.
    const bool statusStripControl = controlName == QLatin1String("picStatus");
    if (statusStripControl && formName == QLatin1String("VIEW_frmWeb"))
        Border_WebStatus(copies, control);
    else if (statusStripControl && formName == QLatin1String("VIEW_frmMarket"))
        Border_MarketStatus(copies, control);
    else if (formName != QLatin1String("CD_frmMenu"))
        normalFrame(copies, control);
    else
        menuFrame(copies, control);
    return copies;
}

std::vector<int> tilePositions(int limit, int tileWidth, double twipsPerPixelX)
{
    // Neighbouring tiles overlap by one pixel. At 15 twips per pixel a 101-pixel tile steps 1500
    // twips, so a limit of 4000 gives 0, 1500 and 3000.
    const long long step = platform::ui::roundHalfEven(twipsPerPixelX * (tileWidth - 1));
    // A step of zero or less would keep the loop below from ever reaching the limit.
    if (step <= 0)
        throw std::invalid_argument("A tile must be at least two pixels wide");
    std::vector<int> positions;
    // The 64-bit counter can step past a limit near the top of int without overflowing; each
    // stored value is below the limit, so the cast is exact.
    for (long long d = 0; d < limit; d += step)
        positions.push_back(static_cast<int>(d));
    return positions;
}

void Border_Object(platform::ui::Form& form, QWidget& control)
{
    guarded("modGraphics", "Border_Object", [&] {
        // mapTo needs the form to be an ancestor of the control, which may sit inside other
        // widgets.
        const QRect rect(control.mapTo(&form, QPoint(0, 0)), control.size());
        for (const PictureCopy& piece : borderCopies(form.Name(), control.objectName(), rect))
            form.BitBlt(piece.at.x(), piece.at.y(), piece.size.width(), piece.size.height(),
                        borderPicture(piece.picture));
    });
}

void Tile_ResPicture(platform::ui::Form& form, const QString& resourceName, int tileWidth, int tileHeight,
                     bool useFormWidth)
{
    (void)tileHeight;
    // The limit and the tile positions are in twips; each position is turned back into pixels only
    // when painted.
    const int limit = useFormWidth ? form.ScaleWidth() : modScreenRes::ScreenRes().Width;
    for (const int left : tilePositions(limit, tileWidth, platform::ui::kTwipsPerPixel))
        form.PaintPicture(platform::ui::skinPicture(resourceName), platform::ui::twipsToPixels(left), 0);
}

} // namespace vd::modGraphics
