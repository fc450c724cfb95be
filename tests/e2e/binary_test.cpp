// The real program, run through pipes and files: its bytes on both streams
// must be those of the same dialogue over the in-memory console, and its exit
// status that of the dialogue's end.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "dialogue.hpp"
#include "e2e/launch.hpp"
#include "sorting/vecteur.hpp"
#include "support/fakes.hpp"

namespace velmora {
namespace {

using testing::input_kind;
using testing::launch;
using testing::outcome;

#ifdef VELMORA_RUNNER
constexpr int start_up_allowance_ms = 8000;  // an emulator may take seconds to start
#else
constexpr int start_up_allowance_ms = 1000;
#endif

outcome run_binary(const std::string& input, input_kind kind, bool fast = false) {
  launch l = testing::with_input(input);
  l.in = kind;
  l.fast = fast;
  return testing::run(l);
}

/// The same dialogue over the in-memory console.
outcome run_in_process(const std::string& input, input_kind kind) {
  testing::fake_console f(input, kind == input_kind::file);
  outcome o;
  o.status = executer(f.con, f.sys, t_vecteur::longueur_limite);
  o.out = f.out.data;
  o.err = f.err.data;
  return o;
}

/// The bytes a text stream of the platform under test carries for `text`.
std::string as_written(const std::string& text) {
#ifdef VELMORA_CRLF_TEXT
  std::string crlf;
  for (const char ch : text) crlf += ch == '\n' ? "\r\n" : std::string(1, ch);
  return crlf;
#else
  return text;
#endif
}

void expect_same(const outcome& expected, const outcome& actual) {
  EXPECT_EQ(as_written(expected.out), actual.out);
  EXPECT_EQ(as_written(expected.err), actual.err);
  EXPECT_EQ(expected.status, actual.status);
}

TEST(binary, a_short_dialogue_through_a_pipe_and_from_a_file) {
  const std::string input = "x\n4\n";
  for (const input_kind kind : {input_kind::pipe, input_kind::file}) {
    const outcome actual = run_binary(input, kind);
    EXPECT_EQ(0, actual.status);
    EXPECT_EQ("", actual.err);
    expect_same(run_in_process(input, kind), actual);
  }
}

TEST(binary, end_of_input_is_reported_on_standard_error_with_status_1) {
  for (const char* input : {"", "1\n", "2"}) {
    for (const input_kind kind : {input_kind::pipe, input_kind::file}) {
      const outcome actual = run_binary(input, kind);
      EXPECT_EQ(1, actual.status) << input;
      EXPECT_EQ(0U, actual.err.find(as_written("\nraised VELMORA.END_ERROR : "))) << actual.err;
      expect_same(run_in_process(input, kind), actual);
    }
  }
}

TEST(binary, a_page_terminator_counts_only_from_a_regular_file) {
  const std::string input = "\f4\n\f";
  const outcome file = run_binary(input, input_kind::file);
  EXPECT_EQ(0, file.status);
  expect_same(run_in_process(input, input_kind::file), file);
  const outcome pipe = run_binary(input, input_kind::pipe);
  EXPECT_EQ(1, pipe.status);
  expect_same(run_in_process(input, input_kind::pipe), pipe);
}

TEST(binary, lines_ending_in_cr_lf_read_like_lines_ending_in_lf) {
  const outcome crlf = run_binary("3\r\n2\r\n\r\n4\r\n", input_kind::file, true);
  expect_same(run_in_process("3\n2\n\n4\n", input_kind::file), crlf);
}

TEST(binary, whole_runs_of_each_sort_give_the_in_process_bytes) {
  const std::string input = "1\n3\n\n2\n4\n\n3\n5\n\n4\n";
  const outcome actual = run_binary(input, input_kind::pipe, true);
  EXPECT_EQ(0, actual.status);
  expect_same(run_in_process(input, input_kind::pipe), actual);
}

TEST(binary, pauses_last_their_whole_half_second_on_the_real_clock) {
  // One element, insertion: the initial and the final drawing, one pause each.
  const std::string input = "3\n1\n\n4\n";
  const outcome actual = run_binary(input, input_kind::pipe);
  expect_same(run_in_process(input, input_kind::pipe), actual);
  EXPECT_GE(actual.elapsed, std::chrono::milliseconds(1000));
  EXPECT_LT(actual.elapsed, std::chrono::milliseconds(start_up_allowance_ms + 2000));
}

}  // namespace
}  // namespace velmora
