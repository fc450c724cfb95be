// Everything the program asks of the operating system, behind one interface:
// standard input, output and error, a monotonic clock with its sleep, the
// console's buffers of bytes and the storage of a vector's elements. Each system implements it in a
// file of its own here; the tests and the benchmarks implement it in memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

enum class standard_stream { output, errors };

/// How much before its time a sleep may end on any system: one tick of the
/// coarsest system timer, Windows' 15.625 ms by default.
inline constexpr std::chrono::milliseconds sleep_tick{16};

/// Why the system refused a read or a write, in its own words ("No space left
/// on device"); nothing when it did not refuse.
using refusal = std::optional<std::string>;

class platform {
 public:
  virtual ~platform() = default;

  /// Whether standard input is a regular file, as opposed to a terminal, a
  /// console or a pipe. Asked once, at start-up.
  virtual bool input_is_regular_file() const = 0;

  /// What one read or write moved, or why the system refused it.
  struct transfer {
    /// How many bytes; for a read, 0 at the end of input.
    std::size_t count = 0;
    refusal refused;
  };
  /// Reads what standard input has, up to `into.size()` bytes, waiting for at
  /// least one. A terminal gives a line at a time, so this never waits for
  /// more than the user has typed.
  virtual transfer read_input(std::span<char> into) = 0;
  /// Writes some of `bytes`, at least one unless refused. A call cut short
  /// by a signal before it moved anything is made again.
  virtual transfer write_some(standard_stream stream, std::string_view bytes) = 0;

  /// A clock that never runs backwards and ignores changes of the wall clock.
  virtual std::chrono::nanoseconds now() = 0;
  /// May end late, and early by up to sleep_tick; callers that need a
  /// deadline check the clock.
  virtual void sleep(std::chrono::milliseconds duration) = 0;

  /// Room for `size` bytes, not zeroed, or nullptr when it cannot be had:
  /// a console short of memory then fails as a vector does, with nothing
  /// thrown. Its pages are touched only when used.
  virtual char* obtain_bytes(std::size_t size) noexcept = 0;
  /// REQUIRES: `bytes` came from obtain_bytes(size), or is nullptr.
  virtual void release_bytes(char* bytes, std::size_t size) noexcept = 0;

  /// Room for a vector's elements: `size` zeroed bytes, aligned for any
  /// object, or nullptr when they cannot be had. A long vector's pages are
  /// neither touched before the fill nor kept after it.
  virtual void* obtain_storage(std::size_t size) noexcept = 0;
  /// REQUIRES: `storage` came from obtain_storage(size), or is nullptr.
  virtual void release_storage(void* storage, std::size_t size) noexcept = 0;
};

/// The system the program runs on, its standard streams prepared: one object
/// for the program's life, made at the first call with no allocation, so
/// that a program short of memory still has its streams to report on.
platform& native_platform();

}  // namespace velmora
