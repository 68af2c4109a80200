// One menu pass on the headless machine at speed 0: from the clear to the first poll.
#include <benchmark/benchmark.h>

#include "hosts/headless/headless_machine.h"
#include "shell/program.h"

namespace {

void MenuPass(benchmark::State& state) {
  for (auto _ : state) {
    hosts::HeadlessMachine machine;  // ends the program at the first wait point
    benchmark::DoNotOptimize(shell::RunProgram(machine));
    benchmark::DoNotOptimize(machine.graphics());
  }
}
BENCHMARK(MenuPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
