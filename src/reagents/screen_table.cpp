#include "reagents/screen_table.h"

#include <array>
#include <cstddef>

#include "reagents/formulas.h"
#include "reagents/result_text.h"

namespace reagents {
namespace {

constexpr std::string_view kDilutionQuestion = "何％に薄めますか？ ";
constexpr std::string_view kDissolvingQuestion = "何％の水溶液をつくりますか？ ";
constexpr std::string_view kSolidNormality = "この水溶液の規定度［Ｎ］は（　　　　）です。";

// The answer reads as water poured into the acid, which with 96 % acid is never safe: the
// caution, red on white, says the safe order below the sentences, left of " もう一度".
constexpr Caution kSulfuricAcidCaution{"※必ず水に硫酸を少しずつ加えること", {23, 9}, 4};

// The answer sentences hold their blanks in brackets: a half-width blank and four full-width
// ones for the stock, four (five on the dissolving screens) for the water, four for the
// normality. The figures are written over them on the text plane.
// clang-format off
constexpr std::array<ScreenParameters, 7> kScreens{{
    {Reagent::HydrochloricAcid, "市販の濃塩酸は３７％（１２規定）の水溶液です。", 90, 500,
     kDilutionQuestion, "",
     "塩酸（ 　　　　）ｍｌに　水を（　　　　）ｍｌたしてください。 ",
     "この塩酸の規定度は（　　　　）になります。", 90,
     {19, 19}, {19, 45}, TextPosition{21, 34}, WaterText::kResult, std::nullopt},
    {Reagent::SulfuricAcid, "市販の濃硫酸は９６％（３６規定）の水溶液です。", 90, 500,
     kDilutionQuestion, "",
     "硫酸（ 　　　　）ｍｌに　水を（　　　　）ｍｌたしてください。 ",
     "この硫酸の規定度は（　　　　）になります。", 90,
     {19, 19}, {19, 44}, TextPosition{21, 34}, WaterText::kResult,
     kSulfuricAcidCaution},
    {Reagent::AceticAcid, "市販の酢酸は９９％（１７規定）の水溶液です。", 90, 500,
     kDilutionQuestion, "",
     "酢酸（ 　　　　）ｍｌに　水を（　　　　）ｍｌたしてください。 ",
     "この酢酸の規定度は（　　　　）になります。", 90,
     {19, 19}, {19, 44}, TextPosition{21, 34}, WaterText::kResult, std::nullopt},
    // The only screen with a note, and the only one without a normality.
    {Reagent::HydrogenPeroxide, "市販の過酸化水素水は３０％の水溶液です。", 90, 500,
     kDilutionQuestion, "（酸素の発生に適して  いるのは５％）",
     "過酸化水素水（ 　　　　）ｍｌに　水を（　　　　）ｍｌたしてください。 ",
     "", 0,
     {19, 25}, {19, 54}, std::nullopt, WaterText::kResult, std::nullopt},
    {Reagent::Ammonia, "市販の強アンモニア水は２８％（１５規定）の水溶液です。", 80, 600,
     kDilutionQuestion, "",
     "強アンモニア水（ 　　　　）ｍｌに　水を（　　　　）ｍｌたしてください。 ",
     "このアンモニア水の規定度は（　　　　）になります。", 90,
     {19, 27}, {19, 55}, TextPosition{21, 43}, WaterText::kResult, std::nullopt},
    {Reagent::SodiumHydroxide, "水酸化ナトリウム（分子量４０）の水溶液をつくりましょう。", 90, 600,
     kDissolvingQuestion, "",
     "水酸化ナトリウム（ 　　　　）ｇを　水（　　　　　）ｍｌに溶かしてください。 ",
     kSolidNormality, 70,
     {19, 30}, {19, 54}, TextPosition{21, 40}, WaterText::kWater, std::nullopt},
    {Reagent::PotassiumHydroxide, "水酸化カリウム（分子量５６）の水溶液をつくりましょう。", 90, 600,
     kDissolvingQuestion, "",
     "水酸化カリウム（ 　　　　）ｇを　水（　　　　　）ｍｌに溶かしてください。 ",
     kSolidNormality, 70,
     {19, 29}, {19, 52}, TextPosition{21, 40}, WaterText::kWater, std::nullopt},
}};
// clang-format on

constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kScreens.size(); ++i)
    if (static_cast<std::size_t>(kScreens[i].reagent) != i) return false;
  return true;
}
static_assert(InEnumOrder(), "screen rows must follow the enum order");

}  // namespace

std::span<const ScreenParameters> AllScreens() { return kScreens; }

const ScreenParameters& ScreenParametersOf(Reagent reagent) {
  return kScreens.at(static_cast<std::size_t>(reagent));
}

void Calculate(const ScreenParameters& screen, SolutionWork& work) {
  if (ConstantsOf(screen.reagent).kind == CalculationKind::Dilution)
    ComputeDilution(screen.reagent, work);
  else
    ComputeDissolving(screen.reagent, work);
}

AnswerTexts Answers(const ScreenParameters& screen, const SolutionWork& work) {
  const ReagentConstants& c = ConstantsOf(screen.reagent);
  const bool dilution = c.kind == CalculationKind::Dilution;
  AnswerTexts texts;
  texts.stock = FormatResult(dilution ? work.Stock() : work.Grams(), c.stockSmallDigits);
  texts.water = screen.waterText == WaterText::kWater ? FormatWater(work.Water(), work.Volume())
                                                      : FormatResult(work.Water(), 2);
  if (screen.normalityField)
    texts.normality =
        FormatResult(dilution ? work.DilutionNormality() : work.DissolvingNormality(), 2);
  return texts;
}

}  // namespace reagents
