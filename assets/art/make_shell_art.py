#!/usr/bin/env python3
"""Writes the menus' SVG sources under assets/art/menu/: the menus' backdrop (a night of deep blues
with a faint hex lattice and drifting motes of the six elements), the game's emblem (six element
gems around a seventh) and the program's icon made from it, the level select's dark frame and the list rows. The SVGs are checked in
and are what the build rasterises; this script is how they were drawn."""
import math
import os
import random

ROOT = os.path.dirname(os.path.abspath(__file__))

# The six elements, in biome order: body colour and the light edge of their gems.
ELEMENTS = [
    ("fire", "#d8261a", "#ff9a4a"),
    ("earth", "#8a5a2b", "#d8a66a"),
    ("water", "#2458c8", "#7fb4ff"),
    ("growth", "#2e9e28", "#a6ef5a"),
    ("poison", "#b5158f", "#f08ad8"),
    ("shadow", "#3a3950", "#b7b4d8"),
]


def write(rel, w, h, body, defs=""):
    path = os.path.join(ROOT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        if defs:
            f.write(f"<defs>\n{defs.strip()}\n</defs>\n")
        f.write(body.strip() + "\n</svg>\n")


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def hexagon(cx, cy, r):
    """Pointy-top hexagon of circumradius r."""
    return [(cx + r * math.sin(math.radians(60 * i)), cy - r * math.cos(math.radians(60 * i))) for i in range(6)]


def background():
    w, h = 1080, 1920
    rnd = random.Random(7)
    defs = """
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#1d1a4a"/><stop offset="0.45" stop-color="#141238"/>
  <stop offset="1" stop-color="#07071a"/></linearGradient>
<radialGradient id="glow" cx="0.5" cy="0.3" r="0.6">
  <stop offset="0" stop-color="#5a3fa8" stop-opacity="0.55"/><stop offset="1" stop-color="#5a3fa8" stop-opacity="0"/></radialGradient>
<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.75">
  <stop offset="0.6" stop-color="#000000" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.55"/></radialGradient>
<filter id="blur" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="14"/></filter>
<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="3"/></filter>
"""
    parts = [f'<rect width="{w}" height="{h}" fill="url(#sky)"/>', f'<rect width="{w}" height="{h}" fill="url(#glow)"/>']
    # The lattice: pointy-top hexagons in offset rows, fading towards the bottom.
    r = 70
    cw, rh = r * math.sqrt(3), r * 1.5
    for row in range(-1, int(h / rh) + 2):
        for col in range(-1, int(w / cw) + 2):
            cx = col * cw + (cw / 2 if row % 2 else 0)
            cy = row * rh
            op = 0.10 * (1 - cy / h) + 0.02
            parts.append(f'<polygon points="{pts(hexagon(cx, cy, r - 4))}" fill="none" stroke="#8f86ff" '
                         f'stroke-width="2" opacity="{op:.3f}"/>')
    # A few lit cells in the element colours.
    for i in range(14):
        name, body, light = ELEMENTS[i % 6]
        row, col = rnd.randrange(0, 20), rnd.randrange(0, 8)
        cx = col * cw + (cw / 2 if row % 2 else 0)
        cy = row * rh
        parts.append(f'<polygon points="{pts(hexagon(cx, cy, r - 8))}" fill="{body}" opacity="0.10"/>')
    # Drifting motes.
    for i in range(60):
        name, body, light = ELEMENTS[i % 6]
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        s = rnd.uniform(4, 11)
        parts.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{s * 2.6:.1f}" fill="{light}" opacity="0.18" filter="url(#blur)"/>')
        parts.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{s / 2:.1f}" fill="{light}" opacity="0.8"/>')
    # Hills of dark hexes at the foot.
    for k, (base, colr) in enumerate([(1700, "#0d0c26"), (1800, "#08081a")]):
        ridge = [(0, h)]
        for i in range(0, 13):
            x = i * 90
            ridge.append((x, base - 60 * math.sin(i * 0.9 + k) - rnd.uniform(0, 40)))
        ridge.append((w, h))
        parts.append(f'<polygon points="{pts(ridge)}" fill="{colr}"/>')
    parts.append(f'<rect width="{w}" height="{h}" fill="url(#vignette)"/>')
    write("menu/background", w, h, "\n".join(parts), defs)


def gem(cx, cy, r, body, light, gid):
    outer = hexagon(cx, cy, r)
    inner = hexagon(cx, cy - r * 0.08, r * 0.55)
    facets = []
    for i in range(6):
        a, b = outer[i], outer[(i + 1) % 6]
        c, d = inner[(i + 1) % 6], inner[i]
        shade = [0.35, 0.15, 0.0, -0.2, -0.35, -0.1][i]
        colr = "#ffffff" if shade > 0 else "#000000"
        facets.append(f'<polygon points="{pts([a, b, c, d])}" fill="{colr}" opacity="{abs(shade):.2f}"/>')
    return (f'<polygon points="{pts(hexagon(cx, cy + 8, r))}" fill="#000000" opacity="0.35"/>'
            f'<polygon points="{pts(outer)}" fill="url(#{gid})" stroke="#1a1030" stroke-width="5"/>'
            + "".join(facets)
            + f'<polygon points="{pts(inner)}" fill="{light}" opacity="0.55"/>'
            f'<polygon points="{pts(hexagon(cx - r * 0.18, cy - r * 0.3, r * 0.14))}" fill="#ffffff" opacity="0.85"/>')


def emblem_art(w, h):
    """The emblem's shapes and gradients, centred in a w x h picture of at least 640 x 600."""
    cx, cy = w / 2, h / 2
    defs = ['<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffe7a8" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffe7a8" stop-opacity="0"/></radialGradient>']
    for name, body, light in ELEMENTS:
        defs.append(f'<linearGradient id="g{name}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
                    f'<stop offset="1" stop-color="{body}"/></linearGradient>')
    defs.append('<linearGradient id="gcore" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff4c8"/>'
                '<stop offset="1" stop-color="#e0a838"/></linearGradient>')
    parts = [f'<circle cx="{cx}" cy="{cy}" r="290" fill="url(#halo)"/>']
    ring = 182
    for i, (name, body, light) in enumerate(ELEMENTS):
        a = math.radians(60 * i - 120)
        parts.append(gem(cx + ring * math.cos(a), cy + ring * math.sin(a), 92, body, light, "g" + name))
    parts.append(gem(cx, cy, 104, "#e0a838", "#fff4c8", "gcore"))
    return parts, defs


def emblem():
    w, h = 640, 600
    parts, defs = emblem_art(w, h)
    write("menu/emblem", w, h, "\n".join(parts), "\n".join(defs))


def app_icon():
    """The program's icon (window, desktop menu): the emblem on a rounded tile of the menus' night
    blue, so it reads on light and dark panels alike. Square, 256 pixels."""
    size, art = 256, 640
    parts, defs = emblem_art(art, art)
    defs.append('<linearGradient id="tile" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2c2a52"/>'
                '<stop offset="1" stop-color="#111026"/></linearGradient>')
    scale = size / art
    body = (f'<rect x="8" y="8" width="{size - 16}" height="{size - 16}" rx="44" fill="url(#tile)" '
            f'stroke="#8f86ff" stroke-opacity="0.6" stroke-width="6"/>'
            f'<g transform="translate({size / 2:.1f} {size / 2 + 2:.1f}) scale({scale * 0.94:.4f}) '
            f'translate({-art / 2} {-art / 2})">' + "\n".join(parts) + "</g>")
    write("app/icon", size, size, body, "\n".join(defs))


def row():
    """A list row of the level select: a dark rounded bar with a lighter rim (nine-sliced, 48)."""
    w, h = 400, 160
    defs = """
<linearGradient id="bar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2c2a52"/><stop offset="1" stop-color="#17162e"/></linearGradient>
"""
    body = f"""
<rect x="4" y="10" width="{w-8}" height="{h-12}" rx="40" fill="#000000" opacity="0.4"/>
<rect x="4" y="4" width="{w-8}" height="{h-14}" rx="40" fill="url(#bar)" stroke="#8f86ff" stroke-opacity="0.55" stroke-width="4"/>
<rect x="20" y="12" width="{w-40}" height="30" rx="15" fill="#ffffff" opacity="0.06"/>
"""
    write("menu/row", w, h, body, defs)


def badge():
    """The round level-number badge of a row (its colour is tinted per biome)."""
    w = h = 200
    defs = """
<radialGradient id="b" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#bdbdbd"/></radialGradient>
"""
    body = f"""
<polygon points="{pts(hexagon(100, 106, 92))}" fill="#000000" opacity="0.35"/>
<polygon points="{pts(hexagon(100, 100, 92))}" fill="url(#b)" stroke="#ffffff" stroke-width="6"/>
<polygon points="{pts(hexagon(100, 100, 70))}" fill="none" stroke="#000000" stroke-opacity="0.2" stroke-width="4"/>
"""
    write("menu/badge", w, h, body, defs)


if __name__ == "__main__":
    background()
    emblem()
    app_icon()
    row()
    badge()
