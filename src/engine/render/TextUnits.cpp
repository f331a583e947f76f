/*
 * Counts and cuts UTF-8 by decoding a character at a time; decodeUtf8 moves the index on.
 */
#include "engine/render/TextUnits.h"

#include "engine/render/Font.h"

namespace eng::text {

size_t unitLength(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) n += decodeUtf8(s, i) >= 0x10000 ? 2 : 1;
    return n;
}

std::string_view unitPrefix(std::string_view s, size_t n) {
    size_t units = 0;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = i;
        const size_t w = decodeUtf8(s, j) >= 0x10000 ? 2 : 1;
        // With n = 1, a leading two-unit character gives an empty prefix.
        if (units + w > n) break;
        units += w;
        i = j;
    }
    return s.substr(0, i);
}

}  // namespace eng::text
