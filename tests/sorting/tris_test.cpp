// The three sorts: what each drawing shows, how many there are, and the result.
#include "sorting/tris.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "support/drawings.hpp"
#include "support/fakes.hpp"

namespace velmora {
namespace {

using testing::drawings;
using testing::elements;
using testing::fake_console;
using testing::vecteur_de;
using rows = std::vector<std::vector<int>>;
using sort_fn = void (*)(console&, t_vecteur&);

/// Sorts `v` over a fake console; returns the drawings it showed.
rows sort_shown(sort_fn sort, t_vecteur& v) {
  fake_console f("");
  sort(f.con, v);
  EXPECT_EQ(0, end_normally(f.con)) << "every drawing ends its line";
  const rows shown = drawings(f.out.data);
  // The clock's list of sleeps is compared with what was drawn, so a sort that pauses without
  // drawing, or draws without pausing, fails in every test that goes through this helper. With no
  // drawing at all, as for selection over one element, the list must be empty too.
  EXPECT_EQ(shown.size(), f.clock.sleeps.size()) << "one pause per drawing";
  return shown;
}

// The two arguments differ, so handing them back in their own order would fail: the second comes
// out as `v1`, the first as `v2`.
TEST(permuter, hands_back_the_exchanged_values) {
  const exchanged_values p = permuter(t_element(3), t_element(200));
  EXPECT_EQ(200, p.v1.value());
  EXPECT_EQ(3, p.v2.value());
}

// Propagation draws the vector before its first comparison and again after each of the three
// pairs, hence four rows. Selection puts the largest first: 187 changes places with 95, then 95
// with 12. Insertion draws once for each element from the second on: 12 goes before 95, and 187
// stays.
TEST(sorts, show_the_documented_drawings_of_95_12_187) {
  testing::fake_platform mem;
  struct drawing_case {
    const char* name;
    sort_fn sort;
    rows shown;
  };
  for (const drawing_case& c :
       {drawing_case{"propagation",
                     propagation,
                     {{95, 12, 187}, {12, 95, 187}, {12, 95, 187}, {12, 95, 187}}},
        drawing_case{"selection", selection, {{187, 12, 95}, {187, 95, 12}}},
        drawing_case{"insertion", insertion, {{12, 95, 187}, {12, 95, 187}}}}) {
    // Each sort works in place, so each case needs a vector of its own.
    t_vecteur v = vecteur_de(mem, {95, 12, 187});
    EXPECT_EQ(c.shown, sort_shown(c.sort, v)) << c.name;
  }
}

TEST(sorts, draw_as_many_times_as_they_say_for_every_length) {
  testing::fake_platform mem;
  for (const std::int64_t n : {1, 2, 3, 6, 10}) {
    struct count_case {
      sort_fn sort;
      std::int64_t drawings;
    };
    for (const count_case c : {count_case{propagation, drawings_of_propagation(n)},
                               count_case{selection, drawings_of_selection(n)},
                               count_case{insertion, drawings_of_insertion(n)}}) {
      // A new generator, set from `n` for each sort: no case depends on how many values an earlier
      // one drew.
      generateur gen;
      reinitialiser(gen, static_cast<std::int32_t>(n));
      t_vecteur v(mem, n);
      remplir_vecteur(gen, program_scale, v);
      EXPECT_EQ(static_cast<std::size_t>(c.drawings), sort_shown(c.sort, v).size()) << n;
    }
  }
}

// The inputs cover the edges: already sorted, reversed, all equal, ties at two values, and a
// single element. Selection alone leaves its vector descending, so it is held against the reversed
// copy.
TEST(sorts, leave_the_vector_in_their_order_whatever_it_held) {
  testing::fake_platform mem;
  const std::vector<int> start = testing::random_elements(40, 7);
  std::vector<std::vector<int>> inputs = {start,        {1, 2, 3, 4, 5},  {5, 4, 3, 2, 1},
                                          {9, 9, 9, 9}, {200, 0, 200, 0}, {42}};
  for (const std::vector<int>& input : inputs) {
    std::vector<int> ascending = input;
    std::sort(ascending.begin(), ascending.end());
    std::vector<int> descending(ascending.rbegin(), ascending.rend());
    for (const auto& [sort, expected] :
         {std::pair<sort_fn, std::vector<int>>{propagation, ascending},
          std::pair<sort_fn, std::vector<int>>{selection, descending},
          std::pair<sort_fn, std::vector<int>>{insertion, ascending}}) {
      t_vecteur v = vecteur_de(mem, input);
      sort_shown(sort, v);
      // Read from the vector itself, not from the last drawing: for {42} selection and insertion
      // draw nothing, yet the element must still be there.
      EXPECT_EQ(expected, elements(v));
    }
  }
}

// Four elements make 4 * 3 / 2 = 6 pairs, and the drawing before the first comparison makes seven.
// A pair already in order is drawn all the same.
TEST(propagation, an_already_sorted_vector_is_drawn_unchanged_every_time) {
  testing::fake_platform mem;
  t_vecteur v = vecteur_de(mem, {1, 2, 3, 4});
  const rows shown = sort_shown(propagation, v);
  EXPECT_EQ(7U, shown.size());
  for (const auto& row : shown) EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), row);
}

