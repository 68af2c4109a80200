#include "hosts/common/layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace hosts {
namespace {

struct ViewportCase {
  int width, height;
  Viewport expected;
};

TEST(WindowLayout, PictureTakesTheLargestWholeMultipleCentred) {
  // clang-format off
  const std::vector<ViewportCase> cases = {
      {640, 400, {0, 0, 1}},
      {1280, 800, {0, 0, 2}},
      {1279, 800, {319, 200, 1}},  // one pixel short of 2x
      {1920, 1080, {320, 140, 2}},
      {2560, 1600, {0, 0, 4}},
      {3840, 2160, {320, 80, 5}},
      {1000, 2000, {180, 800, 1}},
      {600, 380, {-20, -10, 1}},  // smaller than the picture: its centre shows
  };
  // clang-format on
  for (const ViewportCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const Viewport v = CentredViewport(c.width, c.height);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.scale, c.expected.scale);
  }
}

TEST(WindowLayout, InitialScaleIsTwoUnlessAskedOrTooBig) {
  EXPECT_EQ(InitialScale(0, 1920, 1040), 2);
  EXPECT_EQ(InitialScale(0, 3840, 2100), 2);
  EXPECT_EQ(InitialScale(0, 1280, 760), 1);
  EXPECT_EQ(InitialScale(0, 800, 500), 1);
  EXPECT_EQ(InitialScale(3, 800, 500), 3);
}

struct PointCase {
  double x, y;
  PicturePoint expected;
};

TEST(WindowLayout, DrawablePositionsMapToClampedPicturePixels) {
  const Viewport v{320, 140, 2};  // 1920 x 1080 at 2x
  // clang-format off
  const std::vector<PointCase> cases = {
      {320.5, 140.5, {0, 0}},
      {321.5, 141.5, {0, 0}},
      {322.5, 142.5, {1, 1}},
      {1599.5, 939.5, {639, 399}},
      {960.5, 540.5, {320, 200}},
      {10.5, 10.5, {0, 0}},          // left of and above the picture
      {1919.5, 1079.5, {639, 399}},  // right of and below it
      {319.5, 500.5, {0, 180}},      // the black band on the left
  };
  // clang-format on
  for (const PointCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const PicturePoint p = ToPicture(v, c.x, c.y);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

}  // namespace
}  // namespace hosts
