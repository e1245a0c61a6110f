// The size of the screen in twips.
#pragma once

#include <QSize>

namespace vd {

// The result of modScreenRes::ScreenRes: width, then height, in twips.
struct ScreenSize {
    int Width = 0;
    int Height = 0;
};

namespace modScreenRes {

// The screen (the main window's area) in twips, asked anew on every call.
ScreenSize ScreenRes();

// Pixels times twips per pixel, each product rounded to the nearest whole
// number (halves to even).
ScreenSize screenSizeInTwips(QSize pixels, double twipsPerPixelX, double twipsPerPixelY);

} // namespace modScreenRes
} // namespace vd
