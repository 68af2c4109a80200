#include "draw/button.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "draw/graph.h"
#include "draw_test_support.h"
#include "hosts/headless/headless_machine.h"

namespace draw {
namespace {

using test::AllColour;
using test::SameArea;
using test::Sjis;

const Button kMenuButton{500, 350, 620, 380, Sjis(" メニューへ"), 510};

TEST(Button, RaisedLookWithOuterLinesAndLabel) {
  hosts::HeadlessMachine m;
  DrawButtonRaised(m, kMenuButton);
  const auto& g = m.graphics();
  EXPECT_EQ(g.At(560, 352), 7);  // top band
  EXPECT_EQ(g.At(502, 365), 7);  // left band
  EXPECT_EQ(g.At(560, 378), 8);  // bottom band
  EXPECT_EQ(g.At(618, 365), 8);  // right band
  EXPECT_TRUE(AllColour(g, 500, 381, 621, 381, 7));
  EXPECT_TRUE(AllColour(g, 621, 350, 621, 381, 7));
  EXPECT_EQ(g.At(499, 381), 0);
  EXPECT_EQ(g.At(621, 382), 0);

  hosts::HeadlessMachine label;
  DrawGlyphText(label, 510, 357, kMenuButton.label, 0, 63);
  EXPECT_TRUE(SameArea(g, 510, 357, label.graphics(), 510, 357, 88, 16));
}

struct LabelRowCase {
  Button button;
  int top;
};

TEST(Button, LabelRowIsCentredOnTheButton) {
  const LabelRowCase cases[] = {
      {kMenuButton, 357},
      {{40, 200, 140, 260, Sjis("濃塩酸"), 65}, 222},
      // Half-pixel middles round to the even row.
      {{0, 0, 100, 33, "AB", 10}, 8},
      {{0, 0, 100, 35, "AB", 10}, 10},
  };
  for (const LabelRowCase& c : cases) {
    // Pressed on a fresh area: the face is 8, the label box 63 (stored 15) with ink 0.
    hosts::HeadlessMachine m;
    DrawButtonPressed(m, c.button);
    const auto& g = m.graphics();
    const int left = c.button.labelX;
    const int right = left + 8 * static_cast<int>(c.button.label.size()) - 1;
    EXPECT_TRUE(AllColour(g, left, c.top - 1, right, c.top - 1, 8)) << c.top;
    EXPECT_TRUE(AllColour(g, left, c.top + 16, right, c.top + 16, 8)) << c.top;
    int ink = 0;
    for (int y = c.top; y < c.top + 16; ++y) {
      for (int x = left; x <= right; ++x) {
        EXPECT_TRUE(g.At(x, y) == 15 || g.At(x, y) == 0) << x << "," << y;
        ink += g.At(x, y) == 0;
      }
    }
    EXPECT_GT(ink, 0);
  }
}

TEST(Button, PressedOverRaisedSwapsTheBandsOnly) {
  hosts::HeadlessMachine raised;
  DrawButtonRaised(raised, kMenuButton);
  hosts::HeadlessMachine m;
  DrawButtonRaised(m, kMenuButton);
  DrawButtonPressed(m, kMenuButton);
  const auto& g = m.graphics();
  EXPECT_TRUE(AllColour(g, 506, 351, 614, 354, 8));  // top 7 -> 8
  EXPECT_TRUE(AllColour(g, 501, 356, 504, 374, 8));  // left 7 -> 8
  EXPECT_TRUE(AllColour(g, 506, 376, 614, 379, 7));  // bottom 8 -> 7
  EXPECT_TRUE(AllColour(g, 616, 356, 619, 374, 7));  // right 8 -> 7
  // Face and label box stay 63, the label stays black.
  EXPECT_TRUE(SameArea(g, 505, 355, raised.graphics(), 505, 355, 111, 21));
}

// Collects the face pixels painted in the pressed face colour (8) at any moment of the drawing.
class FaceWatch : public hosts::HeadlessMachine {
 public:
  FaceWatch() {
    SetTimeObserver([this](const hosts::HeadlessMachine&) { Look(); });
  }
  void Watch(const Button& b) {
    button_ = b;
    raised_ = graphics();
    watching_ = true;
  }
  std::set<std::pair<int, int>> touched;

