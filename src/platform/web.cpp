// The program's every call to the browser, through Emscripten: standard input
// from the page's queue of typed lines, standard output and standard error to
// its terminal, the page's clock and timers, and the module's heap for the
// vectors; and what the program does, told to the page as it does it. A read,
// a write and a sleep wait without blocking the page: the program is
// suspended (Asyncify) until the page resumes it.
#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/platform.hpp"
#include "platform/tally.hpp"

namespace velmora {
namespace {

// The protocol with the page, whose side of it (web/model/run.js) the page
// gives the module as `Module.velmora`, and whose link options are beside
// this file:
// - read(size) gives the bytes of the next typed line, as many as fit, or
//   none at the end of input; it never fails;
// - write(stream, bytes), stream 1 or 2, takes all the bytes, a view of the
//   module's memory that it copies what it keeps of, and gives their count,
//   at once when it can, else a promise of it;
// - sleep(milliseconds) waits until the terminal has drawn what it was
//   given, then for the time asked, so that a pause is all spent with the
//   drawing in view.
// Each resumes the program once done. Once the page has stopped a run, none
// resumes it.
// - note(fact) takes what the program does, as it does it, and returns at
//   once: { type: 'waits', what }, what a line read next answers ('choice',
//   'length', 'return', 'line'); { type: 'chosen', choice }; { type:
//   'pass', choice, length, drawings, shifts }; { type: 'drawing', at, values,
//   title, steps }, where the drawing's fields begin at the output's byte
//   `at`, `values` are its elements, copied from the program's memory as
//   bytes, `title` the title above it or null, and `steps` what the sort did
//   since the drawing before ({ comparisons, exchanges, shifts, writes,
//   exchanged: [i, j] or null, shifted: [low, high] or null, stored: i or
//   0 }, positions counted from 1); { type: 'ended', status }.
// NOLINTBEGIN: the macros define functions of the page's JavaScript.
EM_ASYNC_JS(int, velmora_read, (char* into, int size), {
  const bytes = await Module.velmora.read(size);
  HEAPU8.set(bytes, into);
  return bytes.length;
});
// A write the page takes at once wakes the program at once, which then goes
// on without being suspended (Asyncify unwinds only for a wake that comes
// later): a drawing of a million elements is some sixty writes.
_EM_JS(int, velmora_write, __asyncjs__velmora_write, (int stream, const char* bytes, int size),
       "{ return Asyncify.handleSleep((wake) => {"
       "  const taken = Module.velmora.write(stream, HEAPU8.subarray(bytes, bytes + size));"
       "  if (typeof taken === 'number') wake(taken); else taken.then(wake);"
       "}); }");
EM_ASYNC_JS(void, velmora_sleep, (int milliseconds), { await Module.velmora.sleep(milliseconds); });
EM_JS(void, velmora_waits, (int what), {
  Module.velmora.note({type : 'waits', what : ([ 'choice', 'length', 'return', 'line' ])[what]});
});
EM_JS(void, velmora_chosen, (int choice), { Module.velmora.note({type : 'chosen', choice}); });
EM_JS(void, velmora_pass, (int choice, double length, double drawings, int shifts),
      { Module.velmora.note({type : 'pass', choice, length, drawings, shifts : shifts != 0}); });
EM_JS(void, velmora_drawing,
      (double at, const void* elements, int count, const char* title, int title_length,
       double comparisons, double exchanges, double shifts, double writes, int exchanged_first,
       int exchanged_second, int shifted_low, int shifted_high, int stored),
      {
        // The elements are 32-bit integers of 0..200: a byte each, copied.
        const first = elements >>> 2;
        Module.velmora.note({
          type : 'drawing',
          at,
          values : new Uint8Array(HEAP32.subarray(first, first + count)),
          title : title_length > 0 ? UTF8ToString(title, title_length) : null,
          steps : {
            comparisons,
            exchanges,
            shifts,
            writes,
            exchanged : exchanged_first > 0 ? [ exchanged_first, exchanged_second ] : null,
            shifted : shifted_low > 0 ? [ shifted_low, shifted_high ] : null,
            stored
          }
        });
      });
EM_JS(void, velmora_ended, (int status), { Module.velmora.note({type : 'ended', status}); });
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

  // A sort's steps are gathered here and told with the drawing after them:
  // the page is called once a drawing, not once a comparison.
  void note(const fact& f) noexcept override {
    if (count(steps_, f)) return;
    std::visit([this](const auto& told) { tell(told); }, f);
  }

 private:
  void tell(const facts::waits& f) { velmora_waits(static_cast<int>(f.what)); }
  void tell(const facts::chosen& f) { velmora_chosen(f.choice); }
  void tell(const facts::pass_begins& f) {
    velmora_pass(f.choice, static_cast<double>(f.length), static_cast<double>(f.drawings),
                 f.shifts ? 1 : 0);
  }
  void tell(const facts::drawing& f) {
    const tally& t = steps_;
    velmora_drawing(static_cast<double>(f.at), f.elements, static_cast<int>(f.count),
                    f.title.data(), static_cast<int>(f.title.size()),
                    static_cast<double>(t.comparisons), static_cast<double>(t.exchanges),
                    static_cast<double>(t.shifts), static_cast<double>(t.writes),
                    position(t.exchanged_first), position(t.exchanged_second),
                    position(t.shifted_low), position(t.shifted_high), position(t.stored));
    steps_ = {};
  }
  void tell(const facts::ended& f) { velmora_ended(f.status); }
  // (A sort's steps are counted, never told one by one.)
  template <typename Step>
  void tell(const Step&) {}

  // A position crosses as an int: the longest vector's fit.
  static int position(std::int64_t p) { return static_cast<int>(p); }

  tally steps_;
};

}  // namespace

platform& native_platform() {
  static web_platform sys;
  return sys;
}

}  // namespace velmora
