"""Screen art of the explained verdict and the lookbook: the "Why?" pill of the result card, the
breakdown card with its category rows and the deciding star, the lookbook's panel, its look
cards (won and lost), its filter chips and the home screen's lookbook button (a look's share and gallery buttons are
the sharing screens' own).

    python3 content/art/lookbook_ui.py     # only these pictures (a few seconds)
"""


import render as R
import shapes as S
import ui as U

OUT = "ui/lookbook/"
PINK, DEEP, GOLD, LILAC = "#ec407a", "#ad1457", "#ffb300", "#7e57c2"


def f(v):
    return S.f(v)


def why_button():
    """A round-ended pill with a question mark in a bubble: the way into the breakdown."""
    w, h = 170, 72
    defs = U.vgrad("wb", "#b388ff", LILAC)
    body = ('<rect x="2" y="6" width="%d" height="%d" rx="%s" fill="#00000033"/>'
            '<rect x="2" y="2" width="%d" height="%d" rx="%s" fill="url(#wb)" stroke="#ffffff" stroke-width="4"/>'
            '<rect x="%s" y="7" width="%s" height="%s" rx="%s" fill="#ffffff" opacity="0.25"/>'
            '<circle cx="38" cy="%s" r="22" fill="#ffffff"/>' % (
                w - 4, h - 8, f((h - 8) / 2), w - 4, h - 8, f((h - 8) / 2), f(h * 0.3), f(w - h * 0.6),
                f(h * 0.28), f(h * 0.14), f(h / 2 - 2)))
    body += U.text(38, h / 2 + 9, "?", 30, LILAC)
    return U.doc(w, h, body, defs)


def album_card(w, h, head1, head2, band, edge, dashed, stars):
    """A card with a coloured head band over a soft sheet and an inner edge (solid or stitched)."""
    defs = U.vgrad("ac", "#fff7fb", "#fce4ec") + U.vgrad("ah", head1, head2)
    body = ('<rect x="6" y="14" width="%d" height="%d" rx="44" fill="#00000030"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="44" fill="url(#ac)" stroke="#ffffff" stroke-width="8"/>'
            '<path d="M10,%d L10,50 Q10,10 50,10 L%s,10 Q%s,10 %s,50 L%s,%d Z" fill="url(#ah)"/>'
            '<rect x="20" y="20" width="%d" height="%d" rx="36" fill="none" stroke="%s" stroke-width="4"%s/>' % (
                w - 12, h - 20, w - 12, h - 20, band, f(w - 50), f(w - 10), f(w - 10), f(w - 10), band,
                w - 40, h - 46, edge, ' stroke-dasharray="14 10"' if dashed else ""))
    for k, (x, y, r) in enumerate(stars):
        body += U.star(w * x, h * y, r, "#fff59d" if k % 2 == 0 else "#ffffff")
    return U.doc(w, h, body, defs)


def why_card():
    """The breakdown's card: a lilac head band."""
    return album_card(700, 1180, "#b388ff", LILAC, 150, "#e1bee7", False,
                      ((0.07, 0.05, 16), (0.93, 0.06, 14), (0.16, 0.1, 9), (0.85, 0.11, 9)))


def why_row(fill="#ffffff", border="#f8bbd0"):
    """One category's plate; the middle column holds the factor."""
    w, h = 640, 112
    body = ('<rect x="3" y="6" width="%d" height="%d" rx="26" fill="#00000018"/>'
            '<rect x="3" y="3" width="%d" height="%d" rx="26" fill="%s" stroke="%s" stroke-width="4"/>'
            '<rect x="%s" y="18" width="120" height="%d" rx="18" fill="#f3e5f5"/>' % (
                w - 6, h - 8, w - 6, h - 8, fill, border, f(w / 2 - 60), h - 40))
    return U.doc(w, h, body)


def thumb_ring(colour):
    s = 96
    body = ('<circle cx="48" cy="48" r="44" fill="#ffffff" stroke="%s" stroke-width="6"/>'
            '<circle cx="48" cy="48" r="36" fill="none" stroke="%s" stroke-width="2" opacity="0.4"/>' % (colour, colour))
    return U.doc(s, s, body)


