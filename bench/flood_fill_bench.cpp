// The flood fill alone, on the two shapes the screens fill most: the face of a full-screen
// panel (the menu's, 620 x 380 pixels) and the face of a button (99 x 19). Each pass paints
// the other of two colours, so the region is the same every pass and nothing is copied.
#include <benchmark/benchmark.h>

#include "machine/graphics_plane.h"

namespace {

constexpr int kOutline = 7;

// The outlines of a panel as DrawPanel leaves them before its fills: two boxes and the four
// diagonals that cut the frame into bands.
machine::GraphicsPlane PanelOutline(int x1, int y1, int x2, int y2, int bevel) {
  machine::GraphicsPlane plane;
  plane.Box(x1, y1, x2, y2, kOutline);
  plane.Box(x1 + bevel, y1 + bevel, x2 - bevel, y2 - bevel, kOutline);
  plane.Line(x1, y1, x1 + bevel, y1 + bevel, kOutline);
  plane.Line(x2, y2, x2 - bevel, y2 - bevel, kOutline);
  plane.Line(x1, y2, x1 + bevel, y2 - bevel, kOutline);
  plane.Line(x2, y1, x2 - bevel, y1 + bevel, kOutline);
  return plane;
}

void FillFace(benchmark::State& state, int x1, int y1, int x2, int y2, int bevel) {
  machine::GraphicsPlane plane = PanelOutline(x1, y1, x2, y2, bevel);
  int paint = 3;
  long painted = 0;
  for (auto _ : state) {
    painted = plane.FloodFill((x1 + x2) / 2, (y1 + y2) / 2, paint, kOutline);
    paint ^= 5;  // 3, 6, 3, ...
    benchmark::DoNotOptimize(plane);
  }
  state.SetItemsProcessed(state.iterations() * painted);
  state.counters["pixels"] = static_cast<double>(painted);
}

void FloodFillPanelFace(benchmark::State& state) { FillFace(state, 0, 0, 639, 399, 9); }
void FloodFillButtonFace(benchmark::State& state) { FillFace(state, 380, 350, 490, 380, 5); }

BENCHMARK(FloodFillPanelFace)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloodFillButtonFace)->Unit(benchmark::kMicrosecond);

}  // namespace
