#!/usr/bin/env python3
"""Writes the skill tree's SVG sources under assets/art/skilltree/: a hexagonal picture per biome
for the biome path's slots (a piece of that biome's backdrop under glass, read from
assets/art/backdrops/), the empty slot and the empty row, the gold rings around slots and rows,
the wooden connector (drawn in greys: the game tints it wood brown), the tutorial arrow, the
active-skill badge and the skill bar. The SVGs are checked in and are what the build rasterises;
this script is how they were drawn."""
import math
import os
import re

ROOT = os.path.dirname(os.path.abspath(__file__))
BACKDROPS = os.path.join(ROOT, "..", "backdrops")


def write(name, w, h, body, defs=""):
    with open(os.path.join(ROOT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        if defs:
            f.write(f"<defs>\n{defs.strip()}\n</defs>\n")
        f.write(body.strip() + "\n</svg>\n")


def hexagon(cx, cy, r):
    """Pointy-top hexagon of circumradius r, as the blocks and skill icons are."""
    return " ".join(f"{cx + r * math.sin(math.radians(60 * i)):.1f},{cy - r * math.cos(math.radians(60 * i)):.1f}"
                    for i in range(6))


def vgrad(gid, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient>'


# ---------------------------------------------------------------- biome slots (240 x 240)

S = 240
C = S / 2
R = 112

# The square of each 1300 x 2300 backdrop that says most about its biome: x, y, side.
CROPS = {
    "fire": (150, 1250, 1000),
    "earth": (150, 950, 1100),
    "water": (150, 1300, 1000),
    "growth": (150, 0, 1000),
    "poison": (150, 1300, 1000),
    "shadow": (60, 60, 900),
}
# The element's light, for the glass rim.
LIGHT = {"fire": "#ff9a4a", "earth": "#d8a66a", "water": "#7fb4ff", "growth": "#a6ef5a", "poison": "#f08ad8",
         "shadow": "#b7b4d8"}


def backdrop_inner(name):
    """The backdrop's defs and drawing, without its svg element."""
    text = open(os.path.join(BACKDROPS, name + ".svg")).read()
    return re.sub(r"^<svg[^>]*>\s*", "", text).rsplit("</svg>", 1)[0]


def slot(name):
    x, y, side = CROPS[name]
    defs = f"""
<clipPath id="st_hex"><polygon points="{hexagon(C, C, R)}"/></clipPath>
{vgrad("st_glass", [(0, "#ffffff"), (1, "#ffffff")])}
<radialGradient id="st_vignette" cx="0.5" cy="0.5" r="0.6">
  <stop offset="0.55" stop-color="#000000" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.6"/>
</radialGradient>"""
    body = f"""
<polygon points="{hexagon(C, C + 5, R + 4)}" fill="#000000" opacity="0.4"/>
<g clip-path="url(#st_hex)">
<svg x="{C - R}" y="{C - R}" width="{2 * R}" height="{2 * R}" viewBox="{x} {y} {side} {side}" preserveAspectRatio="xMidYMid slice">
{backdrop_inner(name)}
</svg>
<polygon points="{hexagon(C, C, R)}" fill="url(#st_vignette)"/>
<path d="M{C - R} {C - R * 0.5} L{C} {C - R} L{C + R} {C - R * 0.5} L{C + R} {C - R * 0.1} Q{C} {C - R * 0.55} {C - R} {C - R * 0.1} Z"
      fill="#ffffff" opacity="0.16"/>
</g>
<polygon points="{hexagon(C, C, R)}" fill="none" stroke="{LIGHT[name]}" stroke-width="5" stroke-opacity="0.9"/>
<polygon points="{hexagon(C, C, R - 6)}" fill="none" stroke="#000000" stroke-width="3" stroke-opacity="0.35"/>
"""
    write(f"slot_{name}", S, S, body, defs)


for n in CROPS:
    slot(n)

# An empty slot: a dark socket with a dashed rim and a plus.
write("slot_empty", S, S, f"""
<polygon points="{hexagon(C, C + 5, R + 4)}" fill="#000000" opacity="0.4"/>
<polygon points="{hexagon(C, C, R)}" fill="url(#st_socket)"/>
<polygon points="{hexagon(C, C, R - 10)}" fill="none" stroke="#f2c98a" stroke-width="5" stroke-dasharray="18 12" opacity="0.75"/>
<rect x="{C - 9}" y="{C - 44}" width="18" height="88" rx="9" fill="#f2c98a" opacity="0.9"/>
<rect x="{C - 44}" y="{C - 9}" width="88" height="18" rx="9" fill="#f2c98a" opacity="0.9"/>
""", vgrad("st_socket", [(0, "#2a2452"), (1, "#120f2a")]))

# The gold rings around a slot and a biome button (260 x 260): plain for a biome that can be
# taken (it blinks on the path once tapped), set with gems for one the skill set has.
F = 260


def ring(name, gems):
    body = f"""
<polygon points="{hexagon(F / 2, F / 2, 118)}" fill="none" stroke="url(#st_gold)" stroke-width="12" stroke-linejoin="round"/>
<polygon points="{hexagon(F / 2, F / 2, 124)}" fill="none" stroke="#3f240c" stroke-width="2" stroke-linejoin="round"/>
<polygon points="{hexagon(F / 2, F / 2, 112)}" fill="none" stroke="#3f240c" stroke-width="2" stroke-linejoin="round"/>
"""
    if gems:
        for i in range(6):
            x = F / 2 + 118 * math.sin(math.radians(60 * i))
            y = F / 2 - 118 * math.cos(math.radians(60 * i))
            body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="10" fill="#8fd0ff" stroke="#1d3a5c" stroke-width="2.5"/>\n'
            body += f'<circle cx="{x - 3:.1f}" cy="{y - 3:.1f}" r="3.5" fill="#ffffff" opacity="0.8"/>\n'
    write(name, F, F, body, vgrad("st_gold", [(0, "#ffe7a0"), (0.5, "#e0a93a"), (1, "#9a6a1a")]))


ring("ring", False)
ring("ring_decor", True)

# ---------------------------------------------------------------- rows (150 x 150)

W = 150
write("row_empty", W, W, f"""
<polygon points="{hexagon(W / 2, W / 2 + 3, 68)}" fill="#000000" opacity="0.35"/>
<polygon points="{hexagon(W / 2, W / 2, 66)}" fill="url(#st_socket)"/>
<polygon points="{hexagon(W / 2, W / 2, 54)}" fill="none" stroke="#8f86ff" stroke-width="3" opacity="0.5"/>
<rect x="{W / 2 - 6}" y="{W / 2 - 24}" width="12" height="48" rx="6" fill="#cfc8ff" opacity="0.7"/>
<rect x="{W / 2 - 24}" y="{W / 2 - 6}" width="48" height="12" rx="6" fill="#cfc8ff" opacity="0.7"/>
""", vgrad("st_socket", [(0, "#2e2860"), (1, "#15122f")]))

# The row's marker: a gold ring around its hexagon (170 x 170).
M = 170
write("row_ring", M, M, f"""
<polygon points="{hexagon(M / 2, M / 2, 80)}" fill="none" stroke="url(#st_gold)" stroke-width="8" stroke-linejoin="round"/>
<polygon points="{hexagon(M / 2, M / 2, 85)}" fill="none" stroke="#3f240c" stroke-width="2" stroke-linejoin="round"/>
""", vgrad("st_gold", [(0, "#ffe7a0"), (0.5, "#e0a93a"), (1, "#9a6a1a")]))

# The connector between two rows: a plank in greys with grain and two pegs (90 x 40).
write("connector", 90, 40, """
<rect x="0" y="9" width="90" height="24" rx="6" fill="#000000" opacity="0.3"/>
<rect x="0" y="6" width="90" height="24" rx="6" fill="url(#st_plank)"/>
<path d="M6 14 C30 11 55 17 84 13" stroke="#8a8a8a" stroke-width="2" fill="none"/>
<path d="M4 22 C28 25 60 20 86 24" stroke="#8a8a8a" stroke-width="2" fill="none"/>
<circle cx="12" cy="18" r="3.5" fill="#5a5a5a"/><circle cx="78" cy="18" r="3.5" fill="#5a5a5a"/>
<rect x="0" y="6" width="90" height="24" rx="6" fill="none" stroke="#4a4a4a" stroke-width="2"/>
""", vgrad("st_plank", [(0, "#ffffff"), (0.5, "#e2e2e2"), (1, "#b4b4b4")]))

# ---------------------------------------------------------------- arrow, badge, bar

# The tutorial arrow, pointing down (110 x 130).
write("arrow", 110, 130, """
<path d="M35 8 H75 V62 H100 L55 122 L10 62 H35 Z" fill="#000000" opacity="0.35" transform="translate(0 5)"/>
<path d="M35 8 H75 V62 H100 L55 122 L10 62 H35 Z" fill="url(#st_arrow)" stroke="#5c3a08" stroke-width="5" stroke-linejoin="round"/>
<path d="M42 15 H56 V68 H42 Z" fill="#ffffff" opacity="0.45"/>
""", vgrad("st_arrow", [(0, "#fff2b0"), (0.5, "#ffc933"), (1, "#e08a12")]))

# The active-skill badge: a lightning bolt in a ring, drawn light so the game's colour tints it (72 x 72).
write("active_badge", 72, 72, """
<circle cx="36" cy="38" r="32" fill="#000000" opacity="0.35"/>
<circle cx="36" cy="36" r="32" fill="#ffffff"/>
<circle cx="36" cy="36" r="32" fill="url(#st_shade)"/>
<circle cx="36" cy="36" r="29" fill="none" stroke="#3a2a08" stroke-width="3"/>
<path d="M40 10 L20 40 H34 L30 62 L52 30 H38 Z" fill="#3a2a08"/>
""", vgrad("st_shade", [(0, "#ffffff"), (1, "#c8c8c8")]))

# The skill bar: a deep violet plate with a gold edge (320 x 200, sliced at 48).
write("bar", 320, 200, """
<rect x="4" y="10" width="312" height="186" rx="40" fill="#000000" opacity="0.4"/>
<rect x="4" y="4" width="312" height="186" rx="40" fill="url(#st_bar)"/>
<rect x="4" y="4" width="312" height="186" rx="40" fill="none" stroke="#d9a64a" stroke-width="5"/>
<rect x="12" y="12" width="296" height="170" rx="33" fill="none" stroke="#ffffff" stroke-opacity="0.12" stroke-width="3"/>
<rect x="16" y="16" width="288" height="40" rx="20" fill="#ffffff" opacity="0.07"/>
""", vgrad("st_bar", [(0, "#3b2f73"), (0.5, "#2a2157"), (1, "#1b1640")]))
