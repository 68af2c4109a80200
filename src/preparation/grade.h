// The deleterious-substance limit with the bottle's tolerance: a bottle labelled 36 % may hold
// anything in its grade's range, so a solution made with fixed readings is judged at the strongest
// bottle.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace preparation {

struct GradeRange {
  double low, high;  // mass % (or a solid's purity)
};

// A grade sold with a range: a typed strength inside it takes it.
struct GradeRow {
  double low, high;
};

// The range a bottle of `percent` may hold: the grade's range where the strength lies in
// one, a solid's label minimum to 100 %, else one point either side of what was typed.
GradeRange RangeOf(double percent, bool solid, const std::vector<GradeRow>& grades);

// The mass % that the planned readings for `target` make from a bottle of `stockPercent`.
using MadeAt = std::function<double(double target, double stockPercent)>;

struct GekibutsuJudgement {
  bool nearLimit = false;  // some bottle in the range brings the solution over the limit
  double strongestMadePercent = 0;
  double belowLimitTarget = 0;  // the strongest target at or below the limit for any bottle
};

// Judged for the target `target` (the unit MadeAt takes), against `limitPercent`.
GekibutsuJudgement JudgeGekibutsu(double limitPercent, GradeRange range, double target,
                                  const MadeAt& made);

}  // namespace preparation
