// The words of `laborion prepare`, strictly: each option once, every value a plain number
// in its range, nothing unknown.
#include <algorithm>
#include <chrono>
#include <string_view>

#include "preparation/card_model.h"
#include "preparation/decimal.h"
#include "preparation/density.h"

namespace preparation {
namespace {

constexpr double kMostMl = 5000;  // per group, or the whole when there are no groups
constexpr int kMostGroups = 60;
constexpr double kSparePercent = 10;  // for more than one group, unless --spare says otherwise

// Full-width forms (U+FF01..U+FF5E: "１．５％", "１ｍｏｌ／Ｌ") and the ideographic space, as a
// Japanese input method gives them, read as their ASCII twins; anything else is kept for the
// strict reading.
std::string Narrow(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.size() >= 3 && b(0) == 0xEF &&
        ((b(1) == 0xBC && b(2) >= 0x81 && b(2) <= 0xBF) ||
         (b(1) == 0xBD && b(2) >= 0x80 && b(2) <= 0x9E))) {
      // EF BC 81 is U+FF01 ('!'), EF BD 80 is U+FF40 ('`').
      out += static_cast<char>(b(1) == 0xBC ? '!' + (b(2) - 0x81) : '`' + (b(2) - 0x80));
      text.remove_prefix(3);
      continue;
    }
    if (text.size() >= 3 && b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) {  // U+3000
      out += ' ';
      text.remove_prefix(3);
      continue;
    }
    out += text.front();
    text.remove_prefix(1);
  }
  return out;
}

std::string ReagentIds() {
  std::string ids;
  for (const ReagentData& r : TheTable().reagents) ids += (ids.empty() ? "" : ", ") + r.id;
  return ids;
}

// The items as one list, the last joined by the catalogue's list.or.
Phrase OneOf(const std::vector<std::string>& items) {
  std::string head;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) head += (i ? ", " : "") + items[i];
  if (items.size() < 2) return Phrase::Literal(items.empty() ? "" : items.front());
  return Phrase("list.or").With("head", head).With("last", items.back());
}

// The target units, longest spelling first as they are matched ("mg/L" before "g/L").
std::vector<const Unit*> TargetUnits() {
  std::vector<const Unit*> units;
  for (const Unit& u : TheTable().units)
    if (u.use == UnitUse::Target) units.push_back(&u);
  // Sorted in place, equals kept in the table's order: a handful of units, for which
  // std::stable_sort's merges cost the page 3 KB of code.
  for (std::size_t i = 1; i < units.size(); ++i)
    for (std::size_t j = i; j > 0 && units[j - 1]->symbol.size() < units[j]->symbol.size(); --j)
      std::swap(units[j - 1], units[j]);
  return units;
}

Refusal Bad(const char* code, const char* field, const std::string& value) {
  return {Phrase(std::string("refusal.") + code).With("value", Echoed(value)), field};
}

// A number the strict reading refuses for its decimal comma ("1,5"), which the page's users
// type: refused with a sentence of its own, never read as 1.5 or as 15.
bool HasComma(const std::string& text) { return Narrow(text).find(',') != std::string::npos; }

std::optional<double> NumberIn(const std::string& text, double lo, double hi) {
  const std::optional<double> v = ParseDecimal(Narrow(text));
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return v;
}

std::optional<Target> ReadTarget(const std::string& raw) {
  std::string text = Narrow(raw);
  for (const Unit* unit : TargetUnits()) {
    for (const std::string_view spelling : unit->spellings) {
      if (!text.ends_with(spelling)) continue;
      text.resize(text.size() - spelling.size());
      if (text.ends_with(' ')) text.pop_back();  // "1 mol/L" as one word
      const std::optional<double> v = ParseDecimal(text);
      if (!v || !(*v > 0)) return std::nullopt;
      return Target{*v, unit};
    }
  }
  return std::nullopt;
}

// One field of the date, as the dates have always been read: two digits, or one digit after
// a blank or a '+'. The text ends at a NUL, as a C string, so the day may be one digit
// before one.
std::optional<unsigned> DateField(char a, char b, bool last) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (digit(a) && digit(b)) return static_cast<unsigned>((a - '0') * 10 + (b - '0'));
  if (digit(a) && last && b == '\0') return static_cast<unsigned>(a - '0');
  if (digit(b) && (a == '+' || a == ' ' || (a >= '\t' && a <= '\r')))
    return static_cast<unsigned>(b - '0');
  return std::nullopt;
}

