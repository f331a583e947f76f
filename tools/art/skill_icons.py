#!/usr/bin/env python3
"""Draws the skill icons (assets/art/skills/<PowerUp>.svg) and the essence icons
(assets/art/essence/<Element>.svg): 128 x 128 hexagon badges in each element's palette colours,
read from src/core/Colors.h so that the art follows the palette. Each icon's picture is composed
below from a few bold shapes so it still reads at 96 px. Run it again after changing a picture
or the palette; the SVG files are the art sources the build rasterises.
"""
import json
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
WHITE = "#ffffff"


def palette():
    text = (ROOT / "src/core/Colors.h").read_text()
    colours = {}
    for name, body in re.findall(r"eng::Color (\w+)\{([^}]*)\}", text):
        r, g, b, _ = [float(v.strip().rstrip("f")) for v in body.split(",")]
        colours[name] = "#" + "".join(f"{round(min(max(c, 0), 1) * 255):02x}" for c in (r, g, b))
    return colours


C = palette()
ELEMENT_COLOURS = {
    # main, accent (ring), button (badge highlight), ink details
    "Fire": (C["FireRed"], C["FireRedAccent"], C["FireRedButton"]),
    "Earth": (C["EarthBrown"], C["EarthBrownAccent"], C["EarthBrownButton"]),
    "Water": (C["WaterBlue"], C["WaterBlueAccent"], C["WaterBlueButton"]),
    "Growth": (C["GrowthGreen"], C["GrowthGreenAccent"], C["GrowthGreenButton"]),
    "Poison": (C["PoisonPink"], C["PoisonPinkAccent"], C["PoisonPinkButton"]),
    # Shadow's accent is near black; its light background tint rings the dark badge instead.
    "Shadow": (C["ShadowGrey"], C["ShadowGreyBackground"], C["ShadowGreyButton"]),
}


# ---- shape helpers (all return SVG text) ------------------------------------------------------

def hex_points(cx, cy, r):
    return " ".join(f"{cx + r * math.cos(math.radians(90 + 60 * k)):.1f},{cy - r * math.sin(math.radians(90 + 60 * k)):.1f}"
                    for k in range(6))


def hexagon(cx, cy, r, fill=WHITE, stroke=None, sw=0):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ""
    return f'<polygon points="{hex_points(cx, cy, r)}" fill="{fill}"{s}/>'


def ball(cx, cy, r, fill=WHITE, stroke=None, sw=0):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}/>'


def line(x1, y1, x2, y2, colour=WHITE, w=6, dash=None):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{colour}" stroke-width="{w}" stroke-linecap="round"{d}/>'


def path(d, fill=WHITE, stroke=None, sw=0):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}/>'


def stroke_path(d, colour=WHITE, w=6, dash=None):
    dd = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{w}" '
            f'stroke-linecap="round" stroke-linejoin="round"{dd}/>')


def arrow(x1, y1, x2, y2, colour=WHITE, w=6, head=12):
    a = math.atan2(y2 - y1, x2 - x1)
    hx1, hy1 = x2 - head * math.cos(a - 0.5), y2 - head * math.sin(a - 0.5)
    hx2, hy2 = x2 - head * math.cos(a + 0.5), y2 - head * math.sin(a + 0.5)
    return line(x1, y1, x2, y2, colour, w) + path(f"M{x2:.1f},{y2:.1f} L{hx1:.1f},{hy1:.1f} L{hx2:.1f},{hy2:.1f} Z",
                                                   colour, colour, 3)


def tongue(cx, cy, h, w):
    return (f"M{cx},{cy - h / 2} C{cx + w * 0.15},{cy - h * 0.2} {cx + w / 2},{cy - h * 0.1} {cx + w / 2},{cy + h * 0.18} "
            f"C{cx + w / 2},{cy + h * 0.4} {cx + w * 0.25},{cy + h / 2} {cx},{cy + h / 2} "
            f"C{cx - w * 0.25},{cy + h / 2} {cx - w / 2},{cy + h * 0.4} {cx - w / 2},{cy + h * 0.18} "
            f"C{cx - w / 2},{cy - h * 0.05} {cx - w * 0.2},{cy - h * 0.1} {cx},{cy - h / 2} Z ")


