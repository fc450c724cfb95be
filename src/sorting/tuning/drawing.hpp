// The drawing of a long vector's elements: each element's field copied from
// a table of the 201 fields, through the console's put. Only the vector's own
// file includes it; the tests hold it against put_integer.
#pragma once

#include <span>

#include "console/console.hpp"
#include "sorting/element.hpp"

namespace velmora::tuning {

/// Writes each element at field_width, in order, as put_integer would.
void put_elements(console& c, std::span<const t_element> elements);

}  // namespace velmora::tuning
