#!/usr/bin/env python3
"""Writes the widget art and the guide's portraits as SVG under assets/art/ui/. The SVGs are checked
in and are what the build rasterises; this script is how they were drawn. Nine-sliced pieces keep
their corners within the border the UI kit slices them at (see src/shell/UiKit.cpp)."""
import os

ROOT = os.path.dirname(os.path.abspath(__file__))


def write(name, w, h, body, defs=""):
    with open(os.path.join(ROOT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        if defs:
            f.write(f"<defs>\n{defs.strip()}\n</defs>\n")
        f.write(body.strip() + "\n</svg>\n")


def vgrad(gid, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient>'


# ---------------------------------------------------------------- buttons (240 x 120, slice 44)

def button(name, top, mid, bottom, rim, shine):
    w, h, r = 240, 120, 40
    defs = vgrad("body", [(0, top), (0.55, mid), (1, bottom)]) + vgrad("gloss", [(0, "#ffffff"), (1, "#ffffff")])
    body = f"""
<rect x="4" y="10" width="{w-8}" height="{h-12}" rx="{r}" fill="#000000" opacity="0.35"/>
<rect x="4" y="4" width="{w-8}" height="{h-14}" rx="{r}" fill="{rim}"/>
<rect x="9" y="8" width="{w-18}" height="{h-24}" rx="{r-5}" fill="url(#body)"/>
<path d="M{9+r-5} 12 H{w-9-r+5} A{r-9} {r-9} 0 0 1 {w-14} {12+r-9} V{46} H14 V{12+r-9} A{r-9} {r-9} 0 0 1 {9+r-5} 12 Z" fill="{shine}" opacity="0.45"/>
<rect x="9" y="8" width="{w-18}" height="{h-24}" rx="{r-5}" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="3"/>
"""
    write(name, w, h, body, defs)


button("button_green", "#8ee05a", "#4fb338", "#2f7d24", "#1e4f18", "#e8ffd0")
button("button_blue", "#7cc6ff", "#3f86e0", "#2455a8", "#16305f", "#e0f2ff")
button("button_red", "#ff8a73", "#e0493a", "#a52a22", "#5c1612", "#ffe0d8")
button("button_wood", "#d9a066", "#a86b34", "#7a4a1f", "#3f240c", "#ffe9c8")
button("button_grey", "#c9cdd4", "#9097a3", "#646a75", "#33363c", "#ffffff")

# Round icon button (160 x 160, drawn whole).
write("button_round", 160, 160, """
<circle cx="80" cy="86" r="72" fill="#000000" opacity="0.35"/>
<circle cx="80" cy="80" r="72" fill="#3f240c"/>
<circle cx="80" cy="78" r="64" fill="url(#rb)"/>
<ellipse cx="80" cy="50" rx="46" ry="24" fill="#ffffff" opacity="0.35"/>
<circle cx="80" cy="78" r="64" fill="none" stroke="#ffe9c8" stroke-opacity="0.6" stroke-width="3"/>
""", vgrad("rb", [(0, "#f0c070"), (0.6, "#c7842f"), (1, "#8a5520")]))

# ---------------------------------------------------------------- panels and frames

# A carved wooden panel with a parchment face (320 x 320, slice 72).
write("panel", 320, 320, """
<rect x="6" y="12" width="308" height="304" rx="44" fill="#000000" opacity="0.4"/>
<rect x="6" y="6" width="308" height="300" rx="44" fill="url(#wood)"/>
<rect x="14" y="14" width="292" height="284" rx="38" fill="none" stroke="#f2c98a" stroke-opacity="0.55" stroke-width="3"/>
<rect x="30" y="30" width="260" height="252" rx="26" fill="#3c230c" opacity="0.55"/>
<rect x="34" y="34" width="252" height="244" rx="24" fill="url(#parch)"/>
<rect x="34" y="34" width="252" height="244" rx="24" fill="none" stroke="#8a5a2b" stroke-width="3"/>
<circle cx="22" cy="22" r="7" fill="#f6d58f"/><circle cx="298" cy="22" r="7" fill="#f6d58f"/>
<circle cx="22" cy="290" r="7" fill="#f6d58f"/><circle cx="298" cy="290" r="7" fill="#f6d58f"/>
""", vgrad("wood", [(0, "#b77a3c"), (0.5, "#8d5527"), (1, "#5e3516")]) +
      vgrad("parch", [(0, "#fff4dc"), (1, "#ecd3a4")]))

# A dark glass panel for overlays (256 x 256, slice 56).
write("panel_dark", 256, 256, """
<rect x="4" y="8" width="248" height="244" rx="40" fill="#000000" opacity="0.35"/>
<rect x="4" y="4" width="248" height="244" rx="40" fill="url(#glass)" opacity="0.92"/>
<rect x="8" y="8" width="240" height="236" rx="36" fill="none" stroke="#9fd6ff" stroke-opacity="0.45" stroke-width="3"/>
<path d="M44 12 H212 A32 32 0 0 1 244 44 V70 H12 V44 A32 32 0 0 1 44 12 Z" fill="#ffffff" opacity="0.08"/>
""", vgrad("glass", [(0, "#2d3a5a"), (1, "#121826")]))

# A gilded square frame for icons (200 x 200, slice 56); the decorated one has corner gems.
def frame(name, decor):
    gems = ""
    if decor:
        for x, y in ((20, 20), (180, 20), (20, 180), (180, 180)):
            gems += f'<circle cx="{x}" cy="{y}" r="15" fill="#5e3516"/><circle cx="{x}" cy="{y}" r="11" fill="url(#gem)"/>' \
                    f'<circle cx="{x-4}" cy="{y-4}" r="3.5" fill="#ffffff" opacity="0.8"/>'
        gems += '<path d="M100 2 L112 14 L100 26 L88 14 Z" fill="url(#gem)" stroke="#5e3516" stroke-width="2"/>'
    write(name, 200, 200, f"""
<rect x="6" y="10" width="188" height="186" rx="26" fill="#000000" opacity="0.35"/>
<rect x="6" y="6" width="188" height="186" rx="26" fill="url(#gold)"/>
<rect x="12" y="12" width="176" height="174" rx="21" fill="none" stroke="#fff3c4" stroke-opacity="0.7" stroke-width="3"/>
<rect x="24" y="24" width="152" height="150" rx="14" fill="#2a1a0c"/>
<rect x="24" y="24" width="152" height="150" rx="14" fill="none" stroke="#7a4a1f" stroke-width="4"/>
{gems}
""", vgrad("gold", [(0, "#ffe08a"), (0.5, "#d9a23a"), (1, "#9a6a1c")]) +
        '<radialGradient id="gem" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#b8f3ff"/>'
        '<stop offset="1" stop-color="#1c7fb8"/></radialGradient>')


frame("frame", False)
frame("frame_decor", True)

# ---------------------------------------------------------------- slider (track and fill slice 28)

write("slider_track", 200, 56, """
<rect x="2" y="6" width="196" height="48" rx="24" fill="#000000" opacity="0.3"/>
<rect x="2" y="2" width="196" height="48" rx="24" fill="#2b1a0b"/>
<rect x="7" y="7" width="186" height="38" rx="19" fill="url(#groove)"/>
""", vgrad("groove", [(0, "#1a0f06"), (1, "#4a3018")]))

write("slider_fill", 200, 56, """
<rect x="7" y="7" width="186" height="38" rx="19" fill="url(#fill)"/>
<rect x="15" y="11" width="170" height="11" rx="5.5" fill="#ffffff" opacity="0.45"/>
""", vgrad("fill", [(0, "#ffd86b"), (0.6, "#f0a228"), (1, "#c06d12")]))

write("slider_handle", 96, 96, """
<circle cx="48" cy="52" r="40" fill="#000000" opacity="0.35"/>
<circle cx="48" cy="48" r="40" fill="#5e3516"/>
<circle cx="48" cy="46" r="34" fill="url(#knob)"/>
<ellipse cx="48" cy="32" rx="22" ry="11" fill="#ffffff" opacity="0.5"/>
<circle cx="48" cy="48" r="12" fill="#c06d12" opacity="0.6"/>
""", '<radialGradient id="knob" cx="0.45" cy="0.35" r="0.7"><stop offset="0" stop-color="#fff4d0"/>'
     '<stop offset="1" stop-color="#d99a3c"/></radialGradient>')

# ---------------------------------------------------------------- toggle and check mark

write("toggle_box", 96, 96, """
<rect x="6" y="10" width="84" height="82" rx="18" fill="#000000" opacity="0.3"/>
<rect x="6" y="6" width="84" height="82" rx="18" fill="#5e3516"/>
<rect x="12" y="12" width="72" height="70" rx="13" fill="url(#tb)"/>
<rect x="12" y="12" width="72" height="70" rx="13" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="2"/>
""", vgrad("tb", [(0, "#fff6e0"), (1, "#e2c493")]))

write("checkmark", 96, 96, """
<path d="M18 50 L40 72 L82 22" fill="none" stroke="#1e4f18" stroke-width="20" stroke-linecap="round" stroke-linejoin="round" opacity="0.5" transform="translate(0 4)"/>
<path d="M18 50 L40 72 L82 22" fill="none" stroke="url(#ck)" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M22 48 L40 66" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"/>
""", vgrad("ck", [(0, "#9af06a"), (1, "#3f9d2a")]))

# ---------------------------------------------------------------- rounded text box (slice 60)

write("textbox", 280, 200, """
<rect x="6" y="12" width="268" height="184" rx="50" fill="#000000" opacity="0.35"/>
<rect x="6" y="6" width="268" height="184" rx="50" fill="#3a2a5e"/>
<rect x="12" y="12" width="256" height="172" rx="45" fill="url(#tbx)"/>
<rect x="20" y="20" width="240" height="156" rx="38" fill="none" stroke="#c9b3ff" stroke-opacity="0.55" stroke-width="3"/>
""", vgrad("tbx", [(0, "#fffaf0"), (1, "#efe3ff")]))

# A plain white rounded square for tinted backgrounds (64 x 64, slice 20).
write("rounded", 64, 64, '<rect x="0" y="0" width="64" height="64" rx="20" fill="#ffffff"/>')


# ---------------------------------------------------------------- the lives read-out's heart

HEART = "M48 82 C30 68 8 54 8 31 C8 17 18 8 30 8 C38 8 44 12 48 19 C52 12 58 8 66 8 C78 8 88 17 88 31 C88 54 66 68 48 82 Z"
write("heart", 96, 90, f"""
<path d="{HEART}" fill="#000000" opacity="0.35" transform="translate(2 4)"/>
<path d="{HEART}" fill="url(#red)" stroke="#5c0f14" stroke-width="4" stroke-linejoin="round"/>
<path d="M22 20 C16 22 14 28 15 34 C19 28 24 24 31 22 Z" fill="#ffffff" opacity="0.8"/>""",
      vgrad("red", [(0, "#ff8a8a"), (0.5, "#e5333f"), (1, "#a3121f")]))
# A life gone: the same heart, hollow.
write("heart_empty", 96, 90, f"""
<path d="{HEART}" fill="#000000" opacity="0.35" transform="translate(2 4)"/>
<path d="{HEART}" fill="#2a1a22" fill-opacity="0.55" stroke="#d9c9cf" stroke-width="4" stroke-linejoin="round"/>""")

# ---------------------------------------------------------------- the guide, five expressions

SKIN, SKIN_SHADE, BLUSH = "#f6d2b8", "#e0ad8f", "#f08a8a"
HAIR, HAIR_LIGHT, HAIR_DARK = "#5a3f9e", "#8b6fd6", "#34226a"
ROBE, ROBE_DARK, TRIM = "#24407a", "#152650", "#f2c15a"
EYE = "#2fa6c9"
ELEMENTS = ["#ff2c00", "#9fea30", "#bf52bf", "#1f7fe0", "#c08a48", "#7a7a94"]


def eyes(expr):
    """Eyes, brows, mouth and extras for one expression (face centred at 256, 300)."""
    lx, rx, ey = 206, 306, 292
    out = []
    # Brows: (inner raise, outer raise) in pixels, positive is up.
    brows = {"basic": (0, 0), "happy": (4, 2), "sad": (14, -6), "angry": (-14, 8), "alarmed": (16, 14)}[expr]
    for x, side in ((lx, -1), (rx, 1)):
        inner = (x - side * 26, 252 - brows[0])
        outer = (x + side * 26, 256 - brows[1])
        mid = ((inner[0] + outer[0]) / 2, min(inner[1], outer[1]) - 6)
        out.append(f'<path d="M{inner[0]} {inner[1]} Q{mid[0]} {mid[1]} {outer[0]} {outer[1]}" fill="none" '
                   f'stroke="{HAIR_DARK}" stroke-width="8" stroke-linecap="round"/>')
    for x in (lx, rx):
        if expr == "happy":
            out.append(f'<path d="M{x-22} {ey+4} Q{x} {ey-20} {x+22} {ey+4}" fill="none" stroke="#3a2418" '
                       f'stroke-width="7" stroke-linecap="round"/>')
            continue
        open_h = {"basic": 17, "sad": 14, "angry": 12, "alarmed": 22}[expr]
        iris = {"basic": 12, "sad": 12, "angry": 11, "alarmed": 8}[expr]
        out.append(f'<ellipse cx="{x}" cy="{ey}" rx="24" ry="{open_h}" fill="#ffffff" stroke="#3a2418" stroke-width="4"/>')
        look = 3 if expr == "sad" else 0
        out.append(f'<circle cx="{x}" cy="{ey + look}" r="{iris}" fill="{EYE}"/>')
        out.append(f'<circle cx="{x}" cy="{ey + look}" r="{iris * 0.5:.1f}" fill="#123a4a"/>')
        out.append(f'<circle cx="{x - 4}" cy="{ey + look - 5}" r="3.5" fill="#ffffff"/>')
        if expr == "angry":
            # Lids pressed down at the inner corners.
            side = 1 if x == lx else -1
            out.append(f'<path d="M{x-26} {ey-open_h-2} L{x+26} {ey-open_h-2} L{x+side*26} {ey-2} Z" fill="{SKIN}"/>')
        if expr == "sad":
            out.append(f'<path d="M{x-26} {ey-open_h} Q{x} {ey-open_h-6} {x+26} {ey-open_h} L{x+26} {ey-open_h+6} '
                       f'Q{x} {ey-open_h+2} {x-26} {ey-open_h+6} Z" fill="{SKIN}"/>')
    mouth = {
        "basic": f'<path d="M234 352 Q256 366 278 352" fill="none" stroke="#9a3b3b" stroke-width="6" stroke-linecap="round"/>',
        "happy": f'<path d="M224 344 Q256 392 288 344 Z" fill="#9a3b3b"/><path d="M236 350 Q256 362 276 350 Z" fill="#ffffff"/>'
                 f'<path d="M238 370 Q256 380 274 370 Q256 386 238 370 Z" fill="#e66a6a"/>',
        "sad": f'<path d="M234 364 Q256 346 278 364" fill="none" stroke="#9a3b3b" stroke-width="6" stroke-linecap="round"/>',
        "angry": f'<path d="M230 362 Q256 344 282 362 L282 366 Q256 352 230 366 Z" fill="#9a3b3b"/>'
                 f'<path d="M238 358 L274 358" stroke="#ffffff" stroke-width="4"/>',
        "alarmed": f'<ellipse cx="256" cy="360" rx="16" ry="20" fill="#7a2a2a"/><ellipse cx="256" cy="368" rx="9" ry="7" fill="#e66a6a"/>',
    }[expr]
    out.append(mouth)
    if expr in ("happy", "basic"):
        out.append(f'<ellipse cx="184" cy="334" rx="20" ry="10" fill="{BLUSH}" opacity="0.45"/>'
                   f'<ellipse cx="328" cy="334" rx="20" ry="10" fill="{BLUSH}" opacity="0.45"/>')
    if expr == "sad":
        out.append('<path d="M318 306 Q312 326 318 334 Q326 326 318 306 Z" fill="#8fd8ff" stroke="#3a8fc0" stroke-width="2"/>')
    if expr == "angry":
        out.append('<path d="M352 218 l10 -10 m-4 16 l14 -4 m-20 -14 l-2 -14" stroke="#e03a2a" stroke-width="6" stroke-linecap="round"/>')
    if expr == "alarmed":
        out.append('<path d="M350 246 Q340 268 350 278 Q360 268 350 246 Z" fill="#bfe8ff" stroke="#3a8fc0" stroke-width="2"/>')
    return "\n".join(out)


def portrait(expr):
    motes = ""
    for i, c in enumerate(ELEMENTS):
        x = [70, 120, 440, 400, 60, 455][i]
        y = [470, 560, 470, 560, 380, 385][i]
        motes += (f'<circle cx="{x}" cy="{y}" r="26" fill="{c}" opacity="0.25"/>'
                  f'<circle cx="{x}" cy="{y}" r="14" fill="{c}"/><circle cx="{x-4}" cy="{y-5}" r="4" fill="#ffffff" opacity="0.8"/>')
    defs = (vgrad("robe", [(0, ROBE), (1, ROBE_DARK)]) + vgrad("hair", [(0, HAIR_LIGHT), (1, HAIR)]) +
            vgrad("hood", [(0, "#3a5fb0"), (1, "#1a2d60")]) +
            '<radialGradient id="face" cx="0.45" cy="0.4" r="0.65"><stop offset="0" stop-color="#fde3cf"/>'
            f'<stop offset="1" stop-color="{SKIN}"/></radialGradient>'
            '<radialGradient id="orb" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#e6fbff"/>'
            '<stop offset="1" stop-color="#2fa6c9"/></radialGradient>')
    body = f"""
<ellipse cx="256" cy="628" rx="200" ry="14" fill="#000000" opacity="0.25"/>
<path d="M256 150 C150 150 120 250 126 330 C130 420 110 500 96 560 L416 560 C402 500 382 420 386 330 C392 250 362 150 256 150 Z" fill="url(#hair)"/>
<path d="M70 640 C80 520 150 460 256 450 C362 460 432 520 442 640 Z" fill="url(#robe)"/>
<path d="M256 452 L206 640 M256 452 L306 640" stroke="{TRIM}" stroke-width="10"/>
<path d="M150 500 C190 470 230 462 256 462 C282 462 322 470 362 500" fill="none" stroke="{TRIM}" stroke-width="8"/>
<rect x="226" y="392" width="60" height="70" rx="20" fill="{SKIN_SHADE}"/>
<ellipse cx="256" cy="300" rx="104" ry="118" fill="url(#face)"/>
<ellipse cx="152" cy="306" rx="14" ry="24" fill="{SKIN_SHADE}"/><ellipse cx="360" cy="306" rx="14" ry="24" fill="{SKIN_SHADE}"/>
<path d="M152 262 C160 190 210 168 256 168 C310 168 356 196 362 262 C330 226 300 214 270 232 C250 206 200 216 152 262 Z" fill="url(#hair)"/>
<path d="M180 214 C210 196 236 196 256 206" fill="none" stroke="{HAIR_LIGHT}" stroke-width="6" stroke-linecap="round" opacity="0.8"/>
<path d="M256 40 L380 200 C330 172 290 164 256 164 C222 164 182 172 132 200 Z" fill="url(#hood)"/>
<path d="M132 200 C182 172 222 164 256 164 C290 164 330 172 380 200" fill="none" stroke="{TRIM}" stroke-width="8"/>
<path d="M256 40 L276 70" stroke="{TRIM}" stroke-width="6"/>
<circle cx="256" cy="176" r="18" fill="{TRIM}"/><circle cx="256" cy="176" r="12" fill="url(#orb)"/>
<circle cx="252" cy="171" r="3.5" fill="#ffffff"/>
<path d="M250 318 Q256 332 262 318" fill="none" stroke="{SKIN_SHADE}" stroke-width="4" stroke-linecap="round"/>
{eyes(expr)}
{motes}
<circle cx="256" cy="506" r="22" fill="{TRIM}"/><circle cx="256" cy="506" r="15" fill="url(#orb)"/>
"""
    write("elementalist_" + expr, 512, 640, body, defs)


for e in ("basic", "happy", "sad", "angry", "alarmed"):
    portrait(e)
