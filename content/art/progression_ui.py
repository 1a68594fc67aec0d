"""Art of the roadmap and the profile: the roadmap's backdrop, its track cards and trophy line,
the current-level ring, the home trophy bar and its prize badges, the profile's name box,
pencil and advert mark."""

import math
import random

import shapes as S
import ui as U

BADGE_KEYS = ["REWARD_GEM", "REWARD_CASH", "REWARD_GEM_AND_CASH", "UNLOCK_BAG", "UNLOCK_NECKLACE",
              "UNLOCK_AVATAR", "UNLOCK_CITY_NewYork"]


def panel_bg(w=750, h=1334):
    """The roadmap's backdrop: a lilac-to-pink sky with soft sparkles and a winding road."""
    rng = random.Random("roadmap-bg")
    defs = U.vgrad("sky", "#b39ddb", "#fce4ec")
    body = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (w, h)
    road = "M%s,%s" % (S.f(w * 0.5), S.f(h))
    for k in range(8):
        y0 = h - (k + 1) * h / 8.0
        x = w * (0.5 + (0.22 if k % 2 == 0 else -0.22))
        road += " Q%s,%s %s,%s" % (S.f(x), S.f(y0 + h / 16.0), S.f(w * 0.5), S.f(y0))
    body += '<path d="%s" fill="none" stroke="#ffffff" stroke-width="90" stroke-linecap="round" opacity="0.18"/>' % road
    body += '<path d="%s" fill="none" stroke="#ffffff" stroke-width="6" stroke-dasharray="24 22" opacity="0.35"/>' % road
    for _ in range(46):
        x, y, r = rng.random() * w, rng.random() * h, 4 + rng.random() * 10
        body += '<g opacity="%s">%s</g>' % (S.f(0.25 + rng.random() * 0.45), U.star(x, y, r, "#ffffff", 4, 0.3))
    for _ in range(10):
        x, y = rng.random() * w, rng.random() * h
        body += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.12"/>' % (S.f(x), S.f(y), S.f(30 + rng.random() * 60))
    return U.doc(w, h, body, defs)


def card(c1, c2, stroke, s=160, r=30):
    """A track card, drawn so that nine-slice scaling keeps its corners."""
    defs = U.vgrad("cd", c1, c2)
    body = ('<rect x="4" y="9" width="%d" height="%d" rx="%d" fill="#00000030"/>'
            '<rect x="4" y="4" width="%d" height="%d" rx="%d" fill="url(#cd)" stroke="%s" stroke-width="6"/>'
            '<rect x="14" y="12" width="%d" height="%d" rx="%d" fill="#ffffff" opacity="0.18"/>' % (
                s - 8, s - 13, r, s - 8, s - 13, r, stroke, s - 28, s * 0.3, r * 0.6))
    return U.doc(s, s, body, defs)


def line_track(w=26, h=64):
    return U.doc(w, h, '<rect x="2" y="2" width="%d" height="%d" rx="%s" fill="#ffffff" opacity="0.55" stroke="#f48fb1" stroke-width="3"/>' % (
        w - 4, h - 4, S.f((w - 4) / 2.0)))


def line_fill(w=16, h=256):
    defs = ('<linearGradient id="lf" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd54f"/>'
            '<stop offset="0.5" stop-color="#ff80ab"/><stop offset="1" stop-color="#ec407a"/></linearGradient>')
    return U.doc(w, h, '<rect x="0" y="0" width="%d" height="%d" fill="url(#lf)"/><rect x="%s" y="0" width="%s" height="%d" fill="#ffffff" opacity="0.35"/>' % (
        w, h, S.f(w * 0.2), S.f(w * 0.2), h), defs)


def current_ring(s=150):
    defs = ('<radialGradient id="halo"><stop offset="0.45" stop-color="#fff59d" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#fff59d" stop-opacity="0"/></radialGradient>')
    c = s / 2.0
    body = '<circle cx="%s" cy="%s" r="%s" fill="url(#halo)"/>' % (S.f(c), S.f(c), S.f(c))
    body += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffb300" stroke-width="7"/>' % (S.f(c), S.f(c), S.f(s * 0.36))
    body += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="10 8"/>' % (S.f(c), S.f(c), S.f(s * 0.43))
    for k in range(4):
        a = k * math.pi / 2 + math.pi / 4
        body += U.star(c + s * 0.43 * math.cos(a), c + s * 0.43 * math.sin(a), s * 0.07, "#ffffff", 4, 0.3)
    return U.doc(s, s, body, defs)


def bar_strip(w=200, h=110):
    return U.doc(w, h, '<rect x="4" y="8" width="%d" height="%d" rx="40" fill="#00000022"/>'
                       '<rect x="4" y="4" width="%d" height="%d" rx="40" fill="#ffffff" opacity="0.85" stroke="#f48fb1" stroke-width="5"/>' % (
                           w - 8, h - 12, w - 8, h - 12))


