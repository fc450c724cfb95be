// The table of real-program sessions, run against the program of one place:
// natively, or another system's build behind its runner (VELMORA_PROGRAM and
// VELMORA_RUNNER; VELMORA_SYSTEM=windows for a Windows build). Each session
// must give the bytes and the exit status of the same dialogue in process.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "dialogue.hpp"
#include "support/fakes.hpp"
#include "support/launch.hpp"
#include "support/sessions.hpp"

namespace velmora {
namespace {

using testing::input_kind;
using testing::launch;
using testing::limit_kind;
using testing::outcome;
using testing::session;

constexpr rlim_t mebibyte = rlim_t{1} << 20U;

/// On Windows standard output and standard error leave in text mode, a
/// broken pipe is a refused write rather than a signal, and input typed at a
/// console ends with Ctrl-Z then Return.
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
  testing::fake_console f(s.input, s.in == input_kind::file);
  testing::limit_in_memory(s, f.sys);
  if (on_windows()) {
    // Wine gives a Windows program no usable handle for a closed
    // descriptor, a directory, or a pipe whose reader left before it
    // started: its C library tells each as an invalid argument.
    const char* invalid = std::strerror(EINVAL);
    if (s.in == input_kind::closed || s.in == input_kind::directory) f.in.failure = invalid;
    if (s.limit == limit_kind::output_cut && s.limit_value == 0) {
      f.out.cut_at.reset();
      f.out.capacity = 0;
      f.out.refusal = invalid;
    }
  }
  outcome o;
  o.status = executer(f.con, f.sys);
  o.out = f.out.data;
  o.err = f.err.data;
  return o;
}

/// What a Windows console under wine shows, read as text: wine draws the
/// console through the terminal with control sequences, moving the cursor
/// over a line's last spaces and erasing the rest of the line rather than
/// writing them. So every sequence goes, a cursor move forward becomes its
/// spaces, CRs go, and so do the spaces that end a line. An unfinished
/// sequence at the end is left out.
std::string screen_text(const std::string& screen) {
  std::string text;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i] == '\x1b') {
      std::size_t end = i + 2;
      while (end < screen.size() && (screen[end] < '@' || screen[end] > '~')) ++end;
      if (end >= screen.size()) break;
      if (screen[end] == 'C') {
        const std::string count = screen.substr(i + 2, end - i - 2);
        text.append(count.empty() ? 1 : std::stoul(count), ' ');
      }
      i = end;
    } else if (screen[i] != '\r') {
      text += screen[i];
    }
  }
  std::string trimmed;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); start <= text.size(); end = text.find('\n', start)) {
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    line.erase(line.find_last_not_of(' ') + 1);
    trimmed += line;
    if (end == std::string::npos) break;
    trimmed += '\n';
    start = end + 1;
  }
  return trimmed;
}

/// A session typed at a Windows console as a user does: each line once the
/// prompt before it shows, the keys echoed where they were typed.
struct console_typing {
  std::vector<std::string> keys;
  /// For each step, what the screen shows before it.
  std::vector<std::string> before;
  std::string transcript;
};

/// The row's typed steps as keys at a Windows console, where Ctrl-Z then
/// Return is the end of input, each echoed where it was typed.
console_typing typing_at_a_console(const session& s) {
  const testing::typed_dialogue d = testing::dialogue_at_a_terminal(s);
  console_typing t;
  std::size_t shown = 0;
  for (const testing::typed_step& step : d.steps) {
    t.transcript += d.out.substr(shown, step.at - shown);
    shown = step.at;
    t.before.push_back(t.transcript);
    t.keys.push_back(step.text + (step.ends_line ? "\r" : "\x1a\r"));
    t.transcript += step.text + (step.ends_line ? "\n" : "^Z\n");
  }
  t.transcript += d.out.substr(shown);
  return t;
}

