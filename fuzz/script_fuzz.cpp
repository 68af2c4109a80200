// Arbitrary text as a headless input script. The parser either returns a script or throws
// ScriptError naming a line of the text; nothing else. What it returns keeps its promises:
// commands in line order, coordinates on the screen, keystrokes for type and key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "hosts/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  hosts::Script script;
  try {
    script = hosts::ParseScript(text);
  } catch (const hosts::ScriptError& e) {
    Require(e.line >= 1 && e.line <= lines, "the error names a line of the text");
    return 0;
  } catch (...) {
    Require(false, "an exception other than ScriptError");
  }
  int previous = 0;
  for (const hosts::ScriptCommand& c : script.commands) {
    Require(c.line > previous && c.line <= lines, "commands in line order");
    previous = c.line;
    if (c.name == "move" || c.name == "click" || c.name == "pixel")
      Require(machine::GraphicsPlane::OnScreen(c.x, c.y), "coordinates on the screen");
    if (c.name == "type" || c.name == "key") {
      Require(!c.keys.empty(), "type and key give keystrokes");
      for (const std::string& k : c.keys) Require(!k.empty() && k.size() <= 2, "one character a key");
    }
    if (c.name == "shot") Require(c.path.ends_with(".png"), "a shot names a .png file");
    Require(c.name != "nomouse", "nomouse is a flag, not a command");
  }
  return 0;
}
