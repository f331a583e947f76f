"""The field's own effects: a Fire block's fuse and burst, the Water whirl and its splash, the
Shadow cloud, and the boss's stun shot with its strike. Drawn in their own colours (the game tints
them white and fades them); 100 pixels per world unit."""
import math
import random


def radial(id_, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def blur(id_, sd):
    return f'<filter id="{id_}" x="-40%" y="-40%" width="180%" height="180%"><feGaussianBlur stdDeviation="{sd}"/></filter>'


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def fire(write):
    # The fuse: a coal glowing white-hot at its heart, with short licks of flame.
    S, c = 80, 40
    rnd = random.Random(17)
    licks = []
    for i in range(9):
        a = i / 9 * math.tau + rnd.uniform(-0.15, 0.15)
        r0, r1 = 14, rnd.uniform(27, 36)
        w = 0.22
        licks.append(f'<polygon points="{pts([(c + math.cos(a - w) * r0, c + math.sin(a - w) * r0), (c + math.cos(a) * r1, c + math.sin(a) * r1), (c + math.cos(a + w) * r0, c + math.sin(a + w) * r0)])}" '
                     f'fill="#ff8a1c" opacity="0.85"/>')
    write("effects/fire_ember", S, S, f"""
<circle cx="{c}" cy="{c}" r="36" fill="url(#halo)"/>
<g filter="url(#soft)">{"".join(licks)}</g>
<circle cx="{c}" cy="{c}" r="15" fill="url(#core)"/>""",
          radial("halo", [(0, "#ffb347", 0.9), (0.5, "#ff5a00", 0.45), (1, "#ff2c00", 0)])
          + radial("core", [(0, "#ffffff", 1), (0.55, "#fff1a8", 1), (1, "#ffb347", 0.9)])
          + blur("soft", 2))

    # The burst: one round blast, white at the heart, a ring of flame tongues, embers flying out.
    S, c = 300, 150
    rnd = random.Random(19)
    tongues = []
    for i in range(16):
        a = i / 16 * math.tau + rnd.uniform(-0.1, 0.1)
        r0, r1 = 70, rnd.uniform(118, 146)
        w = 0.17
        mid = (c + math.cos(a) * (r0 + r1) / 2 + math.cos(a + 1.57) * 10, c + math.sin(a) * (r0 + r1) / 2 + math.sin(a + 1.57) * 10)
        tongues.append(f'<polygon points="{pts([(c + math.cos(a - w) * r0, c + math.sin(a - w) * r0), mid, (c + math.cos(a) * r1, c + math.sin(a) * r1), (c + math.cos(a + w) * r0, c + math.sin(a + w) * r0)])}" '
                       f'fill="{"#ffcf3f" if i % 2 else "#ff6a00"}" opacity="0.9"/>')
    embers = []
    for _ in range(22):
        a = rnd.uniform(0, math.tau)
        r = rnd.uniform(95, 140)
        embers.append(f'<circle cx="{c + math.cos(a) * r:.1f}" cy="{c + math.sin(a) * r:.1f}" r="{rnd.uniform(2.5, 5):.1f}" fill="#fff3b0"/>')
    write("effects/fire_burst", S, S, f"""
<circle cx="{c}" cy="{c}" r="148" fill="url(#heat)"/>
<g filter="url(#soft)">{"".join(tongues)}</g>
<circle cx="{c}" cy="{c}" r="120" fill="none" stroke="#ffe08a" stroke-width="10" opacity="0.7" filter="url(#soft)"/>
<circle cx="{c}" cy="{c}" r="72" fill="url(#heart)"/>
{"".join(embers)}""",
          radial("heat", [(0, "#ffd36b", 0.95), (0.55, "#ff7a12", 0.75), (0.85, "#e23200", 0.4), (1, "#b5080d", 0)])
          + radial("heart", [(0, "#ffffff", 1), (0.6, "#fff4c2", 0.95), (1, "#ffc04a", 0)])
          + blur("soft", 3))


def water(write):
    # The whirl: spiral arms of foam round a deep centre, turned by the game with the ball.
    S, c = 120, 60
    arms = []
    for k in range(4):
        a0 = k / 4 * math.tau
        path = []
        for i in range(24):
            t = i / 23
            a = a0 + t * 2.6
            r = 12 + t * 44
            path.append((c + math.cos(a) * r, c + math.sin(a) * r))
        d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in path)
        arms.append(f'<path d="{d}" stroke="#e8f8ff" stroke-width="{5 - k * 0.6:.1f}" fill="none" stroke-linecap="round" opacity="0.85"/>')
    write("effects/water_swirl", S, S, f"""
<circle cx="{c}" cy="{c}" r="58" fill="url(#pool)"/>
<g filter="url(#soft)">{"".join(arms)}</g>
<circle cx="{c}" cy="{c}" r="46" fill="none" stroke="#8fd8ff" stroke-width="3" opacity="0.7"/>""",
          radial("pool", [(0, "#0b3a8f", 0.9), (0.6, "#1f78d6", 0.6), (1, "#5ec3ff", 0)])
          + blur("soft", 1.2))

    # The splash: a ring of droplets thrown out round a bright rim.
    rnd = random.Random(23)
    drops = []
    for i in range(14):
        a = i / 14 * math.tau + rnd.uniform(-0.1, 0.1)
        r = rnd.uniform(40, 52)
        x, y = c + math.cos(a) * r, c + math.sin(a) * r
        drops.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rnd.uniform(3, 5):.1f}" ry="{rnd.uniform(5, 8):.1f}" '
                     f'transform="rotate({math.degrees(a) + 90:.0f} {x:.1f} {y:.1f})" fill="#dff5ff"/>')
    write("effects/water_splash", S, S, f"""
<circle cx="{c}" cy="{c}" r="34" fill="none" stroke="#bfeaff" stroke-width="7" opacity="0.9"/>
<circle cx="{c}" cy="{c}" r="26" fill="url(#inner)"/>
{"".join(drops)}""",
          radial("inner", [(0, "#ffffff", 0.7), (1, "#5ec3ff", 0)]))