// The labels' date: YYYY-MM-DD, a day the calendar has; today (UTC) when none is given. The
// page's module has no clock (it imports nothing but its exit): there the page gives the
// date, and without one the card has none.
bool ReadDate(const std::optional<std::string>& text, Request& q) {
  using namespace std::chrono;
#ifdef __EMSCRIPTEN__
  if (!text) return true;
  year_month_day day{};
#else
  year_month_day day = floor<days>(system_clock::now());
#endif
  if (text) {
    const std::string& t = *text;
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    int y = 0;
    for (int i = 0; i < 4; ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      y = y * 10 + (t[i] - '0');
    }
    const std::optional<unsigned> m = DateField(t[5], t[6], false);
    const std::optional<unsigned> d = DateField(t[8], t[9], true);
    if (!m || !d) return false;
    day = year_month_day{year{y}, month{*m}, std::chrono::day{*d}};
    if (!day.ok() || y < 1900) return false;
  }
  q.year = static_cast<int>(day.year());
  q.month = static_cast<int>(static_cast<unsigned>(day.month()));
  q.day = static_cast<int>(static_cast<unsigned>(day.day()));
  return true;
}

}  // namespace

Language AskedLanguage(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--lang")
      if (const std::optional<Language> language = FindLanguage(args[i + 1])) return *language;
  return 0;
}

