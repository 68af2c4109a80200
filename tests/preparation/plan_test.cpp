// The method planner against its rules: each rule over a table of plans, worked plans
// checked by hand, 劇物 at the bottle's tolerance, and a grid of plans over every reagent
// whose figures are printed beside today's card's for the same grid.
#include "preparation/plan.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "preparation/card_model.h"
#include "preparation/decimal.h"
#include "preparation/density.h"
#include "preparation/grade.h"
#include "preparation/plan_data.h"
#include "preparation/thermal.h"

namespace preparation {
namespace {

PlanInput InputFor(const char* id, double target, bool toMark, double ml, double stock = 0,
                   int groups = 0, double perGroup = 0) {
  const ReagentData* r = FindReagent(id);
  EXPECT_NE(r, nullptr) << id;
  PlanInput in;
  in.molarMass = r->molarMass;
  in.density = [r](double p) { return DensityAt(r->densities, p); };
  in.stockPercent = stock > 0 ? stock : r->Stock().strength;
  in.flags = FlagsOf(id);
  in.thermal = ThermalOf(id, r->molarMass);
  in.glass = &SchoolGlassware();
  in.target = target;
  in.toMark = toMark;
  in.wholeMl = ml;
  in.groups = groups;
  in.perGroupMl = perGroup;
  in.gekibutsuAbove = r->gekibutsuAbove;
  return in;
}

const Action* Find(const Plan& p, Do what, int stage = 1) {
  for (const Action& a : p.actions)
    if (a.what == what && a.stage == stage) return &a;
  return nullptr;
}

std::size_t IndexOf(const Plan& p, Do what, int stage = 1) {
  for (std::size_t i = 0; i < p.actions.size(); ++i)
    if (p.actions[i].what == what && p.actions[i].stage == stage) return i;
  return p.actions.size();
}

// Every rule a plan must keep, checked from its actions alone; the broken ones, by name.
std::vector<std::string> Broken(const Plan& p, const PlanInput& in) {
  std::vector<std::string> out;
  if (p.refusal) {
    if (p.refusal->code == Refuse::None) out.push_back("refused without a code");
    return out;
  }
  if (std::fabs(p.offPercent) > p.precisionPercent + 1e-9) out.push_back("imprecise");
  if (in.toMark && p.precisionPercent > 1) out.push_back("loose precision");
  double before[3] = {0, 0, 0};
  double finalOf[3] = {0, 0, 0};
  for (const Action& a : p.actions)
    if (a.what == Do::MakeUp || a.what == Do::Mix) finalOf[a.stage] = a.strengthPercent;
  // What each stage's vessel holds, g, with the stock's own ml as they were read.
  double heldG[3] = {0, 0, 0};
  const auto gramsOf = [&in](const Action& a, double percent) {
    if (a.unit == Amount::G) return a.amount;
    const std::optional<double> rho = in.density(percent);
    return a.amount * (rho ? *rho : 1.0);
  };
  bool cooled[3] = {false, false, false};
  bool warm[3] = {false, false, false};
  bool stockIn[3] = {false, false, false};
  bool apartLeft[3] = {false, false, false};
  for (const Action& a : p.actions) {
    const int s = a.stage;
    const bool pours = a.what == Do::Water || a.what == Do::Rinse || a.what == Do::MakeUp;
    if (pours && stockIn[s]) {
      if (before[s] > 1.25 * finalOf[s] + 1e-9) out.push_back("water onto a strong mixture");
      if (in.flags.sulfuric && before[s] > 40) out.push_back("water onto sulfuric acid");
    }
    if (a.what == Do::Cool) cooled[s] = true;
    if (a.what == Do::Water || a.what == Do::Rinse) heldG[s] += gramsOf(a, 0);
    if (a.tool == Ware::Cylinder && a.toolStep > 0 &&
        std::fabs(a.amount / a.toolStep - std::round(a.amount / a.toolStep)) > 1e-6)
      out.push_back("cylinder off its graduation");
    if (a.what == Do::MakeUp && a.vessel == Ware::Cylinder) {
      const Measure* c = Exactly(in.glass->cylinders, a.vesselMl);
      if (!c || std::fabs(a.amount / c->step - std::round(a.amount / c->step)) > 1e-6)
        out.push_back("cylinder off its graduation");
    }
    // Before the make-up, the mixture's own volume (the contraction counted) within the mark.
    if (a.what == Do::MakeUp && s == 1 && stockIn[s] && heldG[s] > 0) {
      const std::optional<double> rho = in.density(before[s]);
      if (rho && heldG[s] / *rho > a.amount + 1e-9) out.push_back("past the mark");
    }
    if (a.what == Do::Stock || a.what == Do::Solid) {
      if (s == 1) heldG[s] += gramsOf(a, in.flags.solid ? 100 : in.stockPercent);
      if (s == 1 && a.vessel == Ware::Beaker) {
        const std::optional<double> rho = in.density(a.strengthPercent);
        if (rho && heldG[s] / *rho > a.vesselMl * 2 / 3 + 1e-9)
          out.push_back("beaker over two thirds");
      }
      stockIn[s] = true;
      if (a.temperatureC - 20 > 5 && !cooled[s]) out.push_back("no cooling");
      if (a.temperatureC - 20 > 5) warm[s] = true;
      if (a.vessel == Ware::VolumetricFlask && a.temperatureC - 20 >= 2)
        out.push_back("the flask heats");
      if (s == 1 && in.flags.fuming && in.stockPercent > 10 && !a.Has(kFumeHood))
        out.push_back("fuming stock outside the hood");
      // Weighed: onto the water (fuming stock, sulfuric acid), or on its own in a small
      // beaker on a balance that carries both, which is then rinsed into the water.
      const bool strongFuming = in.flags.fuming && in.stockPercent > 10;
      if (a.unit == Amount::G && !a.Has(kTare) && !a.Has(kApart))
        out.push_back("weighed without a vessel");
      if (s == 1 && a.Has(kApart) && (strongFuming || in.flags.sulfuric))
        out.push_back("stock weighed alone");
      if (a.Has(kApart)) {
        const Beaker* b = nullptr;
        for (const Beaker& x : in.glass->beakers)
          if (x.ml == a.apartMl) b = &x;
        if (!b || a.amount + b->massG > a.toolSize + 1e-9) out.push_back("beyond the balance");
        apartLeft[s] = true;
      }
      // Where the finest balance carries it, a coarser one is no reading.
      if (a.tool == Ware::Balance && a.Has(kApart) && a.toolStep > in.glass->balances[0].step) {
        for (const Beaker& x : in.glass->beakers)
          if (x.ml == a.apartMl && x.massG + a.amount <= in.glass->balances[0].capacityG)
            out.push_back("a coarser balance than the one that carries it");
      }
    }
    if (a.what == Do::Rinse && a.Has(kApart)) apartLeft[s] = false;
    if ((a.what == Do::Transfer || a.what == Do::MakeUp || a.what == Do::Mix) && apartLeft[s])
      out.push_back("weighing beaker left unrinsed");
    if (a.what == Do::Wait) warm[s] = false;
    if ((a.what == Do::Transfer || a.what == Do::MakeUp) && warm[s])
      out.push_back("moved or made up warm");
    if ((a.tool == Ware::GraduatedPipette || a.tool == Ware::VolumetricPipette) && !a.Has(kFiller))
      out.push_back("pipette without a filler");
    if (a.what == Do::MakeUp && a.vessel == Ware::VolumetricFlask && !a.Has(kAtMark))
      out.push_back("flask not to its mark");
    if (a.what == Do::MakeUp && a.vessel == Ware::Cylinder && !a.Has(kAtGraduation))
      out.push_back("cylinder not at a graduation");
    if (a.what == Do::Mix && a.vessel == Ware::VolumetricFlask && !a.Has(kStopper))
      out.push_back("flask not stoppered");
    if (a.vessel == Ware::Beaker && a.what == Do::Mix && a.vesselMl * 2 / 3 < p.batchMl - 1e-9 &&
        p.route != Route::TwoSteps)
      out.push_back("beaker over two thirds");
    if (a.strengthPercent > 0 || pours) before[s] = a.strengthPercent;
  }
  return out;
}

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += x + "; ";
  return s;
}

TEST(Plan, EachRuleHoldsOverATableOfPlans) {
  const struct {
    const char* id;
    double target;
    bool mol;
    double ml;
  } cases[] = {
      {"h2so4", 6, true, 1000},   {"h2so4", 1, true, 100},   {"h2so4", 0.05, true, 250},
      {"h2so4", 2.5, false, 100}, {"h2so4", 60, false, 500}, {"hcl", 6, true, 1000},
      {"hcl", 1, true, 100},      {"hcl", 0.01, true, 100},  {"hcl", 9.9, false, 100},
      {"nh3", 10, false, 100},    {"nh3", 1, true, 250},     {"acetic", 1, true, 500},
      {"h2o2", 3, false, 100},    {"naoh", 5, false, 100},   {"naoh", 1, true, 1000},
      {"koh", 0.1, true, 100},    {"naoh", 0.1, true, 60},   {"hcl", 2, true, 2500},
  };
  for (const auto& c : cases) {
    const PlanInput in = InputFor(c.id, c.target, c.mol, c.ml);
    const Plan p = MakePlan(in);
    EXPECT_FALSE(p.refusal) << c.id << " " << c.target;
    EXPECT_EQ(Joined(Broken(p, in)), "")
        << c.id << " " << c.target << (c.mol ? " mol/L " : " % ") << c.ml << " ml";
  }
}

TEST(Plan, TheCheckerCatchesABrokenPlan) {
  // The checker itself: the same plan, each rule broken in turn, is caught.
  const PlanInput in = InputFor("h2so4", 1, true, 100);
  const Plan good = MakePlan(in);
  ASSERT_EQ(Joined(Broken(good, in)), "");
  const struct {
    const char* broken;
    void (*spoil)(Plan&);
  } cases[] = {
      {"no cooling",
       [](Plan& p) {
         std::erase_if(p.actions, [](const Action& a) { return a.what == Do::Cool; });
       }},
      {"moved or made up warm",
       [](Plan& p) {
         std::erase_if(p.actions, [](const Action& a) { return a.what == Do::Wait; });
       }},
      {"water onto a strong mixture",
       [](Plan& p) { p.actions[IndexOf(p, Do::Transfer)].strengthPercent = 50; }},
      {"flask not stoppered", [](Plan& p) { p.actions[IndexOf(p, Do::Mix)].care = 0; }},
      {"imprecise", [](Plan& p) { p.offPercent = 0.7; }},
      {"past the mark", [](Plan& p) { p.actions[IndexOf(p, Do::Water)].amount += 20; }},
      {"cylinder off its graduation",
       [](Plan& p) { p.actions[IndexOf(p, Do::Water)].amount += 0.3; }},
      {"beaker over two thirds", [](Plan& p) { p.actions[IndexOf(p, Do::Stock)].vesselMl = 100; }},
  };
  for (const auto& c : cases) {
    Plan spoilt = good;
    c.spoil(spoilt);
    EXPECT_NE(Joined(Broken(spoilt, in)).find(c.broken), std::string::npos) << c.broken;
  }
  // A solid weighed on its own: its small beaker rinsed in, on the finest balance that
  // carries it; and a fuming stock never weighed so.
  const PlanInput solidIn = InputFor("naoh", 0.1, true, 500);
  const Plan solid = MakePlan(solidIn);
  ASSERT_EQ(Joined(Broken(solid, solidIn)), "");
  const struct {
    const char* broken;
    void (*spoil)(Plan&);
  } weighed[] = {
      {"weighing beaker left unrinsed",
       [](Plan& p) { p.actions.erase(p.actions.begin() + IndexOf(p, Do::Rinse)); }},
      {"a coarser balance than the one that carries it",
       [](Plan& p) { p.actions[IndexOf(p, Do::Solid)].toolStep = 0.1; }},
      {"beyond the balance", [](Plan& p) { p.actions[IndexOf(p, Do::Solid)].amount = 180; }},
      {"weighed without a vessel",
       [](Plan& p) { p.actions[IndexOf(p, Do::Solid)].care &= ~std::uint32_t{kApart}; }},
  };
  for (const auto& c : weighed) {
    Plan spoilt = solid;
    c.spoil(spoilt);
    EXPECT_NE(Joined(Broken(spoilt, solidIn)).find(c.broken), std::string::npos) << c.broken;
  }
  PlanInput fumingIn = InputFor("nh3", 10, false, 100, 28);
  Plan fuming = MakePlan(fumingIn);
  ASSERT_EQ(Joined(Broken(fuming, fumingIn)), "");
  fuming.actions[IndexOf(fuming, Do::Stock)].care = kApart;
  EXPECT_NE(Joined(Broken(fuming, fumingIn)).find("stock weighed alone"), std::string::npos);
}

TEST(Plan, SixMolarSulfuricAcidIsMadeByMassWithAllTheWaterFirst) {
  // 6 mol/L is 43.97 % (CRC: 44 % 1.3386, 6.006 mol/L): above 40 %, so no water may follow
  // the acid and there is no mark to make up to. By mass: 1 L weighs 1338.3 g, of it
  // 588.4 g H2SO4 in 612.9 g of 96 % acid, and 725.4 g of water, first. The heat: ΦL 96 %
  // (0.227 H2O a mol) about 89.0 kJ/mol, 44 % (6.9 H2O) about 33.9: 6 mol x 55 kJ /
  // (1338 g x 4.18) = 59 K: cooled during the addition, and waited for.
  const PlanInput in = InputFor("h2so4", 6, true, 1000, 96);
  const Plan p = MakePlan(in);
  ASSERT_FALSE(p.refusal);
  EXPECT_EQ(p.route, Route::ByMassForMol);
  EXPECT_NEAR(p.targetPercent, 43.97, 0.02);
  const Action* water = Find(p, Do::Water);
  const Action* stock = Find(p, Do::Stock);
  ASSERT_TRUE(water && stock);
  EXPECT_LT(IndexOf(p, Do::Water), IndexOf(p, Do::Stock));
  EXPECT_NEAR(water->amount, 725.4, 0.1);
  EXPECT_NEAR(stock->amount, 612.9, 1);
  EXPECT_TRUE(stock->Has(kTare) && stock->Has(kSlowly));
  EXPECT_EQ(stock->vessel, Ware::Beaker);
  EXPECT_EQ(stock->vesselMl, 2000);  // 1000 ml at most two thirds full
  ASSERT_TRUE(p.temperatureRiseK);
  EXPECT_NEAR(*p.temperatureRiseK, 62.71, 0.02);
  EXPECT_LT(IndexOf(p, Do::Cool), IndexOf(p, Do::Stock));
  EXPECT_LT(IndexOf(p, Do::Stock), IndexOf(p, Do::Wait));
  EXPECT_EQ(Find(p, Do::MakeUp), nullptr);
  EXPECT_NEAR(p.asMeasuredMolPerLitre, 6, 0.03);
  EXPECT_EQ(Joined(Broken(p, in)), "");
}

TEST(Plan, HundredthMolarHydrochloricAcidGoesThroughAnIntermediate) {
  // 0.01 mol/L, 100 ml from 36 % (1.1791 g/ml): 0.0859 ml, which the 1 ml pipette reads as
  // 0.09 ml (+4.8 %). 1 L would read 0.86 ml (+0.1 %) but leaves 900 ml. Two steps leave
  // less: 0.05 mol/L, 100 ml (0.18229 g HCl, 0.5064 g, 0.4295 ml read 0.43 ml: +0.12 %),
  // then 20 ml of it to 100 ml, leaving 80 ml.
  const PlanInput in = InputFor("hcl", 0.01, true, 100, 36);
  const Plan p = MakePlan(in);
  ASSERT_FALSE(p.refusal);
  EXPECT_EQ(p.route, Route::TwoSteps);
  const Action* first = Find(p, Do::Stock, 1);
  const Action* part = Find(p, Do::Stock, 2);
  ASSERT_TRUE(first && part);
  EXPECT_EQ(first->tool, Ware::GraduatedPipette);
  EXPECT_NEAR(first->amount, 0.43, 1e-9);
  EXPECT_TRUE(first->Has(kFiller) && first->Has(kFumeHood));
  EXPECT_EQ(part->tool, Ware::VolumetricPipette);
  EXPECT_EQ(part->toolSize, 20);
  EXPECT_TRUE(part->Has(kFiller));
  EXPECT_LE(std::fabs(p.offPercent), 0.5);
  EXPECT_NEAR(p.offPercent, (0.43 / 0.42945 - 1) * 100, 0.01);
  // Off by more than 0.1 %: the factor, the readings' strength over the target.
  ASSERT_TRUE(p.factor);
  EXPECT_NEAR(*p.factor, 1 + p.offPercent / 100, 1e-12);
  EXPECT_EQ(Joined(Broken(p, in)), "");
}

TEST(Plan, DiluteSulfuricAcidByMassWeighsTheAcidOntoTheWater) {
  // 2.5 % H2SO4, 100 ml: 1.01495 g/ml (between 2 % 1.0116 and 3 % 1.0183), 101.50 g of
  // which 2.537 g H2SO4 in 2.643 g of 96 % acid, weighed onto 98.85 g of water on the
  // 0.01 g balance, read at 101.50 g: 2.65 g of acid (2.5064 %, +0.26 %). Nothing is left
  // behind in another beaker.
  const PlanInput in = InputFor("h2so4", 2.5, false, 100, 96);
  const Plan p = MakePlan(in);
  ASSERT_FALSE(p.refusal);
  EXPECT_EQ(p.route, Route::ByMass);
  const Action* water = Find(p, Do::Water);
  const Action* stock = Find(p, Do::Stock);
  ASSERT_TRUE(water && stock);
  EXPECT_NEAR(water->amount, 98.85, 0.006);
  EXPECT_NEAR(stock->amount, 2.65, 0.006);
  EXPECT_NEAR(p.asMeasuredPercent, 2.65 * 96 / 101.50, 1e-6);
  EXPECT_EQ(stock->toolStep, 0.01);
  EXPECT_TRUE(stock->Has(kTare));
  EXPECT_LE(std::fabs(p.offPercent), 1);
  EXPECT_EQ(Joined(Broken(p, in)), "");
}

TEST(Plan, FumingStockIsHandledInTheHoodAndOntoWater) {
  // 10 % NH3 from 28 %, 100 ml: 0.9575 g/ml, 95.75 g: 34.20 g of stock weighed onto
  // 61.55 g of water, in the hood.
  const PlanInput in = InputFor("nh3", 10, false, 100, 28);
  const Plan p = MakePlan(in);
  ASSERT_FALSE(p.refusal);
  const Action* stock = Find(p, Do::Stock);
  ASSERT_TRUE(stock);
  EXPECT_NEAR(stock->amount, 34.2, 0.1);
  EXPECT_TRUE(stock->Has(kFumeHood) && stock->Has(kTare));
  EXPECT_LT(IndexOf(p, Do::Water), IndexOf(p, Do::Stock));
  EXPECT_EQ(Joined(Broken(p, in)), "");
}

TEST(Plan, SodiumHydroxideWorkedByHand) {
  // 100 ml from 97 % (grade 97–100 %). The water is weighed into a 200 ml beaker (100 ml
  // is more than two thirds of 100 ml), which with its 110 g is past the 200 g balance: on
  // the 0.1 g one. The solid is weighed on its own in a dry 50 ml beaker (45 g) on the
  // 0.01 g balance. 5 %: 1.0538 g/ml, 105.38 g, 5.4320 g of solid and 99.948 g of water:
  // read 5.43 g and 99.9 g, so 5.43 x 97 / 105.33 = 5.00057 %. Its heat: 0.13174 mol x
  // (44.51 − ΦL 0.2801 at 42.2 H2O) / (105.38 g x 4.18) = 13.23 K, cooled and waited for.
  // A pure reagent makes 5.43 / 105.33 = 5.155 %: over 5 %, so 劇物 from the bottle's
  // tolerance; 4.85 % stays at or below. The tools: 0.01 / 5.43 x 99.9 / 105.33 + 0.1 /
  // 105.33 = 0.270 %. 4.5 %: 1.0483 g/ml, 104.83 g, 4.8632 g and 99.967 g: 4.86 g and
  // 100.0 g, 4.49571 %, 11.89 K; from a pure reagent 4.635 %: not 劇物.
  const struct {
    double target, waterG, solidG, made, riseK, uncertainty;
    bool near;
  } cases[] = {
      {5, 99.9, 5.43, 5.43 * 97 / 105.33, 13.23, 0.2696, true},
      {4.5, 100.0, 4.86, 4.86 * 97 / 104.86, 11.89, 0.2916, false},
  };
  for (const auto& c : cases) {
    PlanInput in = InputFor("naoh", c.target, false, 100, 97);
    in.grade = RangeOf(97, true, GradesOf("naoh"));
    const Plan p = MakePlan(in);
    ASSERT_FALSE(p.refusal) << c.target;
    EXPECT_EQ(p.route, Route::ByMass);
    const Action* water = Find(p, Do::Water);
    const Action* solid = Find(p, Do::Solid);
    ASSERT_TRUE(water && solid);
    EXPECT_NEAR(water->amount, c.waterG, 1e-9) << c.target;
    EXPECT_NEAR(solid->amount, c.solidG, 1e-9) << c.target;
    EXPECT_EQ(water->toolStep, 0.1);
    EXPECT_EQ(solid->toolStep, 0.01);
    EXPECT_EQ(solid->vessel, Ware::Beaker);
    EXPECT_EQ(solid->vesselMl, 200);
    EXPECT_EQ(solid->apartMl, 50);
    EXPECT_TRUE(solid->Has(kApart) && solid->Has(kQuickly) && solid->Has(kNoCap));
    EXPECT_FALSE(solid->Has(kTare));
    // No water may follow by mass: the solution itself rinses the small beaker.
    const Action* rinse = Find(p, Do::Rinse);
    ASSERT_TRUE(rinse);
    EXPECT_TRUE(rinse->Has(kApart) && rinse->Has(kOwnLiquid));
    EXPECT_EQ(IndexOf(p, Do::Rinse), IndexOf(p, Do::Solid) + 1);
    EXPECT_NEAR(p.asMeasuredPercent, c.made, 1e-9) << c.target;
    ASSERT_TRUE(p.temperatureRiseK);
    EXPECT_NEAR(*p.temperatureRiseK, c.riseK, 0.01) << c.target;
    EXPECT_LT(IndexOf(p, Do::Water), IndexOf(p, Do::Cool));
    EXPECT_LT(IndexOf(p, Do::Cool), IndexOf(p, Do::Solid));
    EXPECT_LT(IndexOf(p, Do::Dissolve), IndexOf(p, Do::Wait));
    EXPECT_NEAR(p.uncertaintyPercent, c.uncertainty, 1e-4) << c.target;
    EXPECT_FALSE(p.factor) << c.target;  // within 0.1 %
    ASSERT_TRUE(p.gekibutsu);
    EXPECT_EQ(p.gekibutsu->nearLimit, c.near) << c.target;
    EXPECT_NEAR(p.gekibutsu->strongestMadePercent, c.solidG * 100 / (c.waterG + c.solidG), 1e-9);
    EXPECT_EQ(p.gekibutsu->belowLimitTarget.has_value(), c.near) << c.target;
    EXPECT_EQ(Joined(Broken(p, in)), "") << c.target;
    if (!c.near) continue;
    // The target named stays at or below 5 % from a pure reagent, and is the strongest so.
    const double below = *p.gekibutsu->belowLimitTarget;
    EXPECT_NEAR(below, 4.85, 0.011);
    for (const auto& [t, over] : {std::pair{below, false}, std::pair{below + 0.02, true}}) {
      PlanInput other = in;
      other.target = t;
      const Plan q = MakePlan(other);
      const Action* w = Find(q, Do::Water);
      const Action* s = Find(q, Do::Solid);
      ASSERT_TRUE(w && s) << t;
      EXPECT_EQ(s->amount * 100 / (w->amount + s->amount) > 5, over) << t;
    }
  }
}

TEST(Plan, WarmMolarStockNeverGoesStraightIntoTheFlask) {
  // 6 mol/L HCl, 1 L: 515 ml of 36 % acid onto about 395 ml of water, about 11 K, is done
  // in a 2000 ml beaker, cooled, waited for, moved with its rinsings. 6 mol/L NH3 (9.9 %)
  // from 28 %: 1.5 mol x 1.72 kJ in 240 g, about 2.6 K, in a beaker too; 1 mol/L NH3 (1.7 %,
  // 2.14 kJ/mol, 0.25 mol in 248 g: 0.5 K) and acetic acid go straight into the flask.
  const struct {
    const char* id;
    double mol, ml;
    Route route;
  } cases[] = {
      {"hcl", 6, 1000, Route::ToMarkInBeaker},  {"hcl", 0.1, 1000, Route::ToMarkDirect},
      {"acetic", 1, 1000, Route::ToMarkDirect}, {"nh3", 6, 250, Route::ToMarkInBeaker},
      {"nh3", 1, 250, Route::ToMarkDirect},
  };
  for (const auto& c : cases) {
    const PlanInput in = InputFor(c.id, c.mol, true, c.ml);
    const Plan p = MakePlan(in);
    ASSERT_FALSE(p.refusal) << c.id;
    EXPECT_EQ(p.route, c.route) << c.id << " " << c.mol;
    if (c.route == Route::ToMarkInBeaker) {
      EXPECT_LT(IndexOf(p, Do::Transfer), IndexOf(p, Do::Rinse)) << c.id;
      EXPECT_LT(IndexOf(p, Do::Rinse), IndexOf(p, Do::MakeUp)) << c.id;
    }
    EXPECT_EQ(Joined(Broken(p, in)), "") << c.id;
  }
  const Plan six = MakePlan(InputFor("hcl", 6, true, 1000));
  ASSERT_TRUE(six.temperatureRiseK);
  EXPECT_GT(*six.temperatureRiseK, 10);  // ΦL 15.8 to 7.9 kJ/mol, 6 mol in 1 kg
  EXPECT_LT(*six.temperatureRiseK, 12.5);
  EXPECT_NE(Find(six, Do::Cool), nullptr);
}

TEST(Plan, RefusesWithACodeSayingWhatWould) {
  const struct {
    const char* id;
    double target;
    bool mol;
    double ml;
    Refuse code;
    double would;
  } cases[] = {
      {"hcl", 1, true, 5, Refuse::WholeUnder10Ml, 10},
      {"hcl", 0.001, true, 0.001, Refuse::WholeUnder10Ml, 10},
      {"hcl", 13, true, 100, Refuse::StrongerThanStock, 36},
      {"hcl", 1, true, 20000, Refuse::TooMuch, 10000},
      {"hcl", 36, false, 100, Refuse::SameAsStock, 0},
  };
  for (const auto& c : cases) {
    const Plan p = MakePlan(InputFor(c.id, c.target, c.mol, c.ml));
    ASSERT_TRUE(p.refusal) << c.id << " " << c.target;
    EXPECT_EQ(p.refusal->code, c.code) << c.id << " " << c.target;
    EXPECT_NEAR(p.refusal->would, c.would, 1e-9) << c.id << " " << c.target;
  }
  // No precise route: 0.001 mol/L NaOH, 10 ml, is 0.0004 g of solid, and no intermediate
  // the shelf measures gets there in 10 ml. What would work is computed: the smallest
  // whole amount that one batch weighs within its precision, and 10 ml less does not.
  const Plan tiny = MakePlan(InputFor("naoh", 0.001, true, 10));
  ASSERT_TRUE(tiny.refusal);
  EXPECT_EQ(tiny.refusal->code, Refuse::NoPreciseRoute);
  const double would = tiny.refusal->would;
  ASSERT_GT(would, 10);
  const Plan at = MakePlan(InputFor("naoh", 0.001, true, would));
  EXPECT_FALSE(at.refusal) << would;
  EXPECT_LE(std::fabs(at.offPercent), at.precisionPercent) << would;
  const Plan under = MakePlan(InputFor("naoh", 0.001, true, would - 10));
  EXPECT_TRUE(under.refusal && under.refusal->code == Refuse::NoPreciseRoute) << would - 10;
  PlanInput strong = InputFor("h2so4", 6, true, 1000);
  strong.schoolMostPercent = 40;
  const Plan refused = MakePlan(strong);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->code, Refuse::AboveSchoolStrength);
}

