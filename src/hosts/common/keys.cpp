#include "hosts/common/keys.h"

#include <cstdint>

#include "machine/number_entry.h"
#include "machine/sjis.h"

namespace hosts {

WindowCommand CommandForKey(HostKey key, KeyModifiers modifiers) {
  switch (key) {
    case HostKey::kF11:
      return WindowCommand::kToggleFullScreen;
    case HostKey::kEnter:
      return modifiers.alt ? WindowCommand::kToggleFullScreen : WindowCommand::kNone;
    case HostKey::kF12:
      return WindowCommand::kSaveScreenshot;
    case HostKey::kF8:
      return modifiers.ctrl ? WindowCommand::kToggleMute : WindowCommand::kNone;
    case HostKey::kC:
      return modifiers.ctrl && !modifiers.alt ? WindowCommand::kCopyText : WindowCommand::kNone;
    default:
      return WindowCommand::kNone;
  }
}

std::string KeystrokeForKey(HostKey key, KeyModifiers modifiers) {
  if (CommandForKey(key, modifiers) != WindowCommand::kNone) return "";
  switch (key) {
    case HostKey::kEnter:
      return "\r";
    case HostKey::kBackspace:
      return "\b";
    case HostKey::kEscape:
      return "\x1b";
    case HostKey::kTab:
      return "\t";
    case HostKey::kUp:
      return "\x1e";
    case HostKey::kDown:
      return "\x1f";
    case HostKey::kLeft:
      return "\x1d";
    case HostKey::kRight:
      return "\x1c";
    default:
      break;
  }
  if (key >= HostKey::kF1 && key <= HostKey::kF10) {
    const int number = 59 + (static_cast<int>(key) - static_cast<int>(HostKey::kF1));
    return std::string{'\0', static_cast<char>(number)};
  }
  return "";
}

std::string TakeKeystroke(std::string_view& utf8) {
  const auto [codePoint, length] = machine::sjis::DecodeUtf8(utf8);
  const std::string_view character = utf8.substr(0, length);
  utf8.remove_prefix(length);
  if (codePoint < 0x20 || codePoint == 0x7F) return "";
  // The minus sign has no Shift-JIS form of its own; input methods type it for minus.
  std::string keystroke = machine::sjis::FromUtf8(codePoint == U'\u2212' ? "－" : character);
  if (keystroke.size() == 2) {
    const auto code = static_cast<std::uint16_t>(static_cast<std::uint8_t>(keystroke[0]) << 8 |
                                                 static_cast<std::uint8_t>(keystroke[1]));
    if (const char ascii = machine::NumberCharacterOf(code)) return std::string(1, ascii);
  }
  return keystroke;
}

std::vector<std::string> KeystrokesForText(std::string_view utf8) {
  std::vector<std::string> keystrokes;
  while (!utf8.empty()) {
    std::string keystroke = TakeKeystroke(utf8);
    if (!keystroke.empty()) keystrokes.push_back(std::move(keystroke));
  }
  return keystrokes;
}

}  // namespace hosts