TEST(propagation, one_element_is_drawn_once) {
  testing::fake_platform mem;
  t_vecteur v = vecteur_de(mem, {42});
  EXPECT_EQ((rows{{42}}), sort_shown(propagation, v));
}

// The first row tells the ties apart: taking the 7 at position 2 gives {7, 5, 7, 3}, while taking
// the one at position 3 would give {7, 7, 5, 3} at once. The last pass finds 5 already in place
// and is still drawn.
TEST(selection, on_ties_the_earliest_largest_is_moved) {
  testing::fake_platform mem;
  t_vecteur v = vecteur_de(mem, {5, 7, 7, 3});
  EXPECT_EQ((rows{{7, 5, 7, 3}, {7, 7, 5, 3}, {7, 7, 5, 3}}), sort_shown(selection, v));
}

TEST(selection, equal_values_are_drawn_unchanged) {
  testing::fake_platform mem;
  t_vecteur v = vecteur_de(mem, {4, 4, 4});
  EXPECT_EQ((rows{{4, 4, 4}, {4, 4, 4}}), sort_shown(selection, v));
}

// Both draw once a pass, N - 1 times, which is zero here; propagation differs by its drawing
// before any comparison.
TEST(selection_and_insertion, one_element_draws_nothing) {
  testing::fake_platform mem;
  for (const sort_fn sort : {selection, insertion}) {
    t_vecteur v = vecteur_de(mem, {42});
    EXPECT_TRUE(sort_shown(sort, v).empty());
  }
}

// Each drawing comes after a whole insertion, so the half-shifted states between are not shown.
// The three rows stand for 1, 2 and 3 shifts.
TEST(insertion, descending_input_shifts_the_whole_prefix_each_time) {
  testing::fake_platform mem;
  t_vecteur v = vecteur_de(mem, {4, 3, 2, 1});
  EXPECT_EQ((rows{{3, 4, 2, 1}, {2, 3, 4, 1}, {1, 2, 3, 4}}), sort_shown(insertion, v));
}

// What a sort did, counted from the three algorithms as written, on the
// values they start from: the exchange sort compares every pair it meets,
// N(N-1)/2 in all, and exchanges each pair out of order; the selection sort
// compares as often and exchanges once a pass, an element with itself
// included; the insertion sort shifts each element past every larger one
// before it, and compares once more when an element before it is no larger.
struct counted {
  std::uint64_t comparisons = 0;
  std::uint64_t exchanges = 0;
  std::uint64_t shifts = 0;
  std::uint64_t writes = 0;
  friend bool operator==(const counted&, const counted&) = default;
};

// Equal values are not out of order, hence the strict comparison: {200, 0, 200, 0} has 3 such
// pairs. Exchanging two neighbours out of order, or shifting one element past a larger one,
// removes exactly one pair, so this one count can give both exchanges and shifts.
std::uint64_t pairs_out_of_order(const std::vector<int>& v) {
  std::uint64_t found = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    for (std::size_t j = i + 1; j < v.size(); ++j) found += v[i] > v[j] ? 1 : 0;
  }
  return found;
}

// `v` must be the values before sorting, and not empty: `n - 1` is unsigned and would wrap at
// zero. Any sort other than the first two is counted as insertion. For {95, 12, 187} insertion
// gives 2 comparisons, 1 shift and 3 writes.
counted as_written(sort_fn sort, const std::vector<int>& v) {
  const std::uint64_t n = v.size();
  const std::uint64_t all_pairs = n * (n - 1) / 2;
  const std::uint64_t out_of_order = pairs_out_of_order(v);
  if (sort == propagation) return {all_pairs, out_of_order, 0, 2 * out_of_order};
  if (sort == selection) return {all_pairs, n - 1, 0, 2 * (n - 1)};
  // Counts the elements whose search ends at one no larger, which costs a comparison without a
  // shift. An element that goes to the very front meets none, so {5, 4, 3, 2, 1} adds nothing
  // here.
  std::uint64_t stopped = 0;
  for (std::size_t i = 1; i < v.size(); ++i) {
    stopped += std::any_of(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i),
                           [&](int before) { return before <= v[i]; })
                   ? 1
                   : 0;
  }
  // Each shift writes once, and each of the `n - 1` inserted elements is stored once, even when it
  // stays where it was.
  return {out_of_order + stopped, 0, out_of_order, out_of_order + n - 1};
}