TEST(Plan, GroupsAreSharedOutAndLabelled) {
  const Plan p = MakePlan(InputFor("hcl", 1, true, 12 * 100 * 1.1, 0, 12, 100));
  ASSERT_FALSE(p.refusal);
  EXPECT_EQ(p.batches, 2);
  const Action* share = Find(p, Do::Share);
  ASSERT_TRUE(share);
  EXPECT_EQ(share->count, 12);
  EXPECT_EQ(share->amount, 100);
  const Action* label = Find(p, Do::Label);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->count, 12);
  EXPECT_EQ(p.actions.back().what, Do::Waste);
  // A whole amount under 10 ml is refused, but microscale shares are not: 4 groups of 5 ml
  // (22 ml with the spare) are made and shared.
  const Plan one = MakePlan(InputFor("hcl", 1, true, 8, 0, 1, 8));
  ASSERT_TRUE(one.refusal);
  EXPECT_EQ(one.refusal->code, Refuse::WholeUnder10Ml);
  const PlanInput microIn = InputFor("hcl", 1, true, 4 * 5 * 1.1, 0, 4, 5);
  const Plan micro = MakePlan(microIn);
  ASSERT_FALSE(micro.refusal);
  const Action* shares = Find(micro, Do::Share);
  ASSERT_TRUE(shares);
  EXPECT_EQ(shares->count, 4);
  EXPECT_EQ(shares->amount, 5);
  EXPECT_EQ(Joined(Broken(micro, microIn)), "");
}

