"""The six biome backdrops (13 x 23 world units at 100 px per unit). Each keeps its middle calm so
the blocks read clearly, and puts its character in the sky and along the bottom."""
import math
import random

W, H = 1300, 2300


def grad(id_, stops, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def radial(id_, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def ridge(rnd, base, amp, step, jag=0.0):
    """A closed silhouette along the bottom: a wandering skyline from x=0 to x=W."""
    pts = [(0, H)]
    x, y = 0, base
    while x <= W + step:
        pts.append((x, y + rnd.uniform(-jag, jag)))
        x += step
        y = base + math.sin(x / 170 + rnd.uniform(0, 0.6)) * amp * 0.6 + rnd.uniform(-amp, amp) * 0.4
    pts.append((W, H))
    return " ".join(f"{px:.0f},{py:.0f}" for px, py in pts)


BLUR = '<filter id="blur" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>' \
       '<filter id="haze" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="30"/></filter>'


def fire(write):
    rnd = random.Random(1)
    defs = BLUR + grad("sky", [(0, "#12070a"), (0.45, "#2a0b08"), (0.8, "#5c1206"), (1, "#8a1d05")]) + \
        radial("lava", [(0, "#ffb347", 0.95), (0.4, "#ff2c00", 0.6), (1, "#ff2c00", 0)], 0.5, 0.5, 0.5)
    body = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']
    # Ash clouds high up.
    for i in range(7):
        body.append(f'<ellipse cx="{rnd.uniform(0, W):.0f}" cy="{rnd.uniform(80, 520):.0f}" rx="{rnd.uniform(200, 380):.0f}" '
                    f'ry="{rnd.uniform(40, 80):.0f}" fill="#3a1c18" opacity="0.55" filter="url(#haze)"/>')
    # Volcanoes with glowing craters.
    for cx, top, half, shade in [(250, 1650, 520, "#1c0a08"), (1050, 1560, 600, "#240c09"), (650, 1780, 700, "#140706")]:
        body.append(f'<ellipse cx="{cx}" cy="{top}" rx="150" ry="90" fill="url(#lava)"/>')
        body.append(f'<path d="M{cx - half} {H} L{cx - 60} {top} L{cx + 60} {top} L{cx + half} {H} Z" fill="{shade}"/>')
        body.append(f'<path d="M{cx - 40} {top + 4} C{cx - 20} {top + 160} {cx - 70} {top + 260} {cx - 30} {top + 420}" '
                    f'stroke="#ff5a1a" stroke-width="12" fill="none" opacity="0.8"/>')
    # Lava lake along the bottom.
    body.append(f'<path d="M0 2080 C250 2040 420 2110 650 2075 C880 2040 1080 2110 1300 2070 L1300 {H} L0 {H} Z" fill="#ff2c00"/>')
    body.append(f'<path d="M0 2120 C300 2090 500 2150 700 2118 C900 2090 1100 2150 1300 2115 L1300 {H} L0 {H} Z" fill="#ffb347" opacity="0.8"/>')
    body.append(f'<rect x="0" y="1900" width="{W}" height="400" fill="#ff6a1f" opacity="0.18" filter="url(#haze)"/>')
    # Embers rising.
    for i in range(90):
        x, y = rnd.uniform(0, W), rnd.uniform(300, 2150)
        r = rnd.uniform(2, 6)
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r * 3:.1f}" fill="#ff6a1f" opacity="0.18"/>')
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#ffcf6a" opacity="{rnd.uniform(0.5, 0.95):.2f}"/>')
    write("backdrops/fire", W, H, "\n".join(body), defs)


def earth(write):
    rnd = random.Random(2)
    defs = BLUR + grad("sky", [(0, "#e9c99b"), (0.35, "#d9a86f"), (0.7, "#b98152"), (1, "#7a4e2c")]) + \
        radial("sun", [(0, "#fff4d6", 1), (0.5, "#ffe2a8", 0.6), (1, "#ffe2a8", 0)])
    body = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
            f'<circle cx="980" cy="330" r="260" fill="url(#sun)"/>']
    # Mesas in layers, far to near, each with strata lines.
    layers = [(1450, "#c08a5a", 60), (1640, "#9c6a40", 80), (1830, "#825429", 90), (2020, "#5e3a1b", 70), (2180, "#3c2300", 40)]
    for i, (base, col, amp) in enumerate(layers):
        shape = ridge(rnd, base, amp, 120, 18)
        body.append(f'<polygon points="{shape}" fill="{col}"/>')
        # Strata only inside the ridge, never over the sky behind it.
        body.append(f'<clipPath id="ridge{i}"><polygon points="{shape}"/></clipPath><g clip-path="url(#ridge{i})">')
        for k in range(3):
            y = base + 20 + k * 45
            body.append(f'<path d="M0 {y} C300 {y - 20} 700 {y + 25} {W} {y - 10}" stroke="#2e1a02" stroke-width="5" opacity="0.18" fill="none"/>')
        body.append('</g>')
    # Buttes on the horizon: a cap rock, banded cliffs and a talus slope, lit from the right.
    for x0, w, top in [(40, 280, 1160), (860, 360, 1100)]:
        foot = 1520
        body.append(f'<path d="M{x0 - 90} {foot} C{x0 - 30} {foot - 60} {x0 + 10} {top + 210} {x0 + 30} {top + 140} '
                    f'L{x0 + w - 30} {top + 140} C{x0 + w - 10} {top + 210} {x0 + w + 30} {foot - 60} {x0 + w + 90} {foot} Z" fill="#9c6a40"/>')
        body.append(f'<path d="M{x0 + 20} {top + 150} L{x0 + 34} {top + 12} L{x0 + w - 34} {top + 12} L{x0 + w - 20} {top + 150} Z" fill="#b07a48"/>')
        body.append(f'<path d="M{x0 + w * 0.62:.0f} {top + 12} L{x0 + w - 34} {top + 12} L{x0 + w - 20} {top + 150} L{x0 + w * 0.66:.0f} {top + 150} Z" fill="#d09a62" opacity="0.8"/>')
        for k in range(4):
            y = top + 40 + k * 28
            body.append(f'<path d="M{x0 + 26} {y} L{x0 + w - 26} {y + 3}" stroke="#6b4424" stroke-width="4" opacity="0.45"/>')
        body.append(f'<path d="M{x0 + 14} {top + 16} L{x0 + 30} {top} L{x0 + w - 30} {top} L{x0 + w - 14} {top + 16} Z" fill="#7a4e2c"/>')
        for k in range(5):
            cx = x0 + 40 + k * (w - 80) / 4
            body.append(f'<path d="M{cx:.0f} {top + 150} l-6 60 l14 0 Z" fill="#6b4424" opacity="0.5"/>')
    # Dust haze and scattered pebbles.
    body.append(f'<rect x="0" y="1300" width="{W}" height="300" fill="#f0d2a6" opacity="0.25" filter="url(#haze)"/>')
    for i in range(60):
        x, y = rnd.uniform(0, W), rnd.uniform(2050, 2290)
        body.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rnd.uniform(6, 18):.0f}" ry="{rnd.uniform(4, 9):.0f}" fill="#2e1a02" opacity="0.5"/>')
    # Floating dust motes in the air.
    for i in range(40):
        body.append(f'<circle cx="{rnd.uniform(0, W):.0f}" cy="{rnd.uniform(200, 1400):.0f}" r="{rnd.uniform(2, 4):.1f}" fill="#fff4d6" opacity="0.35"/>')
    write("backdrops/earth", W, H, "\n".join(body), defs)


