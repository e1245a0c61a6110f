/*
 * Turns released keys into view switches, layout changes and the quick-reference toggle. keyAction
 * decides without touching any state, and KEYBOARD_Accel_KeyUp carries the decision out if the top
 * toolbar is enabled. The on or off state is not stored here but read from the tray form's key
 * hook.
 */
#include "vd/shell/modKeyboard.h"

#include "platform/ui/key_codes.h"
#include "platform/ui/key_hook.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/portfolio_view/VIEW_frmPortfolio.h"
#include "vd/shell/CD_frmSystray.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/modMain_interface.h"
#include "vd/ui_common/main_view.h"

namespace vd::modKeyboard {
namespace {

constexpr int kKeyDigitOne = 49;
constexpr int kKeyDigitNine = 57;
constexpr int kKeyF6 = 117;
constexpr int kKeyF12 = 123;

} // namespace

KeyAction keyAction(int keyCode, int shift)
{
    using platform::ui::kAltMask;
    // With Alt alone held, only the digits count; the return below keeps Alt with a function key
    // from switching views.
    if (shift == kAltMask) {
        if (keyCode >= kKeyDigitOne && keyCode <= kKeyDigitNine)
            return {KeyAction::ChangeLayout, keyCode - kKeyDigitOne};
        return {};
    }
    if (shift == platform::ui::kShiftMask || shift == platform::ui::kCtrlMask)
        return {};
    // The distance from F1 is the view number, so F1 gives view 0 and the main views must keep
    // this order.
    if (keyCode >= platform::ui::kKeyF1 && keyCode <= kKeyF6)
        return {KeyAction::SwitchView, keyCode - platform::ui::kKeyF1};
    if (keyCode == kKeyF12)
        return {KeyAction::ToggleQuickRef, 0};
    return {};
}

void STARTUP_Keyboard()
{
    guarded("modKeyboard", "STARTUP_Keyboard", [] { KEYBOARD_Status(true); });
}

void KEYBOARD_Status(bool on)
{
    guarded("modKeyboard", "KEYBOARD_Status", [on] { CD_frmSystray::instance().vbAccel().setEnabled(on); });
}

bool keyboardShortcutsOn()
{
    const CD_frmSystray* tray = CD_frmSystray::existing();
    // Uses existing(), not instance(), so that asking does not create the tray form; without a
    // loaded one the answer is false.
    return tray != nullptr && tray->isLoaded() && tray->vbAccel().isEnabled();
}

void KEYBOARD_Accel_KeyUp(int keyCode, int shift)
{
    guarded("modKeyboard", "KEYBOARD_Accel_KeyUp", [keyCode, shift] {
        // Every form is disabled while a dialog of the program is open.
        const TOOLBAR_frmTop* toolbar = TOOLBAR_frmTop::existing();
        if (toolbar == nullptr || !toolbar->isEnabled())
            return;
        const KeyAction action = keyAction(keyCode, shift);
        switch (action.kind) {
        case KeyAction::ChangeLayout: KEYBOARD_ChangeLayout(static_cast<std::int16_t>(action.argument)); break;
        case KeyAction::SwitchView: modMain::Switch_View(action.argument); break;
        case KeyAction::ToggleQuickRef: modMain::Toggle_QuickRef(); break;
        case KeyAction::Nothing: break;
        }
    });
}

void KEYBOARD_ChangeLayout(std::int16_t n)
{
    guarded("modKeyboard", "KEYBOARD_ChangeLayout", [n] {
        // The portfolio view takes layouts 0 to 8, the chart view 0 to 4. Alt+6 arrives as 5 and
        // so does nothing on a chart; in other views every digit is ignored.
        if (core().CurrentView == Portfolio && n < 9)
            VIEW_frmPortfolio::instance().Layout(n, false);
        else if (core().CurrentView == Charting && n < 5)
            VIEW_frmCharting::loaded().Layout(n);
    });
}

} // namespace vd::modKeyboard