TEST(Thermal, RisesWorkedByHand) {
  // 1 mol NaOH dissolved into 1000 g (4.0 %, 53.3 H2O a mol): 44.51 kJ less what the 4 %
  // solution still gives off, ΦL between 50 H2O (0.343) and 100 (0.535) in ln n: 0.3606;
  // 44.149 kJ / (1000 g x 4.18) = 10.562 K. 1 mol HCl from 20 mol/kg (19.87 kJ/mol) to
  // 1 mol/kg (1.695): 18.175 kJ / 4180 J/K = 4.35 K in 1 kg (both rows, no interpolation).
  const Thermal naoh = ThermalOf("naoh", 39.997);
  EXPECT_NEAR(*SolutionRiseK(naoh, 1, 4.0, 1000), 10.562, 0.002);
  const Thermal hcl = ThermalOf("hcl", 36.458);
  const double at20 = 20 * 36.458 / (1000 + 20 * 36.458) * 100;
  const double at1 = 36.458 / 1036.458 * 100;
  EXPECT_NEAR(*DilutionRiseK(hcl, 1, at20, at1, 1000), 18.175 / 4.18, 1e-6);
  // Sulfuric acid: the pure acid with Koretsky's 31.076 kJ/mol into 1 H2O on NBS's ΦL at
  // 1 H2O (84.5 %: 67.479), the larger of the two tables.
  const Thermal h2so4 = ThermalOf("h2so4", 98.072);
  EXPECT_NEAR(*PhiL(h2so4, 100), 67.479 + 31.076, 1e-3);
  EXPECT_NEAR(*PhiL(h2so4, 98.072 / (98.072 + 18.015) * 100), 67.479, 1e-3);
  // Ammonia, 28 % (2.431 H2O a mol) to 10 % (8.508): ΦL 2.2523 and 0.5329 in ln n between
  // the rows 2, 3 and 5, 10 (H(n) − H(∞)): 1.719 kJ/mol, the facts sheet's 1.72. Straight
  // in n it would be 2.253 and 0.151: 2.10, a fifth too much.
  const Thermal nh3 = ThermalOf("nh3", 17.031);
  EXPECT_NEAR(*PhiL(nh3, 28), 2.2523, 1e-4);
  EXPECT_NEAR(*PhiL(nh3, 10), 0.5329, 1e-4);
  // Hydrogen peroxide has only its bound, 3.4 kJ/mol, for any dilution: 0.81 K in 1 kg.
  const Thermal h2o2 = ThermalOf("h2o2", 34.014);
  EXPECT_NEAR(*DilutionRiseK(h2o2, 1, 30, 3, 1000), 3400 / 4180.0, 1e-9);
  // Every liquid and solid on the shelf has an estimate.
  for (const char* id : {"hcl", "h2so4", "acetic", "h2o2", "nh3", "naoh", "koh"})
    EXPECT_TRUE(ThermalOf(id, 40).Known()) << id;
}

