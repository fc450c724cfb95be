// The fill in whole numbers, held against the product of each draw and the
// scale in floats, rounded: the same element or the same range error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "sorting/tuning/fill.hpp"
#include "sorting/vecteur.hpp"
#include "support/drawings.hpp"
#include "support/fakes.hpp"

namespace velmora {
namespace {

// An element, or -1 for a range error.
std::int64_t in_floats(std::uint32_t bits, float scale) {
  try {
    return drawn_element(static_cast<float>(bits) * 0x1p-24F, scale).value();
  } catch (const range_error&) {
    return -1;
  }
}

std::int64_t in_whole_numbers(std::uint32_t bits, tuning::exact_scale scale) {
  try {
    return tuning::element_of_bits(bits, scale).value();
  } catch (const range_error&) {
    return -1;
  }
}

TEST(tuning_fill, gives_the_rounded_product_for_every_draw_at_the_programs_scale) {
  const std::optional<tuning::exact_scale> scale = tuning::exact_scale_of(program_scale);
  ASSERT_TRUE(scale);
  for (std::uint32_t bits = 0; bits < (1U << 24); ++bits) {
    ASSERT_EQ(in_floats(bits, program_scale), in_whole_numbers(bits, *scale)) << bits;
  }
}

TEST(tuning_fill, gives_the_rounded_product_or_its_range_error_at_other_scales) {
  // Halves on both sides, scales past the range, the least floats, and the
  // largest scale worked out in whole numbers.
  const float scales[] = {0.0F,   0.5F,   1.0F,   100.0F, 199.99F, 200.5F,        201.0F,
                          1e-10F, 1e-40F, 37.25F, 3e7F,   0x1p46F, 0x1.fffffep46F};
  for (const float scale : scales) {
    const std::optional<tuning::exact_scale> exact = tuning::exact_scale_of(scale);
    ASSERT_TRUE(exact) << scale;
    // Every 251st draw, and the last.
    for (std::uint32_t bits = 0; bits < (1U << 24); bits += bits + 251 < (1U << 24) ? 251 : 1) {
      ASSERT_EQ(in_floats(bits, scale), in_whole_numbers(bits, *exact)) << scale << " " << bits;
    }
  }
}

TEST(tuning_fill, leaves_to_the_floats_the_scales_whole_numbers_cannot_hold) {
  const float scales[] = {-0.001F, -200.0F, 0x1p47F, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  for (const float scale : scales) EXPECT_FALSE(tuning::exact_scale_of(scale)) << scale;
  // Such a scale still fills the vector as the product in floats does: a
  // small negative one rounds every draw to 0, a NaN is a range error.
  testing::fake_platform mem;
  generateur gen;
  reinitialiser(gen, 0);
  t_vecteur v(mem, 4);
  remplir_vecteur(gen, -0.001F, v);
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), testing::elements(v));
  EXPECT_THROW(remplir_vecteur(gen, std::numeric_limits<float>::quiet_NaN(), v), range_error);
}

}  // namespace
}  // namespace velmora
