// Runs a real program as a child process, with its standard streams wired to
// pipes, files, a terminal, devices or nothing at all, and collects what it
// wrote. Every run has a folder of its own and a deadline for the whole run;
// what cannot be set up, or a program that does not end in time, is a
// launch_failure saying why.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/sessions.hpp"

namespace velmora::testing {

/// What to run: the program, behind the command of its emulator if any.
struct program {
  std::vector<std::string> command;
  /// Under an emulator or another system's loader: libfaketime cannot reach
  /// its clock, and it may take seconds to start.
  bool emulated = false;
};

/// The program at `path`, behind `runner` (words separated by spaces) when
/// that is not empty.
program program_at(const std::string& path, const std::string& runner = "");

struct launch {
  program what;
  std::string input;
  input_kind in = input_kind::pipe;
  /// What the row does to a stream or to memory, as the table says it. The
  /// address space is limited once the child has started and before any
  /// input is given: the program allocates nothing before it has read its
  /// input; as:0 limits it before the program is loaded, to the least in
  /// which the system loads it, so that the program has no memory of its
  /// own (the launcher runs it through util-linux's prlimit). A cut stream is read through a pipe
  /// that is closed once it has given that many bytes, as `velmora | head -c N`.
  limit_kind limit = limit_kind::none;
  std::size_t limit_value = 0;
  /// Standard output on the input's terminal, which must be one; what it
  /// shows is the outcome's screen.
  bool out_on_terminal = false;
  /// Runs the program's clock and sleeps a hundred times faster, where
  /// libfaketime was found when the tests were configured, and when the
  /// program has all three standard streams: libfaketime opens files of its
  /// own as the program starts, which would take a closed one's number.
  bool fast = false;
  /// At a terminal: typed one after the other in place of `input`, each once
  /// `ready` says the screen shows what comes before it, as a user waits
  /// for each prompt. `line_mode`: whether the terminal is in its line mode,
  /// as opposed to the raw mode of a program that reads each key itself.
  std::vector<std::string> typed;
  std::function<bool(const std::string& screen, bool line_mode, std::size_t step)> ready;
  /// At a terminal: a signal sent to the program once every typed step has
  /// been given and `ready` holds for the step after them, as a terminal
  /// that closes sends SIGHUP, Ctrl-C SIGINT, and `kill` SIGTERM; 0 for none.
  int signal = 0;
  /// The whole run, from the start through the feeding of the input to the exit.
  std::chrono::milliseconds deadline = std::chrono::seconds(60);
};

struct outcome {
  std::string out;
  std::string err;
  /// Everything the terminal showed, its echo included.
  std::string screen;
  /// The exit status, or 128 plus the signal that ended the program.
  int status = -1;
  /// The program's peak resident memory, as last seen while it ran.
  long peak_kib = 0;
  std::chrono::steady_clock::duration elapsed{};
};

class launch_failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Runs `l.what` to its end. Throws launch_failure when a stream, the folder
/// or the child cannot be set up, or when the program has not ended by the
/// deadline, in which case it is killed first.
outcome run(const launch& l);

}  // namespace velmora::testing
