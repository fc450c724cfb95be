// The program's every call to Windows: the descriptors 0, 1 and 2, the
// performance counter and Sleep, and the vectors' storage. Standard output
// and standard error stay in text mode, so each LF leaves as CR LF.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/platform.hpp"

namespace velmora {
namespace {

// The C runtime takes counts as unsigned int: longer transfers go in pieces.
constexpr std::size_t largest_piece = std::size_t{1} << 30U;

class windows_platform final : public platform {
 public:
  windows_platform() {
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    const DWORD type = handle == INVALID_HANDLE_VALUE || handle == nullptr ? FILE_TYPE_UNKNOWN
                                                                           : GetFileType(handle);
    // Files and pipes are read byte for byte, CR LF pairs included. A console
    // keeps text mode, where the user ends input with Ctrl-Z.
    if (type != FILE_TYPE_CHAR) _setmode(0, _O_BINARY);
    input_is_file_ = type == FILE_TYPE_DISK;
    _setmode(1, _O_TEXT);
    _setmode(2, _O_TEXT);
  }

  bool input_is_regular_file() const override { return input_is_file_; }

  transfer read_input(std::span<char> into) override {
    const auto piece = static_cast<unsigned>(std::min(into.size(), largest_piece));
    const int n = _read(0, into.data(), piece);
    if (n < 0) return {0, std::strerror(errno)};
    return {static_cast<std::size_t>(n), std::nullopt};
  }

  transfer write_some(standard_stream stream, std::string_view bytes) override {
    const int fd = stream == standard_stream::output ? 1 : 2;
    const auto piece = static_cast<unsigned>(std::min(bytes.size(), largest_piece));
    const int n = _write(fd, bytes.data(), piece);
    if (n < 0) return {0, std::strerror(errno)};
    // The count is of the bytes given, not of the CRs text mode adds.
    return {std::min(static_cast<std::size_t>(n), std::size_t{piece}), std::nullopt};
  }

  std::chrono::nanoseconds now() override {
    LARGE_INTEGER count;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    const auto seconds = count.QuadPart / frequency.QuadPart;
    const auto rest = count.QuadPart % frequency.QuadPart;
    return std::chrono::seconds(seconds) +
           std::chrono::nanoseconds(rest * 1'000'000'000 / frequency.QuadPart);
  }

  void sleep(std::chrono::milliseconds duration) override {
    // May end early by a tick of the system clock; the caller checks the deadline.
    Sleep(static_cast<DWORD>(duration.count()));
  }

  char* obtain_bytes(std::size_t size) noexcept override {
    return static_cast<char*>(std::malloc(size));
  }

  void release_bytes(char* bytes, std::size_t) noexcept override { std::free(bytes); }

  void* obtain_storage(std::size_t size) noexcept override { return std::calloc(size, 1); }

  void release_storage(void* storage, std::size_t) noexcept override { std::free(storage); }

 private:
  bool input_is_file_ = false;
};

}  // namespace

platform& native_platform() {
  static windows_platform sys;
  return sys;
}

}  // namespace velmora
