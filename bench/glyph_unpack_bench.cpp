// Unpacking the packed glyph tables, as a program built with LABORION_PACKED_GLYPHS does once
// at its first text beyond the resident glyphs: the glyphs' stream with the readings' stream
// (a native build), and the readings' stream alone (which the web page leaves to the browser).
#include <benchmark/benchmark.h>

#include "machine/glyph_data.h"
#include "machine/glyph_packing.h"

namespace {

namespace data = machine::glyph_data;

void UnpackGlyphTables(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(machine::glyph_packing::Unpack(
        data::kPacked, data::kPackedSize,
        machine::glyph_packing::UnpackReadings(data::kPackedReadings, data::kPackedReadingsSize)));
  }
}
BENCHMARK(UnpackGlyphTables)->Unit(benchmark::kMillisecond);

void UnpackCodePage932Readings(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        machine::glyph_packing::UnpackReadings(data::kPackedReadings, data::kPackedReadingsSize));
  }
}
BENCHMARK(UnpackCodePage932Readings)->Unit(benchmark::kMillisecond);

}  // namespace
