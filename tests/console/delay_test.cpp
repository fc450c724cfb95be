// The pause, over a clock whose sleeps may end early or late.
#include <gtest/gtest.h>

#include <chrono>

#include "support/fakes.hpp"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using ms = std::chrono::milliseconds;
using testing::fake_console;

TEST(delay_for, one_exact_sleep_rounded_to_the_millisecond) {
  fake_console f("");
  delay_for(f.con, 500ms);
  EXPECT_EQ(std::vector<ms>{500ms}, f.clock.sleeps);
}

TEST(delay_for, sleeps_again_until_the_deadline_when_a_sleep_returns_early) {
  fake_console f("");
  // Each sleep lasts 60% of what was asked, and a 0 ms sleep 0.1 ms.
  f.clock.slept = [](ms asked) {
    return asked == 0ms ? std::chrono::nanoseconds(100us)
                        : std::chrono::nanoseconds(asked) * 6 / 10;
  };
  const auto start = f.clock.time;
  delay_for(f.con, 500ms);
  EXPECT_GE(f.clock.time - start, 500ms);
  EXPECT_LT(f.clock.time - start, 501ms);
  ASSERT_GE(f.clock.sleeps.size(), 3U);
  EXPECT_EQ(500ms, f.clock.sleeps[0]);
  EXPECT_EQ(200ms, f.clock.sleeps[1]);
  EXPECT_EQ(80ms, f.clock.sleeps[2]);
  EXPECT_EQ(0ms, f.clock.sleeps.back());  // the last remainders are under half a millisecond
}

TEST(delay_for, remainder_rounds_to_the_nearest_millisecond_half_up) {
  struct remainder_case {
    std::chrono::nanoseconds left;
    ms second_sleep;
  };
  for (const remainder_case c : {remainder_case{1'499'999ns, 1ms}, remainder_case{1'500'000ns, 2ms},
                                 remainder_case{499'999ns, 0ms}, remainder_case{500'000ns, 1ms}}) {
    fake_console f("");
    bool first = true;
    f.clock.slept = [&](ms asked) {
      const bool was_first = std::exchange(first, false);
      return was_first ? std::chrono::nanoseconds(asked) - c.left
                       : std::chrono::nanoseconds(asked) + 1ms;
    };
    delay_for(f.con, 500ms);
    ASSERT_EQ(2U, f.clock.sleeps.size()) << c.left.count();
    EXPECT_EQ(c.second_sleep, f.clock.sleeps[1]) << c.left.count();
  }
}

TEST(delay_for, a_late_sleep_ends_the_pause_at_once) {
  fake_console f("");
  f.clock.slept = [](ms asked) { return std::chrono::nanoseconds(asked) + 7ms; };
  delay_for(f.con, 500ms);
  EXPECT_EQ(std::vector<ms>{500ms}, f.clock.sleeps);
}

TEST(delay_for, no_sleep_for_a_duration_that_is_not_above_zero) {
  fake_console f("");
  delay_for(f.con, 0ns);
  delay_for(f.con, -5ms);
  EXPECT_TRUE(f.clock.sleeps.empty());
}

TEST(delay_for, a_slow_write_before_it_does_not_shorten_the_pause) {
  // The drawing takes 300 ms to reach the system, and sleeps end early: the
  // pause is counted from the drawing's arrival, and lasts its whole 500 ms.
  fake_console f("");
  f.sys.write_takes = 300ms;
  f.clock.slept = [](ms asked) { return std::chrono::nanoseconds(asked) * 6 / 10 + 1us; };
  const auto start = f.clock.time;
  put_line(f.con, "frame");
  delay_for(f.con, 500ms);
  EXPECT_GE(f.clock.time - start, 300ms + 500ms);
}

TEST(delay_for, earlier_writes_are_visible_before_the_pause_begins) {
  fake_console f("");
  put_line(f.con, "frame");
  delay_for(f.con, 500ms);
  EXPECT_EQ(std::vector<std::size_t>{6}, f.clock.watched_sizes);
}

}  // namespace
}  // namespace velmora
