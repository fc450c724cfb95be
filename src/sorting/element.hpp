// The vector's element: an integer of 0..200, checked at every store, and
// written in a field of 4.
#pragma once

#include "sorting/bornes.hpp"

namespace velmora {

using t_element = borne<0, 200>;
inline constexpr int largeur_element = 4;

}  // namespace velmora
