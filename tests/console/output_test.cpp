// Writing: images of integers and names, when writes become visible, refused
// writes, and how the program ends, its unfinished line included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/fakes.hpp"

namespace velmora {
namespace {

using testing::fake_console;

/// What the console writes for `write`, once it is visible.
template <typename Write>
std::string written(Write write) {
  fake_console f("");
  write(f.con);
  // Text is only gathered until something makes it visible, so the program has to be ended before
  // out.data is complete. The end also closes a line that `write` left open: a lone put of "x"
  // comes back as "x" and a line terminator.
  EXPECT_EQ(0, end_normally(f.con));
  return f.out.data;
}

// An image shorter than `width` gets blanks on its left, and a longer one keeps its full length:
// 42 at width 4 is "  42", while 12345 at width 4 stays five characters.
struct integer_case {
  std::int32_t value;
  int width;
  const char* image;
};

class integer_image : public ::testing::TestWithParam<integer_case> {};

TEST_P(integer_image, is_right_aligned_and_never_cut) {
  const integer_case& c = GetParam();
  // The line is left unfinished, so the end of the program finishes it.
  EXPECT_EQ(std::string(c.image) + "\n",
            written([&](console& con) { put_integer(con, c.value, c.width); }));
}

// Width 0 asks for the bare image. The lowest value is spelled as a difference because 2147483648
// does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    values, integer_image,
    ::testing::Values(integer_case{3, 0, "3"}, integer_case{0, 0, "0"}, integer_case{0, 4, "   0"},
                      integer_case{7, 4, "   7"}, integer_case{42, 4, "  42"},
                      integer_case{200, 4, " 200"}, integer_case{-7, 4, "  -7"},
                      integer_case{12345, 4, "12345"}, integer_case{-1234, 4, "-1234"},
                      integer_case{-2147483647 - 1, 0, "-2147483648"},
                      integer_case{5, 20, "                   5"}),
    [](const ::testing::TestParamInfo<integer_case>& info) {
      // Widened before the sign is turned, since the negation of -2147483648 does not fit in 32
      // bits. The sign becomes a word because a GoogleTest name may hold only letters, digits and
      // underscores.
      const std::int64_t value = info.param.value;
      return (value < 0 ? "minus_" + std::to_string(-value) : std::to_string(value)) +
             "_at_width_" + std::to_string(info.param.width);
    });

TEST(put_name, is_left_aligned_and_never_cut) {
  // The bar shows where the padding stops, which blanks at the end of a line would not: SELECTION
  // has 9 letters, so width 11 puts 2 blanks before it.
  auto image = [](const char* name, int width) {
    return written([&](console& c) {
      put_name(c, name, width);
      put(c, "|");
      new_line(c);
    });
  };
  EXPECT_EQ("PROPAGATION|\n", image("PROPAGATION", 11));
  EXPECT_EQ("SELECTION  |\n", image("SELECTION", 11));
  EXPECT_EQ("QUITTER    |\n", image("QUITTER", 11));
  EXPECT_EQ("QUITTER|\n", image("QUITTER", 3));
}

TEST(output, texts_are_written_unchanged) {
  EXPECT_EQ("ab cd\nx\n\n", written([](console& c) {
              put(c, "ab");
              put(c, "");
              put(c, " cd");
              put_line(c, "");
              put_line(c, "x");
              new_line(c);
            }));
  EXPECT_EQ("\n\n", written([](console& c) { new_line(c, 2); }));
}

// A rejected count must leave no trace: nothing is gathered and no line is open, so the normal end
// has nothing to write.
TEST(output, new_line_count_below_one_is_a_range_error) {
  fake_console f("");
  EXPECT_THROW(new_line(f.con, 0), range_error);
  EXPECT_THROW(new_line(f.con, -1), range_error);
  EXPECT_EQ(0, end_normally(f.con));
  EXPECT_EQ("", f.out.data);
}

TEST(ends, the_finishing_step_ends_an_unfinished_line_only) {
  struct finish_case {
    const char* name;
    void (*write)(console&);
    const char* output;
  };
  for (const finish_case& c : {
           // What counts is whether characters stand on the current line, not which operation ran
           // last. An empty put leaves the line empty and gets no terminator, while an empty name
           // at width 1 writes one blank and does get one.
           finish_case{"nothing", [](console&) {}, ""},
           finish_case{"an empty put", [](console& con) { put(con, ""); }, ""},
           finish_case{"a prompt", [](console& con) { put(con, "prompt : "); }, "prompt : \n"},
           finish_case{"an integer", [](console& con) { put_integer(con, 0, 0); }, "0\n"},
           finish_case{"a name", [](console& con) { put_name(con, "", 1); }, " \n"},
           finish_case{"put_line", [](console& con) { put_line(con, "done"); }, "done\n"},
           finish_case{"new_line after a text",
                       [](console& con) {
                         put(con, "x");
                         new_line(con, 2);
                       },
                       "x\n\n"},
           finish_case{"a text after a line",
                       [](console& con) {
                         put_line(con, "y");
                         put(con, "z");
                       },
                       "y\nz\n"},
       }) {
    EXPECT_EQ(c.output, written(c.write)) << c.name;
  }
}

TEST(ends, abnormal_end_finishes_the_line_then_reports_on_standard_error) {
  fake_console f("");
  put(f.con, " Saisir votre Choix : ");
  EXPECT_EQ(1, end_abnormally(f.con, end_error("get: no input")));
  EXPECT_EQ(" Saisir votre Choix : \n", f.out.data);
  EXPECT_EQ("\nraised VELMORA.END_ERROR : get: no input\n", f.err.data);
  // The line terminator reached standard output before the report began.
  ASSERT_EQ(1U, f.err.watched_sizes.size());
  // The error stream notes how much standard output held at each of its own writes. Here that is
  // 23: the prompt's 22 characters and the line terminator that finishes it.
  EXPECT_EQ(f.out.data.size(), f.err.watched_sizes[0]);
}

TEST(ends, a_report_told_by_its_words_alone_is_the_same_report_at_any_length) {
  // As for memory run out, where no failure can be made: one write while it
  // fits the room the report is gathered in, the same bytes in pieces past it.
  for (const std::size_t length : {std::size_t{13}, std::size_t{5000}}) {
    fake_console f("");
    put(f.con, "prompt");
    const std::string message(length, 'm');
    EXPECT_EQ(1, end_abnormally(f.con, "VELMORA.STORAGE_ERROR", message));
    EXPECT_EQ("prompt\n", f.out.data);
    EXPECT_EQ("\nraised VELMORA.STORAGE_ERROR : " + message + "\n", f.err.data);
    // The 1000 only separates the two lengths tried. The long report takes five writes, matching
    // its five parts: the opening, the name, the separator, the message and the line end.
    EXPECT_EQ(length < 1000 ? 1U : 5U, f.err.writes.size()) << length;
  }
}

TEST(ends, report_without_message_has_no_separator) {
  fake_console f("");
  EXPECT_EQ(1, end_abnormally(f.con, device_error("")));
  EXPECT_EQ("", f.out.data);
  EXPECT_EQ("\nraised VELMORA.DEVICE_ERROR\n", f.err.data);
}

TEST(visibility, writes_reach_the_sink_before_input_is_read) {
  fake_console f("3\n4\n");
  put(f.con, "prompt: ");
  EXPECT_EQ("", f.out.data);  // gathered, not yet written
  // Reading is what pushes the gathered prompt out. The input notes the size of the output at each
  // read, so the 8 below proves that the prompt was there before the first character was taken,
  // not merely by the time get returned.
  EXPECT_EQ(3, get(f.con));
  EXPECT_EQ("prompt: ", f.out.data);
  EXPECT_EQ(std::vector<std::size_t>{8}, f.out.writes);
  ASSERT_FALSE(f.in.watched_sizes.empty());
  EXPECT_EQ(8U, f.in.watched_sizes.front());

  // The line terminator given back by get needs no read of the stream, so
  // nothing has to show yet: the two texts go out together.
  put_line(f.con, "again");
  skip_line(f.con);
  EXPECT_EQ("prompt: ", f.out.data);
  put(f.con, "next: ");
  EXPECT_EQ(4, get(f.con));
  EXPECT_EQ("prompt: again\nnext: ", f.out.data);
  // The second write is "again" with its terminator, 6 bytes, and "next: ", 6 more. A put_line
  // that wrote at once would show up here as a third write.
  EXPECT_EQ((std::vector<std::size_t>{8, 12}), f.out.writes);
}

TEST(visibility, a_long_text_passes_in_pieces_of_the_buffer_size) {
  fake_console f("");
  const std::string text(output_buffer_size * 2 + 100, 'x');
  put(f.con, text);
  EXPECT_EQ(0, end_normally(f.con));
  EXPECT_EQ(text + "\n", f.out.data);
  for (const std::size_t size : f.out.writes) EXPECT_LE(size, output_buffer_size);
  // With the finishing line end the output is 101 bytes more than two buffers, so three writes is
  // the fewest that can carry it without passing the limit.
  EXPECT_EQ(3U, f.out.writes.size());
}

TEST(refusal, a_refused_write_fails_the_operation_and_every_later_write) {
  fake_console f("1\n2\n");
  f.out.capacity = 4;
  put(f.con, "too long for it");
  // put only gathered the 15 characters; get has to write them before it reads, and that is where
  // the refusal comes out. It fails before any input is taken, which is why the last get of this
  // test still finds the 1.
  EXPECT_THROW(get(f.con), device_error);
  EXPECT_THROW(put(f.con, "x"), device_error);
  EXPECT_THROW(new_line(f.con), device_error);
  EXPECT_THROW(put_integer(f.con, 1, 0), device_error);
  try {
    put_name(f.con, "QUITTER", 11);
    ADD_FAILURE() << "no device error";
  } catch (const device_error& e) {
    // The message names the operation that was called, not the earlier write whose refusal it
    // repeats.
    EXPECT_EQ(0, std::string(e.what()).rfind("put_name: ", 0)) << e.what();
  }
  EXPECT_EQ(1U, f.out.attempts);  // later writes fail without trying again
  // Reading goes on: nothing is left to write before it.
  EXPECT_EQ(1, get(f.con));
}

// The sink takes at most `chunk` bytes a write. Nine bytes at 3 each need three writes. At 0 there
// is no progress, and trying again could go on for ever, so that counts as a refusal.
TEST(refusal, a_write_taken_in_part_is_finished_and_one_taking_nothing_is_refused) {
  fake_console partly("");
  partly.out.chunk = 3;
  put_line(partly.con, "abcdefgh");
  EXPECT_EQ(0, end_normally(partly.con));
  EXPECT_EQ("abcdefgh\n", partly.out.data);
  EXPECT_EQ((std::vector<std::size_t>{3, 3, 3}), partly.out.writes);

  fake_console nothing("");
  nothing.out.chunk = 0;
  put_line(nothing.con, "bye");
  EXPECT_EQ(1, end_normally(nothing.con));
  EXPECT_EQ(
      "\nraised VELMORA.DEVICE_ERROR : end of program: standard output: write refused "
      "(nothing written)\n",
      nothing.err.data);
}

TEST(refusal, normal_end_reports_a_refused_last_write) {
  fake_console f("");
  f.out.capacity = 0;
  // This line is only gathered and does not fail. The refusal is first met while the program ends,
  // so the end itself must report it and turn the status into 1.
  put_line(f.con, "bye");
  EXPECT_EQ(1, end_normally(f.con));
  EXPECT_EQ(0, f.err.data.rfind("\nraised VELMORA.DEVICE_ERROR : ", 0)) << f.err.data;
}

TEST(refusal, abnormal_end_still_reports_when_output_is_gone) {
  fake_console f("");
  f.out.capacity = 0;
  put(f.con, "prompt");
  EXPECT_EQ(1, end_abnormally(f.con, end_error("get: no input")));
  // The failure that ended the program is the one reported; the device error met while finishing
  // the prompt's line does not take its place.
  EXPECT_EQ("\nraised VELMORA.END_ERROR : get: no input\n", f.err.data);
}

}  // namespace
}  // namespace velmora
