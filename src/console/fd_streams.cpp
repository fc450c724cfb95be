// The real streams over the platform's descriptors: the block buffering and
// the failures, the same everywhere; only the calls differ by platform.
#include <cerrno>
#include <cstring>
#include <string>

#include "console/failures.hpp"
#include "console/os.hpp"
#include "console/platform.hpp"

namespace velmora {
namespace {

constexpr std::size_t block_size = std::size_t{64} * 1024;

// `error` arrives by value, so errno is read before the string building here can change it.
std::string describe(const char* stream, const char* what, int error) {
  return std::string(stream) + ": " + what + " (" + std::strerror(error) + ")";
}

}  // namespace

// The block's bytes start uninitialised; `read` delivers only those below `end_`.
fd_source::fd_source(int fd)
    : fd_(fd),
      regular_(os::prepare_input(fd)),
      block_(std::make_unique_for_overwrite<unsigned char[]>(block_size)) {}

std::optional<unsigned char> fd_source::read() {
  // Both indexes start at 0, so the first call fills the block too.
  if (next_ == end_) {
    if (ended_) return std::nullopt;
    const long n = os::read_some(fd_, block_.get(), block_size);
    if (n < 0) throw device_error(describe("standard input", "read failed", errno));
    if (n == 0) {
      ended_ = true;
      return std::nullopt;
    }
    // Moved only after a successful read: after a failure the block still counts as used up, and
    // the next call asks the system again.
    next_ = 0;
    end_ = static_cast<std::size_t>(n);
  }
  return block_[next_++];
}

// Only the pointer is kept, so `name` must outlive the sink.
fd_sink::fd_sink(int fd, const char* name) : fd_(fd), name_(name) { os::prepare_output(fd); }

void fd_sink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const long n = os::write_some(fd_, bytes.data(), bytes.size());
    if (n < 0) throw device_error(describe(name_, "write refused", errno));
    // Without this, a count of 0 would repeat the same write forever.
    if (n == 0) throw device_error(std::string(name_) + ": write refused (nothing written)");
    // If 4 of 10 bytes went out, the next turn offers the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace velmora
