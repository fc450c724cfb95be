// Runs a real program as a child process, with its standard streams wired to
// pipes, files, a terminal, devices or nothing at all, and collects what it
// wrote. Every run has a folder of its own and a deadline for the whole run;
// what cannot be set up, or a program that does not end in time, is a
// launch_failure saying why.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/sessions.hpp"

namespace velmora::testing {

/// `terminal`: the same terminal as the input, which must be one; what it
/// shows is the outcome's screen.
enum class output_kind { file, full_device, closed, terminal };
enum class error_kind { file, full_device, closed };

/// What to run: the program, behind the command of its emulator if any.
struct program {
  std::vector<std::string> command;
  /// Under an emulator or another system's loader: libfaketime cannot reach
  /// its clock, and it may take seconds to start.
  bool emulated = false;
};

/// The program under test: VELMORA_PROGRAM, or `fallback` when unset, run
/// behind VELMORA_RUNNER (words separated by spaces) when that is set.
program program_under_test(const std::string& fallback);

struct launch {
  program what;
  std::string input;
  input_kind in = input_kind::pipe;
  output_kind out = output_kind::file;
  error_kind err = error_kind::file;
  /// Runs the program's clock and sleeps a hundred times faster, where
  /// libfaketime was found when the tests were configured.
  bool fast = false;
  /// A limit on the child's address space, in bytes. Set once the child has
  /// started and before any input is given: the program allocates nothing
  /// before it has read its input.
  std::optional<rlim_t> address_space;
  /// Standard output is read through a pipe that is closed once it has given
  /// this many bytes, as `velmora | head -c N`.
  std::optional<std::size_t> cut_output_at;
  /// At a terminal: typed one after the other in place of `input`, each once
  /// `ready` says the screen shows what comes before it, as a user waits
  /// for each prompt. `line_mode`: whether the terminal is in its line mode,
  /// as opposed to the raw mode of a program that reads each key itself.
  std::vector<std::string> typed;
  std::function<bool(const std::string& screen, bool line_mode, std::size_t step)> ready;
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
