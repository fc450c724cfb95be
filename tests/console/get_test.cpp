// Reading integers: what each text gives, and exactly what it leaves unread.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "support/fakes.hpp"

namespace velmora {
namespace {

using testing::fake_console;
using testing::reads_after;

struct get_case {
  std::string input;
  std::optional<std::int32_t> value;  // nothing: a data error, or end_error below
  std::string left;
  /// Standard input is a regular file, where FF is a page terminator.
  bool file = false;
  /// The failure is the end-of-input error rather than a data error.
  bool end_error = false;
};

// The input with its control bytes escaped, as GoogleTest shows a string.
void PrintTo(const get_case& c, std::ostream* os) { *os << ::testing::PrintToString(c.input); }

// A test name that shows the input: "16#F#E1" LF, row 26, is named
// 26_16_hash_F_hash_E1_LF.
std::string name_of(const ::testing::TestParamInfo<get_case>& info) {
  static const std::pair<char, const char*> words[] = {
      {' ', "SP"},   {'\t', "TAB"},  {'\n', "LF"},  {'\r', "CR"},   {'\f', "FF"}, {'\0', "NUL"},
      {'+', "plus"}, {'-', "minus"}, {'#', "hash"}, {':', "colon"}, {'.', "dot"}, {'_', "us"}};
  const std::string& input = info.param.input;
  std::string name = std::to_string(info.index);
  bool in_word = false;
  for (const char ch : input.substr(0, 24)) {
    if (std::isalnum(static_cast<unsigned char>(ch)) != 0) {
      if (!in_word) name += '_';
      name += ch;
      in_word = true;
      continue;
    }
    const char* word = "other";
    for (const auto& [key, text] : words) {
      if (key == ch) word = text;
    }
    name += std::string("_") + word;
    in_word = false;
  }
  if (input.empty()) name += "_empty";
  if (input.size() > 24) name += "_and_more";
  if (info.param.file) name += "_from_a_file";
  return name;
}

class get_table : public ::testing::TestWithParam<get_case> {};

TEST_P(get_table, gives_value_or_failure_and_leaves_the_rest) {
  const get_case& c = GetParam();
  const auto read_one = [&](console& con) {
    if (c.value) {
      EXPECT_EQ(*c.value, get(con));
    } else if (c.end_error) {
      EXPECT_THROW(get(con), end_error);
    } else {
      EXPECT_THROW(get(con), data_error);
    }
  };
  EXPECT_EQ(reads_after(c.left, c.file), reads_after(c.input, c.file, read_one));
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
    // The edges of the extended digits, in both cases: a to f are digits of
    // base 16 and base 11 alike, g is none, b is not below 11.
    {"16#a#\n", 10, "\n"},
    {"16#A#\n", 10, "\n"},
    {"16#f#\n", 15, "\n"},
    {"16#F#\n", 15, "\n"},
    {"16#g#\n", std::nullopt, "g#\n"},
    {"16#G#\n", std::nullopt, "G#\n"},
    {"11#a#\n", 10, "\n"},
    {"11#A#\n", 10, "\n"},
    {"11#b#\n", std::nullopt, "\n"},
    {"11#B#\n", std::nullopt, "\n"},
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
    {"18446744073709551620\n", std::nullopt, "\n"},  // 2^64 + 4: too big, not 4
    {"000000000000000000000099\n", 99, "\n"},
    {"1E999999999\n", std::nullopt, "\n"},  // a huge exponent costs a few steps
    {"0E999999999\n", 0, "\n"},
    {"0E99999999999999999999\n", 0, "\n"},
    {"7\r\n", 7, "\n"},                // CR LF is one line terminator
    {"7\rx\n", 7, "\rx\n"},            // any other CR is an ordinary character
    {"\r4\n", std::nullopt, "\r4\n"},  // and no blank
    {"\v4\n", std::nullopt, "\v4\n"},  // nor is a vertical tab
    {"4\r", 4, "\r"},                  // a CR at the very end stays a character
    {"\r\n\r\n 5\r\n", 5, "\n"},
    {"\t\t9\n", 9, "\n"},
    {std::string("\0"
                 "5\n",
                 3),
     std::nullopt,
     std::string("\0"
                 "5\n",
                 3)},  // NUL is no blank
    {std::string("5\0"
                 "\n",
                 3),
     5,
     std::string("\0"
                 "\n",
                 2)},            // and no end of input
    {"\n   \n -7\n", -7, "\n"},  // empty and blank lines are skipped
    // A number text holds at most 255 characters; the 256th is consumed and
    // what follows stays.
    {std::string(254, '0') + "7\n", 7, "\n"},
    {std::string(255, '0') + "7\n", std::nullopt, "\n"},
    {"\f5\n", 5, "\n", true},             // FF is a page terminator in a file
    {"\f5\n", std::nullopt, "\f5\n"},     // and an ordinary character from a pipe
    {"", std::nullopt, "", false, true},  // no number before the end of input
    {" \n\t\n", std::nullopt, "", false, true},
    {"42", 42, ""},  // the end of input ends a number text
};

INSTANTIATE_TEST_SUITE_P(texts, get_table, ::testing::ValuesIn(get_cases), name_of);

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
  EXPECT_THROW(get(f.con), end_error);
  EXPECT_THROW(skip_line(f.con), end_error);
  EXPECT_EQ(3U, f.in.reads);  // '4', '2', then the end once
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
