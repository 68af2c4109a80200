// The card's steps, in order: a school's checklist for making the solution, worded from the
// planner's actions (plan.h) with the figures of one batch. Each action is one message
// (act.* in the catalogues); what a reagent needs around them (protection, the hood, the
// bottles, the 劇物 log, its waste) follows its handling flags in the table.
#include <cmath>

#include "preparation/card_model.h"
#include "preparation/decimal.h"

namespace preparation {
namespace {

// A concentrated stock: above this, the hood line is given for reagents that fume.
constexpr double kHoodAbovePercent = 10;

const char* KindKey(const ReagentData& r) { return r.kind == Kind::Liquid ? "liquid" : "solid"; }

std::string Size(double ml) { return Decimals(ml, 2) + " ml"; }

// The small dry beaker a stock or solid is weighed in on its own.
Phrase ApartOf(const Action& a) {
  return Phrase("ware.beaker").With("size", Decimals(a.apartMl, 0) + " ml");
}

// A figure as read: to the tool's step (a pipette's one mark as it is).
std::string AmountText(const Action& a) {
  const char* unit = a.unit == Amount::G ? " g" : " ml";
  if (a.toolStep > 0) return Fixed(a.amount, StepDecimals(a.toolStep)) + unit;
  return Decimals(a.amount, 2) + unit;
}

class StepWriter {
 public:
  explicit StepWriter(const Card& card)
      : c_(card), q_(card.request), r_(*card.request.reagent), p_(card.plan) {}

  std::vector<Phrase> Write() {
    Say(r_.Handles("eyes") ? "step.protect.eyes" : "step.protect");
    if (r_.Handles("fumes") && q_.stockPercent > kHoodAbovePercent) Say("step.hood");
    Say("step.before_lesson");
    if (c_.bottleSharePercent > 100)
      Say(Phrase::Of("step.bottles_many.", KindKey(r_))
              .With("bottles", static_cast<int>(std::ceil(c_.bottleSharePercent / 100 - 1e-9))));
    if (c_.batches > 1)
      Say(Phrase("step.batches").With("batches", c_.batches).With("batch", Size(c_.batchMl)));
    int stage = 0;
    bool ruleSaid = false;
    for (const Action& a : p_.actions) {
      if (p_.route == Route::TwoSteps && a.stage != stage && a.what != Do::Share && a.stage <= 2 &&
          a.what != Do::Label && a.what != Do::Log && a.what != Do::Waste) {
        stage = a.stage;
        Stage(stage);
      }
      if (a.what == Do::Stock && a.stage == 1 && !ruleSaid && r_.kind == Kind::Liquid) {
        Say("act.rule");
        ruleSaid = true;
      }
      Act(a);
    }
    return std::move(steps_);
  }

 private:
  void Say(const char* key) { steps_.push_back(Phrase(key)); }
  void Say(const std::string& key) { steps_.push_back(Phrase(key)); }
  void Say(Phrase step) { steps_.push_back(std::move(step)); }

  std::string Strength(double value) const {
    return preparation::Strength(value, *q_.target.unit, 4);
  }

  void Stage(int stage) {
    const bool first = stage == 1;
    double volume = 0;
    for (const Action& a : p_.actions)
      if (a.stage == stage && (a.what == Do::MakeUp || a.what == Do::Mix) && a.vesselMl > 0)
        volume = a.what == Do::MakeUp ? a.amount : volume > 0 ? volume : a.vesselMl;
    Say(Phrase(first ? "act.stage.1" : "act.stage.2")
            .With("strength", Strength(first ? *p_.intermediate : q_.target.value))
            .With("volume", Size(volume > 0 ? volume : c_.batchMl)));
    if (first) Say(IntermediateHazards());
  }

