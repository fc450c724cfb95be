// The program's random generator, the same on every compiler and platform.
#pragma once

#include <cstdint>

namespace velmora {

/// A uniform generator of single-precision values in [0, 1). SplitMix64: the
/// state advances by a fixed odd constant, and each output is the state
/// mixed by two multiply-xorshift rounds; a draw is the top 24 bits of an
/// output divided by 2^24, which a float holds exactly.
struct generateur {
  std::uint64_t etat = 0;
};

void reinitialiser(generateur& gen, std::int32_t initiateur);
float tirer(generateur& gen);

/// How many bits of an output a draw keeps.
inline constexpr int bits_per_draw = 24;

/// Advances `gen` by one draw and gives that draw's bits: the draw is
/// these bits over 2^bits_per_draw. SplitMix64's last step (z ^= z >> 31)
/// only moves bits down, so it does not change them and is left out.
constexpr std::uint32_t next_bits(generateur& gen) {
  gen.etat += 0x9E3779B97F4A7C15U;
  std::uint64_t z = gen.etat;
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
  return static_cast<std::uint32_t>(z >> (64 - bits_per_draw));
}

}  // namespace velmora
