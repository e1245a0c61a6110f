// The redraw entry of the charting window: draws every pending design row
// and oscillator slot, then shows the problems found. It belongs to the
// chart pane engine's module, and is built here with the drawing it runs.
#pragma once

namespace vd::modCharting {

void cChart_Update();

} // namespace vd::modCharting