  // The intermediate's own hazards, at the strength of its make-up (or its mixing).
  Phrase IntermediateHazards() const {
    double percent = 0;
    for (const Action& a : p_.actions)
      if (a.stage == 1 && (a.what == Do::MakeUp || a.what == Do::Mix)) percent = a.strengthPercent;
    const GhsLabel g = GhsAt(r_, percent);
    std::string pictograms;
    for (const std::string& code : g.pictograms) pictograms += code + " ";
    return Phrase("act.stage.hazards")
        .With("gekibutsu",
              Phrase(IsGekibutsu(r_, percent) ? "text.gekibutsu" : "text.not_gekibutsu"))
        .With("ghs", g.Any() ? Phrase("text.ghs")
                                   .With("pictograms", pictograms)
                                   .With("signal", Phrase(SignalKey(g)))
                             : Phrase("text.no_ghs"));
  }

  Phrase Stock(const Action& a) const {
    if (a.stage == 2)
      return Phrase("act.intermediate").With("strength", Strength(*p_.intermediate));
    return Phrase::Of("stock.", KindKey(r_))
        .With("name", Phrase::Of("reagent.", r_.id))
        .With("stock", Decimals(q_.stockPercent, 3) + " %");
  }

  void Act(const Action& a) {
    switch (a.what) {
      case Do::Water:
        Say(Phrase(a.unit == Amount::G ? "act.water.weigh" : "act.water.pour")
                .With("vessel", VesselOf(a))
                .With("amount", AmountText(a))
                .With("tool", ToolOf(a)));
        return;
      case Do::Cool:
        Say(Phrase("act.cool").With("vessel", VesselOf(a)));
        return;
      case Do::Stock:
      case Do::Solid: {
        // One sentence of three: set apart, weighed on the tare, or measured; each names the
        // vessel, the tool, the stock and its amount, in that order.
        const bool apart = a.Has(kApart), solid = a.what == Do::Solid;
        Phrase p(apart                 ? (solid ? "act.solid.apart" : "act.stock.apart")
                 : solid               ? "act.solid.tare"
                 : a.unit == Amount::G ? "act.stock.tare"
                                       : "act.stock.pipette");
        if (apart) p.With("apart", ApartOf(a));
        if (!apart && !solid)
          p.With("where", a.Has(kFumeHood) ? Phrase("act.hood") : Phrase::Literal(""));
        p.With("vessel", VesselOf(a))
            .With("tool", ToolOf(a))
            .With("stock", Stock(a))
            .With("amount", AmountText(a));
        if (apart || !solid)
          p.With("how", Phrase(a.Has(kStirring) ? "act.how.stir" : "act.how.swirl"));
        if (apart || solid)
          p.With("quick", a.Has(kQuickly) ? Phrase("act.solid.quick") : Phrase::Literal(""));
        Say(std::move(p));
        return;
      }
      case Do::Dissolve:
        Say("act.dissolve");
        return;
      case Do::Wait:
        Say("act.wait");
        return;
      case Do::Transfer:
        Say(Phrase("act.transfer").With("vessel", VesselOf(a)));
        return;
      case Do::Rinse: {
        // With the liquid itself (no amount of water), set apart, or plainly.
        const bool own = a.Has(kOwnLiquid);
        Phrase p(own ? "act.rinse.own" : a.Has(kApart) ? "act.rinse.apart" : "act.rinse");
        if (own || a.Has(kApart)) p.With("apart", ApartOf(a));
        p.With("vessel", VesselOf(a));
        if (!own) p.With("amount", Decimals(std::ceil(a.amount / a.count), 0) + " ml");
        Say(std::move(p.With("count", a.count)));
        return;
      }
      case Do::MakeUp:
        Say(Phrase(a.vessel == Ware::VolumetricFlask ? "act.make_up.flask" : "act.make_up.cylinder")
                .With("amount", Size(a.amount))
                .With("vessel", VesselOf(a)));
        return;
      case Do::Mix:
        if (a.vessel == Ware::Bottle)
          Say(Phrase("act.mix.batches").With("count", a.count));
        else
          Say(a.Has(kStopper) ? "act.mix.flask" : "act.mix.stir");
        return;
      case Do::Share:
        if (a.Has(kRest))
          Say(Phrase("act.share.rest").With("amount", Size(std::round(a.amount))));
        else if (a.count == 1)
          Say(Phrase("act.share.one").With("amount", Size(a.amount)));
        else
          Say(Phrase("act.share.groups")
                  .With("amount", Size(a.amount))
                  .With("count", a.count)
                  .With("spare", Decimals(q_.sparePercent, 1)));
        return;
      case Do::Label:
        Say(Phrase(c_.madeGekibutsu ? "step.label.gekibutsu" : "step.label")
                .With("name", Phrase::Of("reagent.", r_.id))
                .With("strength", LabelStrength(c_)));
        return;
      case Do::Log:
        if (c_.madeGekibutsu) Say("step.store_gekibutsu");
        if (c_.stockGekibutsu) Say(std::string("step.log_gekibutsu.") + KindKey(r_));
        return;
      case Do::Waste:
        Waste();
        return;
    }
  }

