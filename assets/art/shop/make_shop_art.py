#!/usr/bin/env python3
"""Writes the shop's SVG sources under assets/art/shop/: the coin, the random pack (a pouch with a
gem of each element), the video badge of the free pack, and the ring that marks the chosen essence.
The SVGs are checked in and are what the build rasterises; this script is how they were drawn."""
import math
import os

ROOT = os.path.dirname(os.path.abspath(__file__))

# The six elements' gem colours (body, light edge), in biome order.
ELEMENTS = [
    ("#d8261a", "#ff9a4a"),
    ("#8a5a2b", "#d8a66a"),
    ("#2458c8", "#7fb4ff"),
    ("#2e9e28", "#a6ef5a"),
    ("#b5158f", "#f08ad8"),
    ("#3a3950", "#b7b4d8"),
]


def write(name, w, h, body, defs=""):
    with open(os.path.join(ROOT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        if defs:
            f.write(f"<defs>\n{defs.strip()}\n</defs>\n")
        f.write(body.strip() + "\n</svg>\n")


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def hexagon(cx, cy, r):
    return [(cx + r * math.sin(math.radians(60 * i)), cy - r * math.cos(math.radians(60 * i))) for i in range(6)]


def gem(cx, cy, r, body, light):
    """A small faceted hexagonal gem."""
    outer = hexagon(cx, cy, r)
    inner = hexagon(cx, cy - r * 0.08, r * 0.55)
    return (f'<polygon points="{pts(outer)}" fill="{body}" stroke="#1a1208" stroke-opacity="0.5" stroke-width="2"/>'
            f'<polygon points="{pts(inner)}" fill="{light}" opacity="0.75"/>'
            f'<circle cx="{cx - r * 0.3:.1f}" cy="{cy - r * 0.4:.1f}" r="{r * 0.16:.1f}" fill="#ffffff" opacity="0.85"/>')


# ---------------------------------------------------------------- the coin (128 x 128)

star = pts([(64 + (30 if i % 2 == 0 else 13) * math.sin(math.radians(30 * i)),
             64 - (30 if i % 2 == 0 else 13) * math.cos(math.radians(30 * i))) for i in range(12)])
write("coin", 128, 128, f"""
<circle cx="64" cy="68" r="58" fill="#000000" opacity="0.3"/>
<circle cx="64" cy="64" r="58" fill="#8a5a12"/>
<circle cx="64" cy="62" r="54" fill="url(#rim)"/>
<circle cx="64" cy="62" r="42" fill="url(#face)" stroke="#a8701c" stroke-width="4"/>
<polygon points="{star}" fill="#f7d060" stroke="#a8701c" stroke-width="3" stroke-linejoin="round" transform="translate(0 -2)"/>
<ellipse cx="50" cy="36" rx="22" ry="10" fill="#ffffff" opacity="0.45" transform="rotate(-25 50 36)"/>
""", """
<linearGradient id="rim" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe89a"/>
  <stop offset="0.5" stop-color="#f0b834"/><stop offset="1" stop-color="#b87a16"/></linearGradient>
<radialGradient id="face" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#ffe07a"/>
  <stop offset="1" stop-color="#d9941e"/></radialGradient>
""")

# ---------------------------------------------------------------- the random pack (256 x 256)

# The gems fan out of the pouch's mouth along an arc.
fan = [(128 + 82 * math.cos(math.radians(a)), 126 - 82 * math.sin(math.radians(a))) for a in (165, 135, 105, 75, 45, 15)]
gems = "".join(gem(x, y, 25, *ELEMENTS[i]) for i, (x, y) in enumerate(fan))
write("pack", 256, 256, f"""
<ellipse cx="128" cy="236" rx="92" ry="14" fill="#000000" opacity="0.35"/>
{gems}
<path d="M62 112 C40 150 38 226 128 230 C218 226 216 150 194 112 Z" fill="url(#leather)" stroke="#3f240c" stroke-width="5"/>
<path d="M70 124 C56 160 58 214 128 218" fill="none" stroke="#ffe9c8" stroke-opacity="0.3" stroke-width="6" stroke-linecap="round"/>
<path d="M56 108 Q128 130 200 108 L204 124 Q128 146 52 124 Z" fill="#7a4a1f" stroke="#3f240c" stroke-width="4"/>
<path d="M120 128 Q104 150 96 170 M136 128 Q152 150 160 170" fill="none" stroke="#f2c15a" stroke-width="6" stroke-linecap="round"/>
<circle cx="128" cy="126" r="11" fill="#f2c15a" stroke="#7a4a1f" stroke-width="3"/>
<text x="128" y="200" font-family="DejaVu Sans" font-weight="bold" font-size="54" fill="#f2c15a" text-anchor="middle"
      stroke="#3f240c" stroke-width="3">?</text>
""", """
<linearGradient id="leather" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b77a3c"/>
  <stop offset="1" stop-color="#6a3c18"/></linearGradient>
""")

# ---------------------------------------------------------------- the video badge (128 x 128)

write("video", 128, 128, """
<circle cx="64" cy="68" r="56" fill="#000000" opacity="0.3"/>
<circle cx="64" cy="64" r="56" fill="#ffffff"/>
<circle cx="64" cy="64" r="48" fill="url(#v)"/>
<path d="M50 38 L92 64 L50 90 Z" fill="#ffffff" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>
""", """
<linearGradient id="v" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff7a6a"/>
  <stop offset="1" stop-color="#c22a20"/></linearGradient>
""")

# ---------------------------------------------------------------- the chosen essence's ring (200 x 200)

write("selected", 200, 200, """
<circle cx="100" cy="100" r="90" fill="url(#halo)"/>
<circle cx="100" cy="100" r="80" fill="none" stroke="#fff3c4" stroke-width="10"/>
<circle cx="100" cy="100" r="80" fill="none" stroke="#f0b834" stroke-width="5"/>
""", """
<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff3c4" stop-opacity="0"/>
  <stop offset="0.7" stop-color="#fff3c4" stop-opacity="0.25"/><stop offset="0.88" stop-color="#ffd86b" stop-opacity="0.7"/>
  <stop offset="1" stop-color="#ffd86b" stop-opacity="0"/></radialGradient>
""")
