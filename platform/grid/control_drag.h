// Dragging a grid onto another control, as the program's design lists,
// palettes and trash use it: the drag is started by the program (Grid::Drag),
// follows the pointer while the button is held, and on release the control
// under the pointer receives the drop with the source grid, so that its
// handler can tell the source by its name and index. Only controls made drop
// targets here take drops; a drop anywhere else does nothing.
#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace platform::grid {

class Grid;

// `twips`: the drop position relative to the target, in twips.
using DropHandler = std::function<void(Grid& source, QPoint twips)>;

// Makes `target` a drop target; a drop on it or on a child of it that is not
// a drop target of its own calls `handler`. The handler lives as long as the
// target.
void setDropTarget(QWidget& target, DropHandler handler);

// Delivers a drop of `source` at the global pixel position: to the drop
// target under it. Returns true when a target took the drop.
bool dropAt(Grid& source, QPoint globalPixels);

// Delivers a drop of `source` on `target` (or the drop target that contains
// it) at a position in the target's own pixels.
bool dropOn(QWidget& target, Grid& source, QPoint localPixels);

} // namespace platform::grid