/// A terminal row at a Windows console: wine gives a program a console only
/// when its input and output are the terminal, so the output is read as
/// the screen shows it, beside the keys echoed.
void expect_same_at_a_console(const session& s, const outcome& expected) {
  const console_typing typing = typing_at_a_console(s);
  launch l;
  l.what = testing::program_under_test(VELMORA_EXECUTABLE);
  l.in = input_kind::terminal;
  l.out = testing::output_kind::terminal;
  l.typed = typing.keys;
  // Wine's console reads keys in the terminal's raw mode, which it sets only
  // once the program reads: a key typed before that would be taken by the
  // terminal's own line editing.
  l.ready = [&](const std::string& screen, bool line_mode, std::size_t step) {
    return !line_mode && screen_text(screen).rfind(screen_text(typing.before[step]), 0) == 0;
  };
  const outcome actual = testing::run(l);
  EXPECT_EQ(screen_text(typing.transcript), screen_text(actual.screen));
  EXPECT_EQ(as_written(expected.err), actual.err);
  EXPECT_EQ(expected.status, actual.status);
}

bool closes_a_descriptor(const session& s) {
  return s.in == input_kind::closed || s.limit == limit_kind::output_closed ||
         s.limit == limit_kind::errors_closed;
}

outcome run_real_program(const session& s) {
  launch l;
  l.what = testing::program_under_test(VELMORA_EXECUTABLE);
  l.input = s.input;
  l.in = s.in;
  if (s.typed_end) l.input += "\x04";
  // libfaketime opens files of its own as the program starts, which would
  // take the number of a closed descriptor.
  l.fast = !closes_a_descriptor(s);
  switch (s.limit) {
    case limit_kind::none:
      break;
    case limit_kind::address_space:
      l.address_space = s.limit_value * mebibyte;
      break;
    case limit_kind::output_cut:
      l.cut_output_at = s.limit_value;
      break;
    case limit_kind::output_full:
      l.out = testing::output_kind::full_device;
      break;
    case limit_kind::output_closed:
      l.out = testing::output_kind::closed;
      break;
    case limit_kind::errors_full:
      l.err = testing::error_kind::full_device;
      break;
    case limit_kind::errors_closed:
      l.err = testing::error_kind::closed;
      break;
  }
  return testing::run(l);
}

class real_program : public ::testing::TestWithParam<session> {};

TEST_P(real_program, ends_as_the_dialogue_in_process) {
  const session& s = GetParam();
  const bool limits_memory = s.limit == limit_kind::address_space;
  if (limits_memory && std::getenv("VELMORA_NO_ADDRESS_SPACE_LIMIT") != nullptr) {
    GTEST_SKIP() << "this place's runner cannot work within a limited address space";
  }
#ifdef VELMORA_SANITIZED
  if (limits_memory) GTEST_SKIP() << "AddressSanitizer's shadow memory needs more address space";
#endif
  const outcome expected = in_process(s);
  if (s.in == input_kind::terminal && on_windows()) {
    expect_same_at_a_console(s, expected);
    return;
  }
  const outcome actual = run_real_program(s);
  if (s.limit == limit_kind::output_cut) {
    const std::size_t cut = s.limit_value;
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
                         [](const ::testing::TestParamInfo<session>& row) {
                           return row.param.name;
                         });

TEST(places, pauses_last_their_whole_half_second_on_the_real_clock) {
  // One element, insertion: the initial and the final drawing, one pause each.
  launch l;
  l.what = testing::program_under_test(VELMORA_EXECUTABLE);
  l.input = "3\n1\n\n4\n";
  const outcome actual = testing::run(l);
  EXPECT_EQ(0, actual.status);
  EXPECT_GE(actual.elapsed, std::chrono::milliseconds(1000));
  // An emulator may take seconds to start, the more so in CI, where the
  // other places' sessions and the fuzzers run beside it.
  const auto allowance = std::chrono::seconds(l.what.emulated ? 20 : 1);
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
// launcher and the checks read, and --no-address-space-limit, for a runner
// that cannot start within a limited address space (wine, or qemu-user for
// a 32-bit machine, which reserves that machine's whole address space),
// VELMORA_NO_ADDRESS_SPACE_LIMIT.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--no-address-space-limit") ::setenv("VELMORA_NO_ADDRESS_SPACE_LIMIT", "1", 1);
    for (const char* name : {"program", "runner", "system"}) {
      const std::string flag = std::string("--") + name + "=";
      if (arg.rfind(flag, 0) != 0) continue;
      std::string variable = std::string("VELMORA_") + name;
      for (char& ch : variable)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      ::setenv(variable.c_str(), arg.substr(flag.size()).c_str(), 1);
    }
  }
  return RUN_ALL_TESTS();
}
