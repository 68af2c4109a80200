#include "machine/machine.h"

#include <cmath>

#include "machine/console.h"
#include "machine/costs.h"
#include "machine/exit_status.h"
#include "machine/glyph_table.h"
#include "machine/number_entry.h"
#include "machine/sjis.h"

namespace machine {
namespace {

// Fractional coordinates become pixels by rounding to nearest, halves to even; values far off
// the screen are pinned so that integer arithmetic cannot overflow.
int Pixel(float v) {
  if (!(v == v)) return -100000;  // NaN lies off screen
  const float r = std::nearbyint(v);
  if (r > 100000.0f) return 100000;
  if (r < -100000.0f) return -100000;
  return static_cast<int>(r);
}

// Shift-JIS: "再入力してください"
constexpr char kRetryMessage[] =
    "\x8d\xc4\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";
// "引数が許される範囲ではありません(ERR=5)"
constexpr char kError5[] =
    "\x88\xf8\x90\x94\x82\xaa\x8b\x96\x82\xb3\x82\xea\x82\xe9\x94\xcd\x88\xcd\x82\xc5\x82\xcd"
    "\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1(ERR=5)";
// "デバイスが準備されていません(ERR=68)"
constexpr char kError68[] =
    "\x83\x66\x83\x6f\x83\x43\x83\x58\x82\xaa\x8f\x80\x94\xf5\x82\xb3\x82\xea\x82\xc4\x82\xa2"
    "\x82\xdc\x82\xb9\x82\xf1(ERR=68)";

}  // namespace

Machine::Machine(Host& host) : host_(host) {}
Machine::~Machine() = default;

void Machine::Cost(std::int64_t micros) {
  nowMicros_ += micros;
  Console console(*this);
  host_.TimeAdvanced(console);
}

// Out of line, so that the web build's link can name it as the caller of the host's hook
// (programs/web_asyncify_check.sh).
[[gnu::noinline]] void Machine::AwaitInput(WaitKind kind, std::int64_t deadlineMicros) {
  Console console(*this);
  host_.AwaitInput(console, kind, deadlineMicros);
}

void Machine::SetUpScreen() {
  if (!host_.CanShowSixteenColours()) ErrorStop(exit_status::kArgumentOutOfRange);
  ClearAll();
}

void Machine::ClearAll() {
  graphics_.Clear(0);
  glyphTexts_.Clear();
  text_.ClearAll();
  Cost(cost::kClear);
}

void Machine::ClearText() {
  text_.ClearWindow();
  Cost(cost::kClear);
}

void Machine::Line(float x1, float y1, float x2, float y2, int colour) {
  graphics_.Line(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2), colour);
  Cost(cost::kLine);
}

void Machine::Box(float x1, float y1, float x2, float y2, int colour) {
  graphics_.Box(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2), colour);
  Cost(cost::kBox);
}

void Machine::FillBox(float x1, float y1, float x2, float y2, int colour) {
  graphics_.FillBox(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2), colour);
  glyphTexts_.Cover(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2));
  Cost(cost::kFillBox);
}

void Machine::FloodFill(float x, float y, int paint, int border) {
  const long painted = graphics_.FloodFill(Pixel(x), Pixel(y), paint, border);
  Cost(cost::kFloodFill + painted / cost::kFloodFillPixelsPerMicro);
}

int Machine::ReadPixel(float x, float y) {
  const int colour = graphics_.At(Pixel(x), Pixel(y));
  Cost(cost::kReadPixel);
  return colour;
}

void Machine::PutGlyph(const GlyphRequest& request) {
  if (!IsJisCode(request.jisCode)) ErrorStop(exit_status::kArgumentOutOfRange);
  const Glyph glyph = GlyphFor(request.jisCode);
  graphics_.Pattern(request.x, request.y, glyph.rows, 16, glyph.width, request.foreground,
                    request.background);
  glyphTexts_.Put(PlacedGlyph{request.x, request.y, request.jisCode,
                              static_cast<std::uint8_t>(glyph.width),
                              static_cast<std::uint8_t>(request.foreground & 15),
                              static_cast<std::uint8_t>(request.background & 15)});
  Cost(cost::kPutGlyph);
}

void Machine::LocateGlyphWorkArea() { Cost(cost::kLocateGlyphWorkArea); }

