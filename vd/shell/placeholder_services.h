// PLACEHOLDERS for the application shell, which is not built yet: the parts
// of the start-up and shut-down that the shell owns, and the top toolbar's
// symbol box. Each is replaced by the
// shell's own procedure when the shell lands.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace vd::modMain {

// Hides every form and remembers the screen size (the shell also tells the
// modules to hide and shows the task bar).
void VD_Hide();
// Brings the interface up: the main window full screen with the current view.
void ShowMainInterface();

} // namespace vd::modMain

namespace vd::placeholder {

// Start-up stage 15: the hidden tray form. Until the shell exists this takes
// the running-instance marker "VD_APP_RUNNING" (which the tray form's caption
// is), so the launcher sees the program running.
void LoadTrayPresence();
// Start-up stage 16: the program-wide key handler.
void STARTUP_Keyboard();
// Sets CurrentView, then shows the quick-reference pane for the new view
// (navigated to its page) when that view's QuickRefDisplayed choice is on, or
// hides it. The views themselves are not shown until the shell exists.
void Switch_View(int view);
// modMain.Toggle_QuickRef: flips the current view's QuickRefDisplayed choice,
// refits the current view, then shows the pane on the view's page or hides it.
void Toggle_QuickRef();
// modKeyboard.KEYBOARD_Status: turns the keyboard shortcuts on or off.
void KEYBOARD_Status(bool on);
bool keyboardShortcutsOn();
// TOOLBAR_frmTop.picReturn, the return button of dialog help: a hidden
// picture box on the toolbar's stand-in form, made on first use.
QWidget& picReturn();
// Acts on a menu choice of an owner button.
void MENU_Dispatch(const QString& owner, const QString& item);
// modMenu.MENU_Dividend, MENU_Instalment and MENU_Contribution: the pop-up
// menus under the portfolio window's dividend, instalment and contribution
// buttons. They show nothing until the shell's menus exist.
void MENU_Dividend();
void MENU_Instalment();
void MENU_Contribution();
// TOOLBAR_frmTop.txtWebLookup, the top toolbar's symbol box: a hidden text
// box on the toolbar's stand-in form, made on first use.
QLineEdit& txtWebLookup();
// TOOLBAR_frmTop's chart buttons "picButtonOne", "picButtonTwo" and
// "picChartViewSwitch", and picToolBar(index), the strip of main view index:
// hidden labels on the toolbar's stand-in form, made on first use.
QLabel& toolbarButton(const QString& name);
QLabel& picToolBar(int index);
// Gives a toolbar label the bitmap resource `resource` (when the skin has
// it) and keeps the resource's name in the label's "Picture" property.
void setToolbarPicture(QLabel& label, const QString& resource);
// Shows the backup dialog CD_frmBackup without modality. Does nothing until
// the backup is built.
void showBackupDialog();

} // namespace vd::placeholder
