// The program's every call to a POSIX system: the descriptors 0, 1 and 2,
// the monotonic clock and its sleep, and mapped storage for the vectors.
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/platform.hpp"

namespace velmora {
namespace {

// Huge pages are 2 MiB on the platforms this runs on; a region aligned to
// them can be backed by them whole, which saves most of the page faults of
// the first pass over a long vector.
constexpr std::size_t huge_page = std::size_t{2} << 20U;

// A call cut short by a signal before it moved anything is made again. A
// descriptor left non-blocking, as some programs leave a shared terminal or
// pipe, would refuse with EAGAIN where a blocking one waits: the call waits
// for the descriptor to be ready (`events`), then is made again.
template <typename Call>
ssize_t retrying(int fd, short events, Call call) {
  while (true) {
    const ssize_t n = call();
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return n;
    pollfd ready{fd, events, 0};
    // A poll cut short by a signal, or woken by the descriptor's end, is
    // followed by the call itself, which tells.
    static_cast<void>(::poll(&ready, 1, -1));
  }
}

void* map(std::size_t size) {
  void* region = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return region == MAP_FAILED ? nullptr : region;
}

// Maps `size` bytes at a huge-page boundary: maps one huge page more, then
// gives back what lies before the boundary and after the end.
void* map_aligned(std::size_t size) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t kept = (size + page - 1) / page * page;
  auto* region = static_cast<char*>(map(kept + huge_page));
  if (region == nullptr) return nullptr;
  const auto misalignment = reinterpret_cast<std::uintptr_t>(region) % huge_page;
  const std::size_t before = misalignment == 0 ? 0 : huge_page - misalignment;
  char* elements = region + before;
  if (before > 0) ::munmap(region, before);
  ::munmap(elements + kept, huge_page - before);
#if defined(MADV_HUGEPAGE) && !defined(VELMORA_NO_HUGE_PAGES)
  // Whole huge pages only: the tail stays in small pages, so the memory held
  // is the vector's own size. Systems without the advice still get the
  // alignment, which costs nothing.
  ::madvise(elements, kept / huge_page * huge_page, MADV_HUGEPAGE);
#endif
  return elements;
}

class posix_platform final : public platform {
 public:
  bool input_is_regular_file() const override {
    struct stat info {};
    return ::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode);
  }

  transfer read_input(std::span<char> into) override {
    const ssize_t n = retrying(STDIN_FILENO, POLLIN,
                               [&] { return ::read(STDIN_FILENO, into.data(), into.size()); });
    if (n < 0) return {0, std::strerror(errno)};
    return {static_cast<std::size_t>(n), std::nullopt};
  }

  transfer write_some(standard_stream stream, std::string_view bytes) override {
    const int fd = stream == standard_stream::output ? STDOUT_FILENO : STDERR_FILENO;
    const ssize_t n =
        retrying(fd, POLLOUT, [&] { return ::write(fd, bytes.data(), bytes.size()); });
    if (n < 0) return {0, std::strerror(errno)};
    return {static_cast<std::size_t>(n), std::nullopt};
  }

  std::chrono::nanoseconds now() override {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  }

  void sleep(std::chrono::milliseconds duration) override {
    const auto ms = duration.count();
    const timespec request{static_cast<time_t>(ms / 1000),
                           static_cast<long>(ms % 1000) * 1'000'000};
    // An interrupted sleep returns early; the caller's deadline check sleeps again.
    ::nanosleep(&request, nullptr);
  }

  char* obtain_bytes(std::size_t size) noexcept override {
    return static_cast<char*>(std::malloc(size));
  }

  void release_bytes(char* bytes, std::size_t) noexcept override { std::free(bytes); }

  void* obtain_storage(std::size_t size) noexcept override {
    return size >= huge_page ? map_aligned(size) : map(size);
  }

  void release_storage(void* storage, std::size_t size) noexcept override {
    if (storage != nullptr) ::munmap(storage, size);
  }
};

}  // namespace

platform& native_platform() {
  static posix_platform sys;
  return sys;
}

}  // namespace velmora
