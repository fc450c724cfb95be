// What every platform promises the console and the vector, held against the
// real platform of the system the tests run on, the browser's included:
// reads in blocks ending with 0 (again when input is ended again), writes
// that count the bytes given, zeroed storage usable end to end and given
// back, a monotonic clock that never runs backwards and sleeps that end early
// by no more than the documented tick.
#include "platform/platform.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/given_streams.hpp"
#include "sorting/vecteur.hpp"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Bytes that a text-mode read would change: CR LF, Ctrl-Z, a byte above 127.
const std::string awkward_bytes = "12\r\n\x1a\xff end\n\r";

TEST(platform_contract, input_is_read_in_blocks_byte_for_byte_then_0_at_the_end) {
  testing::input_given input(awkward_bytes);
  platform& sys = native_platform();
  EXPECT_EQ(input.regular(), sys.input_is_regular_file());

  std::string read;
  char block[3];
  for (int calls = 0; calls < 100; ++calls) {
    const platform::transfer got = sys.read_input(block);
    ASSERT_FALSE(got.refused) << *got.refused;
    ASSERT_LE(got.count, sizeof block);
    if (got.count == 0) break;
    read.append(block, got.count);
  }
  EXPECT_EQ(awkward_bytes, read);
  input.end_again();
  const platform::transfer again = sys.read_input(block);
  EXPECT_EQ(0U, again.count);
  EXPECT_FALSE(again.refused);
}

TEST(platform_contract, write_some_counts_the_bytes_it_was_given) {
  testing::errors_written errors;
  const std::string text = "ab\ncd\n" + std::string(100'000, 'x') + "\n";
  std::size_t given = 0;
  {
    platform& sys = native_platform();
    for (std::string_view rest = text; !rest.empty();) {
      const platform::transfer wrote = sys.write_some(standard_stream::errors, rest);
      if (wrote.refused || wrote.count == 0 || wrote.count > rest.size()) break;
      given += wrote.count;
      rest.remove_prefix(wrote.count);
    }
  }
  EXPECT_EQ(text.size(), given);
  // A text stream of a system whose lines end in CR LF writes each LF as CR LF.
  std::string crlf;
  for (const char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  const std::string written = errors.bytes();
  EXPECT_TRUE(written == text || written == crlf) << written.size() << " bytes written";
}

TEST(platform_contract, storage_is_zeroed_writable_end_to_end_and_given_back) {
  platform& sys = native_platform();
  for (const std::size_t count : {std::size_t{2}, std::size_t{1000}, std::size_t{3'000'001}}) {
    auto* elements = static_cast<std::int32_t*>(sys.obtain_storage(count * 4));
    ASSERT_NE(nullptr, elements) << count;
    EXPECT_EQ(0, elements[0]);
    EXPECT_EQ(0, elements[count / 2]);
    EXPECT_EQ(0, elements[count - 1]);
    elements[0] = 200;
    elements[count - 1] = 7;
    EXPECT_EQ(200, elements[0]);
    EXPECT_EQ(7, elements[count - 1]);
    sys.release_storage(elements, count * 4);
  }
  // Eight times half a GiB in turn: more than a 32-bit address space holds,
  // unless each is given back before the next.
  constexpr std::size_t half_gib = std::size_t{128} << 20U;
  for (int round = 0; round < 8; ++round) {
    auto* elements = static_cast<std::int32_t*>(sys.obtain_storage(half_gib * 4));
    ASSERT_NE(nullptr, elements) << round;
    elements[half_gib - 1] = 1;
    sys.release_storage(elements, half_gib * 4);
  }
  sys.release_storage(nullptr, 0);
}

TEST(platform_contract, bytes_are_writable_end_to_end_and_given_back) {
  platform& sys = native_platform();
  // Two bytes, a byte more than a page, and one of the console's blocks.
  for (const std::size_t size : {std::size_t{2}, std::size_t{4097}, std::size_t{64} << 10U}) {
    char* bytes = sys.obtain_bytes(size);
    ASSERT_NE(nullptr, bytes) << size;
    bytes[0] = 'a';
    bytes[size - 1] = 'z';
    EXPECT_EQ('a', bytes[0]);
    EXPECT_EQ('z', bytes[size - 1]);
    sys.release_bytes(bytes, size);
  }
  sys.release_bytes(nullptr, 0);
}

TEST(platform_storage, the_longest_vectors_are_held_whole_or_refused_as_storage_errors) {
  // Four of the longest at once, 4 GiB: more than a 32-bit machine's address
  // space holds, so there some are refused; none may wrap its size or crash.
  platform& sys = native_platform();
  constexpr std::int64_t longest = t_vecteur::longueur_limite;
  std::vector<t_vecteur> held;
  held.reserve(4);
  int refused = 0;
  for (int i = 0; i < 4; ++i) {
    try {
      t_vecteur& v = held.emplace_back(sys, longest);
      v[longest] = t_element(200);
      EXPECT_EQ(200, v[longest].value());
      EXPECT_EQ(0, v[1].value());
    } catch (const storage_error&) {
      ++refused;
    }
  }
  if (sizeof(void*) == 4) {
    EXPECT_GT(refused, 0);
  }
  // Once they are gone the longest is had again: the next pass works.
  held.clear();
  EXPECT_NO_THROW(t_vecteur(sys, longest));
}

TEST(platform_contract, the_clock_never_runs_backwards) {
  platform& sys = native_platform();
  std::chrono::nanoseconds last = sys.now();
  for (int i = 0; i < 100'000; ++i) {
    const std::chrono::nanoseconds now = sys.now();
    ASSERT_GE(now, last) << i;
    last = now;
  }
}

TEST(platform_contract, the_clock_is_the_monotonic_one) {
  // The standard library's steady clock is the system's monotonic clock on
  // every place: the wall clock, counted from 1970, would stand decades away.
  platform& sys = native_platform();
  const std::chrono::nanoseconds steady = std::chrono::steady_clock::now().time_since_epoch();
  const std::chrono::nanoseconds now = sys.now();
  EXPECT_LT(now - steady, 1s);
  EXPECT_GT(now - steady, -1s);
}

TEST(platform_contract, a_sleep_ends_early_by_no_more_than_the_tick) {
  platform& sys = native_platform();
  for (const std::chrono::milliseconds asked : {0ms, 1ms, 20ms, 100ms}) {
    const std::chrono::nanoseconds start = sys.now();
    sys.sleep(asked);
    const std::chrono::nanoseconds slept = sys.now() - start;
    EXPECT_GE(slept, asked - sleep_tick) << asked.count() << " ms";
    EXPECT_LT(slept, asked + 2s) << asked.count() << " ms";
  }
}

}  // namespace
}  // namespace velmora