def flame(cx, cy, s, fill=WHITE, inner=None):
    # A tall middle tongue with two short ones leaning out at its foot, s = height.
    d = (tongue(cx, cy, s, s * 0.58) + tongue(cx - s * 0.26, cy + s * 0.16, s * 0.6, s * 0.34) +
         tongue(cx + s * 0.26, cy + s * 0.16, s * 0.6, s * 0.34))
    out = path(d, fill)
    if inner:
        out += path(tongue(cx, cy + s * 0.18, s * 0.5, s * 0.3), inner)
    return out


def drop(cx, cy, s, fill=WHITE):
    h, w = s, s * 0.7
    d = (f"M{cx},{cy - h / 2} C{cx + w * 0.2},{cy - h * 0.15} {cx + w / 2},{cy} {cx + w / 2},{cy + h * 0.2} "
         f"A{w / 2},{w / 2} 0 0 1 {cx - w / 2},{cy + h * 0.2} C{cx - w / 2},{cy} {cx - w * 0.2},{cy - h * 0.15} {cx},{cy - h / 2} Z")
    return path(d, fill)


def leaf(cx, cy, s, fill=WHITE, vein=None, angle=0):
    d = f"M{cx},{cy - s / 2} C{cx + s * 0.45},{cy - s * 0.2} {cx + s * 0.4},{cy + s * 0.3} {cx},{cy + s / 2} " \
        f"C{cx - s * 0.4},{cy + s * 0.3} {cx - s * 0.45},{cy - s * 0.2} {cx},{cy - s / 2} Z"
    out = path(d, fill)
    if vein:
        out += line(cx, cy - s * 0.35, cx, cy + s * 0.45, vein, max(2, s / 14))
    return f'<g transform="rotate({angle} {cx} {cy})">{out}</g>' if angle else out


def moon(cx, cy, r, fill=WHITE, cut="#000"):
    # A crescent: a disc with a bite taken out towards the upper right.
    return (f'<mask id="m{cx}{cy}{r}"><rect width="128" height="128" fill="#fff"/>'
            f'<circle cx="{cx + r * 0.45}" cy="{cy - r * 0.3}" r="{r * 0.85}" fill="#000"/></mask>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" mask="url(#m{cx}{cy}{r})"/>')


def rock(cx, cy, s, fill=WHITE, line_colour=None):
    pts = [(-0.5, 0.3), (-0.35, -0.2), (-0.05, -0.45), (0.35, -0.3), (0.5, 0.1), (0.3, 0.42), (-0.2, 0.45)]
    d = "M" + " L".join(f"{cx + x * s:.1f},{cy + y * s:.1f}" for x, y in pts) + " Z"
    out = path(d, fill)
    if line_colour:
        out += stroke_path(f"M{cx - 0.2 * s:.1f},{cy - 0.05 * s:.1f} L{cx + 0.05 * s:.1f},{cy + 0.1 * s:.1f} "
                           f"L{cx + 0.3 * s:.1f},{cy - 0.05 * s:.1f}", line_colour, max(2, s / 16))
    return out


def heart(cx, cy, s, fill=WHITE):
    r = 0.27 * s
    d = (f"M{cx},{cy + s * 0.42} L{cx - s * 0.45},{cy - s * 0.02} A{r},{r} 0 0 1 {cx},{cy - s * 0.3} "
         f"A{r},{r} 0 0 1 {cx + s * 0.45},{cy - s * 0.02} Z")
    return path(d, fill)


def paddle(cx, cy, w, fill=WHITE, h=12):
    return f'<rect x="{cx - w / 2}" y="{cy - h / 2}" width="{w}" height="{h}" rx="{h / 2}" fill="{fill}"/>'


def gem(cx, cy, s, fill=WHITE, edge=None):
    top, mid, bot = cy - s * 0.45, cy - s * 0.15, cy + s * 0.5
    d = (f"M{cx - s * 0.3},{top} L{cx + s * 0.3},{top} L{cx + s * 0.5},{mid} L{cx},{bot} L{cx - s * 0.5},{mid} Z")
    out = path(d, fill)
    if edge:
        out += stroke_path(f"M{cx - s * 0.5},{mid} L{cx + s * 0.5},{mid} M{cx - s * 0.15},{top} L{cx - s * 0.22},{mid} "
                           f"L{cx},{bot} L{cx + s * 0.22},{mid} L{cx + s * 0.15},{top}", edge, max(2, s / 22))
    return out