def shadow(write):
    # The cloud: dark billows with a violet edge, the colour of the fog that follows.
    S, c = 120, 60
    rnd = random.Random(29)
    puffs = []
    for _ in range(11):
        a = rnd.uniform(0, math.tau)
        r = rnd.uniform(8, 30)
        puffs.append(f'<circle cx="{c + math.cos(a) * r:.1f}" cy="{c + math.sin(a) * r:.1f}" r="{rnd.uniform(16, 26):.1f}" '
                     f'fill="{rnd.choice(["#1b1628", "#2a2240", "#3a2f5c"])}" opacity="{rnd.uniform(0.6, 0.9):.2f}"/>')
    write("effects/shadow_cloud", S, S, f"""
<g filter="url(#soft)">{"".join(puffs)}</g>
<circle cx="{c}" cy="{c}" r="50" fill="none" stroke="#7d5cff" stroke-width="4" opacity="0.45" filter="url(#soft)"/>""",
          blur("soft", 4))


def stun(write):
    # The shot: a crackling bolt of yellow light, white at its heart, pointing down.
    k = 1.5
    W, H = 50 * k, 70 * k
    bolt = [(28, 2), (10, 36), (23, 36), (16, 68), (40, 26), (27, 26), (36, 2)]
    core = [(28, 10), (17, 33), (26, 33), (21, 56), (34, 30), (25, 30), (31, 10)]
    write("effects/stun_shot", W, H, f"""
<ellipse cx="{25 * k}" cy="{35 * k}" rx="{23 * k}" ry="{33 * k}" fill="url(#aura)"/>
<polygon points="{pts([(x * k, y * k) for x, y in bolt])}" fill="#ffd93b" stroke="#fff7c4" stroke-width="3.5" stroke-linejoin="round"/>
<polygon points="{pts([(x * k, y * k) for x, y in core])}" fill="#ffffff" opacity="0.9"/>""",
          radial("aura", [(0, "#fff3a0", 0.85), (0.6, "#ffc400", 0.4), (1, "#ff9d00", 0)]))

    # The strike on a paddle: a jagged star of sparks.
    S, c = 120, 60
    rnd = random.Random(31)
    forks = []
    for i in range(8):
        a = i / 8 * math.tau + rnd.uniform(-0.2, 0.2)
        p = [(c, c)]
        r = 0
        while r < 52:
            r += rnd.uniform(9, 15)
            jitter = rnd.uniform(-0.35, 0.35)
            p.append((c + math.cos(a + jitter) * r, c + math.sin(a + jitter) * r))
        d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in p)
        forks.append(f'<path d="{d}" stroke="#fff3a0" stroke-width="3" fill="none" stroke-linejoin="round"/>')
    write("effects/stun_hit", S, S, f"""
<circle cx="{c}" cy="{c}" r="40" fill="url(#flash)"/>
{"".join(forks)}
<circle cx="{c}" cy="{c}" r="10" fill="#ffffff"/>""",
          radial("flash", [(0, "#ffffff", 0.95), (0.5, "#ffe14d", 0.5), (1, "#ffb000", 0)]))


def main(write):
    for f in (fire, water, shadow, stun):
        f(write)
