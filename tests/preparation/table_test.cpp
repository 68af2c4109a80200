// The compiled-in table against its sources, the interpolation between its rows, the
// hazard bands on both sides of every limit, and the reader's refusals of a broken table.
#include "preparation/table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "preparation/catalogue.h"
#include "preparation/density.h"
#include "preparation/hazards.h"
#include "reagents/reagent_constants.h"

namespace preparation {
namespace {

double Density(const char* id, double percent) {
  return DensityAt(FindReagent(id)->densities, percent).value_or(NAN);
}

TEST(Table, HoldsTheSevenReagentsOfCalcFirst) {
  std::vector<std::string> calcIds, tableIds;
  for (const reagents::ReagentConstants& c : reagents::AllReagents()) calcIds.emplace_back(c.id);
  for (const ReagentData& r : TheTable().reagents) tableIds.push_back(r.id);
  ASSERT_GE(tableIds.size(), calcIds.size());
  tableIds.resize(calcIds.size());
  EXPECT_EQ(tableIds, calcIds);
  for (const ReagentData& r : TheTable().reagents) {
    if (r.densities.empty()) continue;  // water's density, as the card says
    EXPECT_EQ(r.densities.front().percent(), 0) << r.id << ": starts at water";
    EXPECT_NEAR(r.densities.front().density(), 0.9982, 1e-9) << r.id;
    for (const Bottle& b : r.bottles) {
      for (const double preset : b.presets) {
        if (b.form == "solution") {
          EXPECT_TRUE(DensityAt(r.densities, preset)) << r.id << " bottle " << preset;
        }
      }
      EXPECT_TRUE(TheTable().HasSource(b.source));
    }
  }
}

TEST(Table, MolarMassesAreSumsOfTheStandardAtomicWeights) {
  // The conventional CIAAW/IUPAC weights its source row names, added up by hand; the CRC
  // table's own 36.461 and 98.079 (older weights of Cl and S) are not these.
  constexpr double H = 1.008, C = 12.011, N = 14.007, O = 15.999, Na = 22.990, S = 32.06,
                   Cl = 35.45, K = 39.098, Mg = 24.305, Cu = 63.546, Zn = 65.38, I = 126.90,
                   Ba = 137.33, W = 2 * H + O;
  const struct {
    const char* id;
    double molarMass;
  } rows[] = {{"hcl", H + Cl},
              {"h2so4", 2 * H + S + 4 * O},
              {"acetic", 2 * C + 4 * H + 2 * O},
              {"h2o2", 2 * H + 2 * O},
              {"nh3", N + 3 * H},
              {"naoh", Na + O + H},
              {"koh", K + O + H},
              {"cuso4", Cu + S + 4 * O},
              {"cucl2", Cu + 2 * Cl},
              {"znso4", Zn + S + 4 * O},
              {"mgso4", Mg + S + 4 * O},
              {"nacl", Na + Cl},
              {"na2co3", 2 * Na + C + 3 * O},
              {"nahco3", Na + H + C + 3 * O},
              {"nh4cl", N + 4 * H + Cl},
              {"ki", K + I},
              {"baoh2", Ba + 2 * (O + H)},
              {"oxalic", 2 * C + 2 * H + 4 * O},
              {"sucrose", 12 * C + 22 * H + 11 * O}};
  for (const auto& r : rows) EXPECT_NEAR(FindReagent(r.id)->molarMass, r.molarMass, 0.0005) << r.id;
  // A hydrate's bottle: the salt and its water of crystallisation.
  const struct {
    const char* id;
    const char* bottle;
    int waters;
  } hydrates[] = {{"cuso4", "pentahydrate", 5},  {"cucl2", "dihydrate", 2},
                  {"znso4", "heptahydrate", 7},  {"mgso4", "heptahydrate", 7},
                  {"na2co3", "decahydrate", 10}, {"baoh2", "octahydrate", 8},
                  {"oxalic", "dihydrate", 2}};
  for (const auto& h : hydrates) {
    const ReagentData& r = *FindReagent(h.id);
    ASSERT_NE(r.FindBottle(h.bottle), nullptr) << h.id;
    EXPECT_NEAR(*r.FindBottle(h.bottle)->molarMass, r.molarMass + h.waters * W, 0.0015) << h.id;
  }
}

TEST(Table, DensitiesAreTheHandbooksRows) {
  // Spot rows read off the CRC Handbook's table (20 °C) by hand, and H2O2 off the makers'.
  const struct {
    const char* id;
    double percent, density;
  } rows[] = {{"hcl", 10, 1.0476},    {"hcl", 36, 1.1791},     {"hcl", 40, 1.1977},
              {"h2so4", 10, 1.0661},  {"h2so4", 96, 1.8355},   {"h2so4", 98, 1.8361},
              {"acetic", 78, 1.0681}, {"acetic", 100, 1.0477}, {"nh3", 28, 0.898},
              {"nh3", 10, 0.9575},    {"naoh", 40, 1.4299},    {"koh", 50, 1.5024},
              {"h2o2", 30, 1.1122},   {"h2o2", 35, 1.1327},    {"cuso4", 10, 1.107},
              {"cuso4", 18, 1.2059},  {"znso4", 16, 1.1806},   {"mgso4", 26, 1.2961},
              {"nacl", 26, 1.1972},   {"nacl", 25, 1.1887},    {"na2co3", 15, 1.1574},
              {"nahco3", 6, 1.0408},  {"nh4cl", 24, 1.0674},   {"ki", 40, 1.3959},
              {"oxalic", 8, 1.0355},  {"sucrose", 50, 1.2295}};
  for (const auto& r : rows) EXPECT_EQ(Density(r.id, r.percent), r.density) << r.id << r.percent;
}

TEST(Table, DensitiesAgreeWithSecondSources) {
  // Other published figures (their own rounding): a second handbook's HCl column, the makers'
  // bottle densities, a textbook's table of commercial acids and bases.
  const struct {
    const char* id;
    double percent, density, within;
  } rows[] = {{"hcl", 10, 1.048, 0.001},  {"hcl", 20, 1.098, 0.001},     {"hcl", 30, 1.149, 0.001},
              {"hcl", 34, 1.169, 0.001},  {"hcl", 38, 1.189, 0.001},     {"hcl", 37, 1.18, 0.01},
              {"h2so4", 96, 1.84, 0.005}, {"h2so4", 98, 1.84, 0.005},    {"nh3", 25, 0.91, 0.005},
              {"nh3", 28, 0.90, 0.005},   {"acetic", 99.5, 1.05, 0.005}, {"h2o2", 30, 1.11, 0.005},
              {"h2o2", 35, 1.13, 0.005}};
  for (const auto& r : rows)
    EXPECT_NEAR(Density(r.id, r.percent), r.density, r.within) << r.id << " " << r.percent;
}

TEST(Density, MonotoneBetweenRowsAndNothingOutside) {
  for (const ReagentData& r : TheTable().reagents) {
    const auto& rows = r.densities;
    if (rows.empty()) continue;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      const double lo = std::min(rows[i].density(), rows[i + 1].density());
      const double hi = std::max(rows[i].density(), rows[i + 1].density());
      for (int k = 1; k < 10; ++k) {
        const double p = rows[i].percent() + (rows[i + 1].percent() - rows[i].percent()) * k / 10;
        const double d = *DensityAt(rows, p);
        EXPECT_GE(d, lo - 1e-12) << r.id << " " << p;
        EXPECT_LE(d, hi + 1e-12) << r.id << " " << p;
      }
    }
    EXPECT_FALSE(DensityAt(rows, -0.001)) << r.id;
    EXPECT_FALSE(DensityAt(rows, rows.back().percent() + 0.001)) << r.id;
    EXPECT_FALSE(DensityAt(rows, NAN)) << r.id;
  }
  // Sulfuric acid peaks near 98 %: the curve flattens there, no overshoot past 1.8361.
  EXPECT_LE(Density("h2so4", 97.5), 1.8361);
  EXPECT_GT(Density("h2so4", 97), 1.8355);
}

TEST(Hazards, GekibutsuOnBothSidesOfEachLimit) {
  const struct {
    const char* id;
    double at, above;
  } limits[] = {{"hcl", 10, 10.1}, {"h2so4", 10, 10.1}, {"nh3", 10, 10.1},
                {"h2o2", 6, 6.1},  {"naoh", 5, 5.1},    {"koh", 5, 5.1}};
  for (const auto& l : limits) {
    EXPECT_FALSE(IsGekibutsu(*FindReagent(l.id), l.at)) << l.id << " " << l.at;
    EXPECT_TRUE(IsGekibutsu(*FindReagent(l.id), l.above)) << l.id << " " << l.above;
  }
  EXPECT_FALSE(IsGekibutsu(*FindReagent("acetic"), 100)) << "acetic acid is not 劇物";
}

TEST(Hazards, PictogramsAndSignalOnBothSidesOfEachLimit) {
  const struct {
    const char* id;
    double percent;
    std::vector<std::string> pictograms;
    const char* signal;
  } bands[] = {
      {"hcl", 9.9, {"GHS05"}, "警告"},          // corrosive to metals (H290) at any strength
      {"hcl", 10, {"GHS05", "GHS07"}, "警告"},  // GHS07 stays for STOT SE 3
      {"hcl", 24.9, {"GHS05", "GHS07"}, "警告"},
      {"hcl", 25, {"GHS05", "GHS07"}, "危険"},  // GHS07 stays for STOT SE 3
      {"h2so4", 4.9, {"GHS05"}, "警告"},
      {"h2so4", 5, {"GHS05"}, "警告"},  // irritation gives way to GHS05
      {"h2so4", 14.9, {"GHS05"}, "警告"},
      {"h2so4", 15, {"GHS05"}, "危険"},
      {"acetic", 9.9, {}, ""},
      {"acetic", 10, {"GHS07"}, "警告"},
      {"acetic", 25, {"GHS05"}, "危険"},
      {"acetic", 80, {"GHS05"}, "危険"},
      {"acetic", 80.1, {"GHS02", "GHS05"}, "危険"},
      {"h2o2", 4.9, {}, ""},
      {"h2o2", 5, {"GHS07"}, "警告"},
      {"h2o2", 7.9, {"GHS07"}, "警告"},
      {"h2o2", 8, {"GHS03", "GHS05"}, "危険"},  // oxidising from its transport class
      {"h2o2", 24.9, {"GHS03", "GHS05"}, "危険"},
      {"h2o2", 25, {"GHS03", "GHS05", "GHS07"}, "危険"},
      {"h2o2", 50, {"GHS03", "GHS05", "GHS07"}, "危険"},
      {"nh3", 0.9, {}, ""},
      {"nh3", 1, {"GHS07"}, "警告"},
      {"nh3", 3, {"GHS05"}, "危険"},  // the irritation's GHS07 gives way to GHS05
      {"nh3", 5, {"GHS05", "GHS07"}, "危険"},
      {"nh3", 24.9, {"GHS05", "GHS07"}, "危険"},
      {"nh3", 25, {"GHS05", "GHS07", "GHS09"}, "危険"},
      {"naoh", 0.4, {"GHS05"}, "警告"},
      {"naoh", 0.5, {"GHS05"}, "警告"},
      {"naoh", 1.9, {"GHS05"}, "警告"},
      {"naoh", 2, {"GHS05"}, "危険"},
      {"koh", 16.6, {"GHS05"}, "危険"},
      {"koh", 16.7, {"GHS05", "GHS07"}, "危険"},
  };
  for (const auto& b : bands) {
    const GhsLabel g = GhsAt(*FindReagent(b.id), b.percent);
    EXPECT_EQ(g.pictograms, b.pictograms) << b.id << " " << b.percent;
    EXPECT_EQ(g.Any() ? Say(*FindLanguage("ja"), Phrase(SignalKey(g))) : "", b.signal)
        << b.id << " " << b.percent;
  }
  EXPECT_EQ(SignalKey(GhsAt(*FindReagent("hcl"), 36)), "signal.danger");
  // A 30 % bottle is harmful swallowed and inhaled (GisChem); 29.9 % only swallowed.
  const auto hasH332 = [](double percent) {
    for (const std::string& h : GhsAt(*FindReagent("h2o2"), percent).hazards)
      if (h.find("H332") != std::string::npos) return true;
    return false;
  };
  EXPECT_FALSE(hasH332(29.9));
  EXPECT_TRUE(hasH332(30));
}

// The smallest table the reader takes: one reagent with its bottle, waste, glass and balance,
// to which a case adds its rows.
constexpr char kOneReagent[] =
    "source\tx\tsome book\n"
    "reagent\tw\tH2O\t18\t-\tx\n"
    "bottle\tw\tsolution\tsolution\t-\t-\t1\t1\t500\tx\n"
    "waste\tw\tordinary\tx\n"
    "glass\tcylinder\t100\t1\tx\n"
    "balance\t-\t0.1\tx\n";

// A density row holds the very double its decimal reads as, to the fourth decimal and at the
// ends of its room.
TEST(Table, DensityRowsAreTheDecimalsOfTheFile) {
  const std::string head = kOneReagent;
  const struct {
    const char* percent;
    const char* density;
    double percentValue;
    double densityValue;
  } cases[] = {
      {"0.0001", "0.9982", 0.0001, 0.9982}, {"0.5", "1.0031", 0.5, 1.0031},
      {"12.5", "1.8361", 12.5, 1.8361},     {".5", "1.", 0.5, 1},
      {"99.9999", "0.892", 99.9999, 0.892}, {"429496.7295", "0.0001", 429496.7295, 0.0001},
  };
  for (const auto& c : cases) {
    const Table t = ParseTable(head + "density\tw\t0\t1\tx\ndensity\tw\t" + c.percent + "\t" +
                               c.density + "\tx\n");
    const DensityRow& row = t.reagents.front().densities.back();
    EXPECT_EQ(row.percent(), c.percentValue) << c.percent;
    EXPECT_EQ(row.density(), c.densityValue) << c.density;
  }
}

TEST(Table, ReaderRefusesABrokenTable) {
  const std::string head = kOneReagent;
  const struct {
    const char* extra;
    const char* message;
  } cases[] = {
      {"density\tw\t0\t1\tx\n", "fewer than two density rows"},
      {"density\tw\t5\t1\tx\ndensity\tw\t1\t1\tx\n", "line 8: density rows must rise"},
      {"density\tw\t0\t1\ty\n", "line 7: unknown source 'y'"},
      {"density\tv\t0\t1\tx\n", "line 7: unknown reagent 'v'"},
      {"density\tw\t0\t1e0\tx\n", "line 7: not a number: '1e0'"},
      {"density\tw\t0\t1.00005\tx\n", "line 7: a density row's figures are at most four"},
      {"density\tw\t0.00001\t1\tx\n", "line 7: a density row's figures are at most four"},
      {"density\tw\t-1\t1\tx\ndensity\tw\t1\t1\tx\n", "none negative: '-1'"},
      {"density\tw\t0\t1\tx\ndensity\tw\t500000\t1\tx\n", "none negative: '500000'"},
      {"densities\tw\n", "line 7: unknown record 'densities'"},
      {"ghs\tw\t1\t-\tH\tGHS05\tloud\tx\n", "signal is danger or warning"},
      {"density\tw\t0\t1\n", "line 7: density takes 4 fields, not 3"},
      {"handling\tw\tcool\tx\n", "line 7: unknown handling 'cool'"},
      {"bottle\tw\tsolution\tsolution\t-\t-\t1\t1\t500\tx\n", "bottle 'solution' twice"},
      {"bottle\tw\tpenta\thydrate\tW·5H2O\t17\t1\t1\t500\tx\n",
       "a hydrate weighs more than its solute"},
      {"bottle\tw\tdry\thydrate\t-\t-\t1\t1\t500\tx\n", "a hydrate names its formula"},
      {"gekibutsu\tw\tsubstance\t10\tx\n", "a substance row takes no limit"},
      {"gekibutsu\tw/glass\tsubstance\t-\tx\n", "unknown bottle 'w/glass'"},
      {"gekibutsu\tw/solution\tabove\t10\tx\n", "a bottle's 劇物 row is substance"},
      {"waste\tw\tdrain\tx\n", "waste is ordinary, acid, alkali or heavy_metal"},
      {"waste\tw\tacid\tx\n", "line 7: one waste row a reagent"},
      {"solubility\tw\t10\tx\nsolubility\tw\t11\tx\n", "line 8: one solubility row"},
      {"alias\tw\tw\n", "alias 'w' is a reagent's id"},
      {"reagent\tw\tH2O\t18\t-\tx\n", "reagent 'w' twice"},
      {"unit\tp\t%\t%\tmass\t1\t3\tvolume\ttarget\tp\tp\tx\n", "a unit by mass is made by mass"},
      {"unit\tp\t%\t%\tmass\t1\t3\tmass\ttarget\tq\tp\tx\n"
       "density\tw\t0\t1\tx\ndensity\tw\t1\t1\tx\n",
       "unit p names no unit beside it"},
  };
  for (const auto& c : cases) {
    try {
      ParseTable(head + c.extra);
      ADD_FAILURE() << "accepted: " << c.extra;
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(ParseTable(head + "# a comment\n\ndensity\tw\t0\t1\tx\ndensity\tw\t1\t1\tx\n"));
}

// A table read from text views copies of its texts, kept by every copy of the table: the text
// it was read from may change or go, and so may the table first read.
TEST(TableReader, KeepsItsOwnCopiesOfTheText) {
  Table kept;
  {
    std::string text =
        "source\tx\tsome book\n"
        "reagent\tw\tH2O\t18\t-\tx\n"
        "bottle\tw\tsolution\tsolution\t-\t-\t1\t1,5\t500\tx\n"
        "density\tw\t0\t1\tx\ndensity\tw\t1\t1.01\tx\n"
        "handling\tw\theats\tx\n"
        "waste\tw\tacid\tx\n"
        "unit\tp\t%\t%,pc\tmass\t1\t3\tmass\ttarget\tp\tpercent\tx\n"
        "glass\tcylinder\t100\t1\tx\n"
        "balance\t-\t0.1\tx\n";
    const Table read = ParseTable(text);
    text.assign(text.size(), '#');
    kept = read;
  }
  ASSERT_EQ(kept.reagents.size(), 1u);
  const ReagentData& w = kept.reagents.front();
  EXPECT_EQ(w.id, "w");
  EXPECT_EQ(w.formula, "H2O");
  EXPECT_EQ(w.Stock().form, "solution");
  EXPECT_EQ(std::vector<double>(w.Stock().presets.begin(), w.Stock().presets.end()),
            (std::vector<double>{1, 5}));
  EXPECT_EQ(w.densities.back().density(), 1.01);
  EXPECT_EQ(w.densities.back().source, "x");
  EXPECT_TRUE(w.Handles("heats"));
  EXPECT_TRUE(w.Handles("acid"));
  ASSERT_EQ(kept.units.size(), 1u);
  EXPECT_EQ(kept.units.front().spellings.back(), "pc");
  EXPECT_EQ(kept.units.front().json, "percent");
  EXPECT_EQ(kept.glass.front().kind, "cylinder");
  EXPECT_TRUE(kept.HasSource("x"));
  EXPECT_FALSE(kept.HasSource("y"));
}

// Another stock first (--form, --from): the copy holds the bottle it was given and the flags it
// keeps, so the caller's bottle and presets may go; the table's own rows stay as they were.
TEST(Table, AnotherStockHoldsItsOwnBottle) {
  const ReagentData& naoh = *FindReagent("naoh");
  std::shared_ptr<const ReagentData> held;
  {
    Bottle made = naoh.Stock();
    const double presets[] = {2.5};
    made.id = "made";
    made.form = "solution";
    made.presets = presets;
    held = WithStock(naoh, made, "moisture");
  }
  ASSERT_EQ(held->bottles.size(), naoh.bottles.size() + 1);
  EXPECT_EQ(held->Stock().id, "made");
  ASSERT_EQ(held->Stock().presets.size(), 1u);
  EXPECT_EQ(held->Stock().presets.front(), 2.5);
  for (std::size_t i = 0; i < naoh.bottles.size(); ++i)
    EXPECT_EQ(held->bottles[i + 1].id, naoh.bottles[i].id);
  EXPECT_EQ(held->kind, Kind::Liquid);
  EXPECT_TRUE(naoh.Handles("moisture"));
  EXPECT_FALSE(held->Handles("moisture"));
  for (const Flag& f : naoh.handling)
    EXPECT_TRUE(f.flag == "moisture" || held->Handles(f.flag)) << f.flag;
  EXPECT_EQ(naoh.Stock().id, naoh.bottles.front().id);
}

}  // namespace
}  // namespace preparation