 private:
  void Look() {
    if (!watching_) return;
    for (int y = static_cast<int>(button_.y1) + 6; y <= button_.y2 - 6; ++y)
      for (int x = static_cast<int>(button_.x1) + 6; x <= button_.x2 - 6; ++x)
        if (graphics().At(x, y) == 8 && raised_.At(x, y) != 8) touched.insert({x, y});
  }

  Button button_;
  machine::GraphicsPlane raised_;  // what the face showed before the press
  bool watching_ = false;
};

TEST(Button, PressedFaceFillPaintsOnlyALabelStrokeUnderItsSeedAndTheLabelCoversIt) {
  const struct {
    Button button;
    std::set<std::pair<int, int>> touched;
  } cases[] = {
      // The seed (560, 375) lies on the raised face, colour 63: nothing is painted.
      {kMenuButton, {}},
      // The seed (560, 310) lies on a stroke of the second "の": its four pixels turn grey
      // until the label is drawn again.
      {{500, 280, 620, 340, Sjis("その他の試薬"), 510},
       {{560, 309}, {560, 310}, {560, 311}, {560, 312}}},
  };
  for (const auto& c : cases) {
    FaceWatch m;
    DrawButtonRaised(m, c.button);
    const machine::GraphicsPlane raised = m.graphics();
    m.Watch(c.button);
    DrawButtonPressed(m, c.button);
    EXPECT_EQ(m.touched, c.touched);
    for (const auto& [x, y] : c.touched) EXPECT_EQ(m.graphics().At(x, y), 0) << x << "," << y;
    const int x1 = static_cast<int>(c.button.x1) + 5, y1 = static_cast<int>(c.button.y1) + 5;
    EXPECT_TRUE(SameArea(m.graphics(), x1, y1, raised, x1, y1,
                         static_cast<int>(c.button.x2) - 5 - x1 + 1,
                         static_cast<int>(c.button.y2) - 5 - y1 + 1));
  }
}

TEST(Button, PressedOnWhiteShowsAGreyFaceAroundTheLabelBox) {
  hosts::HeadlessMachine m;
  m.FillBox(0, 0, 639, 399, 7);
  DrawButtonPressed(m, kMenuButton);
  const auto& g = m.graphics();
  EXPECT_TRUE(AllColour(g, 506, 356, 614, 356, 8));
  EXPECT_TRUE(AllColour(g, 506, 373, 614, 374, 8));
  EXPECT_TRUE(AllColour(g, 506, 357, 509, 372, 8));
  EXPECT_TRUE(AllColour(g, 598, 357, 614, 372, 8));
  EXPECT_EQ(g.At(510, 357), 15);
  EXPECT_EQ(g.At(560, 352), 8);
  EXPECT_EQ(g.At(560, 378), 7);
}

TEST(Button, RaisedOverPressedRestoresTheRaisedLookExactly) {
  hosts::HeadlessMachine raised;
  DrawButtonRaised(raised, kMenuButton);
  hosts::HeadlessMachine m;
  DrawButtonRaised(m, kMenuButton);
  DrawButtonPressed(m, kMenuButton);
  DrawButtonRaised(m, kMenuButton);
  EXPECT_EQ(m.graphics(), raised.graphics());
}

TEST(Button, ContainsIncludesTheBounds) {
  EXPECT_TRUE(kMenuButton.Contains(500, 350));
  EXPECT_TRUE(kMenuButton.Contains(620, 380));
  EXPECT_FALSE(kMenuButton.Contains(499, 365));
  EXPECT_FALSE(kMenuButton.Contains(560, 381));
}

}  // namespace
}  // namespace draw
