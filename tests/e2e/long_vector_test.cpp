// Vectors long enough to be mapped on huge pages, run by the real program: the
// first drawing is the generator's sequence, whole, and the sort goes on past
// it. A sort of millions of elements would draw for days, so the test stops
// reading the program's output once it has drawn a little more.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "dialogue.hpp"
#include "sorting/vecteur.hpp"
#include "support/drawings.hpp"
#include "support/fakes.hpp"
#include "support/launch.hpp"

namespace velmora {
namespace {

TEST(long_vectors, are_drawn_whole_from_the_generator_and_sorted_on) {
  // Just past one huge page of elements, and an odd length of millions.
  for (const std::int64_t n : {524'289, 3'000'001}) {
    const std::string input = "3\n" + std::to_string(n) + "\n";
    const auto enough = static_cast<std::size_t>(4 * n + 4096);

    // In process, the same dialogue until its output refuses more: the first
    // drawing and the start of the next.
    testing::fake_console f(input);
    f.out.capacity = enough;
    executer(f.con, f.sys);
    const std::string& expected = f.out.data;
    const std::vector<std::vector<int>> shown = testing::drawings(expected);
    ASSERT_EQ(1U, shown.size()) << n;
    generateur gen;
    reinitialiser(gen, 0);
    testing::fake_platform memory;
    t_vecteur filled(memory, n);
    remplir_vecteur(gen, program_scale, filled);
    EXPECT_EQ(testing::elements(filled), shown[0]) << n;
    const auto [low, high] = std::minmax_element(shown[0].begin(), shown[0].end());
    EXPECT_EQ(0, *low);
    EXPECT_EQ(200, *high);

    testing::launch l;
    l.what = testing::program_at(VELMORA_EXECUTABLE);
    l.input = input;
    l.limit = testing::limit_kind::output_cut;
    l.limit_value = enough;
    const testing::outcome o = testing::run(l);
    EXPECT_EQ(128 + SIGPIPE, o.status) << n << ": still drawing when cut, not failed";
    EXPECT_EQ("", o.err);
    ASSERT_GE(o.out.size(), expected.size()) << n;
    EXPECT_EQ(0, o.out.compare(0, expected.size(), expected)) << n;
  }
}

}  // namespace
}  // namespace velmora
