"""Screen art of the match: backdrop, model shadow, round buttons, cell marks, bars, popups,
the waiting clock, score and info cards.

    python3 content/art/match_ui.py     # only these pictures (a few seconds)
"""

import math

import render as R
import shapes as S
import ui as U

OUT = "ui/match/"
PINK, DEEP, GOLD, MINT, LILAC = "#ec407a", "#ad1457", "#ffb300", "#26c281", "#7e57c2"


def f(v):
    return S.f(v)


def shadow():
    defs = ('<radialGradient id="sh" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#3a1030" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#3a1030" stop-opacity="0"/></radialGradient>')
    return U.doc(320, 80, '<ellipse cx="160" cy="40" rx="158" ry="38" fill="url(#sh)"/>', defs)


def backdrop():
    """The built-in boutique backdrop under the topic's picture: wider than the screen so it
    can slide with the list."""
    w, h = 960, 1334
    defs = (U.vgrad("bg", "#fde4f0", "#f8bbd9") +
            '<radialGradient id="spot" cx="0.5" cy="0.35" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    body = '<rect width="%d" height="%d" fill="url(#bg)"/>' % (w, h)
    # wallpaper stripes and a soft spotlight on the stage
    for i in range(0, w, 48):
        body += '<rect x="%d" y="0" width="22" height="%d" fill="#ffffff" opacity="0.18"/>' % (i, h)
    body += '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="url(#spot)"/>' % (w / 2, h * 0.4, w * 0.45, h * 0.45)
    # curtains at both sides
    for side in (0, 1):
        x0 = 0 if side == 0 else w
        sgn = 1 if side == 0 else -1
        path = "M%s,0 L%s,0 Q%s,%s %s,%s L%s,%s Z" % (
            f(x0), f(x0 + sgn * 170), f(x0 + sgn * 120), f(h * 0.5), f(x0 + sgn * 150), f(h), f(x0), f(h))
        body += '<path d="%s" fill="#c2185b"/>' % path
        for k in range(4):
            xx = x0 + sgn * (30 + k * 34)
            body += '<path d="M%s,0 Q%s,%s %s,%s" stroke="#ad1457" stroke-width="6" fill="none" opacity="0.6"/>' % (
                f(xx), f(xx - sgn * 12), f(h * 0.5), f(xx + sgn * 6), f(h))
    # a stage and a pelmet
    body += '<path d="M0,%s Q%s,%s %s,%s L%s,%s L0,%s Z" fill="#f48fb1"/>' % (
        f(h * 0.86), f(w / 2), f(h * 0.8), f(w), f(h * 0.86), f(w), f(h), f(h))
    body += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.35"/>' % (f(w / 2), f(h * 0.87), f(w * 0.28), f(h * 0.025))
    body += '<rect x="0" y="0" width="%d" height="70" fill="#ad1457"/>' % w
    for i in range(0, w, 40):
        body += '<circle cx="%d" cy="70" r="20" fill="#ad1457"/>' % (i + 20)
    for i in range(12):
        x = 60 + i * 76
        body += '<circle cx="%d" cy="40" r="7" fill="#fff59d"/>' % x
    return U.doc(w, h, body, defs)


def round_button(glyph, c1="#ff80ab", c2=PINK, s=112):
    defs = U.vgrad("rb", c1, c2)
    body = ('<circle cx="%s" cy="%s" r="%s" fill="#00000030"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="url(#rb)" stroke="#ffffff" stroke-width="5"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.25"/>' % (
                f(s / 2), f(s / 2 + 4), f(s / 2 - 4), f(s / 2), f(s / 2), f(s / 2 - 5),
                f(s / 2), f(s * 0.3), f(s * 0.3), f(s * 0.12)))
    return U.doc(s, s, body + '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (
        f(s * 0.2), f(s * 0.2), f(s * 0.6 / 100), glyph), defs)


# Glyphs drawn in a 100 x 100 box, white on the button.
def glyph_lipstick():
    return ('<rect x="36" y="52" width="28" height="40" rx="4" fill="#ffffff"/>'
            '<rect x="40" y="40" width="20" height="14" fill="#ffe0ec"/>'
            '<path d="M40,40 L40,14 Q50,4 60,22 L60,40 Z" fill="#ffffff"/>')


def glyph_eye():
    return ('<path d="M6,50 Q50,8 94,50 Q50,92 6,50 Z" fill="none" stroke="#ffffff" stroke-width="9"/>'
            '<circle cx="50" cy="50" r="16" fill="#ffffff"/>')


def glyph_info():
    return ('<circle cx="50" cy="20" r="10" fill="#ffffff"/>'
            '<rect x="40" y="38" width="20" height="54" rx="8" fill="#ffffff"/>')


def glyph_dress():
    return ('<path d="M38,8 L62,8 L60,30 L84,92 L16,92 L40,30 Z" fill="#ffffff"/>'
            '<rect x="34" y="28" width="32" height="8" rx="3" fill="#ffe0ec"/>')


def glyph_eraser():
    return ('<path d="M14,66 L52,20 Q58,14 64,20 L86,42 Q92,48 86,54 L56,90 L32,90 Z" fill="#ffffff"/>'
            '<path d="M14,66 L34,90 L56,90 L40,72 Z" fill="#ffe0ec"/>'
            '<rect x="10" y="92" width="80" height="6" rx="3" fill="#ffffff"/>')


def glyph_back():
    return '<path d="M64,12 L26,50 L64,88" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'


def glyph_plus():
    return '<path d="M50,14 L50,86 M14,50 L86,50" stroke="#ffffff" stroke-width="18" stroke-linecap="round"/>'


def glyph_home():
    return ('<path d="M50,10 L92,48 L80,48 L80,90 L58,90 L58,64 L42,64 L42,90 L20,90 L20,48 L8,48 Z" fill="#ffffff"/>')


