/*
 * Builds the pens for line patterns and derives text, grid and frame colours from a background.
 * The grid and frame colours are the background mixed with its own text colour, so a change to
 * textColourOn or its threshold shifts them as well.
 */
#include "platform/chart/paint_support.h"

#include "platform/chart/chart_codes.h"

#include <QList>

namespace platform::chart {
namespace {

// Weighted brightness from 0 for black to 1 for white, with green counting most.
double luminance(const QColor& colour)
{
    return (0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF());
}

} // namespace

QPen patternedPen(const QColor& colour, double width, int linePattern)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // A cosmetic pen keeps its width whatever scale the painter has.
    pen.setCosmetic(width <= 1.0);
    // Dash lengths are multiples of the pen width. Solid and unknown patterns keep the solid
    // style.
    switch (linePattern) {
    case LinePattern::None:
        pen.setStyle(Qt::NoPen);
        break;
    case LinePattern::LongDash:
        pen.setDashPattern(QList<qreal>{8, 4});
        break;
    case LinePattern::Dotted:
        pen.setDashPattern(QList<qreal>{1, 3});
        break;
    case LinePattern::ShortDash:
        pen.setDashPattern(QList<qreal>{4, 3});
        break;
    case LinePattern::LongShortDash:
        pen.setDashPattern(QList<qreal>{8, 3, 3, 3});
        break;
    case LinePattern::DashDot:
        pen.setDashPattern(QList<qreal>{5, 3, 1, 3});
        break;
    default:
        break;
    }
    return pen;
}

QColor blended(const QColor& from, const QColor& to, double amount)
{
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * amount),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * amount));
}

QColor textColourOn(const QColor& background)
{
    return luminance(background) > 0.45 ? QColor(34, 38, 46) : QColor(240, 242, 246);
}

QColor gridColourOn(const QColor& background)
{
    // On white this gives about (231, 231, 232).
    return blended(background, textColourOn(background), 0.11);
}

QColor frameColourOn(const QColor& background)
{
    return blended(background, textColourOn(background), 0.45);
}

} // namespace platform::chart