TEST(Thermal, PointsRiseStrictlyFromWater) {
  // No two points at one strength, at the reagent's own molar mass: the order between them
  // is never left to the sort.
  for (const ReagentData& r : TheTable().reagents) {
    const std::vector<EnthalpyPoint>& d = ThermalOf(r.id, r.molarMass).dilution;
    if (d.empty()) continue;
    EXPECT_EQ(d.front().percent, 0) << r.id;
    for (std::size_t i = 1; i < d.size(); ++i)
      EXPECT_LT(d[i - 1].percent, d[i].percent) << r.id << " point " << i;
  }
}

TEST(Gekibutsu, TheBottlesToleranceDecides) {
  const auto byMass = [](const char* id, double volume) {
    return [id, volume](double target, double stock) {
      PlanInput in = InputFor(id, target, false, volume);
      const Plan p = MakePlan(in);
      const Action* s = Find(p, FlagsOf(id).solid ? Do::Solid : Do::Stock);
      const Action* w = Find(p, Do::Water);
      if (!s || !w) return 0.0;
      return s->amount * stock / (s->amount + w->amount);
    };
  };
  const struct {
    const char* id;
    double target, typed, limit;
    bool near;
    double below;
  } cases[] = {
      // 9.9 % from 36 % (grade 35–37 %): a 37 % bottle makes 10.17 %; at most 9.72 % stays
      // at or below 10 % whatever the bottle (10 x 36/37 = 9.73, the readings' rounding).
      {"hcl", 9.9, 36, 10, true, 9.72},
      {"hcl", 9.5, 36, 10, false, 9.72},
      // 5 % NaOH from 97 %: a pure reagent makes 5.15 %; 4.5 % stays at 4.64 %.
      {"naoh", 5, 97, 5, true, 4.85},
      {"naoh", 4.5, 97, 5, false, 4.85},
  };
  for (const auto& c : cases) {
    const GradeRange range = RangeOf(c.typed, FlagsOf(c.id).solid, GradesOf(c.id));
    const GekibutsuJudgement j = JudgeGekibutsu(c.limit, range, c.target, byMass(c.id, 100));
    EXPECT_EQ(j.nearLimit, c.near) << c.id << " " << c.target;
    EXPECT_NEAR(j.belowLimitTarget, c.below, 0.015) << c.id << " " << c.target;
  }
  // A typed strength outside the grades: one point either side.
  const GradeRange typed = RangeOf(32, false, GradesOf("hcl"));
  EXPECT_EQ(typed.low, 31);
  EXPECT_EQ(typed.high, 33);
}

