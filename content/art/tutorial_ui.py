"""Art of the tutorials, sharing and rating: the pointing hand and its tap ring, the hint text
boxes, the look's watermark and flash, the share and camera buttons, the photo notices and the
rating popups' pictures.

    python3 content/art/tutorial_ui.py     # only these pictures (a few seconds)
"""

import math
import sys

import render as R
import shapes as S
import ui as U

SKIN, SKIN_SHADE, LINE = "#ffe3d1", "#f6c3aa", "#8d4a3a"


def hand(w=180, h=220):
    """A pointing hand, finger up: the fingertip is at the top, 70 px from the left."""
    def shapes(stroke, width, fill=True):
        paint = lambda f: ('fill="%s"' % f) if fill else 'fill="%s"' % stroke
        st = 'stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, width)
        return (
            # thumb
            '<ellipse cx="46" cy="132" rx="17" ry="31" transform="rotate(-38 46 132)" %s %s/>' % (paint(SKIN), st) +
            # palm and the curled fingers' knuckles
            '<rect x="44" y="86" width="98" height="92" rx="30" %s %s/>' % (paint(SKIN), st) +
            '<circle cx="106" cy="98" r="17" %s %s/>' % (paint(SKIN), st) +
            '<circle cx="128" cy="106" r="16" %s %s/>' % (paint(SKIN), st) +
            '<circle cx="143" cy="122" r="14" %s %s/>' % (paint(SKIN), st) +
            # the index finger
            '<rect x="52" y="8" width="37" height="112" rx="18.5" %s %s/>' % (paint(SKIN), st) +
            # the sleeve's cuff
            '<rect x="46" y="166" width="100" height="48" rx="14" %s %s/>' % (paint("url(#cuff)"), st))
    defs = U.vgrad("cuff", "#ff80ab", "#d81b60")
    body = shapes("#ffffff", 16, False)  # the sticker outline the game's icons wear
    body += shapes(LINE, 5)
    # shading, nail, the cuff's stripe and a sparkle of the tap
    body += '<path d="M58,96 Q70,104 84,96" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % SKIN_SHADE
    body += '<rect x="61" y="15" width="19" height="22" rx="9" fill="#fff6f2" stroke="%s" stroke-width="3"/>' % SKIN_SHADE
    body += '<path d="M98,148 Q118,156 134,146" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % SKIN_SHADE
    body += '<rect x="52" y="178" width="88" height="10" rx="5" fill="#ffffff" opacity="0.55"/>'
    body += '<circle cx="118" cy="196" r="5" fill="#ffd54f"/><circle cx="76" cy="198" r="5" fill="#ffd54f"/>'
    return U.doc(w, h, body, defs)


def tap_ring(s=140):
    """Rings under the fingertip: where the player taps."""
    c = s / 2
    body = ('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.35"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-width="8" opacity="0.9"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ec407a" stroke-width="6" opacity="0.85"/>' % (
                S.f(c), S.f(c), S.f(s * 0.42), S.f(c), S.f(c), S.f(s * 0.42), S.f(c), S.f(c), S.f(s * 0.3)))
    return U.doc(s, s, body)