std::variant<Request, Refusal> ParseArguments(const std::vector<std::string>& args) {
  Request q;
  q.language = AskedLanguage(args);

  std::optional<std::string> reagent, target, volume, bottle, purity, groups, spare, lang, date,
      form, from, mass, weighed;
  const struct {
    std::string_view name;
    std::optional<std::string>* value;
  } options[] = {{"--target", &target}, {"--volume", &volume}, {"--bottle", &bottle},
                 {"--purity", &purity}, {"--groups", &groups}, {"--spare", &spare},
                 {"--lang", &lang},     {"--date", &date},     {"--form", &form},
                 {"--from", &from},     {"--mass", &mass},     {"--weighed", &weighed}};
  bool jsonSeen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--json") {
      if (jsonSeen) return Refusal{Phrase("refusal.twice"), "json"};
      jsonSeen = q.json = true;
      continue;
    }
    if (!a.starts_with("--")) {
      if (reagent)
        return Refusal{
            Phrase("refusal.two_reagents").With("first", Echoed(*reagent)).With("value", Echoed(a)),
            "reagent"};
      reagent = a;
      continue;
    }
    bool known = false;
    for (const auto& o : options) {
      if (a != o.name) continue;
      known = true;
      const std::string field(o.name.substr(2));
      if (*o.value) return Refusal{Phrase("refusal.twice"), field};
      if (i + 1 >= args.size()) return Refusal{Phrase("refusal.no_value"), field};
      *o.value = args[++i];
    }
    if (!known) return Bad("unknown_option", "", a);
  }

  if (lang && !FindLanguage(*lang)) {
    std::vector<std::string> codes;
    for (const std::string_view code : LanguageCodes()) codes.emplace_back(code);
    Refusal r = Bad("bad_lang", "lang", *lang);
    r.phrase.With("languages", OneOf(codes));
    return r;
  }
  if (!reagent) return Refusal{Phrase("refusal.no_reagent").With("ids", ReagentIds()), "reagent"};
  q.reagent = FindReagent(*reagent);
  if (!q.reagent) {
    Refusal r = Bad("unknown_reagent", "reagent", *reagent);
    r.phrase.With("ids", ReagentIds());
    return r;
  }
  if (form) {
    const Bottle* chosen = q.reagent->FindBottle(*form);
    if (!chosen) {
      std::vector<std::string> ids;
      for (const Bottle& b : q.reagent->bottles) ids.push_back(b.id);
      Refusal refusal = Bad("unknown_form", "form", *form);
      refusal.phrase.With("name", Phrase("reagent." + q.reagent->id)).With("forms", OneOf(ids));
      return refusal;
    }
    if (chosen != &q.reagent->Stock()) {
      q.held = WithStock(*q.reagent, *chosen);
      q.reagent = q.held.get();
    }
  }
  if (from) {
    // A solution of the reagent made before (a lab stock): diluted like a bottle of it, at
    // the density its rows give that strength.
    if (form || bottle || purity) return Refusal{Phrase("refusal.from_and_bottle"), "from"};
    if (HasComma(*from)) return Bad("decimal_comma", "from", *from);
    const std::optional<Target> f = ReadTarget(*from);
    const std::optional<double> percent =
        f ? PercentFor(*q.reagent, *f->unit, f->value) : std::nullopt;
    if (!f || !percent || !(*percent < 100) || !DensityOf(*q.reagent, *percent)) {
      Refusal refusal = Bad("bad_from", "from", *from);
      refusal.phrase.With("name", Phrase("reagent." + q.reagent->id));
      return refusal;
    }
    Bottle made;
    made.id = "made";
    made.form = "solution";
    made.strength = *percent;
    const double presets[] = {*percent};
    made.presets = presets;
    made.size = 500;  // as the shelf's bottles: the share a card uses is a guide only
    made.source = q.reagent->Stock().source;
    // A solution is weighed or measured as it is: nothing of the solid's to hurry.
    q.held = WithStock(*q.reagent, made, "moisture");
    q.reagent = q.held.get();
    q.fromText = Strength(f->value, *f->unit, 6);
  }
  const ReagentData& r = *q.reagent;
  const bool liquid = r.kind == Kind::Liquid;

  if (!target) return Refusal{Phrase("refusal.no_target"), "target"};
  if (HasComma(*target)) return Bad("decimal_comma", "target", *target);
  const std::optional<Target> t = ReadTarget(*target);
  if (!t) {
    std::vector<std::string> symbols;
    for (const Unit* unit : TargetUnits()) symbols.push_back(unit->symbol);
    Refusal refusal = Bad("bad_target", "target", *target);
    refusal.phrase.With("units", OneOf(symbols));
    return refusal;
  }
  q.target = *t;
  q.targetText = Strength(t->value, *t->unit, 6);

  if (mass) {
    // A final mass, as junior-high recipes are written (per 100 g of solution): a strength
    // by mass only, the volume its density gives.
    if (volume) return Refusal{Phrase("refusal.mass_and_volume"), "mass"};
    if (t->unit->method != Method::ByMass) return Refusal{Phrase("refusal.mass_to_mark"), "mass"};
    if (HasComma(*mass)) return Bad("decimal_comma", "mass", *mass);
    const std::optional<double> g = NumberIn(*mass, 0, kMostMl);
    const std::optional<double> percent = PercentFor(r, *t->unit, t->value);
    const std::optional<double> rho = percent ? DensityOf(r, *percent) : std::nullopt;
    if (!g || !(*g > 0)) {
      Refusal refusal = Bad("bad_mass", "mass", *mass);
      refusal.phrase.With("most", Decimals(kMostMl, 0));
      return refusal;
    }
    q.massG = *g;
    // Outside the density rows the recipe refuses the target itself.
    q.volumeMl = *g / rho.value_or(kWaterDensity);
  } else {
    if (!volume) return Refusal{Phrase("refusal.no_volume"), "volume"};
    if (HasComma(*volume)) return Bad("decimal_comma", "volume", *volume);
    const std::optional<double> v = NumberIn(*volume, 0, kMostMl);
    if (!v || !(*v > 0)) {
      Refusal refusal = Bad("bad_volume", "volume", *volume);
      refusal.phrase.With("most", Decimals(kMostMl, 0));
      return refusal;
    }
    q.volumeMl = *v;
  }

  const Phrase name("reagent." + r.id);
  if (liquid && purity) return Refusal{Phrase("refusal.purity_for_solids").With("name", name), ""};
  if (!liquid && bottle)
    return Refusal{Phrase("refusal.bottle_for_liquids").With("name", name), ""};
  const std::optional<std::string>& stock = liquid ? bottle : purity;
  const char* stockField = liquid ? "bottle" : "purity";
  q.stockPercent = r.Stock().strength;
  if (stock) {
    if (HasComma(*stock)) return Bad("decimal_comma", stockField, *stock);
    const std::optional<double> s = NumberIn(*stock, 0, 100);
    if (!s || !(*s > 0)) return Bad("bad_stock", stockField, *stock);
    q.stockPercent = *s;
  }

  if (weighed) {
    if (liquid) return Refusal{Phrase("refusal.weighed_for_solids").With("name", name), "weighed"};
    if (HasComma(*weighed)) return Bad("decimal_comma", "weighed", *weighed);
    const std::optional<double> g = NumberIn(*weighed, 0, kMostMl);
    if (!g || !(*g > 0)) return Bad("bad_weighed", "weighed", *weighed);
    q.weighedG = *g;
  }

  if (spare && !groups) return Refusal{Phrase("refusal.spare_without_groups"), "spare"};
  if (groups) {
    if (HasComma(*groups)) return Bad("decimal_comma", "groups", *groups);
    const std::optional<double> g = NumberIn(*groups, 1, kMostGroups);
    if (!g || *g != static_cast<int>(*g)) {
      Refusal refusal = Bad("bad_groups", "groups", *groups);
      refusal.phrase.With("most", std::to_string(kMostGroups));
      return refusal;
    }
    q.groups = static_cast<int>(*g);
    // A spare for the groups' spills, none for one group's own amount.
    q.sparePercent = q.groups > 1 ? kSparePercent : 0;
    if (spare) {
      if (HasComma(*spare)) return Bad("decimal_comma", "spare", *spare);
      const std::optional<double> s = NumberIn(*spare, 0, 100);
      if (!s) return Bad("bad_spare", "spare", *spare);
      q.sparePercent = *s;
    }
  }
  if (!ReadDate(date, q)) return Bad("bad_date", "date", *date);
  return q;
}

}  // namespace preparation
