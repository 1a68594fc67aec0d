"""Screen art of the verdict: the grading banner, the winner banner, the result card and its
win/lose ribbons, the multiplier arrow (zones and needle), the reward plate, the flying coins,
the bullets and glows of the grading show, the trophy strip and the gift box's progress bar.

    python3 content/art/verdict_ui.py     # only these pictures (a few seconds)
"""

import math

import render as R
import shapes as S
import ui as U

OUT = "ui/verdict/"
PINK, DEEP, GOLD, LILAC, SKY = "#ec407a", "#ad1457", "#ffb300", "#7e57c2", "#29b6f6"


def f(v):
    return S.f(v)


def ribbon_parts(w, h, c1, c2, edge, title=None, title_size=None, ink="#ffffff", stroke=None, stars=True):
    """A banner ribbon with folded tails, as (defs, body); the title, when given, is drawn on it."""
    tail = h * 0.32
    body_top, body_bot = h * 0.12, h * 0.82
    defs = U.vgrad("rb", c1, c2)
    tails = ""
    for side in (0, 1):
        x0 = 0 if side == 0 else w
        sgn = 1 if side == 0 else -1
        tails += '<path d="M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" fill="%s"/>' % (
            f(x0 + sgn * tail * 1.4), f(body_top + h * 0.16), f(x0), f(body_top + h * 0.16),
            f(x0 + sgn * tail * 0.6), f((body_top + body_bot) / 2 + h * 0.08), f(x0), f(body_bot + h * 0.16),
            f(x0 + sgn * tail * 1.4), f(body_bot + h * 0.16), edge)
    band = ('<path d="M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" fill="url(#rb)" stroke="#ffffff" stroke-width="5"/>' % (
        f(tail), f(body_top), f(w / 2), f(body_top - h * 0.1), f(w - tail), f(body_top),
        f(w - tail), f(body_bot), f(w / 2), f(body_bot - h * 0.1), f(tail), f(body_bot)))
    shine = '<path d="M%s,%s Q%s,%s %s,%s" stroke="#ffffff" stroke-width="%s" fill="none" opacity="0.35" stroke-linecap="round"/>' % (
        f(tail + 20), f(body_top + h * 0.12), f(w / 2), f(body_top + h * 0.02), f(w - tail - 20), f(body_top + h * 0.12), f(h * 0.05))
    deco = ""
    if stars:
        for k, (x, y, r) in enumerate(((0.08, 0.1, 0.09), (0.94, 0.12, 0.08), (0.18, 0.02, 0.05), (0.84, 0.0, 0.05))):
            deco += U.star(w * x, h * y + h * 0.08, h * r, "#fff59d" if k % 2 == 0 else "#ffffff")
    label = ""
    if title:
        label = U.text(w / 2, (body_top + body_bot) / 2 + (title_size or h * 0.3) * 0.36 - h * 0.04, title,
                       title_size or h * 0.3, ink, stroke=stroke or edge)
    return defs, tails + band + shine + deco + label


def ribbon(w, h, *args, **kw):
    defs, body = ribbon_parts(w, h, *args, **kw)
    return U.doc(w, h, body, defs)


def counting_panel():
    return ribbon(560, 130, "#f48fb1", "#ab47bc", "#6a1b9a")


def winner_banner():
    w, h = 640, 260
    defs, body = ribbon_parts(w, h, "#ffe082", "#ffb300", "#e65100", "WINNER", 84, "#ffffff", "#e65100")
    d_crown, b_crown = U.icon_crown(120)
    # the crown sits on the ribbon's top edge
    crown = '<g transform="translate(%s,0)">%s</g>' % (f(w / 2 - 60), b_crown)
    return U.doc(w, h + 40, '<g transform="translate(0,40)">%s</g>%s' % (body, crown), defs + d_crown)


def result_card():
    w, h = 660, 1100
    defs = (U.vgrad("card", "#fff7fb", "#ffe4f1") + U.vgrad("head", "#ff8ac2", "#ec407a"))
    body = ('<rect x="6" y="14" width="%d" height="%d" rx="48" fill="#00000030"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="48" fill="url(#card)" stroke="#ffffff" stroke-width="8"/>'
            '<rect x="16" y="16" width="%d" height="%d" rx="40" fill="none" stroke="#f8bbd0" stroke-width="4"/>' % (
                w - 12, h - 20, w - 12, h - 20, w - 32, h - 40))
    # a scalloped band behind the ribbon
    band = '<path d="M6,60 Q6,6 54,6 L%s,6 Q%s,6 %s,60 L%s,150 ' % (f(w - 54), f(w - 6), f(w - 6), f(w - 6))
    n = 11
    for k in range(n, 0, -1):
        x1 = 6 + (w - 12) * k / n
        x0 = 6 + (w - 12) * (k - 1) / n
        band += 'Q%s,%s %s,150 ' % (f((x0 + x1) / 2), f(185), f(x0))
    band += 'Z" fill="url(#head)"/>'
    dots = "".join('<circle cx="%s" cy="%s" r="5" fill="#ffffff" opacity="0.6"/>' % (f(60 + k * 60), f(40 + 18 * (k % 2)))
                   for k in range(10))
    return U.doc(w, h, body + band + dots, defs)


