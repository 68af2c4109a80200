/*
 * Turns a flask drawing, held as text rows with one character a pixel, into RGBA bytes at the
 * requested size. The drawings are checked at compile time, so the run-time code indexes rows and
 * columns without testing them again. DesignFor picks the drawing and refuses sizes it cannot fill
 * evenly; IconRgba then repeats each character over a square block of pixels.
 */
#include "icon_image.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>

#include "icon_design.h"
#include "machine/picture.h"

namespace icon {

namespace {

constexpr int ColourNumber(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;  // '.': transparent
}

template <std::size_t N>
consteval bool IsSquareDesign(const char* const (&rows)[N]) {
  for (const char* row : rows) {
    std::size_t length = 0;
    for (; row[length] != '\0'; ++length)
      if (row[length] != '.' && ColourNumber(row[length]) < 0) return false;
    if (length != N) return false;
  }
  return true;
}
static_assert(IsSquareDesign(kSmallFlask) && IsSquareDesign(kLargeFlask),
              "an icon design is a square of hex digits and dots");

struct Design {
  int grid;
  int smallestSize;  // the design serves this size and up, until the next design takes over
  const char* const* rows;
};

// In order of smallestSize.
constexpr Design kDesigns[] = {
    {static_cast<int>(std::size(kSmallFlask)), 1, kSmallFlask},
    {static_cast<int>(std::size(kLargeFlask)), 64, kLargeFlask},
};

const Design& DesignFor(int size) {
  const Design* chosen = nullptr;
  // The last match wins, so the table's order matters: 64 passes both tests and gets the large
  // design. Zero and negative sizes match none and throw.
  for (const Design& d : kDesigns)
    if (size >= d.smallestSize) chosen = &d;
  if (chosen == nullptr || size % chosen->grid != 0)
    throw std::invalid_argument("no icon design scales to " + std::to_string(size) +
                                " pixels by a whole multiple");
  return *chosen;
}

}  // namespace

std::vector<std::uint8_t> IconRgba(int size) {
  const Design& design = DesignFor(size);
  const int scale = size / design.grid;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  std::uint8_t* out = pixels.data();
  for (int y = 0; y < size; ++y) {
    // The loop header advances out, so a skipped pixel still keeps its four zero bytes.
    for (int x = 0; x < size; ++x, out += 4) {
      // At scale 3, x from 0 to 2 reads column 0 and x from 3 to 5 reads column 1.
      const int colour = ColourNumber(design.rows[y / scale][x / scale]);
      if (colour < 0) continue;  // stays transparent black
      const machine::Rgb& rgb = machine::Palette()[colour];
      out[0] = rgb.r;
      out[1] = rgb.g;
      out[2] = rgb.b;
      out[3] = 255;
    }
  }
  return pixels;
}

}  // namespace icon