def decided_star():
    s = 64
    return U.doc(s, s, U.star(32, 33, 30, GOLD) + U.star(32, 33, 16, "#fff59d"))


def panel_bg():
    """The lookbook's page: a pink head band and a stitched edge, like an album."""
    return album_card(720, 1240, "#f48fb1", PINK, 170, "#f8bbd0", True,
                      ((0.06, 0.04, 16), (0.94, 0.05, 14), (0.2, 0.09, 8), (0.8, 0.1, 8)))


def look_card(won):
    """A look's card in the grid: a photo frame with a ribbon corner, gold for a win."""
    w, h = 200, 280
    edge = GOLD if won else "#b0bec5"
    defs = U.vgrad("lc", "#ffffff", "#fdf0f6" if won else "#f2f2f5")
    body = ('<rect x="3" y="8" width="%d" height="%d" rx="24" fill="#00000026"/>'
            '<rect x="3" y="3" width="%d" height="%d" rx="24" fill="url(#lc)" stroke="%s" stroke-width="6"/>'
            '<rect x="16" y="16" width="%d" height="%d" rx="16" fill="%s"/>' % (
                w - 6, h - 10, w - 6, h - 10, edge, w - 32, h - 96, "#fce4ec" if won else "#eceff1"))
    body += ('<path d="M%s,3 L%s,3 L%s,%s Z" fill="%s"/>' % (f(w - 70), f(w - 24), f(w - 3), f(46), edge))
    if won:
        body += U.star(w - 30, 26, 12, "#ffffff")
    return U.doc(w, h, body, defs)


def chip(on):
    w, h = 150, 60
    c1, c2 = ("#f48fb1", PINK) if on else ("#ffffff", "#f3e5f5")
    defs = U.vgrad("ch", c1, c2)
    body = ('<rect x="2" y="5" width="%d" height="%d" rx="%s" fill="#00000022"/>'
            '<rect x="2" y="2" width="%d" height="%d" rx="%s" fill="url(#ch)" stroke="%s" stroke-width="3"/>' % (
                w - 4, h - 7, f((h - 7) / 2), w - 4, h - 7, f((h - 7) / 2), "#ffffff" if on else "#f8bbd0"))
    return U.doc(w, h, body, defs)


def book_icon():
    """The home screen's lookbook button: a pink album with a dress on its cover."""
    s = 128
    defs = U.vgrad("bk", "#ff8ac2", PINK)
    body = ('<rect x="18" y="14" width="92" height="104" rx="12" fill="#00000030"/>'
            '<rect x="16" y="10" width="92" height="104" rx="12" fill="url(#bk)" stroke="#ffffff" stroke-width="5"/>'
            '<rect x="16" y="10" width="18" height="104" rx="8" fill="%s"/>'
            '<path d="M70,30 L62,42 L58,74 L48,94 L92,94 L82,74 L78,42 Z" fill="#ffffff"/>'
            '<path d="M64,30 Q70,38 76,30" stroke="#ffffff" stroke-width="4" fill="none"/>' % DEEP)
    body += U.star(98, 20, 12, "#fff59d")
    return U.doc(s, s, body, defs)


PICTURES = (
    ("why_button", why_button), ("why_card", why_card), ("why_row", why_row),
    ("why_row_decided", lambda: why_row("#fffde7", GOLD)), ("thumb_ring_player", lambda: thumb_ring(PINK)),
    ("thumb_ring_bot", lambda: thumb_ring(LILAC)), ("decided_star", decided_star), ("panel", panel_bg),
    ("card_won", lambda: look_card(True)), ("card_lost", lambda: look_card(False)), ("chip_on", lambda: chip(True)),
    ("chip_off", lambda: chip(False)), ("book_icon", book_icon),
)


def write(rb):
    for name, draw in PICTURES:
        rb.add(OUT + name + ".png", draw())


if __name__ == "__main__":
    R.run_alone(write, "lookbook art", OUT)
