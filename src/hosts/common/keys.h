// Translation of host keyboard input into the machine's keystrokes, and recognition of the
// keys the window keeps for itself. Pure functions: the SDL window maps its key codes onto
// HostKey and hands typed text over as UTF-8.
//
// Keystrokes are what Machine::FeedKey takes: one or two Shift-JIS bytes for a character,
// a single control code for Enter, Backspace, Escape, Tab and the arrows, or a zero byte
// followed by the key number for a function key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hosts {

enum class HostKey {
  kOther,  // anything that reaches the program as text, or not at all
  kEnter,
  kBackspace,
  kEscape,
  kTab,
  kUp,
  kDown,
  kLeft,
  kRight,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kC,  // the letter key C, for Ctrl+C; alone it types through text input
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// What the window does itself with a key press; such a press never becomes a keystroke.
enum class WindowCommand {
  kNone,
  kToggleFullScreen,  // F11, Alt+Enter
  kSaveScreenshot,    // F12
  kToggleMute,        // Ctrl+F8
  kCopyText,          // Ctrl+C: the text plane to the clipboard
};

WindowCommand CommandForKey(HostKey key, KeyModifiers modifiers);

// The keystroke of a key press that is not a window command; "" for keys that give text
// (those arrive through KeystrokesForText) or nothing. Arrow codes: up 30, down 31, left 29,
// right 28. Function keys 1-10: "\0" and 59-68.
std::string KeystrokeForKey(HostKey key, KeyModifiers modifiers);

// One keystroke per character of typed UTF-8 text, in Shift-JIS. Full-width digits, the
// full-width full stop, plus and hyphen-minus, and the minus sign become their ASCII
// characters, since input methods often type numbers that way. Control characters are
// skipped; a character without a Shift-JIS form becomes '?'.
std::vector<std::string> KeystrokesForText(std::string_view utf8);

// The keystroke of the one character at the front of non-empty `utf8`, taken off it (a
// malformed byte goes alone): as KeystrokesForText, with "" for a control character. For
// long texts fed a character at a time.
std::string TakeKeystroke(std::string_view& utf8);

}  // namespace hosts
