// The only file that calls the platform's descriptors and clock.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "console/failures.hpp"
#include "console/platform.hpp"

namespace velmora {
namespace {

constexpr std::size_t block_size = std::size_t{64} * 1024;

std::string describe(const char* stream, const char* what, int error) {
  return std::string(stream) + ": " + what + " (" + std::strerror(error) + ")";
}

bool is_regular_file(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

fd_source::fd_source(int fd)
    : fd_(fd),
      regular_(is_regular_file(fd)),
      block_(std::make_unique_for_overwrite<unsigned char[]>(block_size)) {}

std::optional<unsigned char> fd_source::read() {
  if (next_ == end_) {
    if (ended_) return std::nullopt;
    ssize_t n = 0;
    do {
      n = ::read(fd_, block_.get(), block_size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw device_error(describe("standard input", "read failed", errno));
    if (n == 0) {
      ended_ = true;
      return std::nullopt;
    }
    next_ = 0;
    end_ = static_cast<std::size_t>(n);
  }
  return block_[next_++];
}

fd_sink::fd_sink(int fd, const char* name) : fd_(fd), name_(name) {}

void fd_sink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw device_error(describe(name_, "write refused", errno));
    }
    if (n == 0) throw device_error(std::string(name_) + ": write refused (nothing written)");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::chrono::nanoseconds monotonic_clock::now() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

void monotonic_clock::sleep(std::chrono::milliseconds duration) {
  const auto ms = duration.count();
  const timespec request{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000};
  // An interrupted sleep returns early; the caller's deadline check sleeps again.
  ::nanosleep(&request, nullptr);
}

}  // namespace velmora
