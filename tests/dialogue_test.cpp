// The whole dialogue over the in-memory console: texts, order, re-prompts,
// recovery of a failed pass and every end of input.
#include "dialogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "facts.hpp"
#include "sorting/vecteur.hpp"
#include "support/drawings.hpp"
#include "support/fakes.hpp"

namespace velmora {
namespace {

using testing::drawings;
using testing::fake_console;

const std::string banner =
    "  *****************************************************************\n"
    "  * Programme qui permet de trier un tableau rempli aleatoirement *\n"
    "  *                                                               *\n"
    "  *****************************************************************\n";

const std::string the_menu =
    "\n"
    "    ******* Quelle operation desirez vous effectuer *******\n"
    "\n"
    "       PROPAGATION ------------------------------:  1\n"
    "       SELECTION   ------------------------------:  2\n"
    "       INSERTION   ------------------------------:  3\n"
    "       QUITTER     ------------------------------:  4\n"
    "\n"
    "    ********************************************************\n"
    "\n";

// The prompts carry no line terminator of their own. The line breaks after them in the expected
// texts are written by the program, since the in-memory input echoes nothing.
const std::string choice_prompt = " Saisir votre Choix : ";
const std::string length_prompt = " Donner la longueur du vecteur : ";
const std::string bad_choice = "\n Saisie incorrecte\n Veuillez entrez une nouvelle valeur: ";
const std::string bad_length = " Erreur de saisie, refaire ... \n";
const std::string unknown_error = " Erreur inconnu, refaire... \n\n";
const std::string separator = " ------------------------- \n";
const std::string return_prompt = "\n Taper la touche Ret pour continuer... ";

// `pauses` counts the sleeps asked of the clock. It equals the number of pauses as long as no
// sleep ends early, because an early one would be followed by another.
struct run_result {
  std::string out;
  std::string err;
  int status;
  std::size_t pauses;
};

// Each call builds a new console and clock, so nothing of one run's streams is seen by the next.
// `regular` makes the input a regular file, where a form feed is a page terminator.
run_result run(const std::string& input, bool regular = false) {
  fake_console f(input, regular);
  const int status = executer(f.con, f.sys);
  return {f.out.data, f.err.data, status, f.clock.sleeps.size()};
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search goes on one character after the last match, so overlapping matches would be counted
  // too.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string element_line(std::initializer_list<int> values) {
  std::string line = " [";
  for (const int v : values) {
    const std::string image = std::to_string(v);
    // Each element takes four columns, so {177, 86} gives " [ 177  86]". The image must not be
    // longer than four characters, because the subtraction is unsigned.
    line += std::string(4 - image.size(), ' ') + image;
  }
  return line + "]\n";
}

// The two line ends after the prompt follow an accepted choice. They leave no line open, so the
// end of the program adds no third.
TEST(dialogue, choosing_4_at_once_writes_banner_menu_prompt_and_ends_with_0) {
  const run_result r = run("4\n");
  EXPECT_EQ(banner + the_menu + choice_prompt + "\n\n", r.out);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(0, r.status);
}

TEST(dialogue, bad_menu_entries_are_asked_again_without_redrawing_the_menu) {
  // A NUL byte is an ordinary character, not the end of the input.
  const std::string entries[] = {"0",
                                 "5",
                                 "x",
                                 "-3",
                                 "99999999999",
                                 "2#3#",
                                 std::string(1, '\0'),
                                 std::string("\0"
                                             "4",
                                             2)};
  // The entries fail in different ways: 0, 5 and -3 are read as integers but are no menu number,
  // while the others are data errors, such as 2#3#, whose digit 3 is not below base 2. The NUL
  // texts are given a length because a plain literal would stop at the NUL, and the last one is
  // split in two so that \0 and 4 do not join into one octal escape.
  for (const std::string& bad : entries) {
    const run_result r = run(bad + "\n4\n");
    EXPECT_EQ(banner + the_menu + choice_prompt + bad_choice + "\n\n", r.out) << bad;
    EXPECT_EQ(0, r.status) << bad;
  }
}

// The lines after the choice are the length 1, an empty line for the return prompt, and 4 to quit.
// If the 9 were taken as the length, the first drawing would hold nine elements instead of one.
TEST(dialogue, the_rest_of_the_menu_line_is_discarded) {
  // "2 9": selection, and " 9" is not read as the length.
  const run_result r = run("2 9\n1\n\n4\n");
  EXPECT_EQ(1U, occurrences(r.out, length_prompt));
  const auto shown = drawings(r.out);
  ASSERT_EQ(2U, shown.size());  // one element: selection draws nothing itself
  EXPECT_EQ(1U, shown[0].size());
  EXPECT_EQ(0, r.status);
}

TEST(dialogue, bad_lengths_are_reported_and_the_prompt_written_again) {
  // 0, -3 and -2147483648 are integers below the shortest length; abc and 2147483648 cannot be
  // read as integers at all. Both kinds must lead to the same message.
  for (const char* bad : {"0", "-3", "abc", "-2147483648", "2147483648"}) {
    const run_result r = run(std::string("3\n") + bad + "\n1\n\n4\n");
    // The 2 passes over the two line ends that follow the accepted choice. The text then has to
    // start exactly at the length prompt, hence the comparison of find with 0.
    const std::string after_menu =
        r.out.substr(banner.size() + the_menu.size() + choice_prompt.size() + 2);
    EXPECT_EQ(0U, after_menu.find(length_prompt + bad_length + length_prompt + "\n Voici"))
        << bad << ":\n"
        << after_menu;
    EXPECT_EQ(0, r.status) << bad;
  }
}

TEST(dialogue, lines_typed_ahead_are_read_in_order) {
  // 7 is refused and 1 answers the second prompt; 2 is the length and the empty line ends the
  // pass. Then 3, 2 and an empty line make another pass, and 4 quits. The menu is drawn at the
  // start and after each pass, three times, as the refused 7 does not bring it back.
  const run_result r = run("7\n1\n2\n\n3\n2\n\n4\n");
  EXPECT_EQ(1U, occurrences(r.out, bad_choice));
  EXPECT_EQ(2U, occurrences(r.out, length_prompt));
  EXPECT_EQ(3U, occurrences(r.out, the_menu));
  EXPECT_EQ(0, r.status);
}

TEST(dialogue, a_pass_with_1_and_2_writes_exactly_this_with_each_pause_after_its_drawing) {
  // The first two elements after the reset are 177 and 86.
  fake_console f("1\n2\n\n4\n");
  ASSERT_EQ(0, executer(f.con, f.sys));
  // The clock noted the size of the output at each sleep, and those sizes are offsets into this
  // text. Inserting from the front would shift every later one by the length of the marker.
  std::string shown = f.out.data;
  // Mark each pause where it fell in the output, last first so offsets hold.
  for (auto at = f.clock.watched_sizes.rbegin(); at != f.clock.watched_sizes.rend(); ++at) {
    shown.insert(*at, "<pause>");
  }
  // Four drawings for two elements: the initial vector, two from the sort itself, one before and
  // one after the exchange of 177 and 86, and the final vector. Only the first and last have a
  // title, and the return prompt comes after the last pause.
  const std::string pass =
      "\n\n" + length_prompt + "\n Voici le vecteur initial \n" + "\n" + separator +
      element_line({177, 86}) + "<pause>" + "\n" + separator + element_line({177, 86}) + "<pause>" +
      "\n" + separator + element_line({86, 177}) + "<pause>" + "\n Voici le vecteur final \n" +
      "\n" + separator + element_line({86, 177}) + "<pause>" + return_prompt + "\n";
  EXPECT_EQ(banner + the_menu + choice_prompt + pass + the_menu + choice_prompt + "\n\n", shown);
  for (const auto sleep : f.clock.sleeps) EXPECT_EQ(std::chrono::milliseconds(500), sleep);
}

TEST(dialogue, each_sort_is_run_for_its_menu_number) {
  struct sort_case {
    const char* choice;
    bool ascending;
    std::size_t drawings_between;  // for 4 elements
  };
  // For 4 elements the first sort draws 1 + 4 * 3 / 2 = 7 times, and the other two draw 4 - 1 = 3
  // times. The second is the one that sorts downwards.
  for (const sort_case c :
       {sort_case{"1", true, 7}, sort_case{"2", false, 3}, sort_case{"3", true, 3}}) {
    const run_result r = run(std::string(c.choice) + "\n4\n\n4\n");
    const auto shown = drawings(r.out);
    // The 2 stands for the initial and final drawings, which the dialogue makes around each sort.
    ASSERT_EQ(c.drawings_between + 2, shown.size()) << c.choice;
    EXPECT_EQ((std::vector<int>{177, 86, 5, 194}), shown.front());
    const std::vector<int> expected =
        c.ascending ? std::vector<int>{5, 86, 177, 194} : std::vector<int>{194, 177, 86, 5};
    EXPECT_EQ(expected, shown.back()) << c.choice;
    EXPECT_EQ(shown.size(), r.pauses);
  }
}

TEST(dialogue, the_random_sequence_goes_on_from_pass_to_pass) {
  const run_result r = run("3\n3\n\n3\n2\n\n4\n");
  const auto shown = drawings(r.out);
  // Insertion on 3 elements shows 4 drawings and on 2 elements shows 3, so index 4 is the initial
  // vector of the second pass. Its 194 is the fourth value of the sequence, the one that follows
  // 177, 86 and 5.
  ASSERT_EQ(7U, shown.size());
  EXPECT_EQ((std::vector<int>{177, 86, 5}), shown[0]);
  EXPECT_EQ((std::vector<int>{194, 21}), shown[4]);
}

TEST(dialogue, two_runs_of_the_same_input_write_the_same_bytes) {
  const std::string input = "1\n5\n\n2\n6\n\nx\n3\n4\n\n4\n";
  // The two runs share one process, so this also requires the random sequence to start again with
  // each run rather than go on from the last.
  EXPECT_EQ(run(input).out, run(input).out);
}

TEST(dialogue, a_length_too_long_to_hold_is_reported_after_one_more_line) {
  // 268435456 is 2^28, a valid 32-bit integer above zero, so it is not refused at the prompt like
  // a bad length. The pass fails afterwards, the recovery takes "extra line", and only then are
  // the error text and the menu written.
  const run_result r = run("1\n268435456\nextra line\n4\n");
  EXPECT_EQ(banner + the_menu + choice_prompt + "\n\n" + length_prompt + unknown_error + the_menu +
                choice_prompt + "\n\n",
            r.out);
  EXPECT_EQ(0, r.status);

  // The line after the length is taken by the recovery, not by the next menu.
  const run_result consumed = run("1\n268435456\n4\n");
  // Here the recovery takes the 4 that was meant for the menu. The next read meets the end of
  // input, which gives status 1 and finishes the open prompt line with a single line end.
  EXPECT_EQ(1, consumed.status);
  EXPECT_EQ(banner + the_menu + choice_prompt + "\n\n" + length_prompt + unknown_error + the_menu +
                choice_prompt + "\n",
            consumed.out);
}

TEST(dialogue, storage_that_cannot_be_obtained_fails_the_pass_only) {
  // The pass is reported after one more line, the next pass works, and every
  // vector's storage has been given back by the end.
  fake_console f("1\n1000\nmore\n3\n3\n\n4\n");
  // Beyond what the console holds.
  const testing::fake_storage console_held = f.sys.storage;
  // The first pass asks for 1000 elements of 4 bytes, 4000 bytes, and finds 3996 left. The second
  // needs only 3 elements, so the same limit lets it through.
  f.sys.storage.capacity = console_held.held + 999 * sizeof(std::int32_t);
  EXPECT_EQ(0, executer(f.con, f.sys));
  EXPECT_NE(std::string::npos, f.out.data.find(length_prompt + unknown_error + the_menu));
  // All four drawings belong to the second pass, insertion on 3 elements; the failed pass drew
  // nothing.
  EXPECT_EQ(4U, drawings(f.out.data).size());
  // A refused request does not count as obtained, so the one addition is the second pass's vector.
  // The equal `held` on the next line shows that it was given back.
  EXPECT_EQ(console_held.obtained + 1, f.sys.storage.obtained);
  EXPECT_EQ(console_held.held, f.sys.storage.held);
}

TEST(dialogue, a_console_without_storage_reports_and_ends) {
  // Nothing on standard output: the report alone, as a storage error.
  fake_console f("4\n", false, [](testing::fake_platform& sys) { sys.storage.capacity = 0; });
  EXPECT_EQ(1, executer(f.con, f.sys));
  EXPECT_EQ("", f.out.data);
  EXPECT_EQ("\nraised VELMORA.STORAGE_ERROR : start-up: no memory for the console's buffers\n",
            f.err.data);
  EXPECT_EQ(0U, f.in.reads);
}

struct end_case {
  const char* where;
  const char* input;
  const char* out_tail;  // what standard output ends with
};

class end_of_input : public ::testing::TestWithParam<end_case> {};

TEST_P(end_of_input, ends_abnormally_with_the_report_and_status_1) {
  const end_case& c = GetParam();
  const run_result r = run(c.input);
  const std::string tail = c.out_tail;
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(tail, r.out.substr(r.out.size() - tail.size())) << r.out;
  EXPECT_EQ(0U, r.err.find("\nraised VELMORA.END_ERROR : ")) << r.err;
  EXPECT_EQ('\n', r.err.back());
  // A report has two line terminators, one before "raised" and one at its end. A second report or
  // a message of several lines would raise the count.
  EXPECT_EQ(1U, occurrences(r.err, "\n") - 1);
  // The recovery reads a line before it writes its text. At the end of input that read fails too,
  // so the text never appears.
  EXPECT_EQ(std::string::npos, r.out.find(unknown_error));
  EXPECT_EQ(1, r.status);
}

// Whether the last line is cut matters. After "x" the character is still unread, so skip_line
// takes it and the new prompt is written before the end is met. After "0" the number has used up
// the input, so skip_line meets the end at once. After "2" the two line ends of an accepted choice
// are already out, but the length prompt is not.
INSTANTIATE_TEST_SUITE_P(
    prompts, end_of_input,
    ::testing::Values(
        end_case{"at the menu", "", " Saisir votre Choix : \n"},
        end_case{"after a choice with no line end", "2", " Saisir votre Choix : \n\n"},
        end_case{"at the length prompt", "1\n", " Donner la longueur du vecteur : \n"},
        end_case{"at the return prompt", "3\n1\n", " Taper la touche Ret pour continuer... \n"},
        end_case{"after a bad choice", "x", " Veuillez entrez une nouvelle valeur: \n"},
        end_case{"after a bad choice line", "x\n", " Veuillez entrez une nouvelle valeur: \n"},
        end_case{"after a bad length", "1\n0\n",
                 " Erreur de saisie, refaire ... \n Donner la longueur du vecteur : \n"},
        // A bad entry whose line the end of input cuts: the end is met
        // before the answer, which is never written.
        end_case{"after a bad choice that input ends", "0", " Saisir votre Choix : \n"},
        end_case{"after a bad length that input ends", "1\n0",
                 " Donner la longueur du vecteur : \n"}),
    [](const auto& info) {
      std::string name;
      // Blanks become underscores because GoogleTest accepts no blank in a test name.
      for (const char ch : std::string(info.param.where)) name += ch == ' ' ? '_' : ch;
      return name;
    });

TEST(dialogue, a_cr_at_the_very_end_of_input_is_a_character_of_the_last_line) {
  // "4" CR, and no LF: the choice's line is the rest of the input, which
  // skip_line takes without meeting its end.
  const run_result r = run("4\r");
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
}

TEST(dialogue, a_page_terminator_from_a_file_is_passed_over) {
  // From a file the form feed is skipped ahead of the 4, which is then a good choice. From a pipe
  // it is a data error, and the 4 is dropped with the rest of its line. That second run then ends
  // for want of input, so only its output is checked.
  const run_result file = run("\f4\n", true);
  EXPECT_EQ(0, file.status);
  const run_result pipe = run("\f4\n", false);
  EXPECT_EQ(1U, occurrences(pipe.out, bad_choice));
}

TEST(dialogue, a_refused_write_ends_the_program_with_the_device_error) {
  // Output that refuses everything must not leave the program looping on input.
  fake_console f(std::string(10'000, '1') + "\n" + std::string(20'000, '\n'));
  f.out.capacity = 0;
  EXPECT_EQ(1, executer(f.con, f.sys));
  EXPECT_EQ(0U, f.err.data.find("\nraised VELMORA.DEVICE_ERROR : ")) << f.err.data;
  // The first line is 10,001 characters with its terminator. The bound leaves room for skipping
  // that line once, but not for going on through the 20,000 empty lines, as a program that kept
  // asking again would.
  EXPECT_LT(f.in.next, 10'010U);
}

// ---- What the page learns of the program from the program.

// The facts a run tells, each as a word or two: what the program waits
// for, the sort chosen, a pass with its length and drawings, each drawing
// by its title and length, and the end.
std::vector<std::string> facts_told(const std::string& input) {
  fake_console f(input);
  // The status is not needed here, since the `ended` fact carries it.
  executer(f.con, f.sys);
  std::vector<std::string> told;
  for (const testing::noted_fact& n : f.sys.noted) {
    std::visit(
        [&](const auto& fact) {
          using kind = std::decay_t<decltype(fact)>;
          // The kind of fact is chosen at compile time, so each branch uses only members its own
          // kind has.
          if constexpr (std::is_same_v<kind, facts::waits>) {
            told.push_back(std::string("waits ") + testing::awaited_word(fact.what));
          } else if constexpr (std::is_same_v<kind, facts::chosen>) {
            told.push_back("chosen " + std::to_string(fact.choice));
          } else if constexpr (std::is_same_v<kind, facts::pass_begins>) {
            told.push_back("pass " + std::to_string(fact.choice) + " " +
                           std::to_string(fact.length) + " " + std::to_string(fact.drawings));
          } else if constexpr (std::is_same_v<kind, facts::drawing>) {
            // Titles bring their own blanks, giving "drawing Voici le vecteur initial 2", while a
            // drawing without a title gives just "drawing2".
            told.push_back("drawing" + (n.title.empty() ? "" : n.title) +
                           std::to_string(fact.count));
          } else if constexpr (std::is_same_v<kind, facts::ended>) {
            told.push_back("ended " + std::to_string(fact.status));
          } else {
            // No list expected below holds this text, so a fact of any kind not named above would
            // make the comparison fail.
            told.push_back("a sort's step");
          }
        },
        n.what);
  }
  return told;
}

TEST(facts, a_run_tells_what_it_waits_for_its_passes_its_drawings_and_its_end) {
  struct facts_case {
    const char* input;
    std::vector<std::string> told;
  };
  const std::string initial = " Voici le vecteur initial ";
  const std::string final = " Voici le vecteur final ";
  // "pass 1 2 4" is sort 1 on 2 elements with 4 drawings announced. A refused answer shows only as
  // the same wait told again. The length 268435456 is followed by "waits line", the recovery, with
  // no "pass" in between, because that pass failed before it could begin. Empty input goes through
  // the recovery as well, and ends there with status 1.
  for (const facts_case& c : {
           facts_case{"1\n2\n\n4\n",
                      {"waits choice", "chosen 1", "waits length", "pass 1 2 4",
                       "drawing" + initial + "2", "drawing2", "drawing2", "drawing" + final + "2",
                       "waits return", "waits choice", "chosen 4", "ended 0"}},
           facts_case{"x\n4\n", {"waits choice", "waits choice", "chosen 4", "ended 0"}},
           facts_case{"3\n0\n1\n\n4\n",
                      {"waits choice", "chosen 3", "waits length", "waits length", "pass 3 1 2",
                       "drawing" + initial + "1", "drawing" + final + "1", "waits return",
                       "waits choice", "chosen 4", "ended 0"}},
           facts_case{"1\n268435456\nmore\n4\n",
                      {"waits choice", "chosen 1", "waits length", "waits line", "waits choice",
                       "chosen 4", "ended 0"}},
           facts_case{"", {"waits choice", "waits line", "ended 1"}},
       }) {
    EXPECT_EQ(c.told, facts_told(c.input)) << c.input;
  }
}

TEST(page_facts, a_pass_shows_as_many_drawings_as_the_page_is_told) {
  for (const int choice : {1, 2, 3}) {
    for (const int length : {1, 2, 5}) {
      const run_result r = run(std::to_string(choice) + "\n" + std::to_string(length) + "\n\n4\n");
      // The count worked out from the sort and the length is held against the drawings really
      // written, so a sort that draws more or less often must change drawings_of with it. For
      // length 5 that is 3 + 5 * 4 / 2 = 13 for sort 1, and 1 + 5 = 6 for the others.
      EXPECT_EQ(static_cast<std::int64_t>(drawings(r.out).size()), drawings_of(choice, length))
          << choice << " " << length;
    }
  }
  // Neither 4, which quits, nor 0 names a sort, so there is nothing to draw whatever the length.
  EXPECT_EQ(0, drawings_of(4, 5));
  EXPECT_EQ(0, drawings_of(0, 5));
}

TEST(page_facts, the_counts_are_defined_for_every_length_and_0_for_one_the_program_refuses) {
  // Held in 64 bits because the first sort's count multiplies two lengths, and that product passes
  // the 32-bit range from length 46342 on.
  constexpr std::int64_t longest = t_vecteur::longueur_limite;
  struct count_case {
    int choice;
    std::int64_t length;
    std::int64_t drawings;
  };
  // The lengths outside the range are chosen to catch arithmetic done before the check:
  // 4,000,000,000 does not fit in 32 bits, and one less than the lowest 64-bit value would
  // overflow.
  for (const count_case c :
       {count_case{1, longest, 3 + longest * (longest - 1) / 2},
        count_case{2, longest, 1 + longest}, count_case{3, longest, 1 + longest},
        count_case{1, longest + 1, 0}, count_case{1, 4'000'000'000, 0}, count_case{2, 0, 0},
        count_case{3, -7, 0}, count_case{1, std::numeric_limits<std::int64_t>::min(), 0}}) {
    EXPECT_EQ(c.drawings, drawings_of(c.choice, c.length)) << c.choice << " " << c.length;
  }
}

TEST(page_facts, the_table_holds_the_texts_the_dialogue_writes) {
  EXPECT_EQ(
      "{\"opening\":\" [\",\"closing\":\"]\",\"fieldWidth\":4,\"largest\":200,\"pauseMs\":500,"
      "\"menuNames\":[\"PROPAGATION\",\"SELECTION\",\"INSERTION\",\"QUITTER\"],\"menuColumns\":53,"
      "\"menuBlockColumns\":60,\"widestColumns\":67,\"abnormalStatus\":1}",
      page_facts());
  // Each menu line is as wide as the table says.
  const std::string quitter = "       QUITTER     ------------------------------:  4";
  // 7 blanks, the name padded to 11, a blank, 30 dashes, the colon, 2 blanks and the digit make 53
  // columns.
  EXPECT_EQ(static_cast<std::size_t>(menu_columns), quitter.size());
  const std::string out = run("4\n").out;
  EXPECT_NE(std::string::npos, out.find("\n" + quitter + "\n"));
  // No line before the first prompt is wider than the widest the table gives, and one is as wide.
  std::size_t widest = 0;
  // Takes the output line by line, `end` being the terminator of the line that begins at `start`.
  // It stops once the 22 characters after a terminator are the prompt, so the prompt's own line is
  // not measured.
  for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos;
       start = end + 1) {
    widest = std::max(widest, end - start);
    if (out.compare(end + 1, 22, " Saisir votre Choix : ") == 0) break;
  }
  // The widest line is in the banner: 2 blanks and 65 asterisks, 67 columns, against 60 for the
  // menu.
  EXPECT_EQ(static_cast<std::size_t>(widest_columns), widest);
  // The menu's end is its widest line.
  const std::string end = std::string(4, ' ') + std::string(56, '*');
  EXPECT_NE(std::string::npos, out.find("\n" + end + "\n"));
  EXPECT_EQ(end.size(), static_cast<std::size_t>(menu_block_columns));
}

}  // namespace
}  // namespace velmora
