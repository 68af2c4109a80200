// The MOUSE module over the driver: what each routine costs in driver calls, and what a read
// reports.
#include "input/mouse.h"

#include <gtest/gtest.h>

#include "hosts/headless/headless_machine.h"

namespace {

using hosts::HeadlessMachine;

TEST(Mouse, StateWordsSpareRepeatedDriverCalls) {
  HeadlessMachine m([](HeadlessMachine&, machine::WaitKind, std::int64_t) {});
  input::Mouse mouse(m);
  mouse.MouseInit();  // presence check and reset: function 0 twice
  EXPECT_EQ(m.mouseCalls()[0], 2);
  mouse.MouseInit();  // the driver is known now: once
  EXPECT_EQ(m.mouseCalls()[0], 3);
  mouse.MouseHide();  // already hidden: nothing
  EXPECT_EQ(m.mouseCalls()[2], 0);
  for (int i = 0; i < 5; ++i) mouse.MouseShow();
  EXPECT_EQ(m.mouseCalls()[1], 1);
  EXPECT_EQ(mouse.cursorShown(), -1);
  mouse.MouseHide();
  mouse.MouseHide();
  EXPECT_EQ(m.mouseCalls()[2], 1);
  EXPECT_EQ(mouse.cursorShown(), 0);
  EXPECT_EQ(mouse.MousePresent(), -1);
  EXPECT_EQ(m.mouseCalls()[0], 3);  // no further presence call
}

TEST(Mouse, ReadGivesVerticalFirstAndOnlyTheTwoButtonBits) {
  const struct {
    int bits;
    std::int16_t left, right;
  } cases[] = {{0, 0, 0}, {1, -1, 0}, {2, 0, -1}, {3, -1, -1}, {4, 0, 0}, {7, -1, -1}};
  for (const auto& c : cases) {
    HeadlessMachine m([&](HeadlessMachine& mm, machine::WaitKind, std::int64_t) {
      mm.FeedMouse(123, 45, c.bits);
    });
    input::Mouse mouse(m);
    std::int16_t y = 0, x = 0, left = 0, right = 0;
    mouse.MouseRead(y, x, left, right);
    EXPECT_EQ(y, 45);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(left, c.left) << c.bits;
    EXPECT_EQ(right, c.right) << c.bits;
  }
}

TEST(DrainKey, TakesOneKeystrokePerCallAndReturnsOnAnEmptyBuffer) {
  HeadlessMachine m;
  input::DrainKey(m);                                          // nothing waiting: returns at once
  for (const char* key : {"1", "\x1c", "\r"}) m.FeedKey(key);  // "\x1c": the right arrow, 28
  input::DrainKey(m);
  EXPECT_EQ(m.keysWaiting(), 2u);
  input::DrainKey(m);
  input::DrainKey(m);
  EXPECT_EQ(m.keysWaiting(), 0u);
}

}  // namespace
