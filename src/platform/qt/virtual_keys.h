// The system's virtual-key codes, which the pages and the grid windows understand, from the
// toolkit's key events. The one place where keys are mapped.
#pragma once

class QKeyEvent;

namespace platform {

namespace vk {
inline constexpr int Prior = 0x21;     // Page Up
inline constexpr int Next = 0x22;      // Page Down
inline constexpr int Add = 0x6B;       // numeric keypad +
inline constexpr int Subtract = 0x6D;  // numeric keypad -
inline constexpr int C = 'C';
inline constexpr int V = 'V';
inline constexpr int Y = 'Y';
inline constexpr int Z = 'Z';
}  // namespace vk

// 0 when the key has no virtual-key code.
int virtualKeyOf(const QKeyEvent& event);

}  // namespace platform