// The grid: every reagent, targets from 0.01 mol/L and 0.1 % to near the stock, 10 to
// 5000 ml, with and without groups. Its figures, and today's card's for the same grid.
struct GridCase {
  const char* id;
  double target;
  bool mol;
  double volume;
  int groups;
};

std::vector<GridCase> Grid() {
  std::vector<GridCase> out;
  const char* ids[] = {"hcl", "h2so4", "acetic", "h2o2", "nh3", "naoh", "koh"};
  const double mols[] = {0.01, 0.05, 0.1, 0.5, 1, 2, 3, 6, 12};
  const double percents[] = {0.1, 0.5, 1, 2.5, 5, 9.9, 20, 35};
  const double volumes[] = {10, 25, 50, 100, 250, 500, 1000, 5000};
  const double perGroup[] = {10, 50, 100, 250};
  for (const char* id : ids) {
    for (int unit = 0; unit < 2; ++unit) {
      const bool mol = unit == 0;
      for (const double t : mol ? std::vector<double>(std::begin(mols), std::end(mols))
                                : std::vector<double>(std::begin(percents), std::end(percents))) {
        for (const double v : volumes) out.push_back({id, t, mol, v, 0});
        for (const double v : perGroup) out.push_back({id, t, mol, v, 6});
      }
    }
  }
  return out;
}

