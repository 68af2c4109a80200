#include "platform/machine.h"

#include <cmath>

#include "platform/costs.h"
#include "platform/glyph_table.h"
#include "platform/number_entry.h"
#include "platform/sjis.h"

namespace platform {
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

constexpr std::size_t kEntryLimit = 60;  // characters of one number entry

}  // namespace

Machine::Machine() = default;
Machine::~Machine() = default;

void Machine::Cost(std::int64_t micros) {
  nowMicros_ += micros;
  TimeAdvanced();
}

void Machine::AdvanceClock(std::int64_t micros) {
  if (micros > 0) nowMicros_ += micros;
}

void Machine::SetUpScreen() {
  if (!CanShowSixteenColours()) ErrorStop(5);
  ClearAll();
}

void Machine::ClearAll() {
  graphics_.Clear(0);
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
  if (!IsJisCode(request.jisCode)) ErrorStop(5);
  const Glyph glyph = GlyphFor(request.jisCode);
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < glyph.width; ++col) {
      const bool ink = glyph.rows[row] & (0x8000 >> col);
      graphics_.Set(request.x + col, request.y + row,
                    ink ? request.foreground : request.background);
    }
  }
  Cost(cost::kPutGlyph);
}

void Machine::LocateGlyphWorkArea() { Cost(cost::kLocateGlyphWorkArea); }

void Machine::SetTextColour(int colour) {
  if (colour < 0 || colour > 31) ErrorStop(5);
  text_.SetColour(colour);
}

void Machine::Locate(int row, int column) {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) ErrorStop(5);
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
  if (recordTones_) tones_.push_back(ToneRecord{nowMicros_, frequency, ticks});
  const double seconds = ticks / kTicksPerSecond;
  toneEndsMicros_ = nowMicros_ + static_cast<std::int64_t>(seconds * 1e6);
  BeeperChanged(ticks > 0 ? frequency : 0, seconds);
  Cost(cost::kToneRequest);
}

void Machine::MouseInterrupt(MouseRegisters& r) {
  const int function = r.ax;
  ++mouseCalls_[function >= 0 && function <= 3 ? function : 4];
  if (!driverPresent_) {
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
  nowMicros_ += passes * nanosPerPass / 1000;
  TimeAdvanced();
}

std::string_view Machine::ErrorMessage(int code) {
  return code == 68 ? std::string_view(kError68) : std::string_view(kError5);
}

void Machine::ErrorStop(int code) {
  // The report goes where the old machine put it: on the text plane, on a line of its own.
  text_.SetColour(7);
  if (text_.cursorColumn() != 1) text_.NewLine();
  text_.Print(ErrorMessage(code));
  text_.NewLine();
  ShowErrorReport(code, ErrorMessage(code));
  throw ProgramStopped{code};
}

bool Machine::FeedKey(std::string keystroke) {
  if (keystroke.empty()) return false;
  ++keysFed_;  // counted even when dropped: any key pressed ends a timed wait
  if (keys_.size() >= kKeyBufferSize) return false;
  keys_.push_back(std::move(keystroke));
  return true;
}

void Machine::FeedMouse(int x, int y, int buttonBits) {
  pointerX_ = x < 0 ? 0 : (x >= kScreenWidth ? kScreenWidth - 1 : x);
  pointerY_ = y < 0 ? 0 : (y >= kScreenHeight ? kScreenHeight - 1 : y);
  buttons_ = buttonBits;
}

void Machine::Compose(Picture& out, bool blinkVisible) const {
  out = graphics_.pixels();
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = text_.At(row, column);
      if (cell.continuation) continue;
      const bool reverse = cell.attribute & 8;
      if ((cell.attribute & 16) && !blinkVisible) continue;
      if (cell.code == ' ' && !reverse) continue;
      const std::uint8_t colour = cell.attribute & 7;
      // The glyph of the cell: ASCII from the half-width row, 135 a solid block, half-width
      // katakana from the second half-width row, full-width by its JIS code.
      static const std::uint16_t kSolid[16] = {0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00,
                                               0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00,
                                               0xFF00, 0xFF00, 0xFF00, 0xFF00};
      static const std::uint16_t kBlank[16] = {};
      Glyph glyph{kBlank, 8};
      if (cell.code > 0xFF) {
        const std::uint16_t jis = sjis::ToJis(cell.code >> 8, cell.code & 0xFF);
        glyph = jis ? GlyphFor(jis) : Glyph{kBlank, 16};
        glyph.width = 16;
      } else if (cell.code == 135) {
        glyph = Glyph{kSolid, 8};
      } else if (cell.code > 0x20 && cell.code < 0x7F) {
        glyph = GlyphFor(static_cast<std::uint16_t>(0x2900 | cell.code));
        glyph.width = 8;
      } else if (cell.code >= 0xA1 && cell.code <= 0xDF) {
        glyph = GlyphFor(static_cast<std::uint16_t>(0x2A00 | (cell.code - 0x80)));
        glyph.width = 8;
      }
      const int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < glyph.width && x0 + x < kScreenWidth; ++x) {
          const bool ink = glyph.rows[y] & (0x8000 >> x);
          if (ink != reverse) out[(y0 + y) * kScreenWidth + x0 + x] = colour;
        }
      }
    }
  }
}

}  // namespace platform
