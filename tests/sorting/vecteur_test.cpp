// The vector's checks, the generator, the fill and the drawing.
#include "sorting/vecteur.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/drawings.hpp"
#include "support/fakes.hpp"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::elements;
using testing::fake_console;
using testing::vecteur_de;

TEST(bounded, a_store_outside_the_range_is_a_range_error) {
  EXPECT_EQ(0, t_element(0).value());
  EXPECT_EQ(200, t_element(200).value());
  EXPECT_THROW(t_element(-1), range_error);
  EXPECT_THROW(t_element(201), range_error);
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument in two.
  EXPECT_THROW((bounded<1, 4>(5)), range_error);
  static_assert(t_element(3) < t_element(4));
}

TEST(t_vecteur, is_indexed_one_to_n_and_checks_every_index) {
  testing::fake_platform mem;
  t_vecteur v(mem, 3);
  EXPECT_EQ(1, v.premier());
  EXPECT_EQ(3, v.dernier());
  v[3] = t_element(200);
  EXPECT_EQ(200, v[3].value());
  // Indices 0 and 4 are the nearest outside 1 to 3, so an index checked from zero, or one too far,
  // would fail here.
  EXPECT_THROW(v[0], range_error);
  EXPECT_THROW(v[4], range_error);
  // The element 1 is itself in range, so the error can come only from the index on the left.
  EXPECT_THROW(v[0] = t_element(1), range_error);
  EXPECT_THROW(v[4] = t_element(1), range_error);
}

// The textbook's exchange of two elements, written as a student may write it.
void swap_with_auto(t_vecteur& v) {
  // Here auto drops the reference that indexing returns, so temp is a copy. Were it still tied to
  // v[1], the next line would change it too, and {10, 20} would end as {20, 20}.
  auto temp = v[1];
  v[1] = v[2];
  v[2] = temp;
}
void swap_with_t_element(t_vecteur& v) {
  const t_element temp = v[1];
  v[1] = v[2];
  v[2] = temp;
}
// std::swap binds both arguments to references to one type, so this compiles only because indexing
// gives a plain t_element&.
void swap_with_std_swap(t_vecteur& v) { std::swap(v[1], v[2]); }

TEST(t_vecteur, an_element_behaves_as_a_value) {
  testing::fake_platform mem;
  // A copy is a value of its own, whichever way the exchange is written.
  for (const auto exchange : {swap_with_auto, swap_with_t_element, swap_with_std_swap}) {
    // Each exchange starts from a new vector; on a shared one the second swap would undo the
    // first.
    t_vecteur v = vecteur_de(mem, {10, 20});
    exchange(v);
    EXPECT_EQ((std::vector<int>{20, 10}), elements(v));
  }
  // Every comparison works between two elements, as between two values.
  const t_vecteur v = vecteur_de(mem, {10, 20, 10});
  EXPECT_TRUE(v[1] == v[3]);
  EXPECT_TRUE(v[1] != v[2]);
  EXPECT_TRUE(v[1] < v[2]);
  EXPECT_TRUE(v[2] > v[3]);
  // One way to name an element, a plain reference, whatever the constness.
  static_assert(std::is_same_v<decltype(std::declval<t_vecteur&>()[1]), t_element&>);
  static_assert(std::is_same_v<decltype(std::declval<const t_vecteur&>()[1]), const t_element&>);
  // A store of anything but a checked element does not compile, and an
  // element out of range cannot be made.
  static_assert(!std::is_assignable_v<t_element&, int>);
  static_assert(!std::is_assignable_v<const t_element&, t_element>);
  t_vecteur w = vecteur_de(mem, {1});
  // The constructor throws before the assignment can run, which is why the old value 1 is still
  // there afterwards.
  EXPECT_THROW(w[1] = t_element(201), range_error);
  EXPECT_EQ(1, w[1].value());
}

TEST(t_vecteur, lengths_below_one_are_range_errors) {
  testing::fake_platform mem;
  EXPECT_THROW(t_vecteur(mem, 0), range_error);
  EXPECT_THROW(t_vecteur(mem, -3), range_error);
}