TEST(PlanGrid, EveryPlanKeepsTheRules) {
  int made = 0, refused = 0, twoSteps = 0, off = 0, broken = 0;
  const std::vector<GridCase> grid = Grid();
  for (const GridCase& g : grid) {
    const double whole = g.groups ? g.groups * g.volume * 1.1 : g.volume;
    const PlanInput in = InputFor(g.id, g.target, g.mol, whole, 0, g.groups, g.volume);
    const Plan p = MakePlan(in);
    const std::vector<std::string> b = Broken(p, in);
    if (p.refusal) {
      ++refused;
    } else {
      ++made;
      if (p.route == Route::TwoSteps) ++twoSteps;
      if (std::fabs(p.offPercent) > 1) ++off;
    }
    if (!b.empty()) ++broken;
    EXPECT_EQ(Joined(b), "") << g.id << " " << g.target << (g.mol ? " mol/L " : " % ") << g.volume
                             << " ml x " << g.groups;
  }
  EXPECT_GE(grid.size(), 1000u);
  std::printf(
      "planner grid: %zu plans, %d made, %d refused, %d in two steps, %d over 1 %% off, "
      "%d breaking a rule\n",
      grid.size(), made, refused, twoSteps, off, broken);
}

// Latin letters in a Japanese text, once the H codes and the categories' letters (区分1A,
// as JIS numbers them too) are taken out: "Skin Corr." would be caught, "H314" not.
bool HasLatin(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (!std::isalpha(ch)) continue;
    const bool code =
        ch == 'H' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
    const bool category =
        ch >= 'A' && ch <= 'C' && i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]));
    if (!code && !category) return true;
  }
  return false;
}

