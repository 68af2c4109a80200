#include "preparation/density.h"

#include <cmath>
#include <vector>

namespace preparation {
namespace {

// The three-point end derivative, kept to the sign of the end interval and to three times
// its slope (the shape-preserving choice at the ends).
double EndSlope(double h0, double h1, double d0, double d1) {
  double slope = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
  if ((slope > 0) != (d0 > 0) || slope == 0) return 0;
  if ((d0 > 0) != (d1 > 0) && std::fabs(slope) > std::fabs(3 * d0)) slope = 3 * d0;
  return slope;
}

std::vector<double> Slopes(std::span<const DensityRow> rows) {
  const std::size_t n = rows.size();
  std::vector<double> h(n - 1), d(n - 1), m(n, 0.0);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    h[i] = rows[i + 1].percent() - rows[i].percent();
    d[i] = (rows[i + 1].density() - rows[i].density()) / h[i];
  }
  if (n == 2) {
    m[0] = m[1] = d[0];
    return m;
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (d[i - 1] * d[i] <= 0) continue;  // a turn or a flat: the slope there is 0
    const double w1 = 2 * h[i] + h[i - 1];
    const double w2 = h[i] + 2 * h[i - 1];
    m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i]);
  }
  m[0] = EndSlope(h[0], h[1], d[0], d[1]);
  m[n - 1] = EndSlope(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
  return m;
}

}  // namespace

std::optional<double> DensityAt(std::span<const DensityRow> rows, double percent) {
  if (rows.size() < 2 || !(percent >= rows.front().percent() && percent <= rows.back().percent()))
    return std::nullopt;
  std::size_t i = 0;
  while (i + 2 < rows.size() && percent > rows[i + 1].percent()) ++i;
  const DensityRow& a = rows[i];
  const DensityRow& b = rows[i + 1];
  if (percent == a.percent()) return a.density();
  if (percent == b.percent()) return b.density();
  const std::vector<double> m = Slopes(rows);
  const double h = b.percent() - a.percent();
  const double t = (percent - a.percent()) / h;
  const double t2 = t * t;
  const double t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * a.density() + (t3 - 2 * t2 + t) * h * m[i] +
         (-2 * t3 + 3 * t2) * b.density() + (t3 - t2) * h * m[i + 1];
}

std::optional<double> DensityOf(const ReagentData& reagent, double percent) {
  if (!reagent.densities.empty()) return DensityAt(reagent.densities, percent);
  if (!(percent >= 0 && percent <= 100)) return std::nullopt;
  return 0.9982;  // water at 20 °C
}

double MolPerLitre(const ReagentData& reagent, double percent, double density) {
  return GramsPerLitre(percent, density) / reagent.molarMass;
}

double GramsPerLitre(double percent, double density) { return percent * density * 10; }

std::optional<double> PercentForMolarity(const ReagentData& reagent, double molPerLitre) {
  const List<DensityRow>& rows = reagent.densities;
  double lo = rows.front().percent();
  double hi = rows.back().percent();
  const auto molarity = [&](double p) { return MolPerLitre(reagent, p, *DensityAt(rows, p)); };
  if (!(molPerLitre >= molarity(lo) && molPerLitre <= molarity(hi))) return std::nullopt;
  for (int step = 0; step < 100 && hi - lo > 1e-12; ++step) {
    const double mid = (lo + hi) / 2;
    (molarity(mid) < molPerLitre ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

}  // namespace preparation
