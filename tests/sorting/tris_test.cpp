// The three sorts: what each drawing shows, how many there are, and the result.
#include "sorting/tris.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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
  EXPECT_EQ(shown.size(), f.clock.sleeps.size()) << "one pause per drawing";
  return shown;
}

TEST(permuter, hands_back_the_exchanged_values) {
  const paire p = permuter(t_element(3), t_element(200));
  EXPECT_EQ(200, p.v1.value());
  EXPECT_EQ(3, p.v2.value());
}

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
      generateur gen;
      reinitialiser(gen, static_cast<std::int32_t>(n));
      t_vecteur v(mem, n);
      remplir_vecteur(gen, program_scale, v);
      EXPECT_EQ(static_cast<std::size_t>(c.drawings), sort_shown(c.sort, v).size()) << n;
    }
  }
}

TEST(sorts, leave_the_vector_in_their_order_whatever_it_held) {
  testing::fake_platform mem;
  generateur gen;
  reinitialiser(gen, 7);
  t_vecteur random(mem, 40);
  remplir_vecteur(gen, program_scale, random);
  const std::vector<int> start = elements(random);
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
      EXPECT_EQ(expected, elements(v));
    }
  }
}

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

TEST(selection_and_insertion, one_element_draws_nothing) {
  testing::fake_platform mem;
  for (const sort_fn sort : {selection, insertion}) {
    t_vecteur v = vecteur_de(mem, {42});
    EXPECT_TRUE(sort_shown(sort, v).empty());
  }
}

TEST(insertion, descending_input_shifts_the_whole_prefix_each_time) {
  testing::fake_platform mem;
  t_vecteur v = vecteur_de(mem, {4, 3, 2, 1});
  EXPECT_EQ((rows{{3, 4, 2, 1}, {2, 3, 4, 1}, {1, 2, 3, 4}}), sort_shown(insertion, v));
}

}  // namespace
}  // namespace velmora
