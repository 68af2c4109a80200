#include "preparation/plan_data.h"

#include <string>
#include <utility>

namespace preparation {
namespace {

constexpr double kCalorie = 4.184e-3;  // kJ, the thermochemical calorie

// ΦL of sulfuric acid in cal/mol against √m (Wu and Young's table), as kJ rows by molality.
constexpr struct {
  double rootM, cal;
} kWuYoung[] = {{0.02, 370}, {0.05, 1340}, {0.1, 2585}, {0.2, 3820}, {0.3, 4370},
                {0.4, 4690}, {0.5, 4892},  {0.6, 5031}, {0.8, 5214}, {1.0, 5342},
                {1.2, 5460}, {1.4, 5589},  {1.6, 5752}, {1.8, 5967}, {2.0, 6237},
                {2.2, 6567}, {2.4, 6958},  {2.6, 7368}, {3.0, 8267}};

// ΔfH of "H2SO4 in n H2O" (kJ/mol) and at infinite dilution, NBS 1982: ΦL is their difference.
constexpr double kSulfuricInfinite = -909.27;
constexpr struct {
  double n, kj;
} kSulfuricInWater[] = {{0, -813.989},   {1, -841.791}, {1.5, -849.888}, {2, -855.440},
                        {2.5, -859.611}, {3, -862.912}, {3.5, -865.611}, {4, -867.879},
                        {4.5, -869.808}, {5, -871.477}, {5.5, -872.937}, {6, -874.222}};

// Integral enthalpies of solution H(n), kJ/mol, of the solute in n mol of water (Koretsky's
// table): the heat between two strengths is the difference of their rows.
constexpr double kKoretskySulfuricN1 = -31.076;  // H2SO4(l) into 1 H2O
constexpr struct {
  double n, kj;
} kAmmonia[] = {{1, -29.539},  {2, -32.049},  {3, -32.761},  {4, -33.263},  {5, -33.598},
                {10, -34.267}, {20, -34.434}, {50, -34.518}, {100, -34.560}};
constexpr double kAmmoniaInfinite = -34.644;
constexpr struct {
  double n, kj;
} kSodiumHydroxide[] = {{3, -28.886},  {4, -34.430},  {5, -37.761},  {10, -42.501},
                        {20, -42.865}, {50, -42.526}, {100, -42.334}};
constexpr double kSodiumHydroxideInfinite = -42.869;

// Hydrochloric acid: −ΔdilH to infinite dilution, kJ/mol, by molality.
constexpr double kHcl[][2] = {{0.1, 0.556}, {0.5, 1.172}, {1, 1.695},  {2, 2.623}, {3, 3.506},
                              {4, 4.402},   {5, 5.318},   {6, 6.268},  {7, 7.217}, {8, 8.201},
                              {9, 9.213},   {10, 10.24},  {15, 15.40}, {20, 19.87}};
constexpr double kAcetic[][2] = {{1.5, 0.678}, {2, 0.803},  {3, 1.025},  {5, 1.393},
                                 {10, 1.824},  {15, 1.962}, {20, 2.075}, {55.506, 2.167}};

// The rows, worked out when the program is compiled: constant data, no code to build them.
struct EnthalpyTable {
  EnthalpyRow rows[80];
  std::size_t size;
};

constexpr EnthalpyTable MakeEnthalpyRows() {
  EnthalpyTable t{};
  const auto add = [&t](EnthalpyRow row) { t.rows[t.size++] = row; };
  // The pure acid: the two tables agree from 1 H2O a mol on (ΦL 67.48 kJ/mol) but not on
  // the pure liquid, the stock itself. Koretsky's pure acid gives 31.08 kJ/mol going into
  // 1 H2O, NBS 1982 27.80: the larger is taken, the cautious one for a cooling rule.
  const double phiAtOne = kSulfuricInWater[1].kj - kSulfuricInfinite;
  add({"h2so4", Basis::Pure, 0, phiAtOne - kKoretskySulfuricN1, "koretsky"});
  for (const auto& s : kSulfuricInWater)
    if (s.n > 0) add({"h2so4", Basis::WaterPerMol, s.n, s.kj - kSulfuricInfinite, "nbs82"});
  for (const auto& w : kWuYoung)
    add({"h2so4", Basis::Molality, w.rootM * w.rootM, w.cal * kCalorie, "wuyoung"});
  for (const auto& h : kHcl) add({"hcl", Basis::Molality, h[0], h[1], "crc-dil"});
  for (const auto& a : kAcetic) add({"acetic", Basis::Molality, a[0], a[1], "crc-dil"});
  // The pure acid: ΦL is −ΔsolH° of the liquid (−1.51 kJ/mol).
  add({"acetic", Basis::Pure, 0, 1.51, "crc-sol"});
  // Ammonia and sodium hydroxide: ΦL(n) = H(n) − H(∞) within the one table.
  for (const auto& a : kAmmonia)
    add({"nh3", Basis::WaterPerMol, a.n, a.kj - kAmmoniaInfinite, "koretsky"});
  for (const auto& a : kSodiumHydroxide)
    add({"naoh", Basis::WaterPerMol, a.n, a.kj - kSodiumHydroxideInfinite, "koretsky"});
  return t;
}

constexpr EnthalpyTable kEnthalpyRows = MakeEnthalpyRows();

}  // namespace

const std::vector<PlanSource>& PlanSources() {
  static const std::vector<PlanSource> sources = {
      {"nbs82",
       "Wagman et al., The NBS Tables of Chemical Thermodynamic Properties, J. Phys. Chem. Ref. "
       "Data 11, Suppl. 2 (1982): ΔfH of H2SO4(l) −813.989 and of H2SO4 in n H2O (n = 1 to 6) "
       "and at infinite dilution −909.27 kJ/mol; the 1, 10, 50 and 100 H2O values as a "
       "textbook quotes them (−841.8, −880.5, −886.8, −887.7) agree"},
      {"wuyoung",
       "Wu and Young, Enthalpies of dilution of aqueous electrolytes: sulfuric acid, "
       "hydrochloric acid and lithium chloride, J. Res. NBS 85, 11 (1980), table 5: ΦL of "
       "H2SO4 against √m to 9 mol/kg, cal/mol (1 cal = 4.184 J)"},
      {"crc-dil",
       "CRC Handbook of Chemistry and Physics, \"Enthalpy of Dilution of Acids\" (after Parker, "
       "Thermal Properties of Aqueous Uni-Univalent Electrolytes, NSRDS-NBS 2, 1965): −ΔdilH "
       "to infinite dilution at 25 °C against molality, HCl and acetic acid"},
      {"crc-sol",
       "CRC Handbook of Chemistry and Physics, \"Enthalpy of Solution of Electrolytes\" (after "
       "Parker 1965): ΔsolH° at infinite dilution, 25 °C: NaOH(c) −44.51, KOH(c) −57.61, "
       "CH3COOH(l) −1.51 kJ/mol"},
      {"koretsky",
       "Koretsky, Engineering and Chemical Thermodynamics, 2nd ed., Wiley, table 6.1: "
       "integral enthalpies of solution at 25 °C, kJ per mol of solute in n mol of water: "
       "NH3(g) n = 1 to 100 and infinite (−34.644), NaOH(s) n = 3 to 100 and infinite "
       "(−42.869), H2SO4(l) into 1 H2O −31.076; read from its transcription in the public "
       "data file eng_data/heat_of_mixing/enthalpies-of-solution.csv (dollodart/chepy). "
       "Second sources: 10 % NH3 from 28 % gives 1.72 kJ/mol as the facts sheet works it; "
       "NaOH at infinite dilution −44.51 (crc-sol, the larger, is taken there)"},
      {"h2o2-fh",
       "NBS values ΔfH° H2O2(l) −187.8 and H2O2(aq, undissociated) −191.2 kJ/mol, as quoted "
       "on a heat-of-formation calculator page (cal12.calculator.city); the CRC Handbook's "
       "Standard Thermodynamic Properties of Chemical Substances lists the liquid at −187.8"},
      {"jis-k8364",
       "JIS K 8364:2013, 6.2 a): 「JIS K 8085 に規定するアンモニア水（質量分率 28.0 %〜30.0 %）」 "
       "(ngfr.net/4617.html); NARO's table of reagents sold (強アンモニア水 28 %) agrees"},
      {"naro",
       "農研機構 動物衛生研究部門「酸塩基試薬の調製法」, table of reagents sold: 塩酸 37 % "
       "(1.19), 硫酸 95 % (1.84), 過酸化水素 30 % (1.11) (www.naro.go.jp/niah/disease/biochem/"
       "san_enki/); with ja.wikipedia 「硫酸」 (市販の濃硫酸は 96〜98 % 程度) for sulfuric acid"},
      {"shelf",
       "Reagent grades sold in Japan (reagents.tsv's shelf row), where the JIS table itself "
       "was not read: HCl 35.0–37.0 % (JIS K 8180; 37 % confirmed as sold by naro), H2O2 "
       "30.0–35.5 % (JIS K 8230; 30 % confirmed by naro), acetic acid 99.7 % or more "
       "(JIS K 8355); a solid's purity from its label's minimum (NaOH 97.0 %, KOH 85.0 %, "
       "JIS K 8364 weighs 10.3 g and 11.8 g for 10 g)"},
      {"school",
       "School safety guides (as reagents.tsv's school row): concentrated HCl, NH3 and acetic "
       "acid in a fume hood; sulfuric acid and the hydroxides heat on mixing; the hydroxides "
       "take up moisture"},
      {"astm-e1272",
       "ASTM E1272-02 (2012), the standard for laboratory glass graduated "
       "Cylinders, table 1, class B (twice class A) to contain: 10 ml ±0.20, 25 ±0.34, "
       "50 ±0.50, 100 ±1.00, 250 ±2.00, 500 ±4.00 ml; least graduation 0.2, 0.5, 1, 1, 2, 5, "
       "and 10 ml for 1000 ml (normservis.cz copy of the scope and table)"},
      {"jis-r3505",
       "JIS R 3505:1994 ガラス製体積計: classes A and B by tolerance (付表 1–8, not read "
       "here); its 1000 ml measuring cylinder class B ±10 ml (class A ±5) as a reader "
       "quotes it (os-nightsky.blogspot.com, 2018-06). ISO 4788's class B is twice class A "
       "as ASTM E1272 and E288 state for theirs"},
      {"astm-e969",
       "ASTM E969-02 (2012), Glass Volumetric (Transfer) Pipets, table 1, class B: 1 ml "
       "±0.012, 2 ±0.012, 5 ±0.02 ml (standards.iteh.ai sample)"},
      {"unread",
       "Not read from a published table in this work: ISO 648 one-mark pipettes of 10 to "
       "50 ml, ISO 835 graduated pipettes and ISO 1042 flasks, class B, taken as twice the "
       "class A figures these standards are widely quoted with (pipettes 10 ml ±0.04, 20 and "
       "25 ±0.06, 50 ±0.1; graduated 1 ml ±0.01 … 10 ±0.1; flasks 100 ml ±0.2, 250 ±0.3, "
       "500 ±0.5, 1000 ±0.8); to be checked against JIS R 3505's 付表"},
      {"glass",
       "Our choice of typical school equipment, not a published figure: beakers 50–2000 ml, "
       "balances reading 0.01 g (to 200 g) and 0.1 g (to 3000 g); each beaker's own mass an "
       "allowance rounded up from the 35–45 g a 50 ml borosilicate low-form beaker typically "
       "weighs (50 ml 45 g, 100 ml 70 g, 200 ml 110 g, 300 ml 150 g, 500 ml 220 g, 1000 ml "
       "400 g, 2000 ml 750 g)"},
  };
  return sources;
}

std::span<const EnthalpyRow> EnthalpyRows() { return {kEnthalpyRows.rows, kEnthalpyRows.size}; }

const std::vector<SolutionRow>& SolutionRows() {
  static const std::vector<SolutionRow> rows = {{"naoh", -44.51, "crc-sol"},
                                                {"koh", -57.61, "crc-sol"}};
  return rows;
}

const std::vector<BoundRow>& BoundRows() {
  // Hydrogen peroxide: ΔfH° of the liquid −187.8 and in water (undissociated, infinite
  // dilution) −191.2 kJ/mol; no table between, so the whole 3.4 kJ/mol is the bound.
  static const std::vector<BoundRow> rows = {{"h2o2", -187.8 - -191.2, "h2o2-fh"}};
  return rows;
}

const std::vector<GradeDataRow>& GradeRows() {
  static const std::vector<GradeDataRow> rows = {
      {"hcl", 35, 37, "shelf"},    {"h2so4", 95, 98, "naro"},      {"nh3", 28, 30, "jis-k8364"},
      {"h2o2", 30, 35.5, "shelf"}, {"acetic", 99.7, 100, "shelf"},
  };
  return rows;
}

const std::vector<FlagRow>& FlagRows() {
  // solid, heats, fuming, sulfuric, oxidiser, absorbs moisture
  static const std::vector<FlagRow> rows = {
      {"hcl", {false, false, true, false, false, false}, "school"},
      {"h2so4", {false, true, false, true, false, false}, "school"},
      {"acetic", {false, false, true, false, false, false}, "school"},
      {"h2o2", {false, false, false, false, true, false}, "school"},
      {"nh3", {false, false, true, false, false, false}, "school"},
      {"naoh", {true, true, false, false, false, true}, "school"},
      {"koh", {true, true, false, false, false, true}, "school"},
  };
  return rows;
}

const std::vector<MeasureRow>& MeasureRows() {
  static const std::vector<MeasureRow> rows = {
      {Ware::Cylinder, 10, 0.2, 0.2, "astm-e1272"},
      {Ware::Cylinder, 25, 0.5, 0.34, "astm-e1272"},
      {Ware::Cylinder, 50, 1, 0.5, "astm-e1272"},
      {Ware::Cylinder, 100, 1, 1, "astm-e1272"},
      {Ware::Cylinder, 250, 2, 2, "astm-e1272"},
      {Ware::Cylinder, 500, 5, 4, "astm-e1272"},
      {Ware::Cylinder, 1000, 10, 10, "jis-r3505"},
      {Ware::VolumetricFlask, 100, 0, 0.2, "unread"},
      {Ware::VolumetricFlask, 250, 0, 0.3, "unread"},
      {Ware::VolumetricFlask, 500, 0, 0.5, "unread"},
      {Ware::VolumetricFlask, 1000, 0, 0.8, "unread"},
      {Ware::VolumetricPipette, 1, 0, 0.012, "astm-e969"},
      {Ware::VolumetricPipette, 2, 0, 0.012, "astm-e969"},
      {Ware::VolumetricPipette, 5, 0, 0.02, "astm-e969"},
      {Ware::VolumetricPipette, 10, 0, 0.04, "unread"},
      {Ware::VolumetricPipette, 20, 0, 0.06, "unread"},
      {Ware::VolumetricPipette, 25, 0, 0.06, "unread"},
      {Ware::VolumetricPipette, 50, 0, 0.1, "unread"},
      {Ware::GraduatedPipette, 1, 0.01, 0.01, "unread"},
      {Ware::GraduatedPipette, 2, 0.02, 0.02, "unread"},
      {Ware::GraduatedPipette, 5, 0.05, 0.05, "unread"},
      {Ware::GraduatedPipette, 10, 0.1, 0.1, "unread"},
      // A beaker: its own mass in g, as a balance carries it, as `step`.
      {Ware::Beaker, 50, 45, 0, "glass"},
      {Ware::Beaker, 100, 70, 0, "glass"},
      {Ware::Beaker, 200, 110, 0, "glass"},
      {Ware::Beaker, 300, 150, 0, "glass"},
      {Ware::Beaker, 500, 220, 0, "glass"},
      {Ware::Beaker, 1000, 400, 0, "glass"},
      {Ware::Beaker, 2000, 750, 0, "glass"},
      // A balance: its capacity in g as `ml`, its reading as `step`.
      {Ware::Balance, 200, 0.01, 0.01, "glass"},
      {Ware::Balance, 3000, 0.1, 0.1, "glass"},
  };
  return rows;
}

Thermal ThermalOf(std::string_view reagent, double molarMass) {
  Thermal t;
  t.molarMass = molarMass;
  for (const EnthalpyRow& r : EnthalpyRows()) {
    if (reagent != r.reagent) continue;
    double percent = 100;
    if (r.basis == Basis::Molality)
      percent = r.x * molarMass / (1000 + r.x * molarMass) * 100;
    else if (r.basis == Basis::WaterPerMol)
      percent = molarMass / (molarMass + r.x * kWaterMolarMass) * 100;
    t.dilution.push_back({percent, r.kjPerMol});
  }
  if (!t.dilution.empty()) {
    t.dilution.push_back({0, 0});
    // In order of strength by insertion: a few dozen points, no two at one strength
    // (plan_test), where std::sort's instantiation cost the page's module 0.8 KB.
    auto& d = t.dilution;
    for (std::size_t i = 1; i < d.size(); ++i)
      for (std::size_t j = i; j > 0 && d[j].percent < d[j - 1].percent; --j)
        std::swap(d[j - 1], d[j]);
  }
  for (const SolutionRow& s : SolutionRows())
    if (reagent == s.reagent) t.solutionKjPerMol = s.kjPerMol;
  for (const BoundRow& b : BoundRows())
    if (reagent == b.reagent) t.atMostKjPerMol = b.kjPerMol;
  return t;
}

ReagentFlags FlagsOf(std::string_view reagent) {
  for (const FlagRow& f : FlagRows())
    if (reagent == f.reagent) return f.flags;
  return {};
}

std::vector<GradeRow> GradesOf(std::string_view reagent) {
  std::vector<GradeRow> out;
  for (const GradeDataRow& g : GradeRows())
    if (reagent == g.reagent) out.push_back({g.low, g.high});
  return out;
}

const Glassware& SchoolGlassware() {
  static const Glassware glass = [] {
    Glassware g;
    for (const MeasureRow& r : MeasureRows()) {
      const Measure m{r.ml, r.step, r.toleranceMl};
      switch (r.kind) {
        case Ware::Cylinder:
          g.cylinders.push_back(m);
          break;
        case Ware::VolumetricFlask:
          g.flasks.push_back(m);
          break;
        case Ware::VolumetricPipette:
          g.volumetricPipettes.push_back(m);
          break;
        case Ware::GraduatedPipette:
          g.graduatedPipettes.push_back(m);
          break;
        case Ware::Beaker:
          g.beakers.push_back({r.ml, r.step});
          break;
        case Ware::Balance:
          g.balances.push_back({r.ml, r.step});
          break;
        default:
          break;
      }
    }
    return g;
  }();
  return glass;
}

}  // namespace preparation
