#include "shell/menu_table.h"

#include <array>

#include "machine/sjis.h"

namespace shell {
namespace {

struct Row {
  const char* labelUtf8;
  float x1, y1, x2, y2;
  int labelX;
  Wipe wipe;
  Destination destination;
};

// Labels are placed with their own spaces: "酢  酸" holds two ASCII spaces, " アンモニア水"
// and " 水酸化カリウム" lead with one, "   終　了" is three ASCII spaces and a full-width one.
constexpr Row kRows[] = {
    {"濃塩酸", 40, 200, 140, 260, 65, Wipe::kBand, Destination::kHydrochloricAcid},
    {"濃硫酸", 160, 200, 260, 260, 180, Wipe::kBand, Destination::kSulfuricAcid},
    {"酢  酸", 280, 200, 380, 260, 305, Wipe::kBand, Destination::kAceticAcid},
    {"過酸化水素水", 400, 200, 530, 260, 418, Wipe::kBand, Destination::kHydrogenPeroxide},
    {" アンモニア水", 40, 280, 170, 340, 50, Wipe::kBand, Destination::kAmmonia},
    {"水酸化ナトリウム", 180, 280, 330, 340, 190, Wipe::kBand, Destination::kSodiumHydroxide},
    {" 水酸化カリウム", 340, 280, 490, 340, 350, Wipe::kBand, Destination::kPotassiumHydroxide},
    {"その他の試薬", 500, 280, 620, 340, 510, Wipe::kGrid, Destination::kReferenceSheet},
    {"   終　了", 500, 350, 620, 380, 510, Wipe::kNone, Destination::kExit},
};

}  // namespace

std::span<const MenuEntry> MenuEntries() {
  static const auto entries = [] {
    std::array<MenuEntry, std::size(kRows)> out{};
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
      const Row& r = kRows[i];
      out[i] = MenuEntry{
          draw::Button{r.x1, r.y1, r.x2, r.y2, machine::sjis::FromUtf8(r.labelUtf8), r.labelX},
          r.wipe, r.destination};
    }
    return out;
  }();
  return entries;
}

}  // namespace shell
