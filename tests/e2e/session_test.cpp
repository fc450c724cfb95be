// The table of real-program sessions, run against the program of one place:
// natively, or another system's build behind its runner (VELMORA_PROGRAM and
// VELMORA_RUNNER; VELMORA_SYSTEM=windows for a Windows build). Each session
// must give the bytes and the exit status of the same dialogue in process.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>

#include "dialogue.hpp"
#include "support/fakes.hpp"
#include "support/launch.hpp"
#include "support/sessions.hpp"

namespace velmora {
namespace {

using testing::launch;
using testing::outcome;
using testing::session;

constexpr rlim_t mebibyte = rlim_t{1} << 20U;

/// On Windows standard output and standard error leave in text mode, a
/// broken pipe is a refused write rather than a signal, and a console's end
/// of input is Ctrl-Z then Return.
bool on_windows() {
  const char* system = std::getenv("VELMORA_SYSTEM");
  return system != nullptr && std::string(system) == "windows";
}

/// The bytes a text stream of the place under test carries for `text`.
std::string as_written(const std::string& text) {
  if (!on_windows()) return text;
  std::string crlf;
  for (const char ch : text) crlf += ch == '\n' ? "\r\n" : std::string(1, ch);
  return crlf;
}

/// The same dialogue over the in-memory console, with the row's limit.
outcome in_process(const session& s) {
  testing::fake_console f(s.input, s.stdin_kind == "file");
  if (s.limit == "as") f.sys.storage.capacity = std::stoul(s.limit_value) * mebibyte / 4;
  if (s.limit == "out") f.out.cut_at = std::stoul(s.limit_value);
  if (s.limit == "err") f.err.capacity = 0;
  outcome o;
  o.status = executer(f.con, f.sys);
  o.out = f.out.data;
  o.err = f.err.data;
  return o;
}

outcome run_real_program(const session& s) {
  launch l;
  l.what = testing::program_under_test(VELMORA_EXECUTABLE);
  l.input = s.input;
  if (s.stdin_kind == "file") l.in = testing::input_kind::file;
  if (s.stdin_kind == "terminal") {
    l.in = testing::input_kind::terminal;
    if (s.typed_end) l.input += on_windows() ? "\x1a\n" : "\x04";
  }
  l.fast = true;
  if (s.limit == "as") l.address_space = std::stoul(s.limit_value) * mebibyte;
  if (s.limit == "out") l.cut_output_at = std::stoul(s.limit_value);
  if (s.limit == "err") {
    l.err = s.limit_value == "full" ? testing::error_kind::full_device : testing::error_kind::closed;
  }
  return testing::run(l);
}

class real_program : public ::testing::TestWithParam<session> {};

TEST_P(real_program, gives_the_bytes_and_status_of_the_dialogue_in_process) {
  const session& s = GetParam();
  if (s.limit == "as" && on_windows()) {
    GTEST_SKIP() << "wine needs more address space than the limit leaves";
  }
  const outcome expected = in_process(s);
  const outcome actual = run_real_program(s);
  if (s.limit == "out") {
    const std::size_t cut = std::stoul(s.limit_value);
    EXPECT_EQ(as_written(expected.out).substr(0, cut), actual.out);
    if (!on_windows()) {
      // Ended by the broken pipe's signal, as console programs are.
      EXPECT_EQ(128 + SIGPIPE, actual.status);
      EXPECT_EQ("", actual.err);
      return;
    }
  } else {
    EXPECT_EQ(as_written(expected.out), actual.out);
  }
  EXPECT_EQ(as_written(expected.err), actual.err);
  EXPECT_EQ(expected.status, actual.status);
}

INSTANTIATE_TEST_SUITE_P(table, real_program,
                         ::testing::ValuesIn(testing::read_sessions(VELMORA_SESSIONS)),
                         [](const ::testing::TestParamInfo<session>& row) { return row.param.name; });

TEST(places, pauses_last_their_whole_half_second_on_the_real_clock) {
  // One element, insertion: the initial and the final drawing, one pause each.
  launch l;
  l.what = testing::program_under_test(VELMORA_EXECUTABLE);
  l.input = "3\n1\n\n4\n";
  const outcome actual = testing::run(l);
  EXPECT_EQ(0, actual.status);
  EXPECT_GE(actual.elapsed, std::chrono::milliseconds(1000));
  // An emulator may take seconds to start.
  const auto allowance = std::chrono::seconds(l.what.emulated ? 8 : 1);
  EXPECT_LT(actual.elapsed, allowance + std::chrono::seconds(2));
}

}  // namespace

namespace testing {
// A failure names the session by its row, not by its bytes.
void PrintTo(const session& s, std::ostream* os) { *os << s.name; }
}  // namespace testing

}  // namespace velmora

// Another place's program is named by arguments, so that one build of this
// test runs every place: --program=PATH, --runner=COMMAND, --system=NAME
// become the VELMORA_PROGRAM, VELMORA_RUNNER and VELMORA_SYSTEM that the
// launcher and the checks read.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    for (const char* name : {"program", "runner", "system"}) {
      const std::string flag = std::string("--") + name + "=";
      if (arg.rfind(flag, 0) != 0) continue;
      std::string variable = std::string("VELMORA_") + name;
      for (char& ch : variable) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      ::setenv(variable.c_str(), arg.substr(flag.size()).c_str(), 1);
    }
  }
  return RUN_ALL_TESTS();
}