// The card on the same grid, as MakeCard makes it from the command line's words: the plan it
// follows keeps every rule, its steps name a filler wherever a pipette is used, a refusal
// is a sentence with a code, and a Japanese card's hazards are Japanese.
TEST(CardGrid, EveryCardKeepsTheRules) {
  int made = 0, refused = 0, twoSteps = 0, off = 0, broken = 0;
  const Language ja = *FindLanguage("ja");
  for (const GridCase& g : Grid()) {
    std::vector<std::string> words = {g.id, "--target",
                                      Significant(g.target, 6) + (g.mol ? "mol/L" : "%"),
                                      "--volume", Significant(g.volume, 6)};
    if (g.groups) {
      words.push_back("--groups");
      words.push_back(std::to_string(g.groups));
    }
    const std::string name =
        words[0] + " " + words[2] + " " + words[4] + " x " + std::to_string(g.groups);
    const auto request = ParseArguments(words);
    ASSERT_TRUE(std::holds_alternative<Request>(request)) << name;
    const auto card = MakeCard(std::get<Request>(request));
    std::vector<std::string> b;
    if (const auto* r = std::get_if<Refusal>(&card)) {
      ++refused;
      if (Worded(*r, ja, false).empty() || r->phrase.key.empty()) b.push_back("silent refusal");
    } else {
      ++made;
      const Card& c = std::get<Card>(card);
      b = Broken(c.plan, c.planInput);
      if (c.plan.route == Route::TwoSteps) ++twoSteps;
      if (std::fabs(c.asMeasuredErrorPercent) > 1) ++off;
      bool cooled = false;
      for (const Action& a : c.plan.actions) cooled = cooled || a.what == Do::Cool;
      if (c.plan.temperatureRiseK && *c.plan.temperatureRiseK > 5 && !cooled)
        b.push_back("warm without cooling");
      for (const Phrase& step : c.steps) {
        const std::string said = Say(ja, step);
        if (said.find("ピペット") != std::string::npos &&
            said.find("安全ピペッター") == std::string::npos)
          b.push_back("pipette step without a filler: " + said);
        if (said.find("メスシリンダー") != std::string::npos &&
            said.find("標線") != std::string::npos)
          b.push_back("a cylinder's mark: " + said);
      }
      for (const GhsLabel* label : {&c.madeGhs, &c.stockGhs})
        for (const Phrase& h : HazardLines(*label))
          if (HasLatin(Say(ja, h))) b.push_back("Latin hazard text: " + Say(ja, h));
    }
    if (!b.empty()) ++broken;
    EXPECT_EQ(Joined(b), "") << name;
  }
  std::printf(
      "the card on the grid: %d made, %d refused, %d in two steps, %d over 1 %% off, "
      "%d breaking a rule\n",
      made, refused, twoSteps, off, broken);
}

}  // namespace
}  // namespace preparation
