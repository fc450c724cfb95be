// The only file that calls a POSIX system's descriptors and clock.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "console/os.hpp"
#include "console/platform.hpp"

namespace velmora {

namespace os {

bool prepare_input(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

void prepare_output(int) {}

namespace {

// A call cut short by a signal before it moved anything is made again.
template <typename Call>
long retrying(Call call) {
  ssize_t n = 0;
  do {
    n = call();
  } while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace

long read_some(int fd, unsigned char* buffer, std::size_t size) {
  return retrying([&] { return ::read(fd, buffer, size); });
}

long write_some(int fd, const char* bytes, std::size_t size) {
  return retrying([&] { return ::write(fd, bytes, size); });
}

}  // namespace os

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
