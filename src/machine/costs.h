// Modelled cost of each machine operation, in microseconds. The window front end turns
// modelled time into wall-clock time (times the --speed setting), so these figures give the
// program its feel: the typing of a sentence, the build-up of the title, the wipes.
#pragma once

#include <cstdint>

namespace machine::cost {

inline constexpr std::int64_t kLine = 100;
inline constexpr std::int64_t kBox = 200;
inline constexpr std::int64_t kFillBox = 300;
inline constexpr std::int64_t kFloodFill = 500;  // plus kFloodFillPerPixels per pixel
inline constexpr std::int64_t kFloodFillPixelsPerMicro = 50;
inline constexpr std::int64_t kReadPixel = 400;
inline constexpr std::int64_t kPutGlyph = 4'000;
inline constexpr std::int64_t kLocateGlyphWorkArea = 20'000;  // once per text call
// A beeper request: the port writes of the old timer chip were slow, and two of them per
// typed character set the typing pace.
inline constexpr std::int64_t kToneRequest = 14'000;
inline constexpr std::int64_t kPrintCell = 200;
inline constexpr std::int64_t kClear = 2'000;
inline constexpr std::int64_t kMouseCall = 20;
inline constexpr std::int64_t kKeyRead = 10;

}  // namespace machine::cost
