#!/usr/bin/env python3
"""Writes the playfield's SVG sources under assets/art/. The SVGs are checked in and are what the
build rasterises; this script is how they were laid out (shapes placed by hand-picked numbers and a
seeded scatter for embers, bubbles and stars). Sizes are at 100 pixels per world unit."""
import math
import os
import random

ROOT = os.path.dirname(os.path.abspath(__file__))

# Palette (the game's Colors, as 8-bit hex).
FIRE_RED, FIRE_ACCENT = "#b5080d", "#ff2c00"
WATER_BLUE, WATER_ACCENT = "#1f4fbd", "#003896"
SHADOW_GREY, SHADOW_ACCENT = "#1a1f1f", "#15141c"
POISON_PINK, POISON_ACCENT = "#b5008c", "#bf52bf"
GROWTH_GREEN, GROWTH_ACCENT = "#26a11f", "#9fea30"
EARTH_BROWN, EARTH_ACCENT = "#825429", "#3c2300"
WOOD_BROWN = "#784410"
EARTH_BG, GROWTH_BG, SHADOW_BG = "#716454", "#4b4d34", "#9c9b97"


def write(rel, w, h, body, defs=""):
    path = os.path.join(ROOT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        if defs:
            f.write(f"<defs>\n{defs}\n</defs>\n")
        f.write(body.strip() + "\n</svg>\n")


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def hexagon(cx, cy, w, h):
    """Pointy-top hexagon of width w and height h (rows overlap by a quarter)."""
    return [(cx, cy - h / 2), (cx + w / 2, cy - h / 4), (cx + w / 2, cy + h / 4),
            (cx, cy + h / 2), (cx - w / 2, cy + h / 4), (cx - w / 2, cy - h / 4)]


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def shade_for(p0, p1, cx, cy, light, dark, mid):
    """Colour of a bevel face by how much it faces the light from the top-left."""
    mx, my = (p0[0] + p1[0]) / 2 - cx, (p0[1] + p1[1]) / 2 - cy
    n = math.hypot(mx, my) or 1
    d = (-mx - my) / n / math.sqrt(2)
    return light if d > 0.35 else dark if d < -0.35 else mid


def bevel_hex(cx, cy, w, h, inner, light, mid, dark, face_id, face_top, face_bottom):
    outer = hexagon(cx, cy, w, h)
    inn = hexagon(cx, cy - h * 0.02, w * inner, h * inner)
    out = []
    for i in range(6):
        a, b = outer[i], outer[(i + 1) % 6]
        c, d = inn[(i + 1) % 6], inn[i]
        out.append(f'<polygon points="{pts([a, b, c, d])}" fill="{shade_for(a, b, cx, cy, light, dark, mid)}"/>')
    out.append(f'<polygon points="{pts(inn)}" fill="url(#{face_id})"/>')
    grad = (f'<linearGradient id="{face_id}" x1="0" y1="0" x2="0.3" y2="1">'
            f'<stop offset="0" stop-color="{face_top}"/><stop offset="1" stop-color="{face_bottom}"/></linearGradient>')
    return "\n".join(out), grad


# ---------------------------------------------------------------- blocks
def blocks():
    W, H = 120, 100
    cx, cy = 60, 50
    bw, bh = 114, 95  # a small gap between neighbours

    body, grad = bevel_hex(cx, cy, bw, bh, 0.80, "#ffffff", "#d4d4d4", "#8e8e8e", "face", "#fbfbfb", "#dcdcdc")
    write("blocks/hex_base", W, H, body, grad)

    # Body looks by health: the more health, the more worked the stone.
    for n in range(1, 5):
        parts = [body]
        for k in range(n - 1):
            s = 0.70 - k * 0.13
            parts.append(f'<polygon points="{pts(hexagon(cx, cy - 1, bw * s, bh * s))}" fill="none" '
                         f'stroke="#9a9a9a" stroke-width="2.6" stroke-linejoin="round"/>')
            parts.append(f'<polygon points="{pts(hexagon(cx + 0.8, cy, bw * s, bh * s))}" fill="none" '
                         f'stroke="#ffffff" stroke-width="1.2" stroke-linejoin="round" opacity="0.9"/>')
        if n >= 4:
            for x, y in hexagon(cx, cy - 1, bw * 0.64, bh * 0.64):
                parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3.4" fill="#a0a0a0"/>')
                parts.append(f'<circle cx="{x - 0.8:.1f}" cy="{y - 0.8:.1f}" r="1.6" fill="#ffffff"/>')
        write(f"blocks/outer_{n}", W, H, "\n".join(parts), grad)

    # Inner rings (tinted with the biome's accent): one more ring per health, a core at four.
    for n in range(1, 5):
        parts = []
        for k in range(min(n, 3)):
            s = 0.22 + k * 0.14
            parts.append(f'<polygon points="{pts(hexagon(cx, cy - 1, bw * s, bh * s))}" fill="none" '
                         f'stroke="#ffffff" stroke-width="{5.2 - k * 0.8:.1f}" stroke-linejoin="round"/>')
        if n >= 4:
            parts.append(f'<polygon points="{pts(hexagon(cx, cy - 1, bw * 0.11, bh * 0.11))}" fill="#ffffff"/>')
        write(f"blocks/inner_{n}", W, H, "\n".join(parts))

    # Soft drop shadow (white so a renderer can tint it). Its middle is always under the block's
    # body, so it is left out: the shadow is a band, and costs a fraction of the pixels to draw.
    sw, sh = 136, 116
    write("blocks/hex_shadow", sw, sh,
          f'<polygon points="{pts(hexagon(sw / 2, sh / 2, bw, bh))}" fill="#ffffff" filter="url(#blur)" mask="url(#hole)"/>',
          '<filter id="blur" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3.5"/></filter>'
          f'<mask id="hole"><rect width="{sw}" height="{sh}" fill="#ffffff"/>'
          f'<polygon points="{pts(hexagon(sw / 2 - 6, sh / 2 - 6, bw - 24, bh - 22))}" fill="#000000"/></mask>')

    # The default block: slate with a rune.
    body_d, grad_d = bevel_hex(cx, cy, bw, bh, 0.80, "#b9c3cc", "#7f8b96", "#46505a", "slate", "#97a3ae", "#6b7782")
    rune = (f'<path d="M60 30 L72 50 L60 70 L48 50 Z" fill="none" stroke="#e9eef2" stroke-width="3.5" stroke-linejoin="round" opacity="0.85"/>'
            f'<circle cx="60" cy="50" r="3.5" fill="#e9eef2" opacity="0.85"/>')
    write("blocks/hex_default", W, H, body_d + "\n" + rune, grad_d)

    # Crystals: faceted gems in the element's colours with its sign in the table facet.
    crystals = {
        "fire": ("#ffe27a", "#ff6a1f", FIRE_RED, "#4a0204"),
        "earth": ("#f0c48a", "#b47a3e", EARTH_BROWN, "#2e1a02"),
        "water": ("#b5e4ff", "#4d8ff0", WATER_BLUE, "#081c55"),
        "growth": ("#e4ff9a", GROWTH_ACCENT, GROWTH_GREEN, "#0b3d09"),
        "poison": ("#ffc2f4", "#dc62dc", POISON_PINK, "#3d002f"),
        "shadow": ("#a9a0cc", "#5b5478", "#2a2838", "#050507"),
    }
    signs = {
        "fire": "M60 35 C66 43 70 47 68 55 C67 61 63 65 60 65 C55 65 51 61 51 55 C51 50 55 48 56 42 C58 46 59 48 61 49 C62 45 62 40 60 35 Z",
        "earth": "M46 63 L56 44 L61 52 L65 46 L75 63 Z",
        "water": "M60 35 C64 44 70 50 70 56 C70 62 65 66 60 66 C55 66 50 62 50 56 C50 50 56 44 60 35 Z",
        "growth": "M50 63 C50 48 58 38 71 36 C71 52 63 61 50 63 Z M50 63 L63 47",
        "poison": "M60 36 C68 36 72 42 72 48 C72 53 69 55 67 56 L67 62 L53 62 L53 56 C51 55 48 53 48 48 C48 42 52 36 60 36 Z",
        "shadow": "M64 35 C55 37 50 44 50 51 C50 59 56 65 64 65 C59 61 57 56 57 50 C57 44 59 39 64 35 Z",
    }
    for name, (light, mid, base, dark) in crystals.items():
        outer = hexagon(cx, cy, bw, bh)
        table = [(x - 3, y - 3) for x, y in hexagon(cx, cy, bw * 0.5, bh * 0.5)]
        parts = [f'<polygon points="{pts(outer)}" fill="{dark}"/>']
        shades = [light, mid, base, dark, base, mid]
        for i in range(6):
            a, b = outer[i], outer[(i + 1) % 6]
            c, d = table[(i + 1) % 6], table[i]
            col = shade_for(a, b, cx, cy, light, dark, base) if i in (2, 3, 4) else shades[i]
            parts.append(f'<polygon points="{pts([a, b, c, d])}" fill="{col}" stroke="{dark}" stroke-width="0.8" stroke-opacity="0.5"/>')
            # Each crown facet split once more, for the cut look.
            m = lerp(a, b, 0.5)
            parts.append(f'<polygon points="{pts([m, b, c])}" fill="#ffffff" opacity="{0.10 if i < 3 else 0.0:.2f}"/>')
        parts.append(f'<polygon points="{pts(table)}" fill="url(#tbl)"/>')
        parts.append(f'<path d="{signs[name]}" fill="#ffffff" fill-opacity="0.55" stroke="{dark}" stroke-opacity="0.35" stroke-width="1.2" transform="translate(-3 -3) translate(60 50) scale(0.78) translate(-60 -50)"/>')
        parts.append(f'<polygon points="{pts([(34, 30), (50, 22), (46, 30)])}" fill="#ffffff" opacity="0.8"/>')
        parts.append(f'<circle cx="84" cy="30" r="2.2" fill="#ffffff" opacity="0.9"/>')
        grad = (f'<linearGradient id="tbl" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{light}"/>'
                f'<stop offset="0.55" stop-color="{mid}"/><stop offset="1" stop-color="{base}"/></linearGradient>')
        write(f"blocks/crystal_{name}", W, H, "\n".join(parts), grad)


# ---------------------------------------------------------------- ball, paddle, drops, field
def small_pieces():
    write("ball/ball", 40, 40, """
<circle cx="20" cy="20" r="19" fill="url(#g)"/>
<circle cx="20" cy="20" r="18.6" fill="none" stroke="#5d6570" stroke-width="0.8" stroke-opacity="0.6"/>
<ellipse cx="14" cy="12.5" rx="6" ry="4" fill="#ffffff" opacity="0.9" transform="rotate(-30 14 12.5)"/>""",
          '<radialGradient id="g" cx="0.38" cy="0.34" r="0.7"><stop offset="0" stop-color="#ffffff"/>'
          '<stop offset="0.55" stop-color="#e3e8ee"/><stop offset="1" stop-color="#8f9aa8"/></radialGradient>')

    # The ghost overlay: a violet aura with wisps around the ball, the ball itself left clear.
    wisps = []
    rnd = random.Random(7)
    for i in range(10):
        a = i / 10 * math.tau + rnd.uniform(-0.2, 0.2)
        r = rnd.uniform(24, 31)
        x, y = 40 + math.cos(a) * r, 40 + math.sin(a) * r
        wisps.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rnd.uniform(4, 7):.1f}" fill="#7d5cff" opacity="0.5"/>')
    write("ball/ghost", 80, 80, f"""
<g filter="url(#b)">
<circle cx="40" cy="40" r="27" fill="none" stroke="#5b3fd6" stroke-width="9" opacity="0.75"/>
{chr(10).join(wisps)}
</g>
<circle cx="40" cy="40" r="21.5" fill="none" stroke="#c9b8ff" stroke-width="2.2" opacity="0.95"/>
<path d="M40 13 A27 27 0 0 1 64 30" stroke="#ffffff" stroke-width="2" fill="none" opacity="0.6" stroke-linecap="round"/>""",
          '<filter id="b" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>')

    write("paddle/paddle", 200, 40, f"""
<rect x="2" y="5" width="196" height="30" rx="15" fill="#3b2410"/>
<rect x="4" y="6" width="192" height="26" rx="13" fill="url(#body)"/>
<rect x="14" y="9" width="172" height="6" rx="3" fill="#ffffff" opacity="0.55"/>
<rect x="70" y="15" width="60" height="10" rx="5" fill="#3b2410" opacity="0.85"/>
<rect x="73" y="17" width="54" height="6" rx="3" fill="url(#gem)"/>
<circle cx="24" cy="20" r="3" fill="{WOOD_BROWN}"/><circle cx="176" cy="20" r="3" fill="{WOOD_BROWN}"/>""",
          f'<linearGradient id="body" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f5ecd6"/>'
          f'<stop offset="0.6" stop-color="#cdbb93"/><stop offset="1" stop-color="{WOOD_BROWN}"/></linearGradient>'
          '<linearGradient id="gem" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#7be0ff"/>'
          '<stop offset="0.5" stop-color="#e8fbff"/><stop offset="1" stop-color="#7be0ff"/></linearGradient>')

    write("paddle/sticky", 40, 48, f"""
<path d="M30 6 C16 6 6 13 6 24 C6 35 16 42 30 42 L36 42 L36 6 Z" fill="{GROWTH_GREEN}" opacity="0.95"/>
<path d="M14 40 C13 44 14 46 16 46 C18 46 19 44 18 40 Z" fill="{GROWTH_GREEN}"/>
<path d="M30 6 C18 7 11 13 10 21 C16 14 24 11 34 11 Z" fill="{GROWTH_ACCENT}" opacity="0.9"/>
<circle cx="17" cy="27" r="3" fill="{GROWTH_ACCENT}" opacity="0.8"/><circle cx="25" cy="33" r="2" fill="{GROWTH_ACCENT}" opacity="0.8"/>""")

    write("drops/essence", 36, 48, """
<path d="M18 3 C24 14 31 21 31 30 C31 38 25 45 18 45 C11 45 5 38 5 30 C5 21 12 14 18 3 Z" fill="#d9d9d9"/>
<path d="M18 3 C24 14 31 21 31 30 L18 30 Z" fill="#ffffff"/>
<path d="M5 30 C5 38 11 45 18 45 L18 30 Z" fill="#a6a6a6"/>
<path d="M18 30 L31 30 C31 38 25 45 18 45 Z" fill="#c4c4c4"/>
<ellipse cx="13" cy="23" rx="3" ry="5" fill="#ffffff" transform="rotate(25 13 23)"/>""")

    # The drop's rim: a light ring (tinted per element) inside a thin dark edge, so the drop stands
    # out on dark and light backdrops alike.
    drop = "M18 3 C24 14 31 21 31 30 C31 38 25 45 18 45 C11 45 5 38 5 30 C5 21 12 14 18 3 Z"
    write("drops/rim", 36, 48, f"""
<path d="{drop}" fill="none" stroke="#140c06" stroke-opacity="0.8" stroke-width="5" stroke-linejoin="round"/>
<path d="{drop}" fill="none" stroke="#ffffff" stroke-width="2.4" stroke-linejoin="round"/>""")

    # The paddle's flash when a ball strikes it: a soft light over the whole bar.
    write("paddle/flash", 240, 72, """
<rect x="22" y="18" width="196" height="36" rx="18" fill="#fff6da" filter="url(#b)"/>
<rect x="34" y="26" width="172" height="12" rx="6" fill="#ffffff" opacity="0.9" filter="url(#s)"/>""",
          '<filter id="b" x="-20%" y="-60%" width="140%" height="220%"><feGaussianBlur stdDeviation="7"/></filter>'
          '<filter id="s" x="-20%" y="-60%" width="140%" height="220%"><feGaussianBlur stdDeviation="2"/></filter>')

    write("drops/glow", 96, 96, '<circle cx="48" cy="48" r="47" fill="url(#g)"/>',
          '<radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>'
          '<stop offset="0.35" stop-color="#ffffff" stop-opacity="0.45"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')

    # Fall-out barrier: a wall of earthen slabs with glowing seams, the field's width.
    slabs = []
    rnd = random.Random(11)
    x = 0
    while x < 1260:
        w = rnd.randint(70, 120)
        top = rnd.uniform(4, 9)
        slabs.append(f'<path d="M{x + 2} {top:.1f} L{x + w - 2} {top + rnd.uniform(-2, 2):.1f} L{x + w - 1} 36 L{x + 1} 36 Z" fill="url(#slab)" stroke="#2b1804" stroke-width="2"/>')
        slabs.append(f'<path d="M{x + 6} {top + 3:.1f} L{x + w - 8} {top + 3:.1f}" stroke="#e8c08a" stroke-width="2" opacity="0.6"/>')
        x += w
    write("field/barrier", 1260, 40, f"""
<rect x="0" y="14" width="1260" height="18" fill="#ffb347" opacity="0.9" filter="url(#glow)"/>
{chr(10).join(slabs)}""",
          f'<linearGradient id="slab" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b98a55"/>'
          f'<stop offset="1" stop-color="{EARTH_BROWN}"/></linearGradient>'
          '<filter id="glow" x="-5%" y="-100%" width="110%" height="300%"><feGaussianBlur stdDeviation="4"/></filter>')

    # Fog tile: a smoky hexagon well larger than its cell, so neighbours melt into one another and
    # the field reads as one dark cloud; faint wisps keep it from looking flat.
    rnd = random.Random(5)
    puffs = "\n".join(f'<circle cx="{rnd.uniform(50, 120):.1f}" cy="{rnd.uniform(45, 100):.1f}" r="{rnd.uniform(14, 24):.1f}" '
                      f'fill="#4a4266" opacity="{rnd.uniform(0.12, 0.26):.2f}"/>' for _ in range(6))
    write("field/fog", 170, 145, f"""
<g filter="url(#soft)">
<polygon points="{pts(hexagon(85, 72.5, 146, 124))}" fill="#1c1829" opacity="0.96"/>
{puffs}
</g>""", '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="7"/></filter>')

    # Ball hit: a bright burst with sparks.
    rays = []
    for i in range(10):
        a = i / 10 * math.tau + 0.2
        r0, r1 = 12, 36 if i % 2 == 0 else 27
        rays.append(f'<path d="M{40 + math.cos(a - 0.08) * r0:.1f} {40 + math.sin(a - 0.08) * r0:.1f} '
                    f'L{40 + math.cos(a) * r1:.1f} {40 + math.sin(a) * r1:.1f} '
                    f'L{40 + math.cos(a + 0.08) * r0:.1f} {40 + math.sin(a + 0.08) * r0:.1f} Z" fill="#ffffff" opacity="0.9"/>')
    write("effects/ball_hit", 80, 80, f"""
<circle cx="40" cy="40" r="22" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.7"/>
{chr(10).join(rays)}
<circle cx="40" cy="40" r="10" fill="url(#core)"/>""",
          '<radialGradient id="core"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')