def water(write):
    rnd = random.Random(3)
    defs = BLUR + grad("sea", [(0, "#3d86c9"), (0.25, "#1f4fbd"), (0.7, "#0d2b6e"), (1, "#06163d")]) + \
        grad("ray", [(0, "#e8f6ff"), (1, "#1f4fbd")])
    body = [f'<rect width="{W}" height="{H}" fill="url(#sea)"/>']
    # Light shafts from the surface.
    for i in range(6):
        x = 80 + i * 230 + rnd.uniform(-40, 40)
        body.append(f'<path d="M{x:.0f} 0 L{x + 120:.0f} 0 L{x + 320:.0f} 1700 L{x + 160:.0f} 1700 Z" fill="url(#ray)" opacity="0.13"/>')
    # The surface ripple at the very top.
    body.append(f'<path d="M0 0 L{W} 0 L{W} 60 C1100 90 900 40 650 70 C400 100 200 40 0 70 Z" fill="#bfe7ff" opacity="0.35"/>')
    # Sand bed and rocks.
    body.append(f'<polygon points="{ridge(rnd, 2060, 40, 100, 8)}" fill="#c9b48a"/>')
    body.append(f'<polygon points="{ridge(rnd, 2150, 30, 80, 6)}" fill="#a8936a"/>')
    for x, r in [(180, 110), (1120, 140), (640, 70)]:
        body.append(f'<ellipse cx="{x}" cy="2120" rx="{r}" ry="{r * 0.6:.0f}" fill="#24304a"/>')
    # Kelp swaying up from the bed.
    for i in range(11):
        x = rnd.uniform(20, W - 20)
        hgt = rnd.uniform(350, 750)
        sway = rnd.uniform(40, 90)
        col = rnd.choice(["#0f5c4a", "#13705a", "#0b4a3c"])
        body.append(f'<path d="M{x:.0f} 2180 C{x - sway:.0f} {2180 - hgt * 0.33:.0f} {x + sway:.0f} {2180 - hgt * 0.66:.0f} {x:.0f} {2180 - hgt:.0f}" '
                    f'stroke="{col}" stroke-width="{rnd.uniform(14, 24):.0f}" stroke-linecap="round" fill="none"/>')
    # Bubbles in columns.
    for i in range(70):
        x, y, r = rnd.uniform(0, W), rnd.uniform(150, 2050), rnd.uniform(4, 16)
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#cdeeff" fill-opacity="0.08" stroke="#e8f6ff" stroke-opacity="0.5" stroke-width="2"/>')
        body.append(f'<circle cx="{x - r * 0.35:.0f}" cy="{y - r * 0.35:.0f}" r="{r * 0.25:.1f}" fill="#ffffff" opacity="0.6"/>')
    # A few fish silhouettes far off.
    for i in range(5):
        x, y, s = rnd.uniform(100, 1200), rnd.uniform(400, 1600), rnd.uniform(0.6, 1.2)
        body.append(f'<path transform="translate({x:.0f} {y:.0f}) scale({s:.2f})" d="M0 0 C20 -16 50 -16 70 0 C50 16 20 16 0 0 Z M70 0 L90 -14 L90 14 Z" fill="#0a2150" opacity="0.45"/>')
    write("backdrops/water", W, H, "\n".join(body), defs)