def hint_box(tail, w=560, h=200):
    """A hint's text box: a white bubble with a pink frame; `tail` is down, up, left or right."""
    m = 24  # room for the tail
    x0, y0, x1, y1 = m, m, w - m, h - m
    r = 34
    tails = {
        "down": "M%s,%s L%s,%s L%s,%s Z" % (S.f(w / 2 - 26), S.f(y1 - 4), S.f(w / 2), S.f(h - 2), S.f(w / 2 + 26), S.f(y1 - 4)),
        "up": "M%s,%s L%s,%s L%s,%s Z" % (S.f(w / 2 - 26), S.f(y0 + 4), S.f(w / 2), "2", S.f(w / 2 + 26), S.f(y0 + 4)),
        "right": "M%s,%s L%s,%s L%s,%s Z" % (S.f(x1 - 4), S.f(h / 2 - 24), S.f(w - 2), S.f(h / 2), S.f(x1 - 4), S.f(h / 2 + 24)),
        "left": "M%s,%s L%s,%s L%s,%s Z" % (S.f(x0 + 4), S.f(h / 2 - 24), "2", S.f(h / 2), S.f(x0 + 4), S.f(h / 2 + 24)),
    }
    frame = '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>'
    body = '<g transform="translate(0,5)" opacity="0.18">%s<path d="%s" fill="#6a1b4d"/></g>' % (
        frame % (x0, y0, x1 - x0, y1 - y0, r, 'fill="#6a1b4d"'), tails[tail])
    body += '<path d="%s" fill="#ec407a" stroke="#ec407a" stroke-width="12" stroke-linejoin="round"/>' % tails[tail]
    body += frame % (x0, y0, x1 - x0, y1 - y0, r, 'fill="url(#hb)" stroke="#ec407a" stroke-width="6"')
    body += '<path d="%s" fill="#ffffff"/>' % tails[tail]
    body += frame % (x0 + 12, y0 + 10, x1 - x0 - 24, S.f((y1 - y0) * 0.28), r - 12, 'fill="#ffffff" opacity="0.7"')
    body += U.star(x1 - 14, y0 + 10, 13, "#ffd54f") + U.star(x0 + 16, y1 - 12, 8, "#f48fb1")
    return U.doc(w, h, body, U.vgrad("hb", "#ffffff", "#fff0f6"))


def watermark(w=320, h=96):
    """The game's mark laid over a shared look."""
    body = '<rect x="4" y="8" width="%s" height="%s" rx="%s" fill="#ad1457" opacity="0.55"/>' % (w - 8, h - 16, (h - 16) / 2)
    body += U.text(w / 2 + 16, h * 0.66, "Glimmora", 46, "url(#wm)", stroke="#ad1457")
    body += U.star(30, h / 2, 14, "#ffd54f") + U.star(w - 26, 24, 9, "#ffffff")
    return U.doc(w, h, body, U.vgrad("wm", "#ffffff", "#ffd1e8"))


def round_button(glyph, s=128, c1="#ff80ab", c2="#ec407a"):
    body = ('<circle cx="%s" cy="%s" r="%s" fill="#00000033"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="url(#rbt)" stroke="#ffffff" stroke-width="6"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.25"/>' % (
                S.f(s / 2), S.f(s / 2 + 4), S.f(s * 0.46), S.f(s / 2), S.f(s / 2), S.f(s * 0.46),
                S.f(s / 2), S.f(s * 0.3), S.f(s * 0.3), S.f(s * 0.12)))
    return U.doc(s, s, body + glyph, U.vgrad("rbt", c1, c2))


def camera_glyph(s=128):
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffffff"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffffff"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#ec407a"/><circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#ffd54f"/>' % (
                S.f(s * 0.22), S.f(s * 0.36), S.f(s * 0.56), S.f(s * 0.38), S.f(s * 0.08),
                S.f(s * 0.4), S.f(s * 0.28), S.f(s * 0.2), S.f(s * 0.12), S.f(s * 0.04),
                S.f(s / 2), S.f(s * 0.55), S.f(s * 0.13), S.f(s / 2), S.f(s * 0.55), S.f(s * 0.07),
                S.f(s * 0.7), S.f(s * 0.43), S.f(s * 0.035)))


