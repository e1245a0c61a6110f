/*
 * Turns the platform's screen size from pixels into twips, with the arithmetic kept apart from the
 * screen query.
 */
#include "vd/ui_common/modScreenRes.h"

#include "platform/ui/screen.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"

namespace vd::modScreenRes {

ScreenSize screenSizeInTwips(QSize pixels, double twipsPerPixelX, double twipsPerPixelY)
{
    using platform::ui::roundHalfEven;
    // With 15 twips per pixel, 1024 x 768 pixels become 15360 x 11520 twips.
    return {static_cast<int>(roundHalfEven(pixels.width() * twipsPerPixelX)),
            static_cast<int>(roundHalfEven(pixels.height() * twipsPerPixelY))};
}

ScreenSize ScreenRes()
{
    return guarded("modScreenRes", "ScreenRes", [] {
        return screenSizeInTwips(platform::ui::screenSizePixels(), platform::ui::kTwipsPerPixel,
                                 platform::ui::kTwipsPerPixel);
    });
}

} // namespace vd::modScreenRes
