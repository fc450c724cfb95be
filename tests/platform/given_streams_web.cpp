// The browser's: the page's own side of the protocol, run by page_side.mjs,
// is typed the bytes standard input is to give, and keeps what the program
// writes.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/given_streams.hpp"

namespace velmora::testing {
namespace {

// NOLINTBEGIN: the macros define functions of the harness's JavaScript.
EM_JS(void, stub_give, (const char* bytes, int size),
      { Module.velmora.give(HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, stub_end_again, (), { Module.velmora.endAgain(); });
EM_JS(int, stub_written_size, (int stream), { return Module.velmora.written(stream).length; });
EM_JS(void, stub_written, (int stream, char* into),
      { HEAPU8.set(Module.velmora.written(stream), into); });
EM_JS(void, stub_forget, (int stream), { Module.velmora.forget(stream); });
// NOLINTEND

constexpr int errors = 2;

}  // namespace

input_given::input_given(const std::string& bytes) {
  stub_give(bytes.data(), static_cast<int>(bytes.size()));
}

input_given::~input_given() = default;

// The page's input is what is typed, never a file.
bool input_given::regular() const { return false; }

// The user ends input once more, as at a terminal.
void input_given::end_again() { stub_end_again(); }

errors_written::errors_written() { stub_forget(errors); }

errors_written::~errors_written() = default;

std::string errors_written::bytes() {
  std::string all(static_cast<std::size_t>(stub_written_size(errors)), '\0');
  stub_written(errors, all.data());
  return all;
}

}  // namespace velmora::testing

// The module's main, which the stub calls with no arguments: GoogleTest is
// given its program's name.
int main() {
  int argc = 1;
  char name[] = "platform_test";
  char* argv[] = {name, nullptr};
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
