// The texts and tests of the main interface that need no window: the tray tip
// naming the view on display, the small-screen test and the error text of a
// failing step while the interface comes up.
#pragma once

#include "vd/ui_common/modScreenRes.h"

#include <QString>

namespace vd::shell {

// The tray tip for `view`: the portfolio view names `portfolioName` (the
// stored field, trailing blanks kept), the web view the page `webAddress`.
// Without a portfolio the tip names the view alone.
QString trayTip(int view, const QString& portfolioName, const QString& webAddress);
// True when the screen is 800 pixels wide or narrower.
bool screenTooSmall(const ScreenSize& screenTwips);
// "Unknown error when maximising Vendrel: <description> (<number>)."
QString maximiseErrorText(const QString& description, long number);

} // namespace vd::shell