def plus(cx, cy, s, colour=WHITE, w=8):
    return line(cx - s / 2, cy, cx + s / 2, cy, colour, w) + line(cx, cy - s / 2, cx, cy + s / 2, colour, w)


def text(x, y, t, size, colour=WHITE, weight="bold"):
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="{size}" font-weight="{weight}" '
            f'fill="{colour}" text-anchor="middle">{t}</text>')


def speed_lines(x, y, n, colour=WHITE):
    return "".join(line(x - 30 + 6 * i, y - 12 + 12 * i, x - 8 + 6 * i, y - 12 + 12 * i, colour, 5) for i in range(n))


def chevrons(x, y, n, colour=WHITE):
    return "".join(stroke_path(f"M{x + 14 * i},{y - 12} L{x + 12 + 14 * i},{y} L{x + 14 * i},{y + 12}", colour, 6)
                   for i in range(n))


def sparkle(cx, cy, s, colour=WHITE):
    d = (f"M{cx},{cy - s} Q{cx},{cy} {cx + s},{cy} Q{cx},{cy} {cx},{cy + s} Q{cx},{cy} {cx - s},{cy} "
         f"Q{cx},{cy} {cx},{cy - s} Z")
    return path(d, colour)


def crack(cx, cy, s, colour):
    return stroke_path(f"M{cx - s * 0.1},{cy - s / 2} L{cx + s * 0.12},{cy - s * 0.1} L{cx - s * 0.12},{cy + s * 0.12} "
                       f"L{cx + s * 0.08},{cy + s / 2}", colour, max(3, s / 10))


def burst(cx, cy, r1, r2, n, colour=WHITE):
    pts = []
    for k in range(2 * n):
        r = r2 if k % 2 == 0 else r1
        a = math.pi * k / n - math.pi / 2
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{colour}"/>'


def skull(cx, cy, s, fill=WHITE, hole="#000"):
    return (ball(cx, cy - s * 0.08, s * 0.42, fill) +
            f'<rect x="{cx - s * 0.24}" y="{cy + s * 0.1}" width="{s * 0.48}" height="{s * 0.3}" rx="{s * 0.06}" fill="{fill}"/>' +
            ball(cx - s * 0.16, cy - s * 0.06, s * 0.11, hole) + ball(cx + s * 0.16, cy - s * 0.06, s * 0.11, hole) +
            line(cx - s * 0.08, cy + s * 0.3, cx - s * 0.08, cy + s * 0.4, hole, max(2, s / 20)) +
            line(cx + s * 0.08, cy + s * 0.3, cx + s * 0.08, cy + s * 0.4, hole, max(2, s / 20)))


def clock(cx, cy, r, face=WHITE, hand="#000"):
    return (ball(cx, cy, r, face) + line(cx, cy, cx, cy - r * 0.65, hand, 6) + line(cx, cy, cx + r * 0.45, cy + r * 0.2, hand, 6)
            + ball(cx, cy, 5, hand))


def hourglass(cx, cy, s, frame=WHITE, sand="#000"):
    w, h = s * 0.55, s
    return (path(f"M{cx - w / 2},{cy - h / 2} L{cx + w / 2},{cy - h / 2} L{cx + 4},{cy} L{cx + w / 2},{cy + h / 2} "
                 f"L{cx - w / 2},{cy + h / 2} L{cx - 4},{cy} Z", frame) +
            path(f"M{cx - w * 0.3},{cy + h * 0.42} L{cx + w * 0.3},{cy + h * 0.42} L{cx},{cy + h * 0.12} Z", sand) +
            path(f"M{cx - w * 0.22},{cy - h * 0.3} L{cx + w * 0.22},{cy - h * 0.3} L{cx},{cy - h * 0.1} Z", sand))


def spiral(cx, cy, r, colour=WHITE, w=6):
    pts = []
    for i in range(0, 200):
        t = i / 199 * 3.2 * math.pi
        rr = r * (0.12 + 0.88 * i / 199)
        pts.append(f"{cx + rr * math.cos(t):.1f},{cy + rr * math.sin(t):.1f}")
    return stroke_path("M" + " L".join(pts), colour, w)


