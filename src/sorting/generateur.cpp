#include "sorting/generateur.hpp"

namespace velmora {

void reinitialiser(generateur& gen, std::int32_t initiateur) {
  gen.etat = static_cast<std::uint64_t>(static_cast<std::int64_t>(initiateur));
}

float tirer(generateur& gen) { return static_cast<float>(next_bits(gen)) * 0x1p-24F; }

}  // namespace velmora