def badge(key, n, s=160):
    """A prize badge over a trophy point: a medallion with the prize's picture."""
    d, b = U.banner_art(key, s * 0.62, 200 + n)
    fill = "#7e57c2" if key.startswith("UNLOCK_CITY_") else "#f48fb1" if key.startswith("UNLOCK") else "#fff0f6"
    c = s / 2.0
    body = ('<circle cx="%s" cy="%s" r="%s" fill="#00000026"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#ffd54f" stroke-width="%s"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-width="%s" opacity="0.8"/>'
            '<g transform="translate(%s,%s)">%s</g>' % (
                S.f(c), S.f(c + 4), S.f(s * 0.46), S.f(c), S.f(c), S.f(s * 0.44), fill, S.f(s * 0.05),
                S.f(c), S.f(c), S.f(s * 0.37), S.f(s * 0.015), S.f(s * 0.19), S.f(s * 0.19), b))
    body += U.star(s * 0.83, s * 0.2, s * 0.08, "#ffffff", 4, 0.3)
    return U.doc(s, s, body, d)


def pencil(s=96):
    c = s / 2.0
    body = ('<circle cx="%s" cy="%s" r="%s" fill="#ec407a" stroke="#ffffff" stroke-width="%s"/>'
            '<g transform="rotate(45 %s %s)"><rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffd54f"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="#f8bbd0"/>'
            '<path d="M%s,%s L%s,%s L%s,%s Z" fill="#ffe0b2"/><path d="M%s,%s L%s,%s L%s,%s Z" fill="#5d4037"/></g>' % (
                S.f(c), S.f(c), S.f(s * 0.44), S.f(s * 0.05), S.f(c), S.f(c),
                S.f(c - s * 0.09), S.f(s * 0.2), S.f(s * 0.18), S.f(s * 0.42), S.f(s * 0.03),
                S.f(c - s * 0.09), S.f(s * 0.2), S.f(s * 0.18), S.f(s * 0.08),
                S.f(c - s * 0.09), S.f(s * 0.62), S.f(c + s * 0.09), S.f(s * 0.62), S.f(c), S.f(s * 0.8),
                S.f(c - s * 0.035), S.f(s * 0.73), S.f(c + s * 0.035), S.f(s * 0.73), S.f(c), S.f(s * 0.8)))
    return U.doc(s, s, body)


def name_box(w=160, h=84):
    return U.doc(w, h, '<rect x="3" y="6" width="%d" height="%d" rx="34" fill="#00000020"/>'
                       '<rect x="3" y="3" width="%d" height="%d" rx="34" fill="#fff0f6" stroke="#f48fb1" stroke-width="5"/>' % (
                           w - 6, h - 9, w - 6, h - 9))


def watch_ad(w=110, h=48):
    defs = U.vgrad("wa", "#ba68c8", "#6a1b9a")
    body = ('<rect x="2" y="2" width="%d" height="%d" rx="%s" fill="url(#wa)" stroke="#ffffff" stroke-width="3"/>'
            '<path d="M%s,%s L%s,%s L%s,%s Z" fill="#ffffff"/>%s' % (
                w - 4, h - 4, S.f((h - 4) / 2.0), S.f(w * 0.16), S.f(h * 0.28), S.f(w * 0.16), S.f(h * 0.72), S.f(w * 0.34), S.f(h * 0.5),
                U.text(w * 0.64, h * 0.68, "AD", h * 0.46, "#ffffff")))
    return U.doc(w, h, body, defs)


def stamp(w=160, h=56):
    """The "Claimed" / "Unlocked" label over a passed track."""
    defs = U.vgrad("st", "#69f0ae", "#26c281")
    return U.doc(w, h, '<rect x="3" y="6" width="%d" height="%d" rx="24" fill="#00000030"/>'
                       '<rect x="3" y="3" width="%d" height="%d" rx="24" fill="url(#st)" stroke="#ffffff" stroke-width="4"/>' % (
                           w - 6, h - 9, w - 6, h - 9), defs)


def write_progression_ui(rb):
    rb.add("ui/roadmap/panel_bg.png", panel_bg())
    rb.add("ui/roadmap/card_free.png", card("#f48fb1", "#ec407a", "#ffffff"))
    rb.add("ui/roadmap/card_vip.png", card("#9575cd", "#5e35b1", "#ffd54f"))
    rb.add("ui/roadmap/line_track.png", line_track())
    rb.add("ui/roadmap/line_fill.png", line_fill())
    rb.add("ui/roadmap/current_ring.png", current_ring())
    rb.add("ui/roadmap/bar_strip.png", bar_strip())
    rb.add("ui/roadmap/stamp.png", stamp())
    for n, key in enumerate(BADGE_KEYS):
        rb.add("ui/roadmap/badge/%s.png" % key, badge(key, n))
    rb.add("ui/profile/edit.png", pencil())
    rb.add("ui/profile/name_box.png", name_box())
    rb.add("ui/profile/watch_ad.png", watch_ad())
