// The recipe cards: the book's amounts scaled and measured as a card measures, checked
// against the sources' own figures; the hazards the mixture rules give each solution; the
// words a recipe refuses; the JSON and its labels; and the book's reader on broken books.
#include "preparation/recipe_card.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "preparation/card_model.h"
#include "preparation/recipe_mixture.h"
#include "preparation/table.h"

namespace preparation {
namespace {

// Parsing and making can both end in a Refusal, and its English words go into the test log.
// ADD_FAILURE is used because a fatal ASSERT cannot stand in a function that returns a value. The
// test then runs on with an empty card, so later failures on the same card often follow from this
// one.
RecipeCard RecipeCardFor(const std::vector<std::string>& args) {
  const auto request = ParseRecipeArguments(args);
  if (const auto* r = std::get_if<Refusal>(&request)) {
    ADD_FAILURE() << Worded(*r, *FindLanguage("en"), false);
    return {};
  }
  auto card = MakeRecipeCard(std::get<RecipeRequest>(request));
  if (const auto* r = std::get_if<Refusal>(&card)) {
    ADD_FAILURE() << Worded(*r, *FindLanguage("en"), false);
    return {};
  }
  return std::get<RecipeCard>(card);
}

// The reading of the nth part (from 1) of an ingredient.
std::optional<double> Reading(const RecipeCard& c, const std::string& ingredient, int nth = 1) {
  // The countdown stands after the && so that only parts of the wanted ingredient use it up: with
  // nth = 2 the first match brings it to 1 and the second to 0. A part that is found but has no
  // reading gives nullopt quietly, while a part that is not there also records a failure.
  for (const ScaledPart& p : c.parts)
    if (p.part->ingredient->id == ingredient && --nth == 0)
      return p.reading ? std::optional<double>(p.reading->value) : std::nullopt;
  ADD_FAILURE() << "no part " << ingredient;
  return std::nullopt;
}

// The words come out in the order of the steps, one for one, so an index from IndexOf on the same
// card picks the matching sentence here.
std::vector<std::string> Said(const RecipeCard& c) {
  std::vector<std::string> out;
  for (const Phrase& s : c.steps) out.push_back(Say(*FindLanguage("en"), s));
  return out;
}

// Gives the first step with the key. A missing key gives the number of steps, one past the last
// index, which would still satisfy an EXPECT_LT as the later step; the recorded failure is what
// makes the test fail then.
std::size_t IndexOf(const RecipeCard& c, const std::string& key) {
  for (std::size_t i = 0; i < c.steps.size(); ++i)
    if (c.steps[i].key == key) return i;
  ADD_FAILURE() << "no step " << key;
  return c.steps.size();
}

// The sources' recipes at their own volume give their own figures, and scaled ones follow,
// each measured to the balance or the glass that holds it.
TEST(RecipeCard, AmountsScaledAndMeasuredAgainstTheSources) {
  // The volume has to stay the third word of args, since the failure message prints args[2]. The
  // expected figure is the rounded reading and not the exact amount: 37 ml of phenolphthalein
  // solution needs 80 x 0.37 = 29.6 ml of ethanol, and the row expects 30.
  const struct {
    std::vector<std::string> args;
    std::string ingredient;
    int nth;
    double reading;
    const char* why;
  } cases[] = {
      {{"btb", "--volume", "500"}, "btb", 1, 0.50, "rikaniga-btb: 0.50 g to 500 ml"},
      {{"btb", "--volume", "500"}, "ethanol", 1, 100, "rikaniga-btb: 100 ml of ethanol"},
      {{"btb", "--volume", "100"}, "btb", 1, 0.10, "a fifth of it"},
      {{"btb", "--volume", "100"}, "ethanol", 1, 20, "a fifth of it"},
      {{"phenolphthalein", "--volume", "100"}, "phenolphthalein", 1, 1.00, "1 g to 100 ml"},
      {{"phenolphthalein", "--volume", "100"}, "ethanol", 1, 80, "80 ml of ethanol"},
      {{"phenolphthalein", "--volume", "37"}, "ethanol", 1, 30, "29.6 ml on a 50 ml cylinder"},
      {{"phenolphthalein", "--volume", "37"}, "phenolphthalein", 1, 0.37, "on the 0.01 g balance"},
      {{"iodine", "--volume", "250"}, "ki", 1, 0.50, "frank-ken: KI 0.5 g in 250 ml"},
      {{"iodine", "--volume", "250"}, "iodine", 1, 0.30, "frank-ken: I2 0.3 g"},
      {{"iodine", "--volume", "100"}, "iodine", 1, 0.12, "0.12 g per 100 ml"},
      {{"benedict", "--volume", "1000"}, "cuso4_5h2o", 1, 17.4, "17.4 g a litre"},
      {{"benedict", "--volume", "1000"}, "citrate", 1, 174, "174 g a litre"},
      {{"benedict", "--volume", "1000"}, "na2co3", 1, 100, "100 g a litre"},
      {{"benedict", "--volume", "100"}, "cuso4_5h2o", 1, 1.74, "under 10 g: 0.01 g"},
      {{"limewater", "--volume", "500"}, "caoh2", 1, 50, "kenis: 50 g in 500 cm3"},
      {{"limewater", "--volume", "500"}, "water", 1, 500, "the water itself is measured"},
      {{"orcein", "--volume", "100"}, "acetic", 1, 45, "45 % acetic acid"},
      {{"orcein", "--volume", "100"}, "orcein", 1, 1.00, "1 % orcein"},
      // A class: 10 groups of 50 ml and 10 % spare is 550 ml, on a 500 ml cylinder's 5 ml.
      {{"btb", "--volume", "50", "--groups", "10"}, "btb", 1, 0.55, "550 ml for the class"},
      {{"btb", "--volume", "50", "--groups", "10"}, "ethanol", 1, 110, "550 ml for the class"},
      // 5500 ml in six batches of 920 ml: one batch's citrate, 160.08 g, to 0.1 g.
      {{"benedict", "--volume", "500", "--groups", "10"}, "citrate", 1, 160.1, "a batch"},
  };
  for (const auto& c : cases) {
    const RecipeCard card = RecipeCardFor(c.args);
    const std::optional<double> reading = Reading(card, c.ingredient, c.nth);
    // The reading is dereferenced on the next line, so a missing one has to end the test here; the
    // rows after it are then not tried.
    ASSERT_TRUE(reading) << c.why;
    EXPECT_DOUBLE_EQ(*reading, c.reading) << c.args[0] << " " << c.args[2] << ": " << c.why;
  }
  // 500 ml for 10 groups with 10 % spare is 5500 ml. A sixth of that is 916.7 ml, and the card
  // makes 920 ml, so the six batches come to 5520 ml and cover the need.
  const RecipeCard batches = RecipeCardFor({"benedict", "--volume", "500", "--groups", "10"});
  EXPECT_EQ(batches.batches, 6);
  EXPECT_DOUBLE_EQ(batches.batchMl, 920);
  const RecipeCard lime = RecipeCardFor({"limewater", "--volume", "500"});
  // The strength is what dissolves, not what is weighed in: 50 g of solid to 500 ml would be some
  // tens of times more than 0.165 %.
  EXPECT_DOUBLE_EQ(*lime.strengthPercent, 0.165) << "nakacchi: saturated, 0.165 g per 100 g";
  // 0.50 g in 500 ml is 0.1 g per 100 ml. The ethanol in the same recipe does not stop the card
  // from naming one strength.
  EXPECT_DOUBLE_EQ(*RecipeCardFor({"btb", "--volume", "500"}).strengthPercent, 0.1);
  EXPECT_FALSE(RecipeCardFor({"benedict", "--volume", "100"}).strengthPercent)
      << "several solutes: the label names no one strength";
}

TEST(RecipeCard, HazardsOfEachSolutionByTheMixtureRules) {
  // The lists are compared whole, so their order counts too. Pictograms do not follow the order of
  // the hazards: phenolphthalein has the flame, GHS02, first, though its flammable class comes
  // last among the hazards.
  const struct {
    const char* recipe;
    std::vector<std::string> pictograms;
    const char* signal;  // "" for none
    std::vector<std::string> hazards;
    const char* why;
  } cases[] = {
      {"btb",
       {"GHS02"},
       "signal.warning",
       {"Flam. Liq. 3 H226"},
       "about 17 % ethanol flashes near 40 °C"},
      {"phenolphthalein",
       {"GHS02", "GHS08"},
       "signal.danger",
       {"Carc. 1B H350", "Muta. 2 H341", "Flam. Liq. 2 H225"},
       "1.2 % phenolphthalein is over 0.1 % and 1 %, under 3 %; 76 % ethanol flashes at 21 °C"},
      {"iodine", {}, "", {}, "0.12 % iodine is far under its limits"},
      {"benedict", {}, "", {}, "carbonate and copper salt together stay under 10 % eye irritants"},
      {"limewater", {}, "", {}, "only 0.165 % stays dissolved, not the 50 g put in"},
      {"orcein",
       {"GHS05"},
       "signal.danger",
       {"Skin Corr. 1A/1B H314"},
       "45 % acetic acid, by the acetic acid's own rows"},
  };
  for (const auto& c : cases) {
    // The same 100 ml for each recipe is enough here, as the hazards are judged on percentages of
    // the mixture.
    const RecipeCard card = RecipeCardFor({c.recipe, "--volume", "100"});
    EXPECT_EQ(card.madeGhs.pictograms, c.pictograms) << c.recipe << ": " << c.why;
    EXPECT_EQ(SignalKey(card.madeGhs), c.signal) << c.recipe;
    EXPECT_EQ(card.madeGhs.hazards, c.hazards) << c.recipe << ": " << c.why;
  }
  // Each ingredient as it is on the shelf.
  const RecipeCard iodine = RecipeCardFor({"iodine", "--volume", "100"});
  // The size is asserted because index 1 is read next. The potassium iodide and the iodine are the
  // two entries, with the iodine second.
  ASSERT_EQ(iodine.ingredients.size(), 2u);
  EXPECT_EQ(iodine.ingredients[1].ingredient->id, "iodine");
  EXPECT_TRUE(iodine.ingredients[1].gekibutsu) << "the solid is 劇物, its solution is not";
  EXPECT_EQ(iodine.ingredients[1].ghs.pictograms, (std::vector<std::string>{"GHS07", "GHS09"}));
  // The card's flag follows the ingredients: it is set by the solid iodine even though the
  // finished solution has no hazard class at all.
  EXPECT_TRUE(iodine.anyGekibutsu);
  const RecipeCard lime = RecipeCardFor({"limewater", "--volume", "100"});
  // The solid keeps its own two pictograms here, while the limewater made from it has none in the
  // test above. The shelf hazards and the solution's hazards must not be mixed up.
  EXPECT_EQ(lime.ingredients[0].ghs.pictograms, (std::vector<std::string>{"GHS05", "GHS07"}));
  EXPECT_FALSE(lime.anyGekibutsu);
}

// The rules themselves on a small book: shares of the same hazard add up over their limits,
// and a flash point between the rows is read along the line between them.
TEST(RecipeCard, MixtureRulesAddSharesAndReadTheFlashPoint) {
  // Fields are parted by tabs and "-" stands for no value. A ghs row gives a limit in percent, a
  // flash row a percentage and its flash point in °C. A flammable row gives a bound that the flash
  // point must lie below, which is why the second is 60.01: 60 °C itself still belongs to Category
  // 3. The recipe at the end is there for the saturation check below.
  const RecipeBook book = ParseRecipeBook(
      "source\ts\n"
      "ingredient\twater\twater\t-\t-\ts\n"
      "ingredient\ta\tsolid\t-\t-\ts\n"
      "ingredient\tb\tsolid\t-\t-\ts\n"
      "ingredient\tspirit\tliquid\t0.8\t-\ts\n"
      "ghs\ta\t10\tEye Irrit. 2 H319\tGHS07\twarning\ts\n"
      "ghs\tb\t10\tEye Irrit. 2 H319\tGHS07\twarning\ts\n"
      "flash\tspirit\t8\t63\ts\n"
      "flash\tspirit\t16\t23\ts\n"
      "flash\tspirit\t24\t15\ts\n"
      "flammable\t23\tFlam. Liq. 2 H225\tGHS02\tdanger\ts\n"
      "flammable\t60.01\tFlam. Liq. 3 H226\tGHS02\twarning\ts\n"
      "recipe\tr\t100\ta\tordinary\t-\ts\n"
      "part\tr\ta\t1\tg\ts\n"
      "part\tr\twater\t100\tto_mark\ts\n",
      TheTable());
  const Ingredient* a = book.FindIngredient("a");
  const Ingredient* b = book.FindIngredient("b");
  const Ingredient* spirit = book.FindIngredient("spirit");
  const Ingredient* water = book.FindIngredient("water");
  using Shares = std::vector<Share>;
  EXPECT_FALSE(MixtureGhs(book, Shares{{a, 6}, {water, 94}}).Any()) << "6 % of a limit of 10 %";
  // Each share is divided by its own limit and the results are added: 0.6 + 0.6 = 1.2 reaches 1,
  // where 0.6 alone did not. Two ingredients bring the same hazard, yet it is listed once.
  EXPECT_EQ(MixtureGhs(book, Shares{{a, 6}, {b, 6}, {water, 88}}).hazards,
            (std::vector<std::string>{"Eye Irrit. 2 H319"}))
      << "6/10 + 6/10 is over 1";
  // 12 % lies halfway between the rows for 8 % and 16 %, so the result is halfway between 63 and
  // 23 °C: 63 - 40 x 4/8 = 43.
  EXPECT_DOUBLE_EQ(*FlashPoint(*spirit, 12), 43);
  EXPECT_FALSE(FlashPoint(*spirit, 5)) << "under the first row: no flash point known";
  EXPECT_DOUBLE_EQ(*FlashPoint(*spirit, 50), 15) << "above the last row: the last";
  // The rows stand on both sides of the 23 °C bound. At 17 % the line from 23 °C at 16 % to 15 °C
  // at 24 % has fallen by one degree to 22 °C, and the class changes from 3 to 2.
  const struct {
    double percent;
    const char* hazard;
  } flashes[] = {{12, "Flam. Liq. 3 H226"},   // 43 °C
                 {16, "Flam. Liq. 3 H226"},   // 23 °C: Category 3 from 23 °C
                 {17, "Flam. Liq. 2 H225"}};  // 22 °C
  // Water fills the mixture up to 100 %. It has no ghs or flash rows in this book, so it adds no
  // hazard of its own.
  for (const auto& f : flashes)
    EXPECT_EQ(MixtureGhs(book, Shares{{spirit, f.percent}, {water, 100 - f.percent}}).hazards,
              (std::vector<std::string>{f.hazard}))
        << f.percent;
  // The spirit does have a flash point here, but 63 °C is above the last flammable bound, so no
  // class applies. That differs from the 5 % case above, where no flash point is known.
  EXPECT_FALSE(MixtureGhs(book, Shares{{spirit, 8}, {water, 92}}).Any()) << "63 °C: over 60 °C";
  // The excess of a saturated solution stays behind.
  RecipeData saturated = book.recipes[0];
  // The change is made on a copy, as the book is const. These two fields cap the share of
  // ingredient a at 0.5 %, whatever amount is put in.
  saturated.saturatedWith = a;
  saturated.saturatedPercent = 0.5;
  // The namespace has to be written out because the local alias Shares hides the function of the
  // same name. Without the cap, 50 parts in 149.5 would be about 33 %; with it, 0.5 part stays
  // beside 99.5 of water, which is 0.5 %.
  const Shares held = preparation::Shares(saturated, {{a, 50}, {water, 99.5}});
  EXPECT_NEAR(held[0].percent, 0.5, 1e-9);
}

// Most checks compare positions and not fixed indexes, so a step can be added between two others
// without breaking them. Only the first two steps of orcein and the last step of limewater and
// Benedict's solution are pinned.
TEST(RecipeCard, StepsInTheOrderOfTheWork) {
  const RecipeCard btb = RecipeCardFor({"btb", "--volume", "500"});
  EXPECT_LT(IndexOf(btb, "recipe.step.dissolve_in_ethanol"), IndexOf(btb, "recipe.step.make_up"));
  EXPECT_LT(IndexOf(btb, "recipe.step.make_up"), IndexOf(btb, "recipe.step.drops_green"));
  EXPECT_LT(IndexOf(btb, "recipe.keeps.btb"), IndexOf(btb, "step.label"));
  // The sentence is checked whole to show that the volume and the vessel are both filled in with
  // this card's own figures.
  EXPECT_EQ(Said(btb)[IndexOf(btb, "recipe.step.make_up")],
            "Pour it into the 500 ml volumetric flask, add water up to 500 ml and mix well.");
  const RecipeCard lime = RecipeCardFor({"limewater", "--volume", "500"});
  EXPECT_LT(IndexOf(lime, "recipe.step.shake"), IndexOf(lime, "recipe.step.stand"));
  EXPECT_LT(IndexOf(lime, "recipe.step.stand"), IndexOf(lime, "recipe.step.decant"));
  // Waste comes last, after the solution has been made and used. The kind differs by recipe:
  // limewater is neutralised, and the copper solution below goes to heavy metal waste.
  EXPECT_EQ(lime.steps.back().key, "step.waste.neutralise");
  // The groups are needed here: sharing out is work for a class, and the check below looks for
  // that step after the copper has been poured in.
  const RecipeCard benedict = RecipeCardFor({"benedict", "--volume", "100", "--groups", "8"});
  EXPECT_EQ(benedict.steps.back().key, "step.waste.heavy_metal");
  EXPECT_LT(IndexOf(benedict, "recipe.step.pour_copper"), IndexOf(benedict, "step.share"));
  const RecipeCard iodine = RecipeCardFor({"iodine", "--volume", "100"});
  // The entry in the 劇物 log follows the weighing, because the amount taken is known only then.
  EXPECT_LT(IndexOf(iodine, "recipe.step.weigh"), IndexOf(iodine, "step.log_gekibutsu.solid"));
  const RecipeCard orcein = RecipeCardFor({"orcein", "--volume", "100"});
  // Protection comes before the hood, and both before the work itself, so these two are checked by
  // exact index.
  EXPECT_EQ(orcein.steps[1].key, "step.hood") << "glacial acetic acid fumes";
  EXPECT_EQ(orcein.steps[0].key, "step.protect.eyes");
}

// A refusal carries a code for its reason and the field it belongs to. An unknown option belongs
// to no field, so its field is empty. The two bad dates fail in different ways: 2027-02-30 has the
// right form but is no day of the calendar, and 4.1.2027 has the wrong form. 5000 ml for 10 groups
// with 10 % spare would be 55 litres.
TEST(RecipeCard, RefusesAStrengthOfItsOwnAndBadWords) {
  const struct {
    std::vector<std::string> args;
    const char* code;
    const char* field;
  } cases[] = {
      {{"btb", "--target", "1%", "--volume", "500"}, "strength", "target"},
      {{"iodine", "--volume", "100", "--bottle", "30"}, "strength", "bottle"},
      {{"limewater", "--volume", "100", "--purity", "95"}, "strength", "purity"},
      {{"btb", "--volume", "0"}, "bad_volume", "volume"},
      {{"btb", "--volume", "1,5"}, "decimal_comma", "volume"},
      {{"btb"}, "no_volume", "volume"},
      {{"btb", "--volume", "1"}, "too_small", "volume"},  // 0.002 g of BTB
      {{"btb", "--volume", "100", "--spare", "5"}, "spare_without_groups", "spare"},
      {{"btb", "--volume", "100", "--date", "2027-02-30"}, "bad_date", "date"},
      {{"btb", "--volume", "100", "--date", "4.1.2027"}, "bad_date", "date"},
      {{"btb", "--volume", "100", "--date", "2027-01-04", "--date", "2027-01-05"}, "twice", "date"},
      {{"btb", "--volume", "100", "--colour", "green"}, "unknown_option", ""},
      {{"btb", "--volume", "5000", "--groups", "10"}, "too_much", "volume"},
  };
  for (const auto& c : cases) {
    const CardAnswer a = PrepareCardJson(c.args);
    EXPECT_FALSE(a.ok) << c.args[1];
    EXPECT_EQ(a.code, c.code) << a.text;
    EXPECT_EQ(a.field, c.field) << a.text;
  }
  // The same refusal in words: the sentence names the recipe and the option, so the reader can see
  // which word to take out.
  EXPECT_EQ(PrepareCard({"btb", "--target", "1%", "--volume", "500", "--lang", "en"}).text,
            "BTB solution is made to its own recipe, so --target is not taken");
}

TEST(RecipeCard, JsonAndItsLabels) {
  // No language is given, so the labels are expected in Japanese. The date is fixed, which keeps
  // the text the same on any day the test runs.
  const CardAnswer a = PrepareCardJson(
      {"phenolphthalein", "--volume", "30", "--groups", "10", "--date", "2027-01-04"});
  ASSERT_TRUE(a.ok) << a.text;
  // A part of one batch, and the labels as the page's contract has them.
  const std::string batchPart = std::string("{\"ingredient\":\"phenolphthalein\",") +
                                "\"name\":\"フェノールフタレインの粉末\",\"unit\":\"g\"," +
                                "\"exact\":3.3,\"value\":3.3,\"step\":0.01,";
  // These are pieces of raw text, so the order of the JSON fields and the lack of spaces are part
  // of what is checked. The last piece breaks off inside the value of "keeps", which leaves the
  // rest of that sentence free to change. Eleven labels go with ten groups; the limewater card
  // below, without groups, has one.
  const std::string labels =
      std::string("\"labels\":{\"count\":11,\"name\":\"フェノールフタレイン溶液\",") +
      "\"formula\":\"\",\"formula_runs\":[],\"strength\":\"1 %\",\"signal_word\":\"危険\"," +
      "\"pictograms\":[{\"code\":\"GHS02\",\"caption\":\"炎（燃えやすい）\"}," +
      "{\"code\":\"GHS08\",\"caption\":\"健康有害性\"}],\"date\":\"2027年1月4日\"," +
      "\"date_caption\":\"調製日\",\"maker_caption\":\"調製者\",\"keeps\":\"栓をしっかり";
  // 30 ml for 10 groups with 10 % spare gives final_ml 330, and at 1 g to 100 ml that is the 3.3 g
  // in batchPart. The date stands twice in different forms: in ISO form for the card and written
  // out for the label.
  for (const std::string& part :
       {std::string("\"recipe\":\"phenolphthalein\""), std::string("\"kind\":\"recipe\""),
        std::string("\"groups\":10"), std::string("\"final_ml\":330"),
        std::string("\"date\":\"2027-01-04\""), batchPart, std::string("\"source\":\"canacana44\""),
        std::string("\"waste\":\"school\""),
        std::string("\"ghs\":{\"pictograms\":[\"GHS02\",\"GHS08\"],\"signal\":\"危険\""), labels,
        std::string("{\"code\":\"recipe.step.weigh\",\"args\":{")})
    EXPECT_NE(a.text.find(part), std::string::npos) << part;
  EXPECT_EQ(a.text.find("gekibutsu_mark"), std::string::npos) << "not 劇物 as made";
  const CardAnswer lime =
      PrepareCardJson({"limewater", "--volume", "200", "--lang", "en", "--date", "2027-12-25"});
  ASSERT_TRUE(lime.ok) << lime.text;
  // The label rounds 0.165 % to 0.17 %, and its date follows the language. A missing keeping time
  // is still written, as null.
  for (const char* part : {"\"count\":1,", "\"strength\":\"saturated, about 0.17 %\"",
                           "\"date\":\"25 December 2027\"", "\"keeps\":null"})
    EXPECT_NE(lime.text.find(part), std::string::npos) << part;
  // A field with nothing to say is handled in two ways: signal_word is left out altogether, while
  // keeps stays in as null.
  EXPECT_EQ(lime.text.find("signal_word"), std::string::npos) << "no hazard, no signal word";
  EXPECT_EQ(lime.text.find("\"keeps\":\""), std::string::npos) << "no source says how it keeps";
}

// Every recipe, in every language and view, for a few amounts: every phrase has its words.
TEST(RecipeCard, EveryRecipeIsWordedInEveryLanguage) {
  // The loop takes its recipes from the book, so a new one is tried without a change here. It must
  // then be possible to make it at 30, 250 and 4000 ml, since a refusal such as too_small or
  // too_much would fail the test.
  for (const RecipeData& r : TheRecipeBook().recipes)
    for (const char* lang : {"ja", "en"})
      for (const char* volume : {"30", "250", "4000"}) {
        const std::vector<std::string> args{r.id, "--volume", volume, "--lang", lang};
        EXPECT_TRUE(PrepareCard(args).ok) << r.id << " " << lang << " " << volume;
        EXPECT_TRUE(PrepareCardJson(args, Asker::Page).ok) << r.id << " " << lang;
      }
  const std::string list = ReagentListJson();
  EXPECT_NE(list.find("{\"id\":\"btb\",\"name_ja\":\"BTB溶液\",\"name_en\":\"BTB solution\","),
            std::string::npos);
  // The closing bracket is part of the search, so this asks that the last entry of an array in the
  // list is a recipe.
  EXPECT_NE(list.find("\"kind\":\"recipe\"}]"), std::string::npos);
}

// Gives a recipe r that has no parts yet; the caller's lines must bring them, or the records under
// test. They come last, after the ingredients and the recipe they name.
std::string BookWith(const std::string& lines) {
  return "source\ts\n"
         "ingredient\twater\twater\t-\t-\ts\n"
         "ingredient\tsalt\tsolid\t-\t-\ts\n"
         "ingredient\tspirit\tliquid\t0.8\t-\ts\n"
         "recipe\tr\t100\tsalt\tordinary\t-\ts\n" +
         lines;
}

TEST(RecipeCard, TheReaderRefusesABrokenBook) {
  const std::string good = "part\tr\tsalt\t1\tg\ts\npart\tr\twater\t100\tto_mark\ts\n";
  // The sound book is shown to parse first. Each broken line below is added to this same book, so
  // a throw can be put down to that line alone.
  EXPECT_NO_THROW(ParseRecipeBook(BookWith(good), TheTable()));
  const char* broken[] = {
      "part\tr\tsalt\t1\tg\tnowhere\n",                        // unknown source
      "part\tr\tsalt\t1\tml\ts\n",                             // a solid measured in ml
      "part\tr\tspirit\t1\tg\ts\n",                            // a liquid weighed
      "part\tr\tspirit\t1\tto_mark\ts\n",                      // only water goes to the mark
      "part\tr\twater\t50\tto_mark\ts\n",                      // to the mark is the volume
      "part\tr\tsalt\t-\tdrops\ts\n",                          // drops of a solid
      "part\tr\tpepper\t1\tg\ts\n",                            // unknown ingredient
      "step\tr\tweigh\tspirit\t1\n",                           // a step of no part
      "ingredient\tlye\tliquid\t1.0\tsoda@4\ts\n",             // unknown reagent
      "flash\tspirit\t20\t30\ts\nflash\tspirit\t10\t50\ts\n",  // flash rows not rising
      "ghs\tsalt\t10\tEye Irrit. 2 H319\tGHS07\tmaybe\ts\n",   // a signal word of none
      "colour\tr\tgreen\n",                                    // unknown record
      // a waste kind the reagent table does not have (the steps' word, not the kind)
      "recipe\tq\t100\tsalt\tschool\t-\ts\npart\tq\twater\t100\tto_mark\ts\n",
  };
  // The type matters as well: any exception other than TableError fails the check.
  for (const char* line : broken)
    EXPECT_THROW(ParseRecipeBook(BookWith(good + line), TheTable()), TableError) << line;
  // This book lacks the good lines' water part and has no broken line, so it shows that something
  // left out is refused as well as something wrong.
  EXPECT_THROW(ParseRecipeBook(BookWith("part\tr\tsalt\t1\tg\ts\n"), TheTable()), TableError)
      << "no water to the mark, and not saturated";
}

TEST(RecipeCard, TheCompiledBookIsTheFile) {
  // Binary mode keeps the line ends as they are in the file, so the parser sees the same bytes on
  // each platform. If the file does not open, the text is empty and cannot match a compiled book
  // that holds recipes.
  std::ifstream in(LABORION_RECIPES_TSV, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const RecipeBook file = ParseRecipeBook(text, TheTable());
  const RecipeBook& built = TheRecipeBook();
  // The loop uses the file's count to index the compiled book, so unequal counts must end the test
  // before it; the same holds for the parts below. Recipes are matched by position, so a change of
  // order shows up as a difference too.
  ASSERT_EQ(file.recipes.size(), built.recipes.size());
  for (std::size_t i = 0; i < file.recipes.size(); ++i) {
    const RecipeData& f = file.recipes[i];
    const RecipeData& b = built.recipes[i];
    EXPECT_EQ(f.id, b.id);
    ASSERT_EQ(f.parts.size(), b.parts.size());
    for (std::size_t j = 0; j < f.parts.size(); ++j) {
      // The ids are compared and not the pointers, as the two books were built apart and each part
      // refers to its own book's ingredient.
      EXPECT_EQ(f.parts[j].ingredient->id, b.parts[j].ingredient->id);
      // No tolerance is given: the amounts have to be exactly equal in the two books.
      EXPECT_EQ(f.parts[j].amount, b.parts[j].amount);
      EXPECT_EQ(f.parts[j].source, b.parts[j].source);
    }
    // For the steps only the number is compared, whereas the sources below are compared by value.
    EXPECT_EQ(f.steps.size(), b.steps.size());
  }
  EXPECT_EQ(file.sources, built.sources);
}

}  // namespace
}  // namespace preparation