def share_glyph(s=128):
    pts = [(0.66, 0.3), (0.34, 0.5), (0.66, 0.7)]
    lines = '<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#ffffff" stroke-width="%s"/>' % (
        S.f(s * pts[0][0]), S.f(s * pts[0][1]), S.f(s * pts[1][0]), S.f(s * pts[1][1]), S.f(s * pts[2][0]), S.f(s * pts[2][1]), S.f(s * 0.06))
    dots = "".join('<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (S.f(s * x), S.f(s * y), S.f(s * 0.1)) for x, y in pts)
    return lines + dots


def home_glyph(s=128):
    return ('<path d="M%s,%s L%s,%s L%s,%s Z" fill="#ffffff"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffffff"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ec407a"/>' % (
                S.f(s * 0.22), S.f(s * 0.5), S.f(s / 2), S.f(s * 0.24), S.f(s * 0.78), S.f(s * 0.5),
                S.f(s * 0.3), S.f(s * 0.46), S.f(s * 0.4), S.f(s * 0.3), S.f(s * 0.04),
                S.f(s * 0.44), S.f(s * 0.58), S.f(s * 0.12), S.f(s * 0.18), S.f(s * 0.03)))


def polaroid(ok, s=220):
    """The photo notice: a snapshot of a look with a tick (saved) or a cross (not saved)."""
    body = '<g transform="rotate(-6 %s %s)">' % (S.f(s / 2), S.f(s / 2))
    body += '<rect x="%s" y="%s" width="%s" height="%s" rx="10" fill="#00000026"/>' % (S.f(s * 0.2), S.f(s * 0.14), S.f(s * 0.6), S.f(s * 0.74))
    body += '<rect x="%s" y="%s" width="%s" height="%s" rx="10" fill="#ffffff" stroke="#f48fb1" stroke-width="5"/>' % (
        S.f(s * 0.18), S.f(s * 0.1), S.f(s * 0.6), S.f(s * 0.74))
    body += '<rect x="%s" y="%s" width="%s" height="%s" fill="url(#ph)"/>' % (S.f(s * 0.24), S.f(s * 0.16), S.f(s * 0.48), S.f(s * 0.48))
    # a little dress on the snapshot
    body += '<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="#ec407a"/>' % (
        S.f(s * 0.44), S.f(s * 0.28), S.f(s * 0.52), S.f(s * 0.28), S.f(s * 0.6), S.f(s * 0.6), S.f(s * 0.36), S.f(s * 0.6))
    body += '<circle cx="%s" cy="%s" r="%s" fill="#ffe0cc"/>' % (S.f(s * 0.48), S.f(s * 0.23), S.f(s * 0.05))
    body += "</g>"
    if ok:
        body += ('<circle cx="%s" cy="%s" r="%s" fill="#26c281" stroke="#ffffff" stroke-width="6"/>'
                 '<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (
                     S.f(s * 0.76), S.f(s * 0.76), S.f(s * 0.17), S.f(s * 0.68), S.f(s * 0.76), S.f(s * 0.74), S.f(s * 0.84),
                     S.f(s * 0.86), S.f(s * 0.68), S.f(s * 0.05)))
    else:
        body += ('<circle cx="%s" cy="%s" r="%s" fill="#e53935" stroke="#ffffff" stroke-width="6"/>'
                 '<path d="M%s,%s L%s,%s M%s,%s L%s,%s" stroke="#ffffff" stroke-width="%s" stroke-linecap="round"/>' % (
                     S.f(s * 0.76), S.f(s * 0.76), S.f(s * 0.17), S.f(s * 0.69), S.f(s * 0.69), S.f(s * 0.83), S.f(s * 0.83),
                     S.f(s * 0.83), S.f(s * 0.69), S.f(s * 0.69), S.f(s * 0.83), S.f(s * 0.05)))
    body += U.star(s * 0.14, s * 0.2, s * 0.05, "#ffd54f")
    return U.doc(s, s, body, U.vgrad("ph", "#b3e5fc", "#f8bbd0"))