def growth(write):
    rnd = random.Random(4)
    defs = BLUR + grad("air", [(0, "#1d3a14"), (0.3, "#3d6b25"), (0.65, "#4b4d34"), (1, "#23301a")]) + \
        grad("beam", [(0, "#f3ffc4"), (1, "#4b4d34")])
    body = [f'<rect width="{W}" height="{H}" fill="url(#air)"/>']
    # Sun beams through the canopy.
    for i in range(5):
        x = 100 + i * 280 + rnd.uniform(-50, 50)
        body.append(f'<path d="M{x:.0f} 250 L{x + 90:.0f} 250 L{x + 420:.0f} 1900 L{x + 250:.0f} 1900 Z" fill="url(#beam)" opacity="0.12"/>')
    # Distant trunks.
    for i in range(9):
        x = rnd.uniform(0, W)
        w = rnd.uniform(40, 90)
        body.append(f'<rect x="{x:.0f}" y="300" width="{w:.0f}" height="1800" fill="#2a3a1a" opacity="0.55"/>')
    # Canopy: leaf clusters across the top.
    for i in range(70):
        x, y = rnd.uniform(-50, W + 50), rnd.uniform(-60, 360)
        col = rnd.choice(["#1f5a16", "#26a11f", "#2f7a1f", "#174512"])
        body.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rnd.uniform(60, 130):.0f}" ry="{rnd.uniform(40, 80):.0f}" fill="{col}" transform="rotate({rnd.uniform(-30, 30):.0f} {x:.0f} {y:.0f})"/>')
    for i in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 330)
        body.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rnd.uniform(15, 30):.0f}" ry="{rnd.uniform(6, 10):.0f}" fill="#9fea30" opacity="0.55" transform="rotate({rnd.uniform(-50, 50):.0f} {x:.0f} {y:.0f})"/>')
    # Hanging vines.
    for i in range(10):
        x = rnd.uniform(30, W - 30)
        l = rnd.uniform(300, 800)
        body.append(f'<path d="M{x:.0f} 250 C{x + 30:.0f} {250 + l / 3:.0f} {x - 30:.0f} {250 + 2 * l / 3:.0f} {x + 10:.0f} {250 + l:.0f}" stroke="#2f7a1f" stroke-width="7" fill="none"/>')
        for k in range(5):
            yy = 300 + k * l / 5
            body.append(f'<ellipse cx="{x + (14 if k % 2 else -14):.0f}" cy="{yy:.0f}" rx="16" ry="7" fill="#26a11f" transform="rotate({35 if k % 2 else -35} {x:.0f} {yy:.0f})"/>')
    # Undergrowth: ferns and bushes along the bottom.
    body.append(f'<polygon points="{ridge(rnd, 2000, 60, 60, 25)}" fill="#1f4514"/>')
    for i in range(24):
        x = rnd.uniform(0, W)
        for k in range(7):
            a = -math.pi / 2 + (k - 3) * 0.32
            l = rnd.uniform(120, 200)
            body.append(f'<path d="M{x:.0f} 2300 Q{x + math.cos(a) * l * 0.5 + 30:.0f} {2300 + math.sin(a) * l * 0.6:.0f} {x + math.cos(a) * l:.0f} {2300 + math.sin(a) * l:.0f}" stroke="#2f7a1f" stroke-width="9" fill="none" stroke-linecap="round"/>')
    # Pollen in the light.
    for i in range(50):
        body.append(f'<circle cx="{rnd.uniform(0, W):.0f}" cy="{rnd.uniform(300, 1900):.0f}" r="{rnd.uniform(2, 4):.1f}" fill="#e4ff9a" opacity="0.45"/>')
    write("backdrops/growth", W, H, "\n".join(body), defs)


