// Zeroed storage for a vector's elements, from the platform directly: a long
// vector's pages are then neither touched before the fill nor kept after the
// pass, and the platform may back them with huge pages.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

/// `count` zeroed elements, or nullptr when the storage cannot be obtained.
std::int32_t* obtenir_stockage(std::size_t count) noexcept;
/// REQUIRES: `elements` came from obtenir_stockage(count), or is nullptr.
void liberer_stockage(std::int32_t* elements, std::size_t count) noexcept;

}  // namespace velmora
