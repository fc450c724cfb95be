// The real program under a fault that the table of sessions cannot state: a
// line of megabytes, whose cost in memory and time only a run can measure.
// The faults of its streams and its memory are rows of the table.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

#include "support/launch.hpp"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::launch;

launch with_input(std::string input) {
  launch l;
  l.what = testing::program_at(VELMORA_EXECUTABLE);
  l.input = std::move(input);
  return l;
}

TEST(faults, a_line_of_megabytes_costs_bounded_memory_and_linear_time) {
  for (const char fill : {'7', 'x'}) {
    // At the menu and at the length prompt: one bad entry each.
    const std::string huge(8 << 20, fill);
    launch l = with_input(huge + "\n1\n" + huge + "\n1\n\n4\n");
    const testing::outcome o = testing::run(l);
    EXPECT_EQ(0, o.status) << o.err;
    EXPECT_NE(std::string::npos, o.out.find(" Saisie incorrecte"));
    EXPECT_NE(std::string::npos, o.out.find(" Erreur de saisie, refaire ... "));
    EXPECT_LT(o.elapsed, 20s);
#ifndef VELMORA_SANITIZED
    EXPECT_GT(o.peak_kib, 0) << "not measured";
    EXPECT_LT(o.peak_kib, 16 * 1024) << "KiB";
#endif
  }
}

}  // namespace
}  // namespace velmora
