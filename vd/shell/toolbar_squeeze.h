// Toolbars drawn narrower where the screen is short of room (a small screen,
// or a large scale factor): every control keeps the place it was designed
// at, scaled across by one factor, and the toolbar's text shrinks by the same
// factor, so that the controls never lie over one another and each still
// takes a click wherever it is drawn.
#pragma once

class QWidget;

namespace vd::shell {

// The least factor: text half its size (at scale factor 2, the size it has
// on a screen without scaling).
constexpr double kLeastSqueeze = 0.5;

// The factor by which a row `needed` pixels wide is drawn to fit into
// `available` pixels: 1 where it fits, never less than kLeastSqueeze.
double squeezeFactor(int available, int needed);

// `pixels` of the design at `factor`, rounded.
int scaled(int pixels, double factor);

// Draws the text of `toolbar` and its controls at `factor` times the size it
// inherits.
void squeezeText(QWidget& toolbar, double factor);

// Gives `part` its design width times `factor` (its left edge is the
// caller's) and places each control in it at its design place scaled across
// (left edge and width; heights stay, but a picture drawn to the size of its
// box shrinks both ways and keeps its shape). The design place is the one a
// control has when first squeezed; a control that fills its part keeps
// filling it.
void squeezePart(QWidget& part, double factor);

} // namespace vd::shell
