// The exit statuses a user is told of, in the manual and in the README, held
// against the real program's: each cause gives its status, and every status
// a cause gives, and only those, is listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/launch.hpp"
#include "support/sessions.hpp"

namespace velmora {
namespace {

/// The statuses of a text, one a match of `line` (its first group) within
/// the part that begins at `from` and ends at `to`.
std::set<int> statuses_in(const std::string& path, const std::string& from, const std::string& to,
                          const std::regex& line) {
  std::ifstream file(path);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t begin = text.find(from);
  EXPECT_NE(std::string::npos, begin) << path << " has no " << from;
  if (begin == std::string::npos) return {};
  std::istringstream part(text.substr(begin, text.find(to, begin) - begin));
  std::set<int> statuses;
  std::smatch found;
  for (std::string l; std::getline(part, l);) {
    if (std::regex_match(l, found, line)) statuses.insert(std::stoi(found[1]));
  }
  return statuses;
}

struct cause {
  const char* what;
  int status;
  testing::launch how;
};

/// The program waiting at the menu on a terminal, then sent `signal`.
testing::launch signalled_at_the_menu(int signal) {
  testing::session waiting;
  waiting.in = testing::input_kind::terminal;
  // Where the program first waits, from the same dialogue in process.
  const std::size_t at = testing::dialogue_at_a_terminal(waiting).steps.at(0).at;
  testing::launch l;
  l.in = testing::input_kind::terminal;
  l.out_on_terminal = true;
  l.signal = signal;
  // The terminal shows each LF as CR LF: the program's bytes are the rest.
  l.ready = [at](const std::string& screen, bool, std::size_t) {
    return screen.size() -
               static_cast<std::size_t>(std::count(screen.begin(), screen.end(), '\r')) >=
           at;
  };
  return l;
}

std::vector<cause> causes() {
  std::vector<cause> all;
  const auto piped = [](std::string input) {
    testing::launch l;
    l.input = std::move(input);
    return l;
  };
  all.push_back({"the user chose 4", 0, piped("4\n")});
  all.push_back({"the input ran out", 1, piped("")});
  all.push_back({"the terminal closed", 128 + SIGHUP, signalled_at_the_menu(SIGHUP)});
  all.push_back({"Ctrl-C", 128 + SIGINT, signalled_at_the_menu(SIGINT)});
  testing::launch reader_gone = piped("1\n1\n");
  reader_gone.limit = testing::limit_kind::output_cut;
  all.push_back({"the output's reader gone", 128 + SIGPIPE, reader_gone});
  all.push_back({"kill", 128 + SIGTERM, signalled_at_the_menu(SIGTERM)});
  return all;
}

TEST(exit_status, each_cause_gives_the_status_the_manual_and_the_readme_list) {
  std::set<int> given;
  for (cause c : causes()) {
    c.how.what = testing::program_at(VELMORA_EXECUTABLE);
    c.how.deadline = std::chrono::seconds(20);
    const testing::outcome o = testing::run(c.how);
    EXPECT_EQ(c.status, o.status) << c.what;
    given.insert(o.status);
  }
  const std::string source = VELMORA_SOURCE_DIR;
  EXPECT_EQ(given, statuses_in(source + "/packaging/velmora.6.in", ".SH EXIT STATUS", "\n.SH ",
                               std::regex(R"(\.B ([0-9]+))")));
  EXPECT_EQ(given, statuses_in(source + "/README.md", "| exit status |", "\n\n",
                               std::regex(R"(\| ([0-9]+) \|.*)")));
}

}  // namespace
}  // namespace velmora