# ---- the pictures ---------------------------------------------------------------------------
# Each takes (main, accent, button) colours and returns the picture drawn over the badge.

def harvest(symbol):
    def draw(m, a, b):
        return gem(58, 66, 62, WHITE, b) + symbol(58, 58, m) + ball(94, 36, 16, a) + plus(94, 36, 16, WHITE, 6)
    return draw


PICTURES = {
    # Fire
    "FireGainMoreEssence": harvest(lambda x, y, m: flame(x, y, 24, m)),
    "FireBallSpeedUp1": lambda m, a, b: speed_lines(56, 64, 3, b) + ball(76, 64, 20) + chevrons(38, 98, 1),
    "FireBallDamageUp1": lambda m, a, b: (hexagon(80, 76, 28, b) + crack(80, 76, 40, m) + line(26, 30, 40, 40, a, 6) +
                                          ball(50, 50, 16)),
    "FireBallSpeedUp2": lambda m, a, b: speed_lines(56, 64, 3, b) + ball(76, 64, 20) + chevrons(34, 98, 2),
    "FireBallDamageUp2": lambda m, a, b: (hexagon(80, 76, 28, b) + crack(72, 74, 40, m) + crack(90, 78, 36, m) +
                                          line(22, 34, 36, 44, a, 6) + line(30, 24, 42, 36, a, 6) + ball(50, 50, 16)),
    "FireBlast": lambda m, a, b: flame(64, 52, 48, WHITE, a) + paddle(64, 98, 52, b),
    "FireExplosionUp": lambda m, a, b: burst(64, 62, 26, 46, 10, b) + burst(64, 62, 14, 30, 8, WHITE) + ball(64, 62, 10, a),
    "FireCreateFireElement": lambda m, a, b: hexagon(60, 66, 34, b) + flame(60, 66, 36, a) + sparkle(96, 34, 14),
    "FireMassiveFireball": lambda m, a, b: (path("M24,100 L58,50 L80,72 Z", b) + line(22, 80, 46, 56, WHITE, 6) +
                                            line(44, 102, 68, 78, WHITE, 6) + ball(72, 52, 28, WHITE) + flame(72, 52, 34, a)),
    # Earth
    "EarthSpawn3Elements": lambda m, a, b: hexagon(44, 50, 20, WHITE) + hexagon(84, 50, 20, WHITE) + hexagon(64, 84, 20, WHITE)
                                           + rock(44, 50, 20, a) + rock(84, 50, 20, a) + rock(64, 84, 20, a),
    "EarthQuakingHit": lambda m, a, b: (hexagon(60, 64, 22, WHITE) + hexagon(92, 64, 14, b) + ball(26, 64, 12) +
                                        stroke_path("M80,40 Q86,44 80,50 M80,78 Q86,84 80,88", WHITE, 5) +
                                        stroke_path("M104,44 L110,52 L104,58", WHITE, 4)),
    "EarthGainMoreEssence": harvest(lambda x, y, m: rock(x, y, 26, m)),
    "EarthFallOutBarrier": lambda m, a, b: (paddle(64, 46, 54) + ball(64, 30, 9, b) +
                                            "".join(f'<rect x="{x}" y="{y}" width="22" height="12" rx="2" fill="{b}"/>'
                                                    for x, y in [(24, 68), (48, 68), (72, 68), (96, 68), (36, 82), (60, 82), (84, 82)])),
    "EarthNoPaddleStun": lambda m, a, b: (path("M64,26 L94,36 L92,66 Q86,88 64,98 Q42,88 36,66 L34,36 Z", WHITE) +
                                          rock(64, 58, 28, a) + line(44, 40, 84, 80, m, 7)),
    "EarthHeavyBall": lambda m, a, b: (hexagon(98, 84, 12, b) + hexagon(80, 70, 12, b) + ball(48, 50, 26, WHITE) +
                                       rock(48, 50, 28, a) + line(70, 90, 100, 56, WHITE, 4, "6 6")),
    "EarthElementPaddleBounce": lambda m, a, b: (paddle(64, 96, 56) + stroke_path("M40,40 Q52,96 64,88 Q78,80 88,44", b, 5, "8 6")
                                                 + rock(40, 38, 24, WHITE) + arrow(84, 60, 90, 34)),
    "EarthMagneticPaddle": lambda m, a, b: (stroke_path("M40,36 L40,64 A24,24 0 0 0 88,64 L88,36", WHITE, 18) +
                                            f'<rect x="31" y="28" width="18" height="14" fill="{b}"/>'
                                            f'<rect x="79" y="28" width="18" height="14" fill="{b}"/>' +
                                            stroke_path("M24,100 Q64,112 104,100", b, 4, "4 6")),
    "EarthQuake": lambda m, a, b: (path("M20,70 L108,70 L108,100 L20,100 Z", WHITE) +
                                   stroke_path("M64,70 L56,80 L70,88 L60,100", a, 6) +
                                   stroke_path("M30,54 L40,44 M98,54 L88,44 M64,52 L64,36", WHITE, 6)),
    # Growth
    "GrowthGainMoreEssence": harvest(lambda x, y, m: leaf(x, y, 28, m)),
    "GrowthBallSizeUp1": lambda m, a, b: ball(60, 66, 24) + leaf(60, 30, 20, a, None, 30) + arrow(88, 90, 104, 104, b, 5, 10),
    "GrowthPaddleWidthUp": lambda m, a, b: paddle(64, 66, 60, WHITE, 16) + arrow(40, 92, 16, 92, b) + arrow(88, 92, 112, 92, b)
                                           + leaf(64, 40, 24, a, None, 0),
    "GrowthBallSizeUp2": lambda m, a, b: (ball(64, 62, 34, b) + ball(64, 62, 26) + leaf(64, 26, 20, a, None, -20) +
                                          leaf(80, 28, 16, a, None, 40)),
    "GrowthSideSticky": lambda m, a, b: paddle(64, 56, 76, WHITE, 16) + drop(30, 80, 20, a) + drop(98, 80, 20, a) + ball(64, 36, 10, b),
    "GrowthSpawnUnderTop": lambda m, a, b: (f'<rect x="20" y="28" width="88" height="10" rx="4" fill="{WHITE}"/>' +
                                            leaf(36, 56, 26, a, None, 20) + leaf(64, 60, 30, WHITE) + leaf(92, 56, 26, a, None, -20) +
                                            ball(64, 96, 9, b)),
    "GrowthHighPointSpawn": lambda m, a, b: "".join(leaf(64, 44, 34, a if k % 2 else WHITE, None, 72 * k) for k in range(5))
                                            + ball(64, 64, 12, b) + text(64, 104, "+", 30),
    "GrowthCreateGrowthElement": lambda m, a, b: (hexagon(60, 66, 34, b) + stroke_path("M44,92 Q48,64 62,58 Q78,52 74,36", WHITE, 6)
                                                  + leaf(76, 52, 18, a, None, 50) + leaf(48, 70, 16, a, None, -40) + sparkle(98, 32, 14)),
    "GrowthStickyPaddle": lambda m, a, b: (path("M22,72 L106,72 L98,88 L30,88 Z", WHITE) +
                                           path("M28,72 L34,56 L40,72 M48,72 L54,56 L60,72 M68,72 L74,56 L80,72 M88,72 L94,56 L100,72", a) +
                                           ball(64, 42, 12, b)),
    # Poison
    "PoisonGainMoreEssence": harvest(lambda x, y, m: drop(x, y, 26, m)),
    "PoisonBallDamageUp": lambda m, a, b: (ball(52, 68, 24) + path("M70,52 L104,24 L76,60 Z", b) + drop(96, 58, 14, a) +
                                           drop(32, 44, 12, a)),
    "PoisonPoisonSpread": lambda m, a, b: (hexagon(64, 40, 16, WHITE) + hexagon(38, 84, 16, WHITE) + hexagon(90, 84, 16, WHITE) +
                                           drop(64, 40, 16, a) + drop(38, 84, 16, a) + drop(90, 84, 16, a) +
                                           line(56, 54, 46, 70, b, 4, "4 5") + line(72, 54, 82, 70, b, 4, "4 5")),
    "PoisonExtendDuration": lambda m, a, b: hourglass(52, 64, 64, WHITE, a) + drop(92, 76, 28, b) + arrow(92, 50, 92, 26, WHITE, 5, 10),
    "PoisonStartPoisoned": lambda m, a, b: paddle(64, 92, 60) + ball(64, 64, 18, a) + drop(40, 40, 16, b) + drop(88, 36, 18, b)
                                           + drop(64, 28, 12, WHITE),
    "PoisonIncreaseBaseCombo": lambda m, a, b: (path("M52,28 L76,28 L76,50 L96,92 Q98,100 90,100 L38,100 Q30,100 32,92 L52,50 Z", WHITE) +
                                                path("M44,74 L84,74 L94,94 L34,94 Z", a) + text(64, 68, "2", 22, m) +
                                                arrow(102, 60, 102, 32, b, 5, 10)),
    "PoisonXHitsPoison": lambda m, a, b: (ball(36, 70, 14) + ball(64, 70, 14) + ball(92, 70, 14) +
                                          drop(36, 40, 16, a) + drop(64, 36, 18, a) + drop(92, 40, 16, a) +
                                          stroke_path("M20,96 Q34,86 48,96 Q62,106 76,96 Q90,86 108,96", b, 5)),
    "PoisonMaxCombo": lambda m, a, b: burst(64, 62, 30, 48, 12, b) + text(64, 78, "×2", 40, m),
    "PoisonSpray": lambda m, a, b: (path("M32,90 L54,90 L54,106 L32,106 Z", WHITE) + path("M38,90 L44,76 L50,90 Z", WHITE) +
                                    "".join(drop(44 + 40 * math.cos(math.radians(ang)), 78 - 40 * math.sin(math.radians(ang)), 14,
                                                 a if i % 2 else WHITE) for i, ang in enumerate([10, 35, 60, 85, 110]))),
    # Shadow
    "ShadowGainMoreEssence": harvest(lambda x, y, m: moon(x, y, 12, m)),
    "ShadowDisableShadow": lambda m, a, b: (path("M20,64 Q64,24 108,64 Q64,104 20,64 Z", WHITE) + ball(64, 64, 16, a) + ball(64, 64, 7, m)
                                            + "".join(line(64 + 40 * math.cos(t), 64 + 40 * math.sin(t), 64 + 52 * math.cos(t),
                                                           64 + 52 * math.sin(t), WHITE, 5) for t in [-2.4, -1.57, -0.75])),
    "ShadowLaunch": lambda m, a, b: (paddle(64, 98, 50) + ball(64, 82, 9, WHITE) + arrow(60, 74, 32, 40) + arrow(68, 74, 96, 40, a) +
                                     ball(28, 34, 11, WHITE) + ball(100, 34, 11, a)),
    "ShadowXHitsShadowBall": lambda m, a, b: (path("M44,44 Q30,72 22,94 Q48,84 56,72 Z", a) + ball(70, 50, 22, a, WHITE, 5) +
                                              ball(64, 44, 5, WHITE) + ball(78, 44, 5, WHITE) + text(90, 100, "+1", 24)),
    "ShadowWormHole": lambda m, a, b: spiral(64, 62, 40, WHITE, 7) + ball(64, 62, 8, a),
    "ShadowTrail": lambda m, a, b: (stroke_path("M22,96 Q40,60 70,56", a, 14) + stroke_path("M30,100 Q54,76 76,62", WHITE, 4, "5 6") +
                                    ball(82, 50, 18, WHITE) + hexagon(40, 44, 12, a)),
    "ShadowTeleporterPaddle": lambda m, a, b: (paddle(64, 98, 56) + ball(64, 32, 14, WHITE) + ball(64, 82, 8, a) +
                                               line(64, 72, 64, 52, WHITE, 5, "5 6") + sparkle(40, 40, 10, a) + sparkle(88, 40, 10, a)),
    "ShadowMultipleBalls": lambda m, a, b: ball(64, 40, 17) + ball(44, 74, 17, a) + ball(84, 74, 17) + plus(96, 34, 18, WHITE, 6),
    "ShadowSlowTime": lambda m, a, b: clock(60, 66, 34, WHITE, m) + moon(96, 32, 14, a),
    # Water
    "WaterGainMoreEssence": harvest(lambda x, y, m: drop(x, y, 26, m)),
    "WaterExtraLife1": lambda m, a, b: heart(64, 64, 62) + drop(64, 64, 24, a),
    "WaterExtraLife2": lambda m, a, b: heart(46, 58, 44, b) + heart(80, 72, 48) + drop(80, 72, 18, a),
    "WaterExtraLife3": lambda m, a, b: heart(40, 76, 36, b) + heart(88, 76, 36, b) + heart(64, 50, 44) + drop(64, 50, 16, a),
    "WaterBouncePredictor": lambda m, a, b: (paddle(40, 100, 36) + ball(40, 86, 9) +
                                             stroke_path("M40,76 L84,40 L106,58 L86,74", WHITE, 4, "4 7") + ball(86, 74, 6, a)),
    "WaterGeyserLaunch": lambda m, a, b: (path("M34,100 Q40,70 48,66 Q56,70 62,100 Z", WHITE) + drop(40, 58, 12, a) + drop(58, 54, 12, a)
                                          + ball(48, 44, 10) + arrow(56, 38, 98, 22, b, 5, 11)),
    "WaterAdditionalPaddle": lambda m, a, b: paddle(38, 84, 40) + paddle(90, 84, 40, b) + ball(64, 50, 12) + drop(64, 26, 14, a),
    "WaterPickElementDirection": lambda m, a, b: spiral(54, 70, 30, WHITE, 6) + arrow(64, 60, 104, 24, a, 7, 14),
    "WaterControlBall": lambda m, a, b: (ball(64, 52, 18) + stroke_path("M36,58 A30,30 0 0 1 92,44", a, 6) +
                                         arrow(88, 36, 96, 56, a, 6, 10) + ball(64, 98, 9, b) + line(64, 88, 64, 76, b, 4, "3 4")),
}

