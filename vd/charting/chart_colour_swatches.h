// The colour image list of the chart view: icon 1 marks an empty oscillator
// slot, icons 2 to 26 are the swatches of ChartColourIndex 2 to 26 (icon 0 is
// blank). The design lists, the slot list and the colour popup show them.
#pragma once

#include "platform/grid/image_list.h"

namespace vd {

// Drawn by our own code on first use (needs the application object).
const platform::grid::ImageList& imgListColours();

} // namespace vd