def heart_face(s=220):
    """The rating flow's first question: a smiling heart."""
    c = s / 2
    heart = 'M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        S.f(c), S.f(s * 0.88), S.f(-s * 0.06), S.f(s * 0.42), S.f(s * 0.26), S.f(s * 0.02), S.f(c), S.f(s * 0.26),
        S.f(s * 0.74), S.f(s * 0.02), S.f(s * 1.06), S.f(s * 0.42), S.f(c), S.f(s * 0.88))
    body = '<path d="%s" fill="url(#hf)" stroke="#ffffff" stroke-width="8"/>' % heart
    body += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.35" transform="rotate(-30 %s %s)"/>' % (
        S.f(s * 0.3), S.f(s * 0.3), S.f(s * 0.08), S.f(s * 0.04), S.f(s * 0.3), S.f(s * 0.3))
    for x in (0.4, 0.6):
        body += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#3e1030"/>' % (S.f(s * x), S.f(s * 0.46), S.f(s * 0.03), S.f(s * 0.045))
        body += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (S.f(s * x + s * 0.01), S.f(s * 0.445), S.f(s * 0.012))
    body += '<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#3e1030" stroke-width="%s" stroke-linecap="round"/>' % (
        S.f(s * 0.42), S.f(s * 0.57), S.f(c), S.f(s * 0.66), S.f(s * 0.58), S.f(s * 0.57), S.f(s * 0.025))
    for x in (0.32, 0.68):
        body += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ff80ab" opacity="0.8"/>' % (S.f(s * x), S.f(s * 0.56), S.f(s * 0.045), S.f(s * 0.025))
    body += U.star(s * 0.12, s * 0.14, s * 0.06, "#ffd54f") + U.star(s * 0.9, s * 0.2, s * 0.045, "#ffffff")
    return U.doc(s, s, body, U.vgrad("hf", "#ff80ab", "#e91e63"))


def five_stars(w=440, h=100):
    body = ""
    for i in range(5):
        cx = w * (0.1 + 0.2 * i)
        body += U.star(cx, h * 0.54, h * 0.46, "#ffffff")
        body += U.star(cx, h * 0.54, h * 0.38, "url(#st)")
    return U.doc(w, h, body, U.vgrad("st", "#fff176", "#ffa000"))


def letter(s=200):
    """The feedback step: a letter with a heart seal."""
    body = ('<rect x="%s" y="%s" width="%s" height="%s" rx="14" fill="#ffffff" stroke="#ec407a" stroke-width="6"/>'
            '<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#f48fb1" stroke-width="6" stroke-linejoin="round"/>' % (
                S.f(s * 0.14), S.f(s * 0.28), S.f(s * 0.72), S.f(s * 0.5), S.f(s * 0.16), S.f(s * 0.32), S.f(s / 2),
                S.f(s * 0.58), S.f(s * 0.84), S.f(s * 0.32)))
    body += '<path d="M%s,%s c%s,%s %s,%s %s,%s c%s,%s %s,%s %s,%s Z" fill="#ec407a"/>' % (
        S.f(s / 2), S.f(s * 0.7), S.f(-s * 0.16), S.f(-s * 0.1), S.f(-s * 0.1), S.f(-s * 0.24), S.f(0), S.f(-s * 0.16),
        S.f(s * 0.1), S.f(-s * 0.08), S.f(s * 0.16), S.f(s * 0.06), S.f(0), S.f(s * 0.16))
    body += U.star(s * 0.86, s * 0.2, s * 0.06, "#ffd54f")
    return U.doc(s, s, body)


OUT = "ui/tutorial/"


def write(rb):
    rb.add(OUT + "hand.png", hand())
    rb.add(OUT + "tap_ring.png", tap_ring())
    for tail in ("down", "up", "left", "right"):
        rb.add(OUT + "hint_box_%s.png" % tail, hint_box(tail))
    rb.add("ui/share/watermark.png", watermark())
    rb.add("ui/share/flash.png", U.doc(8, 8, '<rect width="8" height="8" fill="#ffffff"/>'))
    rb.add("ui/share/camera_button.png", round_button(camera_glyph()))
    rb.add("ui/share/share_button.png", round_button(share_glyph(), c1="#b388ff", c2="#7e57c2"))
    rb.add("ui/share/home_button.png", round_button(home_glyph(), c1="#80d8ff", c2="#2196f3"))
    rb.add("ui/share/photo_saved.png", polaroid(True))
    rb.add("ui/share/photo_failed.png", polaroid(False))
    rb.add("ui/rate/heart_face.png", heart_face())
    rb.add("ui/rate/five_stars.png", five_stars())
    rb.add("ui/rate/letter.png", letter())


if __name__ == "__main__":
    R.run_alone(write, "tutorial, sharing and rating art")