  void Waste() { Say(std::string("step.waste.") + WasteStep(r_.waste)); }

  const Card& c_;
  const Request& q_;
  const ReagentData& r_;
  const Plan& p_;
  std::vector<Phrase> steps_;
};

}  // namespace

std::vector<Phrase> Steps(const Card& card) { return StepWriter(card).Write(); }

Phrase ToolOf(const Action& a) {
  const std::string size = Decimals(a.toolSize, 2) + " ml";
  switch (a.tool) {
    case Ware::Cylinder:
      return Phrase("tool.cylinder").With("size", size);
    case Ware::GraduatedPipette:
      return Phrase("tool.pipette").With("size", size);
    case Ware::VolumetricPipette:
      return Phrase("tool.volumetric_pipette").With("size", size);
    case Ware::Balance:
      return Phrase("tool.balance").With("reading", Decimals(a.toolStep, 2) + " g");
    default:
      return Phrase::Literal("");
  }
}

Phrase VesselOf(const Action& a) {
  const std::string size = Decimals(a.vesselMl, 0) + " ml";
  switch (a.vessel) {
    case Ware::Beaker:
      return Phrase("ware.beaker").With("size", size);
    case Ware::VolumetricFlask:
      return Phrase("tool.flask").With("size", size);
    case Ware::Cylinder:
      return Phrase("tool.cylinder").With("size", size);
    default:
      return Phrase("tool.beaker");
  }
}

Phrase LabelConcentration(const Card& card) {
  const Recipe& w = card.whole;
  const Unit* other = FindUnit(card.request.target.unit->other);
  const std::optional<double> value = other ? w.StrengthIn(*other) : std::nullopt;
  return Phrase("label.strength")
      .With("target", card.request.targetText)
      .With("other", value ? Strength(*value, *other, 3) : "");
}

Phrase LabelStrength(const Card& card) {
  if (!card.plan.factor) return LabelConcentration(card);
  return Phrase("label.strength_factor")
      .With("strength", LabelConcentration(card))
      .With("factor", Phrase("labels.factor").With("factor", Fixed(*card.plan.factor, 3)));
}

Phrase GekibutsuWhy(const Card& c) {
  const PlanGekibutsu& g = *c.plan.gekibutsu;
  const Unit& unit = *c.request.target.unit;
  const auto percent = [](double p) { return Decimals(p, 2) + " %"; };
  return Phrase("sheet.gekibutsu.near_limit")
      .With("low", percent(c.planInput.grade->low))
      .With("high", percent(c.planInput.grade->high))
      .With("strongest", percent(g.strongestMadePercent))
      .With("limit", percent(*c.request.reagent->gekibutsuAbove))
      .With("below", g.belowLimitTarget ? Strength(*g.belowLimitTarget, unit, 3) : "—");
}

std::vector<Phrase> HazardLines(const GhsLabel& label) {
  std::vector<Phrase> out;
  for (const std::string& h : label.hazards)
    for (Phrase& p : HazardPhrases(h)) out.push_back(std::move(p));
  return out;
}

}  // namespace preparation