def glyph_share():
    return ('<circle cx="74" cy="22" r="14" fill="#ffffff"/><circle cx="26" cy="50" r="14" fill="#ffffff"/>'
            '<circle cx="74" cy="78" r="14" fill="#ffffff"/>'
            '<path d="M74,22 L26,50 L74,78" fill="none" stroke="#ffffff" stroke-width="9"/>')


def glyph_camera():
    return ('<rect x="8" y="28" width="84" height="60" rx="12" fill="#ffffff"/><rect x="34" y="16" width="32" height="16" rx="5" fill="#ffffff"/>'
            '<circle cx="50" cy="58" r="18" fill="#7e57c2"/><circle cx="50" cy="58" r="10" fill="#ffffff"/>')


def loading_ring(s=64):
    arcs = ""
    for k in range(12):
        a = k * math.pi / 6
        op = 0.25 + 0.75 * k / 11
        arcs += '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%.2f"/>' % (
            f(s / 2 + s * 0.36 * math.cos(a)), f(s / 2 + s * 0.36 * math.sin(a)), f(s * 0.07), PINK, op)
    return U.doc(s, s, arcs)


def hire_badge(s=64):
    body = ('<circle cx="32" cy="32" r="28" fill="%s" stroke="#ffffff" stroke-width="4"/>'
            '<path d="M32,14 L32,33 L44,40" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>' % LILAC)
    return U.doc(s, s, body)


def discount_tag():
    return U.doc(96, 44, '<path d="M4,4 L76,4 L92,22 L76,40 L4,40 Z" fill="#e53935" stroke="#ffffff" stroke-width="3"/>'
                 + U.text(44, 30, "SALE", 20, "#ffffff"))


def cart_badge(s=64):
    body = ('<circle cx="32" cy="32" r="28" fill="%s" stroke="#ffffff" stroke-width="4"/>'
            '<path d="M14,20 L20,20 L26,40 L46,40 L50,26 L23,26" fill="none" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>'
            '<circle cx="28" cy="47" r="4" fill="#ffffff"/><circle cx="44" cy="47" r="4" fill="#ffffff"/>' % MINT)
    return U.doc(s, s, body)


def pill(w=220, h=64, fill="#ffffff", border=PINK, opacity=0.92):
    return U.doc(w, h, '<rect x="3" y="3" width="%d" height="%d" rx="%s" fill="%s" fill-opacity="%s" stroke="%s" stroke-width="4"/>' % (
        w - 6, h - 6, f((h - 6) / 2), fill, opacity, border))


def sheet(w=256, h=256):
    """A bottom sheet: rounded top, straight sides, so it 9-slices."""
    return U.doc(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="40" fill="#ffffff" stroke="%s" stroke-width="6"/>' % (
        w - 8, h + 40, "#f48fb1"))


def clock(s=160):
    body = ('<circle cx="80" cy="84" r="64" fill="#ffffff" stroke="%s" stroke-width="10"/>'
            '<rect x="66" y="6" width="28" height="16" rx="6" fill="%s"/>'
            '<path d="M80,44 L80,86 L106,100" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % (PINK, PINK, DEEP))
    for k in range(12):
        a = k * math.pi / 6
        body += '<circle cx="%s" cy="%s" r="4" fill="%s"/>' % (f(80 + 50 * math.cos(a)), f(84 + 50 * math.sin(a)), "#f48fb1")
    return U.doc(s, s, body)


def avatar_frame(s=160):
    return U.doc(s, s, '<circle cx="80" cy="80" r="74" fill="none" stroke="#ffffff" stroke-width="10"/>'
                 '<circle cx="80" cy="80" r="78" fill="none" stroke="%s" stroke-width="4"/>' % PINK)


def score_panel():
    d, b = U.icon_simple("star", 64)
    return U.doc(240, 88, '<rect x="4" y="4" width="232" height="80" rx="40" fill="%s" stroke="#ffffff" stroke-width="5"/>'
                 '<g transform="translate(12,12)">%s</g>' % (LILAC, b), d)


def write(rb):
    rb.add(OUT + "shadow.png", shadow())
    rb.add(OUT + "backdrop.png", backdrop())
    for name, glyph, c1, c2 in (("btn_makeup", glyph_lipstick(), "#ff80ab", PINK),
                                ("btn_preview", glyph_eye(), "#b388ff", LILAC),
                                ("btn_info", glyph_info(), "#80d8ff", "#2196f3"),
                                ("btn_dressup", glyph_dress(), "#ff80ab", PINK),
                                ("btn_remove", glyph_eraser(), "#ffe57f", GOLD),
                                ("btn_exit", glyph_back(), "#ff80ab", PINK),
                                ("btn_plus", glyph_plus(), "#69f0ae", MINT),
                                ("btn_home", glyph_home(), "#ff80ab", PINK),
                                ("btn_share", glyph_share(), "#80d8ff", "#2196f3"),
                                ("btn_camera", glyph_camera(), "#b388ff", LILAC)):
        rb.add(OUT + name + ".png", round_button(glyph, c1, c2))
    rb.add(OUT + "loading.png", loading_ring())
    rb.add(OUT + "hire.png", hire_badge())
    rb.add(OUT + "discount.png", discount_tag())
    rb.add(OUT + "cart.png", cart_badge())
    rb.add(OUT + "pill.png", pill())
    rb.add(OUT + "sheet.png", sheet())
    rb.add(OUT + "clock.png", clock())
    rb.add(OUT + "avatar_frame.png", avatar_frame())
    rb.add(OUT + "score_panel.png", score_panel())


if __name__ == "__main__":
    R.run_alone(write, "match art", OUT)
