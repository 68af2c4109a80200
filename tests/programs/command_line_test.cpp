#include "programs/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace programs {
namespace {

TEST(CommandLine, WindowSizeAndFullScreenAreSetOnlyWhenGiven) {
  const CommandLine none = ParseCommandLine({});
  ASSERT_EQ(none.action, Action::kWindow);
  EXPECT_FALSE(none.window.scale);  // the saved settings decide
  EXPECT_FALSE(none.window.fullscreen);

  const CommandLine given = ParseCommandLine({"--scale", "3", "--fullscreen"});
  ASSERT_EQ(given.action, Action::kWindow);
  EXPECT_EQ(given.window.scale, 3);
  EXPECT_EQ(given.window.fullscreen, true);

  const CommandLine fit = ParseCommandLine({"--scale", "fit"});
  ASSERT_EQ(fit.action, Action::kWindow);
  EXPECT_EQ(fit.window.scale, hosts::kFitScale);
}

TEST(CommandLine, BadScalesAreRefused) {
  for (const char* bad : {"0", "17", "Fit", "fit2", "", "-1", "2.5"}) {
    SCOPED_TRACE(bad);
    const CommandLine c = ParseCommandLine({"--scale", bad});
    EXPECT_EQ(c.action, Action::kError);
    EXPECT_EQ(c.error, "--scale takes a whole number from 1 to 16, or fit");
  }
  EXPECT_EQ(ParseCommandLine({"--scale"}).action, Action::kError);
}

}  // namespace
}  // namespace programs
