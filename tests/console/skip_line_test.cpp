// Discarding the rest of a line.
#include <gtest/gtest.h>

#include <string>

#include "support/fakes.hpp"

namespace velmora {
namespace {

using testing::fake_console;
using testing::reads_after;

// One row of the table: after one skip_line on input, the console must read on exactly as if it
// had been given left from the start. The regular flag matters to rows with a form feed: after
// "x\n" it goes with the line in a file, but stays as the next character in a pipe.
struct skip_case {
  const char* name;
  const char* input;
  bool regular;
  const char* left;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Going through
// std::string shows control characters such as \f and \r as escapes.
void PrintTo(const skip_case& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.input));
}

class skip_line_table : public ::testing::TestWithParam<skip_case> {};

TEST_P(skip_line_table, discards_up_to_and_including_the_line_terminator) {
  const skip_case& c = GetParam();
  EXPECT_EQ(reads_after(c.left, c.regular),
            reads_after(c.input, c.regular, [](console& con) { skip_line(con); }));
}

INSTANTIATE_TEST_SUITE_P(
    lines, skip_line_table,
    ::testing::Values(skip_case{"a_line_then_the_next", "abc\ndef\n", false, "def\n"},
                      skip_case{"a_pending_terminator_at_once", "\nabc\n", false, "abc\n"},
                      skip_case{"crlf_ends_the_line", "abc\r\ndef\n", false, "def\n"},
                      skip_case{"a_lone_cr_is_ordinary", "a\rb\nc", false, "c"},
                      skip_case{"no_terminator_no_failure", "last line", false, ""},
                      skip_case{"ff_after_a_line_in_a_file", "x\n\fnext\n", true, "next\n"},
                      skip_case{"ff_after_a_line_in_a_pipe", "x\n\fnext\n", false, "\fnext\n"},
                      skip_case{"no_ff_in_a_file", "x\nnext\n", true, "next\n"},
                      skip_case{"the_last_line_of_a_file", "x\n", true, ""},
                      skip_case{"ff_inside_a_line_is_ordinary", "x\f\ny\n", true, "y\n"}),
    [](const ::testing::TestParamInfo<skip_case>& info) { return std::string(info.param.name); });

// Contrast with the "last line" row: a missing terminator is accepted once some character was
// taken, but an empty input is an error.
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
