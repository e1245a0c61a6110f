// The selection window's state icons, numbered by an update's Selection:
// 0 nothing, 1 a document marked "C" (compulsory), 2 a document marked "S"
// (suggested), 3 a red cross (not to be downloaded), 4 a green tick (to be
// downloaded). Drawn by our own code at 16 x 16 pixels.
#pragma once

#include <QPixmap>

#include <vector>

namespace pullwick {

std::vector<QPixmap> stateIcons();

} // namespace pullwick
