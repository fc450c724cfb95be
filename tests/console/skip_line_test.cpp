// Discarding the rest of a line.
#include <gtest/gtest.h>

#include "support/fakes.hpp"

namespace velmora {
namespace {

using testing::fake_console;
using testing::reads_after;

struct skip_case {
  const char* input;
  bool regular;
  const char* left;
};

class skip_line_table : public ::testing::TestWithParam<skip_case> {};

TEST_P(skip_line_table, discards_up_to_and_including_the_line_terminator) {
  const skip_case& c = GetParam();
  EXPECT_EQ(reads_after(c.left, c.regular),
            reads_after(c.input, c.regular, [](console& con) { skip_line(con); }));
}

INSTANTIATE_TEST_SUITE_P(
    lines, skip_line_table,
    ::testing::Values(skip_case{"abc\ndef\n", false, "def\n"},
                      skip_case{"\nabc\n", false, "abc\n"},  // a pending terminator: at once
                      skip_case{"abc\r\ndef\n", false, "def\n"}, skip_case{"a\rb\nc", false, "c"},
                      skip_case{"last line", false, ""},         // no terminator: no failure
                      skip_case{"x\n\fnext\n", true, "next\n"},  // FF after a line, in a file
                      skip_case{"x\n\fnext\n", false, "\fnext\n"},
                      skip_case{"x\nnext\n", true, "next\n"}, skip_case{"x\n", true, ""},
                      skip_case{"x\f\ny\n", true, "y\n"}));  // FF inside a line is ordinary

TEST(skip_line, fails_when_no_character_is_left) {
  fake_console f("");
  EXPECT_THROW(skip_line(f.con), end_error);
}

TEST(skip_line, read_failure_is_a_device_error) {
  fake_console f("abc\n");
  f.in.fail_at = 1;
  EXPECT_THROW(skip_line(f.con), device_error);
}

}  // namespace
}  // namespace velmora
