// The real program under faults of its streams and its memory: each must end
// the way the dialogue says, promptly, without a crash or a loop.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <utility>

#include "support/launch.hpp"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::input_kind;
using testing::launch;
using testing::output_kind;

launch with_input(std::string input) {
  launch l;
  l.what = testing::program_under_test(VELMORA_EXECUTABLE);
  l.input = std::move(input);
  return l;
}

std::string lines_of(const std::string& line, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += line;
  return all;
}

// The whole report of a stream's refusal, the system's reason as the C
// library words it.
std::string device_report(const char* where, int error) {
  return std::string("\nraised VELMORA.DEVICE_ERROR : ") + where + " (" + std::strerror(error) +
         ")\n";
}

void expect_report(const testing::outcome& o, const std::string& report) {
  EXPECT_EQ(1, o.status);
  EXPECT_EQ(report, o.err);
  EXPECT_LT(o.elapsed, 10s);
}

constexpr const char* refused_output =
    "put_line: earlier write refused, standard output: write refused";

TEST(faults, output_on_a_full_device_is_reported_and_ends_the_program) {
  // As `yes 1 | velmora > /dev/full`: the refused writes must not leave it
  // reading input for ever.
  launch l = with_input(lines_of("1\n", 100'000));
  l.out = output_kind::full_device;
  expect_report(testing::run(l), device_report(refused_output, ENOSPC));
}

TEST(faults, closed_standard_output_is_reported) {
  launch l = with_input("1\n3\n\n4\n");
  l.out = output_kind::closed;
  expect_report(testing::run(l), device_report(refused_output, EBADF));
}

TEST(faults, ending_input_once_at_a_terminal_ends_the_program) {
  // Ctrl-D at the menu: the recovery's own read must not wait for a second one.
  launch l = with_input("\x04");
  l.in = input_kind::terminal;
  const testing::outcome o = testing::run(l);
  EXPECT_EQ(1, o.status);
  EXPECT_EQ(0U, o.err.find("\nraised VELMORA.END_ERROR : ")) << o.err;
  EXPECT_EQ(" Saisir votre Choix : \n", o.out.substr(o.out.size() - 23));
  EXPECT_LT(o.elapsed, 10s);
}

TEST(faults, closed_standard_input_is_reported) {
  launch l = with_input("");
  l.in = input_kind::closed;
  const testing::outcome o = testing::run(l);
  expect_report(o, device_report("skip_line: standard input: read failed", EBADF));
  EXPECT_EQ(std::string::npos, o.out.find(" Erreur inconnu, refaire... "));
  EXPECT_EQ(' ', o.out[o.out.size() - 2]);  // the prompt's line was finished
}

TEST(faults, a_directory_as_standard_input_is_reported) {
  launch l = with_input("");
  l.in = input_kind::directory;
  expect_report(testing::run(l), device_report("skip_line: standard input: read failed", EISDIR));
}

TEST(faults, output_into_a_pipe_whose_reader_is_gone_ends_by_the_broken_pipe_signal) {
  launch l = with_input(lines_of("1\n", 1000));
  l.out = output_kind::pipe_without_reader;
  const testing::outcome o = testing::run(l);
  EXPECT_EQ(128 + SIGPIPE, o.status);
  EXPECT_EQ("", o.err);
  EXPECT_LT(o.elapsed, 10s);
}

#ifndef VELMORA_SANITIZED
TEST(faults, a_length_whose_storage_cannot_be_had_fails_the_pass_only) {
  launch l = with_input("1\n200000000\none more line\n3\n2\n\n4\n");
  l.address_space = rlim_t{256} << 20U;
  const testing::outcome o = testing::run(l);
  EXPECT_EQ(0, o.status) << o.err;
  EXPECT_NE(std::string::npos, o.out.find(" Donner la longueur du vecteur :  Erreur inconnu, "
                                          "refaire... \n\n\n    ******* Quelle"));
  EXPECT_NE(std::string::npos, o.out.find(" Voici le vecteur final "));
}
#endif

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
