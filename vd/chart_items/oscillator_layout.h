// Where the panes of the oscillator view stand: price pane 4 over the
// oscillator panes in use, inside the container picOscView, all between the
// range-button panels of pane 4. A pure function of the container's size,
// the panel width and which panes hold items. Units are twips.
#pragma once

#include <array>
#include <optional>

namespace vd {

struct OscillatorLayoutInput {
    double viewWidth = 0;  // W, the container's width
    double viewHeight = 0; // H, its height
    double panelWidth = 0; // a, the width of pane 4's left range panel
    double twipsPerPixelY = 15;
    std::array<bool, 4> used{};
    int usedCount = 0;
    bool priceItems = false; // pane 4 holds chart items
};

struct PanePlace {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const PanePlace&) const = default;
};

struct OscillatorLayout {
    std::optional<PanePlace> pricePane;                 // pane 4, when it is moved
    std::array<std::optional<PanePlace>, 4> oscillators; // the used panes, when moved
    std::optional<bool> priceXAxisShown;                 // set for 0 and 1 used panes
    double unit = 0;                                     // u
    double dateStrip = 0;                                // S
};

// The placement of the view's panes. A moved control reports its height in
// whole pixels (twips per pixel times the rounded pixel count); the stacking
// of the oscillator panes follows those reported heights.
OscillatorLayout oscillatorLayout(const OscillatorLayoutInput& input);

// The height a control reports after being given `height` twips.
double reportedHeight(double height, double twipsPerPixelY);

} // namespace vd
