#include "platform/ui/twips.h"

#include <cmath>

namespace platform::ui {

long long roundHalfEven(double value)
{
    // nearbyint rounds in the current rounding mode, which is to nearest,
    // halves to even, unless someone changed it; std::rint would do the same.
    return static_cast<long long>(std::nearbyint(value));
}

int twipsToPixels(double twips)
{
    return static_cast<int>(roundHalfEven(twips / kTwipsPerPixel));
}

int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

QRect twipsToPixels(double left, double top, double width, double height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

} // namespace platform::ui
