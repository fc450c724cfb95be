/*
 * Turns a text table into session values and replays a session in process. A table line is split
 * into four raw fields, each field is trimmed and then decoded on its own, and a helper that meets
 * bad text throws a plain message to which the reading loop adds the path and line number. The
 * words for stdin kinds and limits sit in tables used in both directions, so what is written can
 * be read back. A replay applies the session's limit to the in-memory platform, runs the dialogue
 * to its end, and only then works out from the recorded reads what a user would type.
 */
#include "support/sessions.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "dialogue.hpp"
#include "support/fakes.hpp"

namespace velmora::testing {
namespace {

// Strips spaces and tabs only. Text made of nothing else gives an empty string, returned early
// because there is no first character to count from.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value 0 to 15, or -1 for any other character, which the caller tests as a negative number.
int hex_digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// The fields of a row, split at the first three bars that no backslash escapes.
std::vector<std::string> fields_of(const std::string& line) {
  // Starts with one empty field, so back() is valid from the first character on.
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      // The backslash stays in the field for unescape to decode; the extra step of i passes the
      // escaped character, so an escaped bar does not split.
      fields.back() += line.substr(i++, 2);
    } else if (line[i] == '|' && fields.size() < 4) {
      // With four fields open, later bars are ordinary text: a|pipe||x|y has the input x|y.
      fields.emplace_back();
    } else {
      fields.back() += line[i];
    }
  }
  return fields;
}

// The input escapes of the table: \n \r \f \t \\ \| \xHH, and \z, the end of
// input, which only ends the text.
std::string unescape(const std::string& text, bool& typed_end) {
  std::string bytes;
  typed_end = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Tested at the top of the loop, so it fires only when something follows the end mark; an end
    // mark in last place passes.
    if (typed_end) throw std::runtime_error("input after \\z");
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (++i == text.size()) throw std::runtime_error("a backslash ends the input");
    switch (text[i]) {
      case 'n':
        bytes += '\n';
        break;
      case 'r':
        bytes += '\r';
        break;
      case 'f':
        bytes += '\f';
        break;
      case 't':
        bytes += '\t';
        break;
      case '\\':
        bytes += '\\';
        break;
      case '|':
        bytes += '|';
        break;
      case 'z':
        typed_end = true;
        break;
      case 'x': {
        // The bounds are checked before each digit is read, and a missing digit counts as -1 like
        // a wrong one. For \x4A the digits are 4 and 10, giving byte 74.
        const int high = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
        if (high < 0 || low < 0) throw std::runtime_error("\\x needs two hexadecimal digits");
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        throw std::runtime_error(std::string("unknown escape \\") + text[i]);
    }
  }
  return bytes;
}

}  // namespace

void limit_in_memory(const session& s, fake_platform& memory) {
  if (s.in == input_kind::closed || s.in == input_kind::directory) {
    memory.in.fail_at = 0;
    memory.in.failure = std::strerror(s.in == input_kind::closed ? EBADF : EISDIR);
  }
  switch (s.limit) {
    case limit_kind::none:
      break;
    case limit_kind::address_space:
      // MiB to bytes: as:3 gives 3 * 1048576 = 3145728, and as:0 gives no storage at all.
      memory.storage.capacity = s.limit_value * (std::size_t{1} << 20U);
      break;
    case limit_kind::output_cut:
      memory.out.cut_at = s.limit_value;
      break;
    case limit_kind::output_full:
    case limit_kind::output_closed:
      memory.out.capacity = 0;
      memory.out.refusal = std::strerror(s.limit == limit_kind::output_full ? ENOSPC : EBADF);
      break;
    case limit_kind::errors_full:
    case limit_kind::errors_closed:
      memory.err.capacity = 0;
      break;
    case limit_kind::errors_cut:
      memory.err.cut_at = s.limit_value;
      break;
  }
}

