#include "draw/wipes.h"

namespace draw {
namespace {

constexpr int kBands = 20;
constexpr int kBandHeight = 20;
// One step more than a band is high: the last step fills each band again plus the first row
// of the band below (and the row under the screen, which is clipped).
constexpr int kBandSteps = 21;
constexpr int kBandPausePasses = 2001;

constexpr int kGridSpacing = 20;
constexpr int kGridLastOffset = 640;
// Every pixel is covered after step 19; the later steps redraw the same lines.
constexpr int kGridSteps = 41;

constexpr int kRight = 639;
constexpr int kBottom = 399;

}  // namespace

void BandWipe(machine::Machine& m, int colour) {
  m.ClearText();
  for (int i = 0; i < kBandSteps; ++i) {
    for (int j = 0; j < kBands; ++j) {
      m.FillBox(0, kBandHeight * j, kRight, kBandHeight * j + i, colour);
    }
    m.CountLoop(kBandPausePasses, kBandWipePassNanos);
  }
}

void GridWipe(machine::Machine& m, int colour) {
  for (int i = 0; i < kGridSteps; ++i) {
    for (int j = 0; j <= kGridLastOffset; j += kGridSpacing) {
      const int t = j + i;
      m.Line(0, t, kRight, t, colour);
      m.Line(t, 0, t, kBottom, colour);
    }
  }
}

}  // namespace draw
