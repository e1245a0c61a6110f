// The program-wide keyboard shortcuts: F1 to F6 switch the view, F12 shows or
// hides the quick-reference pane, Alt with a digit picks a layout of the
// portfolio or chart view. Keys arrive through the tray form's key hook.
#pragma once

#include <cstdint>

namespace vd::modKeyboard {

// The start-up stage "Initialising Keyboard Handler...": switches the hook on.
void STARTUP_Keyboard();
// Switches the hook on or off (off during dialog help).
void KEYBOARD_Status(bool on);
// True while the hook is on.
bool keyboardShortcutsOn();
// Acts on one released key (key code and shift state of key_codes.h).
void KEYBOARD_Accel_KeyUp(int keyCode, int shift);
// Applies layout `n` to the current view when that view has layouts.
void KEYBOARD_ChangeLayout(std::int16_t n);

// What a released key asks for, decided without acting.
struct KeyAction {
    enum Kind { Nothing, ChangeLayout, SwitchView, ToggleQuickRef } kind = Nothing;
    int argument = 0;
    bool operator==(const KeyAction&) const = default;
};
KeyAction keyAction(int keyCode, int shift);

} // namespace vd::modKeyboard
