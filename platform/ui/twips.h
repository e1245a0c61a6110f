// Twips: the unit in which forms and controls are placed and sized (1/1440
// of an inch). The program places everything at 15 twips to a pixel; where a
// pixel value is needed a twips value is divided by 15 and rounded to the
// nearest whole pixel, halves to even.
#pragma once

#include <QRect>

namespace platform::ui {

constexpr int kTwipsPerPixel = 15;

// The whole number nearest to `value`, halves to the even neighbour.
long long roundHalfEven(double value);

int twipsToPixels(double twips);
int pixelsToTwips(int pixels);

// A rectangle in twips: where a control goes within its parent.
struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const TwipRect&) const = default;
};

// A rectangle given in twips (left, top, width, height), in pixels.
QRect twipsToPixels(double left, double top, double width, double height);

} // namespace platform::ui