def poison(write):
    rnd = random.Random(5)
    defs = BLUR + grad("air", [(0, "#120b14"), (0.4, "#24102a"), (0.75, "#2d1a30"), (1, "#191919")]) + \
        radial("pool", [(0, "#bf52bf", 0.9), (0.7, "#b5008c", 0.6), (1, "#b5008c", 0)])
    body = [f'<rect width="{W}" height="{H}" fill="url(#air)"/>']
    # Toxic mist bands.
    for y in (420, 900, 1500):
        body.append(f'<ellipse cx="{W / 2}" cy="{y}" rx="900" ry="120" fill="#7a3a7a" opacity="0.22" filter="url(#haze)"/>')
    # Gnarled swamp trees at the sides, their branches reaching in, moss hanging from them.
    for x, d in [(70, 1), (1230, -1)]:
        body.append(f'<path d="M{x - d * 70} 2300 C{x - d * 20} 1900 {x + d * 90} 1600 {x + d * 30} 1250 '
                    f'C{x - d * 10} 1020 {x + d * 70} 860 {x + d * 40} 640" stroke="#0e0a10" stroke-width="58" fill="none" stroke-linecap="round"/>')
        branches = [(1380, 260, -90, 22), (1150, 300, -160, 18), (930, 240, -40, 16), (760, 200, -120, 13), (660, 140, -60, 10)]
        for y0, reach, lift, wdt in branches:
            bx = x + d * 40
            ex, ey = bx + d * reach, y0 + lift
            body.append(f'<path d="M{bx} {y0} Q{bx + d * reach * 0.5:.0f} {y0 + lift * 0.2:.0f} {ex:.0f} {ey}" stroke="#0e0a10" stroke-width="{wdt}" fill="none" stroke-linecap="round"/>')
            body.append(f'<path d="M{bx + d * reach * 0.6:.0f} {y0 + lift * 0.45:.0f} q{d * 40} -50 {d * 90} -40" stroke="#0e0a10" stroke-width="{max(5, wdt // 2)}" fill="none" stroke-linecap="round"/>')
            for k in range(3):
                mx = bx + d * reach * (0.35 + 0.25 * k)
                my = y0 + lift * (0.3 + 0.25 * k)
                ln = rnd.uniform(60, 150)
                body.append(f'<path d="M{mx:.0f} {my:.0f} q{rnd.uniform(-12, 12):.0f} {ln / 2:.0f} 0 {ln:.0f}" stroke="#3d5a2a" stroke-width="7" fill="none" opacity="0.7" stroke-linecap="round"/>')
    # A sickly glow low in the sky.
    body.append('<ellipse cx="650" cy="1600" rx="520" ry="260" fill="#7a3a7a" opacity="0.25" filter="url(#haze)"/>')
    # Swamp with glowing pools.
    body.append(f'<polygon points="{ridge(rnd, 2010, 40, 80, 10)}" fill="#0f0a10"/>')
    for x, w in [(320, 260), (900, 320), (640, 180)]:
        body.append(f'<ellipse cx="{x}" cy="2140" rx="{w}" ry="50" fill="url(#pool)"/>')
    # Mushrooms.
    for i in range(12):
        x = rnd.uniform(40, W - 40)
        s = rnd.uniform(0.6, 1.4)
        y = rnd.uniform(2050, 2230)
        body.append(f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})"><rect x="-8" y="-50" width="16" height="50" fill="#d9c6d6"/>'
                    f'<path d="M-45 -45 C-40 -85 40 -85 45 -45 Z" fill="#b5008c"/>'
                    f'<circle cx="-15" cy="-62" r="6" fill="#ffc2f4"/><circle cx="14" cy="-58" r="5" fill="#ffc2f4"/></g>')
    # Bubbles and spores rising.
    for i in range(80):
        x, y, r = rnd.uniform(0, W), rnd.uniform(200, 2100), rnd.uniform(3, 14)
        col = rnd.choice(["#bf52bf", "#dc62dc", "#9fea30"])
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="{col}" fill-opacity="0.15" stroke="{col}" stroke-opacity="0.55" stroke-width="2"/>')
    write("backdrops/poison", W, H, "\n".join(body), defs)