def win_ribbon():
    return ribbon(580, 170, "#ff80ab", "#d81b60", "#880e4f", "YOU WIN!", 70, "#fff59d", "#880e4f")


def lose_ribbon():
    return ribbon(580, 170, "#b0bec5", "#607d8b", "#37474f", "YOU LOSE", 64, "#ffffff", "#37474f", stars=False)


ZONES = (("x2", "#f48fb1"), ("x3", "#ba68c8"), ("x4", "#4fc3f7"), ("x5", "#ffca28"),
         ("x4", "#4fc3f7"), ("x3", "#ba68c8"), ("x2", "#f48fb1"))


def arrow_bar():
    w, h, zw = 588, 84, 80
    body = '<rect x="4" y="8" width="%d" height="%d" rx="%s" fill="#00000030"/>' % (w - 8, h - 8, f((h - 8) / 2))
    clip = '<clipPath id="bar"><rect x="4" y="4" width="%d" height="%d" rx="%s"/></clipPath>' % (w - 8, h - 10, f((h - 10) / 2))
    segs = ""
    for k, (_, col) in enumerate(ZONES):
        x = 14 + k * zw
        segs += '<rect x="%s" y="4" width="%s" height="%s" fill="%s"/>' % (f(x - (10 if k == 0 else 0)), f(zw + (10 if k in (0, 6) else 0)), f(h - 10), col)
        if k:
            segs += '<rect x="%s" y="4" width="3" height="%s" fill="#ffffff" opacity="0.8"/>' % (f(x - 1.5), f(h - 10))
    gloss = '<rect x="12" y="10" width="%d" height="%s" rx="%s" fill="#ffffff" opacity="0.3"/>' % (w - 24, f(h * 0.22), f(h * 0.11))
    frame = '<rect x="4" y="4" width="%d" height="%d" rx="%s" fill="none" stroke="#ffffff" stroke-width="6"/>' % (w - 8, h - 10, f((h - 10) / 2))
    return U.doc(w, h, body + '<g clip-path="url(#bar)">%s%s</g>%s' % (segs, gloss, frame), clip)


def needle():
    w, h = 56, 104
    defs = U.vgrad("nd", "#ff5252", "#b71c1c")
    body = ('<path d="M%s,%s L%s,%s L%s,%s Z" fill="#00000030" transform="translate(2,4)"/>'
            '<path d="M%s,%s L%s,%s L%s,%s Z" fill="url(#nd)" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="#b71c1c" stroke-width="4"/>' % (
                f(w / 2), f(h - 6), f(8), f(30), f(w - 8), f(30),
                f(w / 2), f(h - 6), f(8), f(30), f(w - 8), f(30),
                f(w / 2), f(22), f(16)))
    return U.doc(w, h, body, defs)


def reward_plate():
    w, h = 380, 116
    defs = U.vgrad("pl", "#ffffff", "#fce4ec")
    return U.doc(w, h, '<rect x="4" y="10" width="%d" height="%d" rx="%s" fill="#00000022"/>'
                 '<rect x="4" y="4" width="%d" height="%d" rx="%s" fill="url(#pl)" stroke="%s" stroke-width="5"/>' % (
                     w - 8, h - 14, f((h - 14) / 2), w - 8, h - 14, f((h - 14) / 2), "#f48fb1"), defs)


def coin(kind, s=112):
    """A flying coin: the currency icon on a glowing disc with a sparkle."""
    defs = ('<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff8e1" stop-opacity="0.95"/>'
            '<stop offset="0.6" stop-color="#ffe082" stop-opacity="0.5"/><stop offset="1" stop-color="#ffe082" stop-opacity="0"/></radialGradient>')
    d, b = (U.icon_cash if kind == "cash" else U.icon_gem)(s * 0.72, "c" + kind)
    body = ('<circle cx="%s" cy="%s" r="%s" fill="url(#halo)"/>' % (f(s / 2), f(s / 2), f(s / 2)) +
            '<g transform="translate(%s,%s)">%s</g>' % (f(s * 0.14), f(s * 0.14), b) +
            U.star(s * 0.78, s * 0.2, s * 0.12, "#ffffff", 4, 0.3))
    return U.doc(s, s, body, defs + d)


