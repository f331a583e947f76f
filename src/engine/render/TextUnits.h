// The game counts text in 16-bit units (a character outside the basic plane counts two), as its
// rules were written for such strings. Our strings are UTF-8; these helpers count and cut them
// in those units.
#pragma once

#include <cstddef>
#include <string_view>

namespace eng::text {

// Length of the UTF-8 text in 16-bit text units.
size_t unitLength(std::string_view utf8);
// The longest prefix holding at most n 16-bit units, never cutting a character in two.
std::string_view unitPrefix(std::string_view utf8, size_t n);

}  // namespace eng::text
