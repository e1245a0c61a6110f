// Key codes, shift states and mouse buttons as the program's event handlers
// receive them: key codes are the platform's virtual-key numbers (13 Enter,
// 27 Escape, 65 to 90 letters, 112 to 123 F1 to F12), the shift state adds 1
// for Shift, 2 for Ctrl and 4 for Alt, and the buttons are 1 left, 2 right
// and 4 middle.
#pragma once

#include <Qt>

class QKeyEvent;

namespace platform::ui {

constexpr int kKeyBack = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyDelete = 46;
constexpr int kKeyF1 = 112;

constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

// The key code of a key event; 0 for keys without one.
int keyCode(const QKeyEvent& event);
int shiftState(Qt::KeyboardModifiers modifiers);
int mouseButton(Qt::MouseButton button);

} // namespace platform::ui
