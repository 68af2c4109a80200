#include "hosts/common/keys.h"

#include <cstdint>

#include "machine/sjis.h"

namespace hosts {

namespace {

// Length in bytes of the UTF-8 character that starts at `text[0]`, and its code point;
// a malformed sequence counts as one byte with the replacement character.
struct Utf8Char {
  std::size_t length;
  char32_t codePoint;
};

Utf8Char DecodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 1;
  char32_t codePoint = lead;
  if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0x80) {
    return {1, U'\uFFFD'};
  }
  if (length > text.size()) return {1, U'\uFFFD'};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {1, U'\uFFFD'};
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  return {length, codePoint};
}

// The ASCII character an input method's full-width form of a number character stands for,
// or 0 when `codePoint` is not one of them.
char NumberCharacter(char32_t codePoint) {
  if (codePoint >= U'\uFF10' && codePoint <= U'\uFF19') {  // full-width 0-9
    return static_cast<char>('0' + (codePoint - U'\uFF10'));
  }
  switch (codePoint) {
    case U'\uFF0E':  // full-width full stop
      return '.';
    case U'\uFF0B':  // full-width plus
      return '+';
    case U'\uFF0D':  // full-width hyphen-minus
    case U'\u2212':  // minus sign
      return '-';
    default:
      return 0;
  }
}

}  // namespace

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

std::vector<std::string> KeystrokesForText(std::string_view utf8) {
  std::vector<std::string> keystrokes;
  while (!utf8.empty()) {
    const Utf8Char c = DecodeUtf8(utf8);
    const std::string_view character = utf8.substr(0, c.length);
    utf8.remove_prefix(c.length);
    if (c.codePoint < 0x20 || c.codePoint == 0x7F) continue;
    if (const char ascii = NumberCharacter(c.codePoint)) {
      keystrokes.emplace_back(1, ascii);
    } else {
      keystrokes.push_back(machine::sjis::FromUtf8(character));
    }
  }
  return keystrokes;
}

}  // namespace hosts
