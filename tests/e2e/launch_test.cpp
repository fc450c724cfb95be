// The launcher itself: a run that cannot end on its own is ended by its
// deadline and fails, saying so.
#include "support/launch.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace velmora {
namespace {

TEST(launcher, a_program_that_never_reads_its_input_fails_within_the_deadline) {
  // More input than a pipe holds, so that feeding it would wait for ever.
  testing::launch l;
  l.what.command = {"sleep", "60"};
  l.input = std::string(std::size_t{4} << 20U, '1');
  l.deadline = std::chrono::seconds(1);
  const auto start = std::chrono::steady_clock::now();
  try {
    testing::run(l);
    ADD_FAILURE() << "the run did not fail";
  } catch (const testing::launch_failure& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("did not end within 1000 ms"))
        << e.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(launcher, a_program_that_cannot_be_started_fails_with_the_reason) {
  testing::launch l;
  l.what.command = {"/nonexistent/velmora"};
  EXPECT_THROW(testing::run(l), testing::launch_failure);
}

}  // namespace
}  // namespace velmora
