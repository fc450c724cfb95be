// A place where the table of sessions runs: a build of the program behind
// its runner, and what that place's system makes of each row.
#pragma once

#include <string>

#include "support/fakes.hpp"
#include "support/launch.hpp"
#include "support/sessions.hpp"

namespace velmora::e2e {

struct place {
  testing::program what;
  /// Whether the runner can start within a limited address space: wine
  /// cannot, nor qemu-user for a 32-bit machine, which reserves that
  /// machine's whole address space.
  bool limits_address_space = true;
  /// Whether the system has standard streams that can be left non-blocking:
  /// Windows has not.
  bool non_blocking_streams = true;
  /// The outcome a row must have there, from its dialogue in process.
  testing::outcome (*expected)(const testing::session&) = nullptr;
  /// The row run by the real program there.
  testing::outcome (*actual)(const testing::program&, const testing::session&) = nullptr;
};

/// A POSIX system's: the bytes as they are, a pipe whose reader has gone
/// ends the program by SIGPIPE.
place posix_place(testing::program what, bool limits_address_space);
/// Windows under wine: text streams, refused writes, and a console for a
/// terminal's rows.
place windows_place(testing::program what, bool limits_address_space);

/// The row's dialogue over the in-memory platform under its limit; `f` may
/// first be made what a place's system makes of the streams.
struct in_memory {
  explicit in_memory(const testing::session& s);
  testing::outcome run();
  testing::fake_console f;
};

/// The row run by the real program, its streams and limit as the row says.
testing::outcome run_row(const testing::program& what, const testing::session& s);

}  // namespace velmora::e2e
