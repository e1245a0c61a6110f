#include "vd/chart_items/oscillator_layout.h"

#include "platform/ui/twips.h"

#include <vector>

namespace vd {

namespace {

constexpr double kDateStripPixels = 30;

double whole(double twips) { return static_cast<double>(platform::ui::roundHalfEven(twips)); }

struct Heights {
    double price;                 // pane 4 with items
    std::vector<double> withPrice; // oscillator panes, in units of u, with pane 4
    std::vector<double> alone;     // without pane 4
};

// Heights by the number of used panes 1 to 4, in units of u; the last pane
// of each list also takes the date strip S.
const Heights& heightsFor(int usedCount)
{
    static const Heights kHeights[4] = {
        {7, {2}, {9}},
        {6, {1.5, 1.5}, {4.5, 4.5}},
        {4, {1.66, 1.66, 1.66}, {3, 3, 3}},
        {5, {1, 1, 1, 1}, {2.25, 2.25, 2.25, 2.25}},
    };
    return kHeights[usedCount - 1];
}

} // namespace

double reportedHeight(double height, double twipsPerPixelY)
{
    return static_cast<double>(platform::ui::roundHalfEven(height / twipsPerPixelY)) * twipsPerPixelY;
}

OscillatorLayout oscillatorLayout(const OscillatorLayoutInput& input)
{
    OscillatorLayout layout;
    const double strip = kDateStripPixels * input.twipsPerPixelY;
    const double u = whole((input.viewHeight - strip) / 9);
    layout.unit = u;
    layout.dateStrip = strip;
    const double left = input.panelWidth;
    const double width = input.viewWidth - 2 * input.panelWidth;
    if (input.usedCount == 0) {
        layout.pricePane = PanePlace{left, 0, width, input.viewHeight};
        layout.priceXAxisShown = true;
        return layout;
    }
    if (input.usedCount < 1 || input.usedCount > 4)
        return layout;
    const Heights& heights = heightsFor(input.usedCount);
    if (input.priceItems)
        layout.pricePane = PanePlace{left, 0, width, heights.price * u};
    if (input.usedCount == 1)
        layout.priceXAxisShown = false;
    const std::vector<double>& units = input.priceItems ? heights.withPrice : heights.alone;
    const double oscillatorWidth = whole(width);
    double top = 0;
    if (input.usedCount == 1)
        top = input.priceItems ? 7 * u : 0;
    else if (input.priceItems)
        top = whole(reportedHeight(layout.pricePane->height, input.twipsPerPixelY));
    std::size_t placed = 0;
    for (std::size_t pane = 0; pane < 4; ++pane) {
        if (!input.used[pane] || placed >= units.size())
            continue;
        const bool last = placed + 1 == units.size();
        const double height = units[placed] * u + (last ? strip : 0);
        // With four panes under pane 4 the fourth starts at 8u whatever the
        // reported heights add up to.
        if (input.usedCount == 4 && input.priceItems && placed == 3)
            top = 8 * u;
        layout.oscillators[pane] = PanePlace{left, top, oscillatorWidth, height};
        top = whole(top + reportedHeight(height, input.twipsPerPixelY));
        ++placed;
    }
    return layout;
}

} // namespace vd
