// The small interfaces the console reads, writes and waits through. The real
// ones sit on the platform's descriptors and clock; tests use in-memory fakes.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora {

/// Bytes of standard input, in order.
class byte_source {
 public:
  virtual ~byte_source() = default;
  /// The next byte, or nothing at the end of input. Throws device_error on a
  /// read failure. After an end of input, a later call may deliver more.
  virtual std::optional<unsigned char> read() = 0;
  /// Whether the input is a regular file, as opposed to a terminal or a pipe.
  virtual bool regular_file() const = 0;
};

/// Where written bytes go.
class byte_sink {
 public:
  virtual ~byte_sink() = default;
  /// Writes every byte of `bytes` or throws device_error.
  virtual void write(std::string_view bytes) = 0;
};

/// A monotonic clock and a sleep.
class clock_source {
 public:
  virtual ~clock_source() = default;
  virtual std::chrono::nanoseconds now() = 0;
  /// May return early or late; callers that need a deadline check the clock.
  virtual void sleep(std::chrono::milliseconds duration) = 0;
};

}  // namespace velmora
