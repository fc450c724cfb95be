// The program's every call to the browser, through Emscripten: standard input
// from the page's queue of typed lines, standard output and standard error to
// its terminal, the page's clock and timers, and the module's heap for the
// vectors. A read, a write and a sleep wait without blocking the page: the
// program is suspended (Asyncify) until the page resumes it.
#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/platform.hpp"

namespace velmora {
namespace {

// The protocol with the page, whose side of it (web/model/run.js) the page
// gives the module as `Module.velmora`, and whose link options are beside
// this file:
// - read(size) gives the bytes of the next typed line, as many as fit, or
//   none at the end of input; it never fails;
// - write(stream, bytes), stream 1 or 2, takes a copy of all the bytes and
//   gives their count;
// - sleep(milliseconds) waits until the terminal has drawn what it was
//   given, then for the time asked, so that a pause is all spent with the
//   drawing in view.
// Each resumes the program once done. Once the page has stopped a run, none
// resumes it.
// NOLINTBEGIN: the macros define functions of the page's JavaScript.
EM_ASYNC_JS(int, velmora_read, (char* into, int size), {
  const bytes = await Module.velmora.read(size);
  HEAPU8.set(bytes, into);
  return bytes.length;
});
EM_ASYNC_JS(int, velmora_write, (int stream, const char* bytes, int size),
            { return await Module.velmora.write(stream, HEAPU8.slice(bytes, bytes + size)); });
EM_ASYNC_JS(void, velmora_sleep, (int milliseconds), { await Module.velmora.sleep(milliseconds); });
// NOLINTEND

// Counts cross into the page as int.
int piece(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT_MAX)); }

class web_platform final : public platform {
 public:
  bool input_is_regular_file() const override { return false; }

  transfer read_input(std::span<char> into) override {
    return {static_cast<std::size_t>(velmora_read(into.data(), piece(into.size()))), std::nullopt};
  }

  transfer write_some(standard_stream stream, std::string_view bytes) override {
    const int stream_number = stream == standard_stream::output ? 1 : 2;
    return {
        static_cast<std::size_t>(velmora_write(stream_number, bytes.data(), piece(bytes.size()))),
        std::nullopt};
  }

  std::chrono::nanoseconds now() override {
    // performance.now(): milliseconds since the page began, never backwards.
    return std::chrono::nanoseconds(static_cast<std::int64_t>(emscripten_get_now() * 1e6));
  }

  void sleep(std::chrono::milliseconds duration) override {
    // A timer of the page; one of 0 ms still waits for the page's next turn.
    velmora_sleep(
        static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(duration.count(), 0, INT_MAX)));
  }

  char* obtain_bytes(std::size_t size) noexcept override {
    return static_cast<char*>(std::malloc(size));
  }

  void release_bytes(char* bytes, std::size_t) noexcept override { std::free(bytes); }

  void* obtain_storage(std::size_t size) noexcept override { return std::calloc(size, 1); }

  void release_storage(void* storage, std::size_t) noexcept override { std::free(storage); }
};

}  // namespace

platform& native_platform() {
  static web_platform sys;
  return sys;
}

}  // namespace velmora