def shadow(write):
    rnd = random.Random(6)
    defs = BLUR + grad("sky", [(0, "#07080d"), (0.5, "#141522"), (0.85, "#262638"), (1, "#15141c")]) + \
        radial("moon", [(0, "#f4f1e6", 1), (0.45, "#d9d6e6", 0.9), (0.5, "#9c9b97", 0.25), (1, "#9c9b97", 0)])
    body = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']
    for i in range(160):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 1500)
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rnd.uniform(1, 3):.1f}" fill="#e8e6f4" opacity="{rnd.uniform(0.3, 0.9):.2f}"/>')
    body.append('<circle cx="330" cy="420" r="330" fill="url(#moon)"/>')
    body.append('<circle cx="400" cy="380" r="34" fill="#b8b5c4" opacity="0.35"/><circle cx="280" cy="470" r="22" fill="#b8b5c4" opacity="0.3"/>')
    # Mist banks.
    for y in (1250, 1650, 1950):
        body.append(f'<ellipse cx="{W / 2}" cy="{y}" rx="1000" ry="110" fill="#55536b" opacity="0.3" filter="url(#haze)"/>')
    # Hills and bare trees.
    body.append(f'<polygon points="{ridge(rnd, 1900, 80, 120, 10)}" fill="#101018"/>')
    body.append(f'<polygon points="{ridge(rnd, 2080, 50, 90, 8)}" fill="#07070b"/>')
    for x, h, d in [(160, 700, 1), (1080, 820, -1), (700, 420, 1)]:
        base = 2150
        body.append(f'<path d="M{x} {base} L{x + d * 10} {base - h}" stroke="#050507" stroke-width="26" stroke-linecap="round"/>')
        for k in range(6):
            y0 = base - h * (0.35 + k * 0.1)
            dd = d if k % 2 == 0 else -d
            body.append(f'<path d="M{x + d * 6} {y0:.0f} Q{x + dd * 80} {y0 - 60:.0f} {x + dd * (140 + 20 * k)} {y0 - 120:.0f}" stroke="#050507" stroke-width="{12 - k}" fill="none" stroke-linecap="round"/>')
    # Will-o'-wisps.
    for i in range(14):
        x, y = rnd.uniform(60, W - 60), rnd.uniform(1200, 2100)
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="16" fill="#9d7bff" opacity="0.2"/><circle cx="{x:.0f}" cy="{y:.0f}" r="5" fill="#d8ccff" opacity="0.85"/>')
    write("backdrops/shadow", W, H, "\n".join(body), defs)


VIGNETTE = radial("vig", [(0, "#000000", 0), (0.62, "#000000", 0), (1, "#000000", 0.5)], 0.5, 0.45, 0.75)


def main(write):
    # Every backdrop gets a soft vignette, which frames the field and keeps the edges quiet.
    def framed(rel, w, h, body, defs=""):
        write(rel, w, h, body + f'\n<rect width="{w}" height="{h}" fill="url(#vig)"/>', defs + VIGNETTE)
    for f in (fire, earth, water, growth, poison, shadow):
        f(framed)
