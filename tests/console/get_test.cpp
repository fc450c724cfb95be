// Reading integers: what each text gives, and exactly what it leaves unread.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/fakes.hpp"

namespace velmora {
namespace {

using testing::fake_console;

struct get_case {
  const char* input;
  std::optional<std::int32_t> value;  // nothing: a data error
  const char* left;
};

void PrintTo(const get_case& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class get_table : public ::testing::TestWithParam<get_case> {};

TEST_P(get_table, gives_value_or_data_error_and_leaves_the_rest) {
  const get_case& c = GetParam();
  fake_console f(c.input);
  if (c.value) {
    EXPECT_EQ(*c.value, get(f.con));
  } else {
    EXPECT_THROW(get(f.con), data_error);
  }
  EXPECT_EQ(c.left, f.unread());
}

const get_case get_cases[] = {
    {"42\n", 42, "\n"},
    {"   +42\n", 42, "\n"},
    {"-0\n", 0, "\n"},
    {"12abc\n", 12, "abc\n"},  // anything may follow the number
    {"  7  8\n", 7, "  8\n"},
    {"3.5\n", 3, ".5\n"},
    {"0x1F\n", 0, "x1F\n"},
    {"abc\n", std::nullopt, "abc\n"},  // nothing taken, nothing consumed
    {"-\n", std::nullopt, "\n"},
    {"- 5\n", std::nullopt, " 5\n"},
    {"--5\n", std::nullopt, "-5\n"},
    {"1_000\n", 1000, "\n"},
    {"1_\n", std::nullopt, "\n"},
    {"1__0\n", std::nullopt, "_0\n"},  // the second underscore ends the text
    {"_5\n", std::nullopt, "_5\n"},
    {"3e\n", std::nullopt, "\n"},
    {"3x\n", 3, "x\n"},
    {"2E3\n", 2000, "\n"},
    {"2e+3\n", 2000, "\n"},
    {"2E-3\n", std::nullopt, "\n"},  // no negative exponent for an integer
    {"2E0\n", 2, "\n"},
    {"1_0E1_0\n", std::nullopt, "\n"},
    {"1_0E8\n", 1'000'000'000, "\n"},
    {"16#FF#\n", 255, "\n"},
    {"16:ff:\n", 255, "\n"},
    {"2#1010#\n", 10, "\n"},
    {"16#F#E1\n", 240, "\n"},
    {"16#F\n", std::nullopt, "\n"},
    {"16#F:\n", std::nullopt, ":\n"},  // the closing delimiter must match
    {"3#\n", std::nullopt, "\n"},
    {"2#102#\n", std::nullopt, "\n"},  // digit not below the base
    {"17#1#\n", std::nullopt, "\n"},
    {"1#0#\n", std::nullopt, "\n"},
    {"16#_F#\n", std::nullopt, "_F#\n"},  // no underscore right after the delimiter
    {"16#F_F#\n", 255, "\n"},
    {"16##\n", std::nullopt, "\n"},
    {"16#7FFF_FFFF#\n", 2147483647, "\n"},
    {"-16#8000_0000#\n", -2147483647 - 1, "\n"},
    {"16#8000_0000#\n", std::nullopt, "\n"},
    {"2#1#E30\n", 1 << 30, "\n"},
    {"2#1#E31\n", std::nullopt, "\n"},
    {"-2#1#E31\n", -2147483647 - 1, "\n"},
    {"2147483647\n", 2147483647, "\n"},
    {"2147483648\n", std::nullopt, "\n"},
    {"-2147483648\n", -2147483647 - 1, "\n"},
    {"-2147483649\n", std::nullopt, "\n"},
    {"99999999999999999999999\n", std::nullopt, "\n"},
    {"000000000000000000000099\n", 99, "\n"},
    {"1E999999999\n", std::nullopt, "\n"},  // a huge exponent costs a few steps
    {"0E999999999\n", 0, "\n"},
    {"0E99999999999999999999\n", 0, "\n"},
    {"7\r\n", 7, "\n"},      // CR LF is one line terminator
    {"7\rx\n", 7, "\rx\n"},  // any other CR is an ordinary character
    {"\r\n\r\n 5\r\n", 5, "\n"},
    {"\f5\n", std::nullopt, "\f5\n"},  // FF is ordinary from a pipe
    {"\t\t9\n", 9, "\n"},
};

INSTANTIATE_TEST_SUITE_P(texts, get_table, ::testing::ValuesIn(get_cases));

TEST(get, skips_empty_and_blank_lines) {
  fake_console f("\n   \n -7\n");
  EXPECT_EQ(-7, get(f.con));
  EXPECT_EQ("\n", f.unread());
}

TEST(get, number_text_holds_at_most_255_characters) {
  fake_console fits(std::string(254, '0') + "7\n");
  EXPECT_EQ(7, get(fits.con));
  EXPECT_EQ("\n", fits.unread());

  // The 256th character is consumed and what follows stays.
  fake_console too_long(std::string(255, '0') + "7\n");
  EXPECT_THROW(get(too_long.con), data_error);
  EXPECT_EQ("\n", too_long.unread());
}

TEST(get, page_terminator_is_skipped_only_in_a_regular_file) {
  fake_console file("\f5\n", true);
  EXPECT_EQ(5, get(file.con));
  EXPECT_EQ("\n", file.unread());

  fake_console pipe("\f5\n", false);
  EXPECT_THROW(get(pipe.con), data_error);
  EXPECT_EQ("\f5\n", pipe.unread());
}

TEST(get, empty_input_is_the_end_of_input_error) {
  fake_console empty("");
  EXPECT_THROW(get(empty.con), end_error);
  fake_console blanks(" \n\t\n");
  EXPECT_THROW(get(blanks.con), end_error);
}

TEST(get, end_of_input_ends_a_number_text) {
  fake_console number("42");
  EXPECT_EQ(42, get(number.con));
  EXPECT_THROW(skip_line(number.con), end_error);

  fake_console sign("-");
  EXPECT_THROW(get(sign.con), data_error);
  EXPECT_THROW(skip_line(sign.con), end_error);

  fake_console word("abc");
  EXPECT_THROW(get(word.con), data_error);
  EXPECT_NO_THROW(skip_line(word.con));
  EXPECT_THROW(get(word.con), end_error);
}

TEST(get, stops_reading_once_input_has_ended) {
  // At a terminal a read after the end of input would wait for more.
  fake_console f("42");
  EXPECT_EQ(42, get(f.con));
  EXPECT_EQ(2U, f.in.consumed());
  EXPECT_EQ(3U, f.in.watched_sizes.size());  // '4', '2', then the end once
}

TEST(get, after_a_data_error_the_next_line_is_read) {
  fake_console f("-\n5\n");
  EXPECT_THROW(get(f.con), data_error);
  skip_line(f.con);
  EXPECT_EQ(5, get(f.con));
}

/// Checks that get fails with `Failure`, named `name`, its message telling it
/// arose in get.
template <typename Failure>
void expect_failure(fake_console& f, const char* name) {
  try {
    get(f.con);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& e) {
    EXPECT_STREQ(name, e.qualified_name());
    EXPECT_EQ(0U, std::string(e.what()).rfind("get: ", 0)) << e.what();
  }
}

TEST(get, failures_tell_their_kind_and_where_they_arose) {
  fake_console failing("12345\n");
  failing.in.fail_at = 2;  // a read failure is a device error
  expect_failure<device_error>(failing, "VELMORA.DEVICE_ERROR");
  fake_console empty("");
  expect_failure<end_error>(empty, "VELMORA.END_ERROR");
  fake_console word("abc\n");
  expect_failure<data_error>(word, "VELMORA.DATA_ERROR");
}

}  // namespace
}  // namespace velmora
