#include "hosts/headless/script.h"

#include <charconv>
#include <ostream>
#include <sstream>

#include "hosts/common/png_writer.h"
#include "machine/sjis.h"

namespace hosts {
namespace {

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

int Coordinate(std::string_view word, int line, int limit) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 0 || value >= limit)
    throw ScriptError(line, "bad coordinate '" + std::string(word) + "'");
  return value;
}

// The keystrokes of `type`: one per character, Shift-JIS; \n is Enter and \\ a backslash.
std::vector<std::string> Keystrokes(std::string_view utf8, int line) {
  std::string expanded;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\\' && i + 1 < utf8.size()) {
      const char c = utf8[++i];
      if (c == 'n')
        expanded += '\r';
      else if (c == '\\')
        expanded += '\\';
      else
        throw ScriptError(line, std::string("unknown escape \\") + c);
    } else {
      expanded += utf8[i];
    }
  }
  const std::string sjis = machine::sjis::FromUtf8(expanded);
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < sjis.size(); ++i) {
    const auto b = static_cast<unsigned char>(sjis[i]);
    if (machine::sjis::IsLeadByte(b) && i + 1 < sjis.size()) {
      keys.push_back(sjis.substr(i, 2));
      ++i;
    } else {
      keys.push_back(sjis.substr(i, 1));
    }
  }
  return keys;
}

}  // namespace

std::string KeyByName(std::string_view name) {
  if (name == "enter") return "\r";
  if (name == "backspace") return "\b";
  if (name == "escape") return "\x1b";
  if (name == "up") return "\x1e";
  if (name == "down") return "\x1f";
  if (name == "left") return "\x1d";
  if (name == "right") return "\x1c";
  if (name.size() >= 2 && name[0] == 'f') {
    int n = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (error == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 10)
      return std::string{'\0', static_cast<char>(58 + n)};
  }
  return {};
}

Script ParseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  bool anyCommand = false;
  std::istringstream lines{std::string(text)};
  for (std::string raw; std::getline(lines, raw);) {
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string_view line = raw;
    // `type` keeps its text whole (a '#' in it is typed); elsewhere '#' starts a comment.
    const auto words = Words(line);
    if (words.empty() || words[0].front() == '#') continue;
    ScriptCommand c;
    c.line = lineNumber;
    c.name = std::string(words[0]);
    auto expect = [&](std::size_t n) {
      std::size_t count = words.size();
      for (std::size_t i = 1; i < words.size(); ++i)
        if (words[i].front() == '#') {
          count = i;
          break;
        }
      if (count != n + 1)
        throw ScriptError(lineNumber,
                          "'" + c.name + "' takes " + std::to_string(n) + " argument(s)");
    };
    if (c.name == "nomouse") {
      expect(0);
      if (anyCommand) throw ScriptError(lineNumber, "'nomouse' must be the first command");
      script.noMouse = true;
      anyCommand = true;
      continue;
    }
    if (c.name == "move" || c.name == "click" || c.name == "pixel") {
      expect(2);
      c.x = Coordinate(words[1], lineNumber, machine::kScreenWidth);
      c.y = Coordinate(words[2], lineNumber, machine::kScreenHeight);
    } else if (c.name == "down" || c.name == "up" || c.name == "rdown" || c.name == "rup" ||
               c.name == "text" || c.name == "tones" || c.name == "mouse-calls") {
      expect(0);
    } else if (c.name == "type") {
      const std::size_t at = line.find("type") + 4;
      std::string_view rest = line.substr(at);
      if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
      if (rest.empty()) throw ScriptError(lineNumber, "'type' needs a text");
      c.keys = Keystrokes(rest, lineNumber);
    } else if (c.name == "key") {
      expect(1);
      const std::string key = KeyByName(words[1]);
      if (key.empty()) throw ScriptError(lineNumber, "unknown key '" + std::string(words[1]) + "'");
      c.keys.push_back(key);
    } else if (c.name == "shot") {
      expect(1);
      c.path = std::string(words[1]);
      if (c.path.size() < 5 || c.path.substr(c.path.size() - 4) != ".png")
        throw ScriptError(lineNumber, "'shot' needs a file name ending in .png");
    } else {
      throw ScriptError(lineNumber, "unknown command '" + c.name + "'");
    }
    anyCommand = true;
    script.commands.push_back(std::move(c));
  }
  return script;
}

ScriptRunner::ScriptRunner(Script script, std::ostream& out)
    : script_(std::move(script)), out_(out) {}

bool ScriptRunner::RunReport(HeadlessMachine& m, const ScriptCommand& c) {
  if (c.name == "shot") {
    if (!WritePng(c.path, m.Shot())) throw ScriptError(c.line, "cannot write " + c.path);
  } else if (c.name == "text") {
    for (int row = 1; row <= machine::kTextRows; ++row) out_ << row << '\t' << m.text().RowUtf8(row) << '\n';
  } else if (c.name == "pixel") {
    out_ << m.graphics().At(c.x, c.y) << '\n';
  } else if (c.name == "tones") {
    for (const machine::ToneRecord& t : m.toneRecord()) out_ << t.frequency << ' ' << t.ticks << '\n';
    m.ClearToneRecord();
  } else if (c.name == "mouse-calls") {
    const auto& calls = m.mouseCalls();
    out_ << "0=" << calls[0] << " 1=" << calls[1] << " 2=" << calls[2] << " 3=" << calls[3] << '\n';
  } else {
    return false;
  }
  out_.flush();
  return true;
}

void ScriptRunner::ApplyInput(HeadlessMachine& m, const ScriptCommand& c) {
  if (c.name == "move") {
    m.FeedMouse(c.x, c.y, buttons_);
  } else if (c.name == "click") {
    buttons_ |= 1;
    releasePending_ = true;
    m.FeedMouse(c.x, c.y, buttons_);
  } else if (c.name == "down" || c.name == "up" || c.name == "rdown" || c.name == "rup") {
    const int bit = c.name[0] == 'r' ? 2 : 1;
    buttons_ = c.name.ends_with("down") ? (buttons_ | bit) : (buttons_ & ~bit);
    m.FeedMouse(m.pointerX(), m.pointerY(), buttons_);
  } else {  // type, key
    for (const std::string& key : c.keys) m.FeedKey(key);
  }
}

void ScriptRunner::operator()(HeadlessMachine& m, machine::WaitKind kind, std::int64_t deadlineMicros) {
  if (releasePending_) {
    buttons_ &= ~1;
    releasePending_ = false;
    m.FeedMouse(m.pointerX(), m.pointerY(), buttons_);
  }
  for (;;) {
    if (next_ >= script_.commands.size()) throw machine::QuitRequested{};
    const ScriptCommand& c = script_.commands[next_];
    if (RunReport(m, c)) {
      ++next_;
      continue;
    }
    if (kind == machine::WaitKind::kTimedWait && c.name != "type" && c.name != "key") {
      // Only a key ends the wait early; anything else waits for the time to run out.
      m.PassTime(deadlineMicros - m.nowMicros());
      return;
    }
    ++next_;
    ApplyInput(m, c);
    return;
  }
}

void ScriptRunner::Finish(HeadlessMachine& m) {
  while (next_ < script_.commands.size()) {
    const ScriptCommand& c = script_.commands[next_++];
    RunReport(m, c);
  }
}

}  // namespace hosts