def bullet(s=64):
    defs = ('<radialGradient id="bl" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="0.35" stop-color="#ffffff" stop-opacity="0.85"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    return U.doc(s, s, '<circle cx="%s" cy="%s" r="%s" fill="url(#bl)"/>' % (f(s / 2), f(s / 2), f(s / 2)) +
                 U.star(s / 2, s / 2, s * 0.34, "#ffffff", 4, 0.22), defs)


def glow(s=320):
    defs = ('<radialGradient id="gl" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff59d" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#fff59d" stop-opacity="0"/></radialGradient>')
    rays = ""
    for k in range(12):
        a0 = k * math.pi / 6
        a1 = a0 + math.pi / 14
        rays += '<path d="M%s,%s L%s,%s L%s,%s Z" fill="#ffffff" opacity="0.35"/>' % (
            f(s / 2), f(s / 2), f(s / 2 + s / 2 * math.cos(a0)), f(s / 2 + s / 2 * math.sin(a0)),
            f(s / 2 + s / 2 * math.cos(a1)), f(s / 2 + s / 2 * math.sin(a1)))
    return U.doc(s, s, rays + '<circle cx="%s" cy="%s" r="%s" fill="url(#gl)"/>' % (f(s / 2), f(s / 2), f(s / 2)), defs)


def avatar_ring(s=150):
    return U.doc(s, s, '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-width="10"/>'
                 '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="5"/>' % (
                     f(s / 2), f(s / 2), f(s / 2 - 6), f(s / 2), f(s / 2), f(s / 2 - 12), PINK))


def strip_bg():
    w, h = 600, 80
    return U.doc(w, h, '<rect x="3" y="10" width="%d" height="%d" rx="%s" fill="#ffffff" stroke="#f8bbd0" stroke-width="5"/>'
                 '<rect x="40" y="37" width="%d" height="6" rx="3" fill="#f8bbd0"/>' % (w - 6, h - 20, f((h - 20) / 2), w - 80))


def gift_bar_veil():
    w, h = 200, 40
    return U.doc(w, h, '<rect x="2" y="2" width="196" height="36" rx="18" fill="#5d4a66" opacity="0.72"/>')


def panel_glow_card(w=560, h=380):
    """The gift box's card inside the result."""
    defs = U.vgrad("gc", "#fff3e0", "#ffe0b2")
    return U.doc(w, h, '<rect x="6" y="6" width="%d" height="%d" rx="40" fill="url(#gc)" stroke="#ffb74d" stroke-width="6"/>'
                 '<rect x="20" y="20" width="%d" height="%d" rx="30" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.8"/>' % (
                     w - 12, h - 12, w - 40, h - 40), defs)


def currency_bar(w=220, h=64):
    """The result's own currency counter, slid in for the coins."""
    defs = U.vgrad("cb", "#ffffff", "#fce4ec")
    return U.doc(w, h, '<rect x="3" y="6" width="%d" height="%d" rx="%s" fill="#00000030"/>'
                 '<rect x="3" y="3" width="%d" height="%d" rx="%s" fill="url(#cb)" stroke="%s" stroke-width="4"/>' % (
                     w - 6, h - 8, f((h - 8) / 2), w - 6, h - 8, f((h - 8) / 2), PINK), defs)


PICTURES = (
    ("counting_panel", counting_panel), ("winner_banner", winner_banner), ("result_card", result_card),
    ("win_ribbon", win_ribbon), ("lose_ribbon", lose_ribbon), ("arrow_bar", arrow_bar), ("needle", needle),
    ("reward_plate", reward_plate), ("coin_cash", lambda: coin("cash")), ("coin_gem", lambda: coin("gem")),
    ("bullet", bullet), ("glow", glow), ("avatar_ring", avatar_ring), ("strip_bg", strip_bg),
    ("gift_bar_veil", gift_bar_veil), ("gift_card", panel_glow_card), ("currency_bar", currency_bar),
)


def write(rb):
    for name, draw in PICTURES:
        rb.add(OUT + name + ".png", draw())


if __name__ == "__main__":
    R.run_alone(write, "verdict art", OUT)
