// The real streams and clock, on the process's file descriptors: the streams
// in fd_streams.cpp over the calls of os.hpp; the clock, and those calls,
// in posix.cpp on POSIX systems and windows.cpp on Windows.
#pragma once

#include <cstddef>
#include <memory>

#include "console/streams.hpp"

namespace velmora {

/// Reads in large blocks; a terminal delivers a line at a time, so a block read
/// never waits for more than the user has typed. The end of input, once seen,
/// stays: a user who has ended input at a terminal is not asked to end it again.
class fd_source final : public byte_source {
 public:
  explicit fd_source(int fd);
  fd_source(const fd_source&) = delete;
  fd_source& operator=(const fd_source&) = delete;

  std::optional<unsigned char> read() override;
  bool regular_file() const override { return regular_; }

 private:
  int fd_;
  bool regular_;
  std::unique_ptr<unsigned char[]> block_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};

class fd_sink final : public byte_sink {
 public:
  /// `name` says which stream in a device error.
  fd_sink(int fd, const char* name);
  fd_sink(const fd_sink&) = delete;
  fd_sink& operator=(const fd_sink&) = delete;

  void write(std::string_view bytes) override;

 private:
  int fd_;
  const char* name_;
};

class monotonic_clock final : public clock_source {
 public:
  std::chrono::nanoseconds now() override;
  void sleep(std::chrono::milliseconds duration) override;
};

}  // namespace velmora
