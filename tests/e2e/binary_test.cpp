// The real program, run through pipes and files: its bytes on both streams
// must be those of the same dialogue over the in-memory console, and its exit
// status that of the dialogue's end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "dialogue.hpp"
#include "sorting/vecteur.hpp"
#include "support/fakes.hpp"

namespace velmora {
namespace {

enum class input_kind { pipe, file };

struct outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool have_faketime() { return std::system("command -v faketime > /dev/null 2>&1") == 0; }

class scratch_dir {
 public:
  scratch_dir() {
    std::string pattern = ::testing::TempDir() + "velmora-e2e-XXXXXX";
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~scratch_dir() {
    for (const char* name : {"/in", "/out", "/err"}) ::unlink((path_ + name).c_str());
    ::rmdir(path_.c_str());
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  std::string file(const char* name) const { return path_ + name; }

 private:
  std::string path_;
};

/// Runs the program on `input`; `out_path` replaces its standard output file.
/// `fast` runs its clock and sleeps a hundred times faster where faketime exists.
outcome run_binary(const std::string& input, input_kind kind, bool fast = false,
                   const char* out_path = nullptr) {
  scratch_dir dir;
  const std::string in_path = dir.file("/in");
  std::ofstream(in_path, std::ios::binary) << input;
  const std::string out_file = out_path != nullptr ? out_path : dir.file("/out");
  const std::string err_file = dir.file("/err");

  int feed[2] = {-1, -1};
  if (kind == input_kind::pipe && ::pipe(feed) != 0) return {};
  const bool use_faketime = fast && have_faketime();
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    const int in = kind == input_kind::pipe ? feed[0] : ::open(in_path.c_str(), O_RDONLY);
    const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (kind == input_kind::pipe) ::close(feed[1]);
    if (use_faketime) {
      // faketime preloads its library ahead of a sanitizer's runtime.
      const char* asan = std::getenv("ASAN_OPTIONS");
      const std::string options =
          std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
      ::setenv("ASAN_OPTIONS", options.c_str(), 1);
      ::execlp("faketime", "faketime", "-f", "+0 x100", VELMORA_EXECUTABLE, nullptr);
    } else {
      ::execl(VELMORA_EXECUTABLE, VELMORA_EXECUTABLE, nullptr);
    }
    ::_exit(127);
  }
  if (kind == input_kind::pipe) {
    ::close(feed[0]);
    // The program may end before it has read everything: that is no error here.
    std::signal(SIGPIPE, SIG_IGN);
    for (std::size_t done = 0; done < input.size();) {
      const ssize_t n = ::write(feed[1], input.data() + done, input.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(feed[1]);
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << "the program did not end";
      return {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  outcome o;
  o.out = out_path != nullptr ? std::string() : slurp(out_file);
  o.err = slurp(err_file);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

/// The same dialogue over the in-memory console.
outcome run_in_process(const std::string& input, input_kind kind) {
  testing::fake_console f(input, kind == input_kind::file);
  const int status = executer(f.con, t_vecteur::longueur_limite);
  return {f.out.data, f.err.data, status};
}

void expect_same(const outcome& expected, const outcome& actual) {
  EXPECT_EQ(expected.out, actual.out);
  EXPECT_EQ(expected.err, actual.err);
  EXPECT_EQ(expected.status, actual.status);
}

TEST(binary, a_short_dialogue_through_a_pipe_and_from_a_file) {
  const std::string input = "x\n4\n";
  for (const input_kind kind : {input_kind::pipe, input_kind::file}) {
    const outcome actual = run_binary(input, kind);
    EXPECT_EQ(0, actual.status);
    EXPECT_EQ("", actual.err);
    expect_same(run_in_process(input, kind), actual);
  }
}

TEST(binary, end_of_input_is_reported_on_standard_error_with_status_1) {
  for (const char* input : {"", "1\n", "2"}) {
    for (const input_kind kind : {input_kind::pipe, input_kind::file}) {
      const outcome actual = run_binary(input, kind);
      EXPECT_EQ(1, actual.status) << input;
      EXPECT_EQ(0U, actual.err.find("\nraised VELMORA.END_ERROR : ")) << actual.err;
      expect_same(run_in_process(input, kind), actual);
    }
  }
}

TEST(binary, a_page_terminator_counts_only_from_a_regular_file) {
  const std::string input = "\f4\n\f";
  const outcome file = run_binary(input, input_kind::file);
  EXPECT_EQ(0, file.status);
  expect_same(run_in_process(input, input_kind::file), file);
  const outcome pipe = run_binary(input, input_kind::pipe);
  EXPECT_EQ(1, pipe.status);
  expect_same(run_in_process(input, input_kind::pipe), pipe);
}

TEST(binary, lines_ending_in_cr_lf_read_like_lines_ending_in_lf) {
  const outcome crlf = run_binary("3\r\n2\r\n\r\n4\r\n", input_kind::file, true);
  expect_same(run_in_process("3\n2\n\n4\n", input_kind::file), crlf);
}

TEST(binary, whole_runs_of_each_sort_give_the_in_process_bytes) {
  const std::string input = "1\n3\n\n2\n4\n\n3\n5\n\n4\n";
  const outcome actual = run_binary(input, input_kind::pipe, true);
  EXPECT_EQ(0, actual.status);
  expect_same(run_in_process(input, input_kind::pipe), actual);
}

TEST(binary, pauses_last_their_whole_half_second_on_the_real_clock) {
  // One element, insertion: the initial and the final drawing, one pause each.
  const std::string input = "3\n1\n\n4\n";
  const auto start = std::chrono::steady_clock::now();
  const outcome actual = run_binary(input, input_kind::pipe);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  expect_same(run_in_process(input, input_kind::pipe), actual);
  EXPECT_GE(elapsed, std::chrono::milliseconds(1000));
  EXPECT_LT(elapsed, std::chrono::milliseconds(3000));
}

TEST(binary, a_full_output_device_ends_the_program_at_once) {
  std::string input;
  for (int i = 0; i < 100'000; ++i) input += "1\n";
  const outcome full = run_binary(input, input_kind::file, false, "/dev/full");
  EXPECT_EQ(1, full.status);
  EXPECT_EQ(0U, full.err.find("\nraised VELMORA.DEVICE_ERROR : ")) << full.err;
  EXPECT_NE(std::string::npos, full.err.find("No space left on device")) << full.err;
}

}  // namespace
}  // namespace velmora