namespace {

// The table's words for each kind, in one place for reading and writing.
constexpr std::pair<input_kind, const char*> stdin_words[] = {
    {input_kind::pipe, "pipe"},           {input_kind::file, "file"},
    {input_kind::terminal, "terminal"},   {input_kind::closed, "closed"},
    {input_kind::directory, "directory"}, {input_kind::nonblocking, "nonblocking"}};
// A limit's word, and whether a number follows it.
struct limit_word {
  limit_kind kind;
  const char* text;
  bool counted;
};
// The order of out: and out:full does not matter, since a counted word matches only when nothing
// but digits follows it.
constexpr limit_word limit_words[] = {
    {limit_kind::address_space, "as:", true},     {limit_kind::output_cut, "out:", true},
    {limit_kind::output_full, "out:full", false}, {limit_kind::output_closed, "out:closed", false},
    {limit_kind::errors_full, "err:full", false}, {limit_kind::errors_closed, "err:closed", false},
    {limit_kind::errors_cut, "err:", true},
};

input_kind stdin_of(const std::string& word) {
  for (const auto& [kind, text] : stdin_words) {
    if (word == text) return kind;
  }
  throw std::runtime_error("unknown stdin kind " + word);
}

void read_limit(const std::string& field, session& s) {
  // An empty field keeps the session's default, no limit, which limit_text writes back as an empty
  // string.
  if (field.empty()) return;
  for (const auto& [kind, text, counted] : limit_words) {
    const std::string word = text;
    // Clamped because substr throws when its start lies past the end, as it would for a field
    // shorter than the word being tried.
    const std::string count = field.substr(std::min(word.size(), field.size()));
    // At least one digit and nothing else, which also keeps out the signs and blanks that stoul
    // would accept.
    const bool digits =
        !count.empty() && count.find_first_not_of("0123456789") == std::string::npos;
    if (counted ? field.rfind(word, 0) == 0 && digits : field == word) {
      s.limit = kind;
      if (counted) s.limit_value = std::stoul(count);
      return;
    }
  }
  throw std::runtime_error("unknown limit " + field);
}

}  // namespace

std::string stdin_text(const session& s) {
  for (const auto& [kind, text] : stdin_words) {
    if (kind == s.in) return text;
  }
  return "";
}

std::string limit_text(const session& s) {
  for (const auto& [kind, text, counted] : limit_words) {
    if (kind == s.limit) return counted ? text + std::to_string(s.limit_value) : text;
  }
  return "";
}

typed_dialogue dialogue_at_a_terminal(const session& s) {
  fake_console f(s.input, false, [&](fake_platform& sys) { limit_in_memory(s, sys); });
  f.in.lines = true;
  f.in.chunk = SIZE_MAX;
  typed_dialogue d;
  d.status = executer(f.con, f.sys);
  d.out = f.out.data;
  d.err = f.err.data;
  d.facts = f.sys.noted;
  // Each read gets the next line of the input, or what is left of it and the
  // end key, or, once the input is all given, the end of input alone: the
  // end of input, once seen, stays, so it is typed once.
  std::size_t next = 0;
  // For the input "a\nb" and three reads, the steps are "a" with Return, "b" with the end key,
  // then an empty text with the end key.
  for (const std::size_t at : f.in.watched_sizes) {
    typed_step step{at, "", false};
    if (next < s.input.size()) {
      const std::size_t end = s.input.find('\n', next);
      step.ends_line = end != std::string::npos;
      // The newline itself is left out of the text, since ends_line stands for it, and next moves
      // past it.
      step.text = s.input.substr(next, step.ends_line ? end - next : std::string::npos);
      next = step.ends_line ? end + 1 : s.input.size();
    }
    d.steps.push_back(std::move(step));
    // An empty line in the input also has empty text, but its ends_line is set, so it does not
    // stop the loop. The test reads the stored step because the local one has been moved from.
    if (d.steps.back().text.empty() && !d.steps.back().ends_line) break;
  }
  return d;
}

std::vector<session> read_sessions(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read the sessions in " + path);
  std::vector<session> rows;
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    // Counted before blank and comment lines are skipped, so the number in a message is the line's
    // place in the file.
    ++number;
    if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
    try {
      const std::vector<std::string> fields = fields_of(line);
      if (fields.size() != 4) throw std::runtime_error("four fields expected");
      session s;
      s.name = trimmed(fields[0]);
      s.in = stdin_of(trimmed(fields[1]));
      read_limit(trimmed(fields[2]), s);
      // Trimming comes before decoding, so blanks at either end of the input must be written as
      // escapes, such as \x20, to survive.
      s.input = unescape(trimmed(fields[3]), s.typed_end);
      if (s.typed_end && s.in != input_kind::terminal) {
        throw std::runtime_error("\\z is typed at a terminal only");
      }
      rows.push_back(std::move(s));
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return rows;
}

}  // namespace velmora::testing
