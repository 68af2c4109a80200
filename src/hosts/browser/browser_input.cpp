#include "hosts/browser/browser_input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "machine/picture.h"
#include "machine/sjis.h"

namespace hosts {

HostKey HostKeyForDomKey(std::string_view key) {
  struct Named {
    std::string_view name;
    HostKey key;
  };
  static constexpr Named kNamed[] = {
      {"Enter", HostKey::kEnter},      {"Backspace", HostKey::kBackspace},
      {"Escape", HostKey::kEscape},    {"Esc", HostKey::kEscape},
      {"Tab", HostKey::kTab},          {"ArrowUp", HostKey::kUp},
      {"ArrowDown", HostKey::kDown},   {"ArrowLeft", HostKey::kLeft},
      {"ArrowRight", HostKey::kRight}, {"Up", HostKey::kUp},
      {"Down", HostKey::kDown},        {"Left", HostKey::kLeft},
      {"Right", HostKey::kRight},
  };
  for (const Named& named : kNamed) {
    if (key == named.name) return named.key;
  }
  // "F1" to "F12"
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    int number = 0;
    for (const char c : key.substr(1)) {
      if (c < '0' || c > '9') return HostKey::kOther;
      number = number * 10 + (c - '0');
    }
    if (number >= 1 && number <= 12) {
      return static_cast<HostKey>(static_cast<int>(HostKey::kF1) + number - 1);
    }
  }
  return HostKey::kOther;
}

bool IsTypedCharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto [codePoint, length] = machine::sjis::DecodeUtf8(key);
  if (length != key.size() || codePoint == U'\uFFFD') return false;
  return codePoint >= 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0);
}

PicturePoint CanvasToPicture(double x, double y, double width, double height) {
  const auto axis = [](double position, double extent, int pixels) {
    if (!(extent > 0)) return 0;
    const double pixel = std::floor(position * pixels / extent);
    return static_cast<int>(std::clamp(pixel, 0.0, static_cast<double>(pixels - 1)));
  };
  return {axis(x, width, machine::kScreenWidth), axis(y, height, machine::kScreenHeight)};
}

}  // namespace hosts
