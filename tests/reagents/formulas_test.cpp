#include "reagents/formulas.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "reagents/number_text.h"
#include "reagents/reagent_constants.h"
#include "reagents/result_text.h"
#include "reagents/slots_text.h"
#include "reagents/solution_work.h"

namespace reagents {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Answer {
  std::string stock;  // or grams
  std::string water;
  std::optional<std::string> normality;
};

// One pass of a calculation screen: the entries go into slots 1 and 2, the
// screen's calculation runs, and the three fields are formatted from their slots.
Answer Solve(Reagent reagent, float percent, float volume, SolutionWork& work) {
  const ReagentConstants& c = ConstantsOf(reagent);
  work.Percentage() = percent;
  work.Volume() = volume;
  if (c.kind == CalculationKind::Dilution) {
    ComputeDilution(reagent, work);
    Answer answer{FormatResult(work.Stock(), c.stockSmallDigits), FormatResult(work.Water(), 2),
                  std::nullopt};
    if (c.stockNormality) answer.normality = FormatResult(work.DilutionNormality(), 2);
    return answer;
  }
  ComputeDissolving(reagent, work);
  return {FormatResult(work.Grams(), c.stockSmallDigits), FormatWater(work.Water(), volume),
          FormatResult(work.DissolvingNormality(), 2)};
}

Answer SolveFresh(Reagent reagent, float percent, float volume) {
  SolutionWork work;
  return Solve(reagent, percent, volume, work);
}

void ExpectAnswer(const Answer& actual, const Answer& expected) {
  EXPECT_EQ(actual.stock, expected.stock);
  EXPECT_EQ(actual.water, expected.water);
  EXPECT_EQ(actual.normality, expected.normality);
}

TEST(WorkedResults, EveryFieldDigitForDigit) {
  struct Row {
    Reagent reagent;
    float percent;
    float volume;
    Answer expected;
  };
  const std::vector<Row> rows = {
      {Reagent::HydrochloricAcid, 10.0f, 100.0f, {" 23.90", " 76.09", " 2.868"}},
      {Reagent::HydrochloricAcid, 1.0f, 100.0f, {" 2.302", " 97.69", "0.276"}},
      {Reagent::HydrochloricAcid, 0.5f, 50.0f, {"0.574", " 49.42", "0.137"}},
      {Reagent::HydrochloricAcid, 37.0f, 100.0f, {" 100", " 0", " 12"}},
      {Reagent::HydrochloricAcid, 10.0f, 2000.0f, {" 478.1", " 1521.", " 2.868"}},
      {Reagent::HydrochloricAcid, 0.05f, 100.0f, {"0.114", " 99.88", "0.013"}},
      {Reagent::SulfuricAcid, 1.0f, 10.0f, {"0.0571", " 9.942", "0.205"}},
      {Reagent::HydrogenPeroxide, 10.0f, 100.0f, {" 31.05", " 68.94", std::nullopt}},
      {Reagent::Ammonia, 10.0f, 100.0f, {" 38.16", " 61.83", " 5.725"}},
      {Reagent::AceticAcid, 0.5f, 50.0f, {"0.240", " 49.75", "0.081"}},
      {Reagent::SodiumHydroxide, 10.0f, 100.0f, {" 11.09", " 99.81", " 2.772"}},
      {Reagent::SodiumHydroxide, 1.0f, 100.0f, {" 1.010", " 100", "0.252"}},
      {Reagent::PotassiumHydroxide, 10.0f, 100.0f, {" 10.06", " 90.54", " 1.796"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(ConstantsOf(row.reagent).id) + " " + std::to_string(row.percent) +
                 " % " + std::to_string(row.volume) + " ml");
    ExpectAnswer(SolveFresh(row.reagent, row.percent, row.volume), row.expected);
  }
}

TEST(Dilution, FirstWorkedRowFillsTheSlotsExactly) {
  SolutionWork work;
  work.Percentage() = 10.0f;
  work.Volume() = 100.0f;
  ComputeDilution(Reagent::HydrochloricAcid, work);
  EXPECT_EQ(work.Slot(1), 10.0f);
  EXPECT_EQ(work.Slot(2), 100.0f);
  EXPECT_EQ(work.Slot(3), 2.7000000477f);
  EXPECT_EQ(work.Slot(4), 3.1830301f);
  EXPECT_EQ(work.Slot(5), 76.0938797f);
  EXPECT_EQ(work.Slot(6), 23.9061146f);
  EXPECT_EQ(work.Slot(7), 2.8687339f);
}

TEST(Dilution, StockPercentageGivesStockAloneAndZeroVolumeKeepsNormality) {
  for (const ReagentConstants& c : AllReagents()) {
    if (c.kind != CalculationKind::Dilution) continue;
    for (float volume : {0.001f, 100.0f, 123.45f, 9000.0f}) {
      SCOPED_TRACE(std::string(c.id) + " " + std::to_string(volume));
      SolutionWork work;
      work.Percentage() = c.stockPercent;
      work.Volume() = volume;
      ComputeDilution(c.reagent, work);
      EXPECT_EQ(work.Water(), 0.0f);
      EXPECT_EQ(work.Stock(), volume);
      if (c.stockNormality) {
        EXPECT_EQ(work.DilutionNormality(), *c.stockNormality);
      }
    }
  }
  ExpectAnswer(SolveFresh(Reagent::HydrochloricAcid, 10.0f, 0.0f), {" 0", " 0", " 2.868"});
}

// Mended: 0 % is plain water, whatever an earlier pass left in the slots.
TEST(ZeroPercent, IsPlainWaterOnEveryScreen) {
  for (const ReagentConstants& c : AllReagents()) {
    SCOPED_TRACE(std::string(c.id));
    const std::optional<std::string> noNormality =
        (c.kind == CalculationKind::Dilution && !c.stockNormality)
            ? std::nullopt
            : std::optional<std::string>(" 0");
    ExpectAnswer(SolveFresh(c.reagent, 0.0f, 250.0f), {" 0", " 250", noNormality});

    SolutionWork work;
    Solve(c.reagent, 10.0f, 100.0f, work);
    const float slot3 = work.Slot(3);
    ExpectAnswer(Solve(c.reagent, 0.0f, 50.0f, work), {" 0", " 50", noNormality});
    EXPECT_EQ(work.Slot(3), slot3);  // the ratio or density of the earlier pass stays
  }

  // Hydrogen peroxide has no normality and never touches slot 7.
  SolutionWork work;
  work.Slot(7) = 4.5f;
  Solve(Reagent::HydrogenPeroxide, 0.0f, 50.0f, work);
  Solve(Reagent::HydrogenPeroxide, 10.0f, 50.0f, work);
  EXPECT_EQ(work.Slot(7), 4.5f);
}

// The two solids take their grams in different orders; at these entries the
// orders differ in the shown digits.
TEST(Dissolving, GramsFollowTheirOwnOrderOfOperations) {
  struct Case {
    Reagent reagent;
    float percent;
    float volume;
    std::string grams;  // the other order would give the text in the comment
  };
  for (const Case& c : {Case{Reagent::SodiumHydroxide, 20.0f, 35.0f, " 8.526"},         // 8.525
                        Case{Reagent::SodiumHydroxide, 13.0f, 950.0f, " 141"},          // 140.9
                        Case{Reagent::PotassiumHydroxide, 2.0f, 375.0f, " 7.508"},      // 7.509
                        Case{Reagent::PotassiumHydroxide, 15.0f, 400.0f, " 60.54"}}) {  // 60.53
    SCOPED_TRACE(c.grams);
    EXPECT_EQ(SolveFresh(c.reagent, c.percent, c.volume).stock, c.grams);
  }
}

// Mended: no volume gives no solid and no water, and the normality of the
// percentage, the same as for 1 ml.
TEST(Dissolving, ZeroVolumeShowsTheNormalityOfThePercentage) {
  struct Case {
    Reagent reagent;
    float percent;
    std::string normality;
  };
  for (const Case& c : {Case{Reagent::SodiumHydroxide, 10.0f, " 2.772"},
                        Case{Reagent::PotassiumHydroxide, 10.0f, " 1.796"},
                        Case{Reagent::SodiumHydroxide, 100.0f, " 52.25"}}) {
    SCOPED_TRACE(std::string(ConstantsOf(c.reagent).id) + " " + std::to_string(c.percent));
    SolutionWork none;
    ExpectAnswer(Solve(c.reagent, c.percent, 0.0f, none), {" 0", " 0", c.normality});
    EXPECT_EQ(none.Grams(), 0.0f);
    EXPECT_EQ(none.Water(), 0.0f);
    SolutionWork oneMl;
    Solve(c.reagent, c.percent, 1.0f, oneMl);
    EXPECT_EQ(none.DissolvingNormality(), oneMl.DissolvingNormality());
  }
}

// Mended: pure solid leaves no water, where the plain difference of the two
// masses leaves a rounding leftover at these volumes.
TEST(Dissolving, AllSolidLeavesNoWater) {
  struct Case {
    Reagent reagent;
    float volume;
  };
  for (const Case& c :
       {Case{Reagent::SodiumHydroxide, 53.0f}, Case{Reagent::SodiumHydroxide, 61.0f},
        Case{Reagent::SodiumHydroxide, 93.0f}, Case{Reagent::PotassiumHydroxide, 1.0f},
        Case{Reagent::PotassiumHydroxide, 3333.0f}}) {
    SCOPED_TRACE(std::string(ConstantsOf(c.reagent).id) + " " + std::to_string(c.volume));
    SolutionWork work;
    const Answer answer = Solve(c.reagent, 100.0f, c.volume, work);
    EXPECT_EQ(work.Water(), 0.0f);
    EXPECT_FALSE(std::signbit(work.Water()));
    EXPECT_EQ(answer.water, " 0");
  }
}

TEST(Dissolving, WaterAboveTheVolumeShowsTheVolume) {
  SolutionWork work;
  const Answer answer = Solve(Reagent::SodiumHydroxide, 5.0f, 500.0f, work);
  EXPECT_EQ(work.Water(), 500.8875f);
  EXPECT_EQ(answer.water, " 500");

  EXPECT_EQ(FormatWater(100.0791f, 100.0f), " 100");
  EXPECT_EQ(FormatWater(124.0f, 123.45f), " 123.45");  // whole text, not cut to six
  EXPECT_EQ(FormatWater(99.81f, 100.0f), " 99.81");
  EXPECT_EQ(FormatWater(100.0f, 100.0f), " 100");
  EXPECT_EQ(FormatWater(0.05f, 0.04f), "0.050");  // small forms come before the clamp
}

TEST(EntryAccepted, Limits) {
  struct Case {
    float value;
    float upper;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {0.0f, 37.0f, true},         {0.001f, 37.0f, true},     {0.0009f, 37.0f, false},
      {0.0005f, 37.0f, false},     {37.0f, 37.0f, true},      {37.01f, 37.0f, false},
      {37.5f, 37.0f, false},       {100.0f, 100.0f, true},    {9000.0f, 9000.0f, true},
      {9000.001f, 9000.0f, false}, {9001.0f, 9000.0f, false}, {-1.0f, 37.0f, false},
      {-0.001f, 37.0f, false},     {-0.0f, 37.0f, true},      {kNaN, 37.0f, false},
      {kInf, 9000.0f, false},      {-kInf, 9000.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " up to " + std::to_string(c.upper));
    EXPECT_EQ(EntryAccepted(c.value, c.upper), c.accepted);
  }
}

TEST(NumberText, FixedAndExponentForms) {
  struct Case {
    float value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0.0f, " 0"},
      {3000.0f, " 3000"},
      {23.9061146f, " 23.90611"},
      {0.05f, " .05"},
      {0.0000001f, " .0000001"},
      {10000000.0f, " 1E+07"},
      {0.000000015f, " 1.5E-08"},
      {-0.000000015f, "-1.5E-08"},
      {std::nextafter(0.1f, 0.0f), " 9.999999E-02"},
      {-2.5f, "-2.5"},
      {1234567.0f, " 1234567"},
      {123456780.0f, " 1.234568E+08"},
      // The eighth digit alone decides: 1.0004914|999... stays down, where
      // rounding first to eight digits would carry it up.
      {1.0004914999f, " 1.000491"},
      {12345665.0f, " 1.234567E+07"},  // an exact half rounds up
      {9.999999747e-05f, " .0001"},    // carry into a new leading digit
      {std::nextafter(10.0f, 0.0f), " 9.999999"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberText(c.value), c.text);
  }
}

TEST(FormatResult, Rules) {
  struct Case {
    float value;
    int smallDigits;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0.5f, 2, "0.5"},
      {0.5743185f, 2, "0.574"},
      {0.9999999f, 2, "0.999"},
      {0.1f, 2, "0.1"},
      {std::nextafter(0.1f, 0.0f), 2, "0.099"},
      {0.05f, 2, "0.050"},
      {0.0229266f, 2, "0.022"},
      {0.0571919f, 3, "0.0571"},
      {0.01f, 2, "0.010"},
      {1.0f, 2, " 1"},
      {23.9061146f, 2, " 23.90"},
      {441.48596f, 2, " 441.4"},
      {1521.8777f, 2, " 1521."},
      {3000.0f, 2, " 3000"},
      {0.0f, 2, " 0"},
      {2.7725f, 2, " 2.772"},
      // Mended: below 0.01 the true size, in at most six characters.
      {0.0027512f, 2, "0.0027"},
      {0.0027512f, 3, "0.0027"},
      {std::nextafter(0.01f, 0.0f), 2, "0.0099"},
      {0.001f, 2, "0.001"},
      {0.00027512f, 2, "0.0002"},
      {9.999999747e-05f, 2, "0.0001"},  // rounds up to the next power of ten
      {0.0000275f, 2, "2E-05"},
      {0.000000015f, 3, "1E-08"},
      {std::numeric_limits<float>::denorm_min(), 2, "1E-45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatResult(c.value, c.smallDigits), c.text);
  }
}

// Mended: every result between 0 and 0.01 reads as a number no larger than
// itself and more than a tenth of it, in at most six characters.
TEST(FormatResult, SmallResultsShowTheirTrueSize) {
  // A factor below one half runs down through the subnormals to 0.
  for (float x = std::nextafter(0.01f, 0.0f); x > 0.0f; x *= 0.4142136f) {
    for (int smallDigits : {2, 3}) {
      const std::string text = FormatResult(x, smallDigits);
      SCOPED_TRACE(text);
      EXPECT_LE(text.size(), 6u);
      const double shown = std::strtod(text.c_str(), nullptr);
      EXPECT_LE(shown, static_cast<double>(x) * (1.0 + 1e-6));
      EXPECT_GT(shown, static_cast<double>(x) / 10.0);
    }
  }
  SolutionWork work;
  const Answer answer = Solve(Reagent::HydrochloricAcid, 0.01f, 100.0f, work);
  EXPECT_EQ(answer.normality, "0.0027");
}

TEST(SlotText, ReadsBackAsTheSameFloat) {
  EXPECT_EQ(SlotText(2.7f), "2.7");
  EXPECT_EQ(SlotText(3.1830301f), "3.1830301");
  EXPECT_EQ(SlotText(kNaN), "null");
  for (float value :
       {0.0f, -0.0f, 2.7000000477f, 76.0938797f, 23.9061146f, 2.8687339f,
        std::nextafter(0.1f, 0.0f), 9000.001f, 1e7f, std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(), -std::numeric_limits<float>::min()}) {
    const std::string text = SlotText(value);
    SCOPED_TRACE(text);
    float back = kNaN;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(result.ptr, text.data() + text.size());
    std::uint32_t bitsIn = 0;
    std::uint32_t bitsOut = 0;
    std::memcpy(&bitsIn, &value, sizeof value);
    std::memcpy(&bitsOut, &back, sizeof back);
    EXPECT_EQ(bitsOut, bitsIn);
  }
}

TEST(Reagents, IdsAndCalculationKinds) {
  for (const ReagentConstants& c : AllReagents()) {
    EXPECT_EQ(ReagentFromId(c.id), c.reagent) << c.id;
    EXPECT_EQ(&ConstantsOf(c.reagent), &c);
  }
  EXPECT_EQ(ReagentFromId("HCL"), std::nullopt);
  EXPECT_EQ(ReagentFromId(""), std::nullopt);

  SolutionWork work;
  EXPECT_THROW(ComputeDilution(Reagent::SodiumHydroxide, work), std::invalid_argument);
  EXPECT_THROW(ComputeDissolving(Reagent::Ammonia, work), std::invalid_argument);
  EXPECT_THROW(work.Slot(8), std::out_of_range);
}

}  // namespace
}  // namespace reagents
