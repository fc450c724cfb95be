// The table of real-program sessions, run against the program of one place:
// natively, or another system's build behind its runner. Each session must
// give the bytes and the exit status that the same dialogue in process leads
// that place to expect.
//
// The place is named by arguments, so that one build of this test runs every
// place: --program=PATH, --runner=COMMAND (words separated by spaces),
// --system=windows for a Windows build, and --no-address-space-limit for a
// runner that cannot start within a limited address space.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "e2e/places.hpp"
#include "support/sessions.hpp"

namespace velmora {
namespace {

using testing::session;

e2e::place place_of(int argc, char** argv) {
  std::string program = VELMORA_EXECUTABLE;
  std::string runner;
  std::string system = "linux";
  bool limits_address_space = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&](const char* flag, std::string& into) {
      const std::string prefix = std::string("--") + flag + "=";
      if (arg.rfind(prefix, 0) != 0) return false;
      into = arg.substr(prefix.size());
      return true;
    };
    if (arg == "--no-address-space-limit") {
      limits_address_space = false;
    } else if (!value("program", program) && !value("runner", runner) && !value("system", system)) {
      throw std::invalid_argument("unknown argument " + arg);
    }
  }
  testing::program what = testing::program_at(program, runner);
  if (system == "windows") return e2e::windows_place(std::move(what), limits_address_space);
  if (system == "linux") return e2e::posix_place(std::move(what), limits_address_space);
  throw std::invalid_argument("unknown system " + system);
}

class row_at_the_place : public ::testing::Test {
 public:
  row_at_the_place(const e2e::place& where, session row) : where_(where), row_(std::move(row)) {}

  void TestBody() override {
    const bool limits_memory = row_.limit == testing::limit_kind::address_space;
    if (limits_memory && !where_.limits_address_space) {
      GTEST_SKIP() << "this place's runner cannot work within a limited address space";
    }
    if (row_.in == testing::input_kind::nonblocking && !where_.non_blocking_streams) {
      GTEST_SKIP() << "this place's system has no non-blocking standard streams";
    }
    if (limits_memory && row_.limit_value == 0 && where_.what.emulated) {
      GTEST_SKIP()
          << "an emulator needs more address space than the least its program is loaded in";
    }
#ifdef VELMORA_SANITIZED
    if (limits_memory) GTEST_SKIP() << "AddressSanitizer's shadow memory needs more address space";
#endif
    const testing::outcome expected = where_.expected(row_);
    const testing::outcome actual = where_.actual(where_.what, row_);
    EXPECT_EQ(expected.out, actual.out);
    EXPECT_EQ(expected.err, actual.err);
    EXPECT_EQ(expected.status, actual.status);
  }

 private:
  const e2e::place& where_;
  session row_;
};

class pauses_at_the_place : public ::testing::Test {
 public:
  explicit pauses_at_the_place(const e2e::place& where) : where_(where) {}

  void TestBody() override {
    // One element, insertion: the initial and the final drawing, one pause each.
    testing::launch l;
    l.what = where_.what;
    l.input = "3\n1\n\n4\n";
    const testing::outcome actual = testing::run(l);
    EXPECT_EQ(0, actual.status);
    EXPECT_GE(actual.elapsed, std::chrono::milliseconds(1000));
    // An emulator may take seconds to start, the more so in CI, where the
    // other places' sessions and the fuzzers run beside it.
    const auto allowance = std::chrono::seconds(l.what.emulated ? 20 : 1);
    EXPECT_LT(actual.elapsed, allowance + std::chrono::seconds(2));
  }

 private:
  const e2e::place& where_;
};

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  using velmora::e2e::place;
  const place where = [&] {
    try {
      return velmora::place_of(argc, argv);
    } catch (const std::invalid_argument& e) {
      std::cerr << e.what() << '\n';
      std::exit(2);
    }
  }();
  for (const velmora::testing::session& row : velmora::testing::read_sessions(VELMORA_SESSIONS)) {
    ::testing::RegisterTest(
        "sessions", row.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
        [&where, row]() -> ::testing::Test* { return new velmora::row_at_the_place(where, row); });
  }
  ::testing::RegisterTest(
      "places", "pauses_last_their_whole_half_second_on_the_real_clock", nullptr, nullptr, __FILE__,
      __LINE__, [&where]() -> ::testing::Test* { return new velmora::pauses_at_the_place(where); });
  return RUN_ALL_TESTS();
}
