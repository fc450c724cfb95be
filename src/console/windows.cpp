// The only file that calls Windows' descriptors and clock. Standard output
// and standard error stay in text mode, so each LF leaves as CR LF.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "console/failures.hpp"
#include "console/platform.hpp"

namespace velmora {
namespace {

constexpr std::size_t block_size = std::size_t{64} * 1024;

std::string describe(const char* stream, const char* what, int error) {
  return std::string(stream) + ": " + what + " (" + std::strerror(error) + ")";
}

DWORD file_type(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  return handle == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : GetFileType(handle);
}

}  // namespace

fd_source::fd_source(int fd)
    : fd_(fd),
      regular_(file_type(fd) == FILE_TYPE_DISK),
      block_(std::make_unique_for_overwrite<unsigned char[]>(block_size)) {
  // Files and pipes are read byte for byte, CR LF pairs included. A console
  // keeps text mode, where the user ends input with Ctrl-Z.
  if (file_type(fd) != FILE_TYPE_CHAR) _setmode(fd, _O_BINARY);
}

std::optional<unsigned char> fd_source::read() {
  if (next_ == end_) {
    if (ended_) return std::nullopt;
    const int n = _read(fd_, block_.get(), static_cast<unsigned>(block_size));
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

fd_sink::fd_sink(int fd, const char* name) : fd_(fd), name_(name) { _setmode(fd, _O_TEXT); }

void fd_sink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1U << 30U));
    const int n = _write(fd_, bytes.data(), piece);
    if (n < 0) throw device_error(describe(name_, "write refused", errno));
    if (n == 0) throw device_error(std::string(name_) + ": write refused (nothing written)");
    // The count is of the bytes given, not of the CRs text mode adds.
    bytes.remove_prefix(std::min<std::size_t>(static_cast<std::size_t>(n), piece));
  }
}

std::chrono::nanoseconds monotonic_clock::now() {
  LARGE_INTEGER count;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  const auto seconds = count.QuadPart / frequency.QuadPart;
  const auto rest = count.QuadPart % frequency.QuadPart;
  return std::chrono::seconds(seconds) +
         std::chrono::nanoseconds(rest * 1'000'000'000 / frequency.QuadPart);
}

void monotonic_clock::sleep(std::chrono::milliseconds duration) {
  // May end early by a tick of the system clock; the caller checks the deadline.
  Sleep(static_cast<DWORD>(duration.count()));
}

}  // namespace velmora