def explosion():
    """Six frames of a block bursting: flash, star, ring and shards, then smoke and sparks."""
    S = 140
    c = S / 2
    rnd = random.Random(3)
    shards = [(rnd.uniform(0, math.tau), rnd.uniform(0.7, 1.2), rnd.uniform(5, 9)) for _ in range(12)]
    defs = ('<radialGradient id="flash"><stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
            '<filter id="smoke" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="4"/></filter>')
    for f in range(6):
        t = f / 5
        parts = []
        if f <= 2:
            parts.append(f'<circle cx="{c}" cy="{c}" r="{34 + 20 * f:.1f}" fill="url(#flash)" opacity="{1 - 0.25 * f:.2f}"/>')
        if f == 0:
            # The crack of the block giving way: a bright core with short spikes.
            spikes = []
            for i in range(12):
                a = i / 12 * math.tau
                r = 30 if i % 2 == 0 else 14
                spikes.append((c + math.cos(a) * r, c + math.sin(a) * r))
            parts.append(f'<polygon points="{pts(spikes)}" fill="#ffffff"/>')
        if 1 <= f <= 3:
            n = 8
            star = []
            for i in range(n * 2):
                a = i / (n * 2) * math.tau
                r = (34 + 14 * f) if i % 2 == 0 else (14 + 6 * f)
                star.append((c + math.cos(a) * r, c + math.sin(a) * r))
            parts.append(f'<polygon points="{pts(star)}" fill="#ffffff" opacity="{0.85 - 0.2 * (f - 1):.2f}"/>')
        if f >= 2:
            ring = 26 + 11 * f
            parts.append(f'<circle cx="{c}" cy="{c}" r="{ring:.1f}" fill="none" stroke="#ffffff" stroke-width="{7 - f:.1f}" opacity="{1.1 - 0.2 * f:.2f}"/>')
        if f >= 2:
            for a, k, s in shards:
                d = (20 + 12 * f) * k
                x, y = c + math.cos(a) * d, c + math.sin(a) * d
                tri = [(x + math.cos(a + 2.1 * j + f) * s, y + math.sin(a + 2.1 * j + f) * s) for j in range(3)]
                parts.append(f'<polygon points="{pts(tri)}" fill="#ffffff" opacity="{1.2 - 0.2 * f:.2f}"/>')
        if f >= 4:
            for i in range(6):
                a = i / 6 * math.tau + 0.4
                d = 30 + 8 * (f - 4)
                parts.append(f'<circle cx="{c + math.cos(a) * d:.1f}" cy="{c + math.sin(a) * d:.1f}" r="{13 + 4 * (f - 4)}" '
                             f'fill="#e6e6e6" opacity="{0.85 - 0.25 * (f - 4):.2f}" filter="url(#smoke)"/>')
            # Last sparks flying out.
            for i in range(8):
                a = i / 8 * math.tau + 0.2
                d = 46 + 10 * (f - 4)
                parts.append(f'<circle cx="{c + math.cos(a) * d:.1f}" cy="{c + math.sin(a) * d:.1f}" r="{3.5 - (f - 4):.1f}" fill="#ffffff"/>')
        write(f"effects/explosion_{f}", S, S, "\n".join(parts), defs)


if __name__ == "__main__":
    blocks()
    small_pieces()
    explosion()
    import backdrops  # noqa: E402  (the six biome backdrops live in their own file)
    backdrops.main(write)
    import field_effects  # noqa: E402  (the element deaths' and the boss's effects, likewise)
    field_effects.main(write)