TEST(sorts, tell_each_step_as_the_algorithms_as_written_count_them) {
  testing::fake_platform mem;
  const std::vector<std::vector<int>> inputs = {testing::random_elements(25, 3),
                                                {1, 2, 3, 4, 5},
                                                {5, 4, 3, 2, 1},
                                                {9, 9, 9, 9},
                                                {200, 0, 200, 0},
                                                {42},
                                                {7, 3}};
  for (const std::vector<int>& input : inputs) {
    for (const sort_fn sort : {propagation, selection, insertion}) {
      t_vecteur v = vecteur_de(mem, input);
      fake_console f("");
      sort(f.con, v);
      counted told;
      std::size_t drawn = 0;
      for (const testing::noted_fact& n : f.sys.noted) {
        ASSERT_TRUE(std::holds_alternative<facts::drawing>(n.what));
        told.comparisons += n.steps.comparisons;
        told.exchanges += n.steps.exchanges;
        told.shifts += n.steps.shifts;
        told.writes += n.steps.writes;
        ++drawn;
      }
      // The expected counts come from `input`, since `v` is sorted by now.
      EXPECT_EQ(as_written(sort, input), told) << input.size() << " elements";
      // Nothing is left untold after the last drawing, and each drawing is told.
      EXPECT_EQ(0U, f.sys.steps.comparisons + f.sys.steps.writes);
      EXPECT_EQ(drawings(f.out.data).size(), drawn);
    }
  }
}

TEST(sorts, tell_each_drawing_with_its_values_its_place_and_the_steps_before_it) {
  testing::fake_platform mem;
  struct step_case {
    const char* name;
    sort_fn sort;
    // Each drawing's comparisons, exchanged positions and shifted ones
    // (low, high), and the position stored into.
    std::vector<std::array<std::int64_t, 6>> steps;
  };
  // Positions count from 1, and 0 means that nothing of the kind happened. In insertion's first
  // step 95 moves from position 1 to 2, so the shifted range names where elements land, and 12 is
  // stored at 1. In its second, 187 is stored back at 3 without a shift.
  for (const step_case& c :
       {step_case{"propagation",
                  propagation,
                  {{0, 0, 0, 0, 0, 0}, {1, 1, 2, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}}},
        step_case{"selection", selection, {{2, 1, 3, 0, 0, 0}, {1, 2, 3, 0, 0, 0}}},
        step_case{"insertion", insertion, {{1, 0, 0, 2, 2, 1}, {1, 0, 0, 0, 0, 3}}}}) {
    t_vecteur v = vecteur_de(mem, {95, 12, 187});
    fake_console f("");
    c.sort(f.con, v);
    const rows shown = drawings(f.out.data);
    // Stops the test here on a mismatch, because the loop indexes both lists by `k`.
    ASSERT_EQ(c.steps.size(), f.sys.noted.size()) << c.name;
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      const testing::noted_fact& n = f.sys.noted[k];
      const auto& d = std::get<facts::drawing>(n.what);
      EXPECT_EQ(shown[k], n.values) << c.name << " " << k;
      EXPECT_TRUE(n.title.empty());
      // The fields begin at the byte the drawing names.
      std::string fields;
      // Each value is padded to four characters, so 95, 12, 187 reads "  95  12 187".
      for (const int value : shown[k])
        fields += (value < 100 ? value < 10 ? "   " : "  " : " ") + std::to_string(value);
      EXPECT_EQ(fields, f.out.data.substr(static_cast<std::size_t>(d.at), fields.size()))
          << c.name << " " << k;
      const tally& t = n.steps;
      EXPECT_EQ(c.steps[k], (std::array<std::int64_t, 6>{static_cast<std::int64_t>(t.comparisons),
                                                         t.exchanged_first, t.exchanged_second,
                                                         t.shifted_low, t.shifted_high, t.stored}))
          << c.name << " " << k;
    }
  }
}

}  // namespace
}  // namespace velmora
