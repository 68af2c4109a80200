#include "reagents/reference_sheet_data.h"

namespace reagents {
namespace {

// Long body lines are split into a left piece of 19 full-width characters and a right piece
// near x 360; the x values differ a little from line to line and are kept as they are.
// Benedict's line 2 names sodium carbonate, two characters shorter than the sodium hydrogen
// carbonate it once named: its left piece holds 17 and the rest of the line, underlines
// included, stands 32 pixels further left.
constexpr SheetText kTexts[] = {
    {55, 20, "ＢＴＢ（ブロムチモールブルー）"},
    {32, 20, "１"},
    {56, 41, "ＢＴＢ結晶０．１ｇをアルコール２０ｃｃ"},
    {362, 41, "に溶かし "},
    {56, 61, "水を加えて１００ｃｃにする。"},
    {33, 89, "２　"},
    {56, 89, "フェーノルフタレイン"},  // the title spells it so; the body does not
    {57, 110, "フェノールフタレイン１ｇをアルコール９"},
    {360, 110, "０ｃｃに溶かし"},
    {58, 134, "水を加えて１００ｃｃにする。"},
    {33, 162, "３　ヨウ素溶液"},
    {59, 184, "ヨウ化カリウム１ｇとヨウ素０．３ｇを水"},
    {363, 184, "２５０ｃｃに溶かす。"},
    {33, 213, "４　ベネジクト試薬"},
    {56, 236, "硫酸銅１７．３ｇ，クエン酸ナトリウム（"},
    {360, 236, "またはカリウム）１７３ｇ"},
    {56, 260, "炭酸ナトリウム（無水）１００ｇを水"},
    {328, 260, "に溶かして１０００ｃｃにする。"},
    {34, 286, "５　酢酸カーミン"},
    {53, 311, "４５パーセント酢酸１００ｃｃ＋カーミン"},
    {357, 311, "粉末１ｇを加えて煮沸する。"},
    {54, 334, "これに微量の鉄ミョウバンを加え冷却後に"},
    {359, 334, "ろ過する。"},
};

// The corners do not meet exactly; the lines are drawn as they have always been.
constexpr SheetLine kRuling[] = {
    {19, 17, 19, 357},    // left edge
    {21, 17, 612, 17},    // top edge
    {612, 17, 612, 358},  // right edge
    {21, 357, 614, 357},  // bottom edge
    {51, 17, 51, 356},    // right edge of the number column
    {20, 82, 613, 82},    // recipes 1 | 2
    {20, 159, 613, 159},  // recipes 2 | 3
    {20, 208, 613, 208},  // recipes 3 | 4
    {20, 282, 613, 282},  // recipes 4 | 5
};

constexpr SheetLine kUnderlines[] = {
    {139, 57, 185, 57},    // 0.1 g of BTB crystals
    {297, 58, 329, 58},    // 20 cc of alcohol
    {141, 78, 183, 78},    // 100 cc
    {347, 128, 378, 128},  // 90 cc, across the break between the two pieces
    {271, 201, 313, 201},  // 0.3 g of iodine
    {364, 202, 408, 202},  // 250 cc
    {169, 202, 189, 202},  // 1 g of potassium iodide
    {107, 253, 168, 253},  // 17.3 g of copper sulfate
    {235, 277, 278, 277},  // 100 g of anhydrous sodium carbonate
    {412, 277, 470, 277},  // 1000 cc
    {488, 254, 534, 254},  // 173 g of sodium or potassium citrate
    {200, 329, 243, 329},  // 100 cc of acetic acid
    {391, 328, 407, 328},  // 1 g of carmine
    {135, 152, 197, 152},  // 100 cc
    {57, 328, 85, 328},    // 45 per cent
    {218, 128, 234, 128},  // 1 g of phenolphthalein
};

}  // namespace

std::span<const SheetText> SheetTexts() { return kTexts; }
std::span<const SheetLine> SheetRuling() { return kRuling; }
std::span<const SheetLine> SheetUnderlines() { return kUnderlines; }

}  // namespace reagents
