// The only file that calls Windows' descriptors and clock. Standard output
// and standard error stay in text mode, so each LF leaves as CR LF.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>

#include "console/os.hpp"
#include "console/platform.hpp"

namespace velmora {

namespace os {

bool prepare_input(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  const DWORD type = handle == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : GetFileType(handle);
  // Files and pipes are read byte for byte, CR LF pairs included. A console
  // keeps text mode, where the user ends input with Ctrl-Z.
  if (type != FILE_TYPE_CHAR) _setmode(fd, _O_BINARY);
  return type == FILE_TYPE_DISK;
}

void prepare_output(int fd) { _setmode(fd, _O_TEXT); }

long read_some(int fd, unsigned char* buffer, std::size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30U)));
}

long write_some(int fd, const char* bytes, std::size_t size) {
  const auto piece = static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30U));
  const int n = _write(fd, bytes, piece);
  // The count is of the bytes given, not of the CRs text mode adds.
  return n < 0 ? n : std::min<long>(n, static_cast<long>(piece));
}

}  // namespace os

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
