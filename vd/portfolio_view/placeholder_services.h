// PLACEHOLDER for the portfolio view window VIEW_frmPortfolio, which is not
// built yet: an empty hosted form, and the members the shell calls of it. It
// is replaced, not extended, when the window arrives.
#pragma once

#include <QString>

#include <cstdint>

namespace vd::portfolio_view_placeholder {

// Registers the stand-in form "VIEW_frmPortfolio" unless the real one is registered.
void registerPortfolioView();
// VIEW_frmPortfolio.Layout: stores the style in the view layout styles.
void Layout(std::int16_t style, bool flag);
// Hides the four panes and clears the drawing surface.
void hidePanes();
// The symbol of the selected holding (column 1 of lstPV); empty without one.
QString selectedHolding();

} // namespace vd::portfolio_view_placeholder
