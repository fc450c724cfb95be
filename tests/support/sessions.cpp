#include "support/sessions.hpp"

#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "dialogue.hpp"
#include "support/fakes.hpp"

namespace velmora::testing {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int hex_digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// The fields of a row, split at the first three bars that no backslash escapes.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      fields.back() += line.substr(i++, 2);
    } else if (line[i] == '|' && fields.size() < 4) {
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
  if (s.limit == "as")
    memory.storage.capacity = std::stoul(s.limit_value) * (std::size_t{1} << 20U) / 4;
  if (s.limit == "out") memory.out.cut_at = std::stoul(s.limit_value);
  if (s.limit == "err") memory.err.capacity = 0;
}

typed_dialogue dialogue_at_a_terminal(const session& s) {
  fake_console f(s.input);
  limit_in_memory(s, f.sys);
  f.in.lines = true;
  f.in.chunk = SIZE_MAX;
  typed_dialogue d;
  d.status = executer(f.con, f.sys);
  d.out = f.out.data;
  d.err = f.err.data;
  d.reads = f.in.watched_sizes;
  return d;
}

std::vector<session> read_sessions(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read the sessions in " + path);
  std::vector<session> rows;
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
    try {
      const std::vector<std::string> fields = fields_of(line);
      if (fields.size() != 4) throw std::runtime_error("four fields expected");
      session s;
      s.name = trimmed(fields[0]);
      s.stdin_kind = trimmed(fields[1]);
      if (s.stdin_kind != "pipe" && s.stdin_kind != "file" && s.stdin_kind != "terminal") {
        throw std::runtime_error("unknown stdin kind " + s.stdin_kind);
      }
      const std::string limit = trimmed(fields[2]);
      if (!limit.empty()) {
        const auto colon = limit.find(':');
        s.limit = limit.substr(0, colon);
        s.limit_value = colon == std::string::npos ? "" : limit.substr(colon + 1);
        if (s.limit != "as" && s.limit != "out" && s.limit != "err") {
          throw std::runtime_error("unknown limit " + limit);
        }
      }
      s.input = unescape(trimmed(fields[3]), s.typed_end);
      if (s.typed_end && s.stdin_kind != "terminal") {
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
