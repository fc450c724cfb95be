// POSIX and Windows: standard input from a file, standard error into one.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/given_streams.hpp"

namespace velmora::testing {
namespace {

// A path of the test's own in the system's temporary folder.
std::string scratch_path(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("velmora-platform-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
           name))
      .string();
}

}  // namespace

input_given::input_given(const std::string& bytes) : path_(scratch_path("in")) {
  std::ofstream(path_, std::ios::binary) << bytes;
  EXPECT_NE(nullptr, std::freopen(path_.c_str(), "rb", stdin));
}

input_given::~input_given() {
  // Closed first: Windows keeps an open file's name.
  std::fclose(stdin);
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

bool input_given::regular() const { return true; }

// A file's end stays: every later read finds it again.
void input_given::end_again() {}

errors_written::errors_written() : path_(scratch_path("err")) {
  std::fflush(stderr);
  kept_ = ::dup(2);  // standard error comes back after the test
  EXPECT_GE(kept_, 0);
  EXPECT_NE(nullptr, std::freopen(path_.c_str(), "w", stderr));
}

errors_written::~errors_written() {
  if (kept_ >= 0) static_cast<void>(bytes());
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::string errors_written::bytes() {
  if (kept_ >= 0) {
    std::fflush(stderr);
    ::dup2(kept_, 2);
    ::close(kept_);
    kept_ = -1;
  }
  std::ifstream in(path_, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace velmora::testing