ESSENCE_SYMBOLS = {
    "Fire": lambda c: flame(64, 60, 30, c),
    "Earth": lambda c: rock(64, 58, 32, c),
    "Water": lambda c: drop(64, 58, 30, c),
    "Growth": lambda c: leaf(64, 58, 34, c),
    "Poison": lambda c: skull(64, 58, 32, c, WHITE),
    "Shadow": lambda c: moon(64, 58, 14, c),
}


def badge(element, picture, row, active):
    m, a, b = ELEMENT_COLOURS[element]
    pips = "".join(ball(64 + (i - (row - 1) / 2) * 12, 112, 4, WHITE) for i in range(row))
    # Active skills wear a second, inner ring.
    ring2 = hexagon(64, 64, 50, "none", WHITE, 3) if active else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'  <defs><radialGradient id="shine" cx="50%" cy="35%" r="70%">'
            f'<stop offset="0" stop-color="{b}"/><stop offset="0.75" stop-color="{m}"/></radialGradient></defs>\n'
            f'  {hexagon(64, 64, 58, "url(#shine)", a, 7)}\n  {ring2}\n  {picture(m, a, b)}\n  {pips}\n</svg>\n')


def essence(element):
    m, a, b = ELEMENT_COLOURS[element]
    # The drop's own colour: the accent, and white for Shadow, as the game tints essence.
    glow = WHITE if element == "Shadow" else C[{"Fire": "FireRedAccent", "Earth": "EarthBrownAccent",
                                                 "Water": "WaterBlueAccent", "Growth": "GrowthGreenAccent",
                                                 "Poison": "PoisonPinkAccent"}[element]]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'  {ball(64, 64, 58, m, glow, 6)}\n  {gem(64, 66, 84, glow, b)}\n'
            f'  {ESSENCE_SYMBOLS[element](m)}\n</svg>\n')


def main():
    skills = json.loads((ROOT / "data/skills.json").read_text())["skills"]
    biomes = ["Fire", "Earth", "Water", "Growth", "Poison", "Shadow"]
    out = ROOT / "assets/art/skills"
    out.mkdir(parents=True, exist_ok=True)
    for s in skills:
        name = s["icon"].split("/", 1)[1]
        (out / f"{name}.svg").write_text(badge(biomes[s["biome"]], PICTURES[name], s["Row"], s["isAnActive"]))
    ess = ROOT / "assets/art/essence"
    ess.mkdir(parents=True, exist_ok=True)
    for b in biomes:
        (ess / f"{b}.svg").write_text(essence(b))
    print(f"skill_icons: wrote {len(skills)} skill icons and {len(biomes)} essence icons")


if __name__ == "__main__":
    main()
