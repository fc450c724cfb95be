// Prints, for the browser's tests, every row of the session table with the
// bytes and the exit status of its dialogue in process, read a line at a
// time as at a terminal, the steps a user types to give it its input, each
// where the program waits for it, and the facts it tells, each with how
// much of its output had been given when it came, as the page is told
// them: one JSON object a line.
// Usage: session_transcripts [TABLE]
#include <cstdio>
#include <string>
#include <type_traits>
#include <variant>

#include "support/sessions.hpp"

namespace {

std::string json_string(const std::string& bytes) {
  std::string text = "\"";
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      text += '\\';
      text += ch;
    } else if (byte < 0x20 || byte >= 0x7f) {
      // Every byte as a code point of its own value, so that a reader gets
      // the bytes back exactly, those above 127 included.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      text += escape;
    } else {
      text += ch;
    }
  }
  return text + "\"";
}

std::string pair_or_null(std::int64_t first, std::int64_t second) {
  if (first == 0) return "null";
  std::string pair(1, '[');
  pair += std::to_string(first);
  pair += ',';
  pair += std::to_string(second);
  pair += ']';
  return pair;
}

// A fact as web.cpp hands it to the page, with `written`, the bytes of
// standard output given before it, and `reads`, the reads of standard
// input made before it (a step is a read); a drawing's values as a list.
std::string json_fact(const velmora::testing::noted_fact& n) {
  namespace facts = velmora::facts;
  std::string text =
      "{\"written\":" + std::to_string(n.written) + ",\"reads\":" + std::to_string(n.reads) + ",";
  std::visit(
      [&](const auto& f) {
        using kind = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<kind, facts::waits>) {
          text += "\"type\":\"waits\",\"what\":\"" +
                  std::string(velmora::testing::awaited_word(f.what)) + "\"";
        } else if constexpr (std::is_same_v<kind, facts::chosen>) {
          text += "\"type\":\"chosen\",\"choice\":" + std::to_string(f.choice);
        } else if constexpr (std::is_same_v<kind, facts::pass_begins>) {
          text += "\"type\":\"pass\",\"choice\":" + std::to_string(f.choice) +
                  ",\"length\":" + std::to_string(f.length) +
                  ",\"drawings\":" + std::to_string(f.drawings) +
                  ",\"shifts\":" + (f.shifts ? "true" : "false");
        } else if constexpr (std::is_same_v<kind, facts::drawing>) {
          std::string values;
          for (const int v : n.values) {
            if (!values.empty()) values += ',';
            values += std::to_string(v);
          }
          const velmora::tally& t = n.steps;
          text += "\"type\":\"drawing\",\"at\":" + std::to_string(f.at) + ",\"values\":[" + values +
                  "],\"title\":" + (n.title.empty() ? "null" : json_string(n.title)) +
                  ",\"steps\":{\"comparisons\":" + std::to_string(t.comparisons) +
                  ",\"exchanges\":" + std::to_string(t.exchanges) +
                  ",\"shifts\":" + std::to_string(t.shifts) +
                  ",\"writes\":" + std::to_string(t.writes) +
                  ",\"exchanged\":" + pair_or_null(t.exchanged_first, t.exchanged_second) +
                  ",\"shifted\":" + pair_or_null(t.shifted_low, t.shifted_high) +
                  ",\"stored\":" + std::to_string(t.stored) + "}";
        } else if constexpr (std::is_same_v<kind, facts::ended>) {
          text += "\"type\":\"ended\",\"status\":" + std::to_string(f.status);
        }
      },
      n.what);
  return text + "}";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string table = argc > 1 ? argv[1] : VELMORA_SESSIONS;
  for (const velmora::testing::session& s : velmora::testing::read_sessions(table)) {
    const velmora::testing::typed_dialogue d = velmora::testing::dialogue_at_a_terminal(s);
    std::string steps;
    for (const velmora::testing::typed_step& step : d.steps) {
      if (!steps.empty()) steps += ',';
      steps += "{\"at\":" + std::to_string(step.at) + ",\"text\":" + json_string(step.text) +
               ",\"line\":" + (step.ends_line ? "true" : "false") + "}";
    }
    std::string facts;
    for (const velmora::testing::noted_fact& n : d.facts) {
      if (!facts.empty()) facts += ',';
      facts += json_fact(n);
    }
    std::printf(
        "{\"name\":%s,\"stdin\":%s,\"limit\":%s,\"input\":%s,\"typed_end\":%s,\"out\":%s,"
        "\"err\":%s,\"status\":%d,\"steps\":[%s],\"facts\":[%s]}\n",
        json_string(s.name).c_str(), json_string(velmora::testing::stdin_text(s)).c_str(),
        json_string(velmora::testing::limit_text(s)).c_str(), json_string(s.input).c_str(),
        s.typed_end ? "true" : "false", json_string(d.out).c_str(), json_string(d.err).c_str(),
        d.status, steps.c_str(), facts.c_str());
  }
  return 0;
}