TEST(t_vecteur, the_longest_length_asks_for_storage_and_one_more_is_refused_without_asking) {
  testing::fake_platform mem;
  mem.storage.capacity = 0;  // so that the longest length is not really held
  EXPECT_THROW(t_vecteur(mem, 268'435'455), storage_error);
  // The fake counts a request before it checks its capacity, so a refused request still shows here
  // as one.
  EXPECT_EQ(1U, mem.storage.asked);
  // At four bytes an element, 268,435,455 elements take 1,073,741,820 bytes, and one more takes
  // exactly 2^30.
  for (const std::int64_t refused : {268'435'456LL, 2'147'483'647LL}) {
    EXPECT_THROW(t_vecteur(mem, refused), storage_error) << refused;
  }
  // The count has not moved, so both lengths were refused before any request reached the platform.
  // The error type alone could not show that, since a refusal by the platform gives the same one.
  EXPECT_EQ(1U, mem.storage.asked);
}

TEST(t_vecteur, storage_the_platform_refuses_is_a_storage_error) {
  testing::fake_platform mem;
  mem.storage.capacity = 10 * sizeof(std::int32_t);
  EXPECT_THROW(t_vecteur(mem, 11), storage_error);
  EXPECT_NO_THROW(t_vecteur(mem, 10));
  // The vector of 10 is a temporary that ends within its statement, so nothing held means that its
  // destructor gave back the full 40 bytes and that the refused 11 added none.
  EXPECT_EQ(0U, mem.storage.held);
}

TEST(generateur, is_splitmix64_from_the_initiator) {
  // The reference outputs of SplitMix64 from state 0, top 24 bits over 2^24.
  generateur gen;
  reinitialiser(gen, 0);
  // The shift by 40 leaves 24 bits, which a float holds exactly, and scaling by a power of two
  // loses nothing, so exact equality is sound. Each tirer moves the generator on, so the order of
  // these two lines matters.
  EXPECT_EQ(static_cast<float>(0xe220a8397b1dcdafULL >> 40U) * 0x1p-24F, tirer(gen));
  EXPECT_EQ(static_cast<float>(0x6e789e6aa1b965f4ULL >> 40U) * 0x1p-24F, tirer(gen));
}

TEST(remplir_vecteur, first_vectors_after_a_reset_with_zero_are_pinned) {
  testing::fake_platform mem;
  generateur gen;
  reinitialiser(gen, 0);
  t_vecteur first(mem, 10);
  remplir_vecteur(gen, program_scale, first);
  // The first draw, 0xe220a8 over 2^24, is about 0.8833; times 200 that is 176.66, which rounds to
  // 177.
  EXPECT_EQ((std::vector<int>{177, 86, 5, 194, 21, 65, 35, 154, 49, 190}), elements(first));
  t_vecteur second(mem, 5);
  remplir_vecteur(gen, program_scale, second);  // the sequence goes on from pass to pass
  EXPECT_EQ((std::vector<int>{79, 152, 105, 111, 142}), elements(second));
}

TEST(remplir_vecteur, same_reset_gives_same_elements) {
  testing::fake_platform mem;
  generateur a;
  generateur b;
  reinitialiser(a, 0);
  reinitialiser(b, 0);
  t_vecteur va(mem, 100);
  t_vecteur vb(mem, 100);
  remplir_vecteur(a, program_scale, va);
  remplir_vecteur(b, program_scale, vb);
  EXPECT_EQ(elements(va), elements(vb));
}

TEST(remplir_vecteur, rounds_the_exact_product_halves_away_from_zero) {
  struct rounding_case {
    float draw;
    int element;
  };
  // These draws are exact in binary, so the halves are true halves. 12.5 tells the rule apart from
  // rounding to even, which would give 12; 37.5 gives 38 under both.
  for (const rounding_case c : {rounding_case{0.0625F, 13},        // 12.5
                                rounding_case{0.1875F, 38},        // 37.5
                                rounding_case{0.998046875F, 200},  // 199.609375
                                rounding_case{0.99609375F, 199},   // 199.21875
                                rounding_case{0.0F, 0}, rounding_case{0.5F, 100}}) {
    EXPECT_EQ(c.element, drawn_element(c.draw, program_scale).value()) << c.draw;
  }
}

TEST(remplir_vecteur, another_scale_gives_the_rounded_products_of_the_same_draws) {
  testing::fake_platform mem;
  generateur gen;
  reinitialiser(gen, 0);
  t_vecteur v(mem, 10);
  remplir_vecteur(gen, 100.0F, v);
  // The draws of the pinned first vector, each through the product in floats.
  reinitialiser(gen, 0);
  std::vector<int> expected;
  for (int i = 0; i < 10; ++i) {
    // One draw is taken for each element, in index order. The first, about 0.8833, gives 88 at
    // this scale.
    expected.push_back(static_cast<int>(drawn_element(tirer(gen), 100.0F).value()));
  }
  EXPECT_EQ(expected, elements(v));
}

TEST(remplir_vecteur, elements_cover_zero_to_two_hundred) {
  testing::fake_platform mem;
  generateur gen;
  reinitialiser(gen, 0);
  // The two end values are half as likely as the others: 0 needs a product under 0.5 and 200 one
  // of at least 199.5, each about one draw in 400. A length of 100,000 gives some 250 of each, and
  // the fixed reset makes the result repeatable.
  t_vecteur v(mem, 100'000);
  remplir_vecteur(gen, program_scale, v);
  const std::vector<int> all = elements(v);
  EXPECT_EQ(0, *std::min_element(all.begin(), all.end()));
  EXPECT_EQ(200, *std::max_element(all.begin(), all.end()));
}

TEST(afficher_vecteur, bare_drawing_is_separator_and_element_line_then_a_pause) {
  testing::fake_platform mem;
  fake_console f("");
  afficher_vecteur(f.con, vecteur_de(mem, {12, 150, 3}));
  EXPECT_EQ("\n ------------------------- \n [  12 150   3]\n", f.out.data);
  EXPECT_EQ(std::vector<std::chrono::milliseconds>{500ms}, f.clock.sleeps);
  // The clock notes the size of the output at each sleep. Equality with the final size shows that
  // the whole drawing was out before the pause and that nothing followed it.
  EXPECT_EQ(std::vector<std::size_t>{f.out.data.size()}, f.clock.watched_sizes);
}

TEST(afficher_vecteur, titled_drawing_puts_the_title_first) {
  testing::fake_platform mem;
  fake_console f("");
  afficher_vecteur(f.con, " Voici le vecteur initial ", vecteur_de(mem, {0}));
  EXPECT_EQ("\n Voici le vecteur initial \n\n ------------------------- \n [   0]\n", f.out.data);
  EXPECT_EQ(1U, f.clock.sleeps.size());
}

TEST(afficher_vecteur, element_line_is_one_line_of_two_plus_four_n_plus_one) {
  testing::fake_platform mem;
  for (const std::int64_t n : {1, 7, 20'000}) {  // 20,000 elements overflow the buffer
    fake_console f("");
    t_vecteur v(mem, n);
    afficher_vecteur(f.con, v);
    const std::string& out = f.out.data;
    // The separator line starts with a space and a dash, so the first match is the element line.
    const std::size_t line = out.find(" [");
    EXPECT_EQ(static_cast<std::size_t>(2 + 4 * n + 1), out.find('\n', line) - line) << n;
    EXPECT_EQ(1U, f.clock.sleeps.size());
  }
}

TEST(afficher_vecteur, every_element_is_drawn_as_put_integer_writes_it) {
  testing::fake_platform mem;
  t_vecteur all(mem, 201);
  // Index i holds i - 1, so indices 1 to 201 carry each value from 0 to 200 once.
  for (std::int64_t i = all.premier(); i <= all.dernier(); ++i) all[i] = t_element(i - 1);
  fake_console drawn("");
  afficher_vecteur(drawn.con, all);
  fake_console formatted("");
  put(formatted.con, "\n ------------------------- \n [");
  for (std::int32_t value = 0; value <= 200; ++value) put_integer(formatted.con, value, 4);
  put_line(formatted.con, "]");
  // The expected text is complete only after this call, while the drawing must already be out
  // without one.
  EXPECT_EQ(0, end_normally(formatted.con));
  EXPECT_EQ(formatted.out.data, drawn.out.data);
  // The line is finished: the end of the program has no line to finish.
  EXPECT_EQ(0, end_normally(drawn.con));
  EXPECT_EQ(formatted.out.data, drawn.out.data);
}

TEST(afficher_vecteur, each_frame_reaches_the_system_in_the_fewest_writes) {
  testing::fake_platform mem;
  struct frame_case {
    std::int64_t length;
    std::size_t writes;
  };
  // A frame is LT, the separator line, " [", 4 bytes an element, "]" and LT:
  // 33 + 4N bytes, and the buffer holds 65,536.
  for (const frame_case c : {frame_case{3, 1}, frame_case{16'375, 1}, frame_case{16'376, 2},
                             frame_case{32'759, 2}, frame_case{32'760, 3}, frame_case{40'000, 3}}) {
    // The lengths sit on both sides of each buffer boundary: 16,375 elements make 65,533 bytes,
    // which fit in one write, and 16,376 make 65,537, one byte too many. Likewise 32,759 make
    // 131,069, within two buffers, and 32,760 make 131,073. A new console for each case starts the
    // count of writes at zero.
    fake_console f("");
    afficher_vecteur(f.con, t_vecteur(mem, c.length));
    // The fake output has no limit on a write by default, so each entry is one full request and
    // not a piece of one.
    EXPECT_EQ(c.writes, f.out.writes.size()) << c.length;
    EXPECT_EQ(std::vector<std::size_t>{f.out.data.size()}, f.clock.watched_sizes) << c.length;
  }
}

}  // namespace
}  // namespace velmora
