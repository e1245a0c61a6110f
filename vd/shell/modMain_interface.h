// Bringing the main interface up and hiding it to the tray, switching between
// the six views and showing or hiding the quick-reference pane. Every change
// of the main view goes through Switch_View.
#pragma once

namespace vd::modMain {

// Brings the whole interface up, full screen, on the current view. Reports
// its own errors and carries on with the next step.
void ShowMainInterface();
// Hides the whole interface to the tray (tip naming the view on display).
void VD_Hide();
// Makes `view` (0 to 5) the current view.
void Switch_View(int view);
// Shows or hides the quick-reference pane of the current view and remembers
// the choice for that view.
void Toggle_QuickRef();
// The check before the portfolio view is shown: True when portfolios exist
// or the user declined to add one.
bool PORTFOLIOCHECK_Switch_View();

// True once the interface has been shown the first time.
bool InterfaceShownOnce();
void resetInterfaceState();

} // namespace vd::modMain
