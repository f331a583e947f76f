// How a renderer's pixels are put down. "basic" draws the tinted sprite; "crystal" is the faceted,
// glinting look of element blocks: the tinted sprite, then its "_PassthroughTex" texture (when a
// renderer sets one) untinted on top, then a band of light that sweeps over it every few seconds,
// out of step from block to block.
#pragma once

namespace eng {

struct Material {
    enum class Kind { Basic, Crystal };
    Kind kind = Kind::Basic;

    static constexpr Material basic() { return {Kind::Basic}; }
    static constexpr Material crystal() { return {Kind::Crystal}; }
    constexpr bool operator==(const Material&) const = default;
};

}  // namespace eng