void Machine::SetTextColour(int colour) {
  if (colour < 0 || colour > 31) ErrorStop(exit_status::kArgumentOutOfRange);
  text_.SetColour(colour);
}

void Machine::Locate(int row, int column) {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns)
    ErrorStop(exit_status::kArgumentOutOfRange);
  text_.Locate(row, column);
}

void Machine::Print(std::string_view sjis) { Cost(cost::kPrintCell * text_.Print(sjis)); }

void Machine::PrintLine(std::string_view sjis) {
  Print(sjis);
  text_.NewLine();
}

std::string Machine::NextEntryKey() {
  entryActive_ = true;
  while (keys_.empty()) AwaitInput(WaitKind::kKeyEntry, 0);
  entryActive_ = false;
  return ReadKey();
}

float Machine::InputNumber() {
  for (;;) {
    std::string line;
    std::vector<int> widths;  // columns taken by each echoed character, for Backspace
    for (;;) {
      const std::string key = NextEntryKey();
      if (key == "\r") break;
      if (key == "\b") {
        if (!widths.empty()) {
          text_.EraseBack(widths.back());
          line.resize(line.size() - widths.back());
          widths.pop_back();
        }
        continue;
      }
      const auto first = static_cast<unsigned char>(key[0]);
      if (first < 0x20 || first == 0x7F || widths.size() >= kEntryLimit) continue;
      line += key;
      widths.push_back(static_cast<int>(key.size()));
      Print(key);
    }
    text_.NewLine();
    if (const auto value = ParseNumberEntry(line)) return *value;
    PrintLine(kRetryMessage);
  }
}

std::string Machine::ReadKey() {
  Cost(cost::kKeyRead);
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.erase(keys_.begin());
  return key;
}

void Machine::WaitSeconds(double seconds) {
  const std::int64_t deadline = nowMicros_ + static_cast<std::int64_t>(seconds * 1e6);
  const std::uint64_t keysBefore = keysFed_;
  while (keysFed_ == keysBefore && nowMicros_ < deadline)
    AwaitInput(WaitKind::kTimedWait, deadline);
}

void Machine::Tone(int frequency, double ticks) {
  if (!(ticks > 0)) ticks = 0;
  if (ticks > 0 && nowMicros_ < toneEndsMicros_) Cost(toneEndsMicros_ - nowMicros_);
  const ToneRecord tone{nowMicros_, frequency, ticks};
  toneEndsMicros_ = nowMicros_ + static_cast<std::int64_t>(tone.seconds() * 1e6);
  Console console(*this);
  host_.ToneRequested(console, tone);
  Cost(cost::kToneRequest);
}

void Machine::MouseInterrupt(MouseRegisters& r) {
  const int function = r.ax;
  ++mouseCalls_[function >= 0 && function <= 3 ? function : 4];
  if (!host_.HasMouseDriver()) {
    // No driver: the vector points nowhere useful; function 0 reports absence.
    if (function == 0) r.ax = 0;
    return;
  }
  switch (function) {
    case 0:
      r.ax = -1;
      r.bx = 2;
      pointerVisible_ = false;
      break;
    case 1:
      pointerVisible_ = true;
      break;
    case 2:
      pointerVisible_ = false;
      break;
    case 3:
      AwaitInput(WaitKind::kMouseRead, 0);
      r.bx = static_cast<std::int16_t>(buttons_);
      r.cx = static_cast<std::int16_t>(pointerX_);
      r.dx = static_cast<std::int16_t>(pointerY_);
      break;
    default:
      break;
  }
  Cost(cost::kMouseCall);
}

void Machine::CountLoop(int passes, std::int64_t nanosPerPass) {
  if (passes <= 0) return;
  Cost(passes * nanosPerPass / 1000);
}

std::string_view Machine::ErrorMessage(int code) {
  return code == exit_status::kDeviceNotReady ? std::string_view(kError68)
                                              : std::string_view(kError5);
}

void Machine::ErrorStop(int code) {
  // The report goes where the old machine put it: on the text plane, on a line of its own.
  text_.SetColour(7);
  if (text_.cursorColumn() != 1) text_.NewLine();
  text_.Print(ErrorMessage(code));
  text_.NewLine();
  Console console(*this);
  host_.ShowErrorReport(console, code, ErrorMessage(code));
  throw ProgramStopped{code};
}

}  // namespace machine
