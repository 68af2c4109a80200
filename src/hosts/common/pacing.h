// Modelled time against wall-clock time for the paced front ends (window, browser): wall time
// is modelled time times the speed; speed 0 runs as fast as it can.
#pragma once

#include <algorithm>
#include <cstdint>

namespace hosts {

struct Pacing {
  double speed = 1.0;

  bool instant() const { return speed <= 0; }
  std::int64_t WallFor(std::int64_t modelMicros) const {
    return static_cast<std::int64_t>(static_cast<double>(modelMicros) * speed);
  }
  std::int64_t ModelFor(std::int64_t wallMicros) const {
    return instant() ? 0 : static_cast<std::int64_t>(static_cast<double>(wallMicros) / speed);
  }
  // A tone lasts its modelled length on the wall clock; at speed 0 it keeps its own length,
  // since nothing else would be heard.
  double ToneSeconds(double modelSeconds) const {
    return instant() ? modelSeconds : modelSeconds * speed;
  }

  // One step of a timed wait with `modelLeft` modelled microseconds to go: waits on the wall
  // clock through `wait(wallMicros)` (which also gathers events) for at most `wakeMicros` or
  // what is left, and returns the modelled time that passed, never more than `modelLeft`. At
  // speed 0 the whole wait passes at once.
  template <typename Wait, typename WallNow>
  std::int64_t TimedWaitStep(std::int64_t modelLeft, std::int64_t wakeMicros, Wait wait,
                             WallNow wallNow) const {
    if (modelLeft <= 0) return 0;
    if (instant()) return modelLeft;
    const std::int64_t start = wallNow();
    wait(std::min(WallFor(modelLeft), wakeMicros));
    return std::clamp<std::int64_t>(ModelFor(wallNow() - start), 0, modelLeft);
  }
};

}  // namespace hosts
