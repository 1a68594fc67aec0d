"""Screen art of the event mode: the event panel's frame and tabs, the podium, the leaderboard
rows, the event icons and list cards, the download, clock and loading marks, the result popup."""

import math

import shapes as S
from ui import doc, icon_cash, icon_gem, star, text, vgrad


def rounded(w, h, r, fill, stroke="#ffffff", width=4, shadow=True):
    sh = ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#00000026"/>' % (
        S.f(width), S.f(width + 4), S.f(w - 2 * width), S.f(h - 2 * width - 4), S.f(r))) if shadow else ""
    return sh + '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        S.f(width), S.f(width), S.f(w - 2 * width), S.f(h - 2 * width - (4 if shadow else 0)), S.f(r), fill, stroke,
        S.f(width))


def panel_bg(s=256):
    """White, so the event's colour tints it; faint stars keep it from looking flat."""
    stars = "".join(star(x, y, r, "#ffffff") for x, y, r in ((60, 70, 10), (190, 60, 7), (120, 150, 9), (70, 200, 6),
                                                           (200, 190, 11)))
    body = (rounded(s, s, 44, "#e8e8e8", "#ffffff", 6, shadow=False) +
            '<rect x="18" y="18" width="%s" height="%s" rx="34" fill="#f5f5f5"/>' % (s - 36, s - 36) + stars)
    return doc(s, s, body)


def podium(w=660, h=300):
    defs = (vgrad("gold", "#ffe082", "#ffa000") + vgrad("silver", "#eceff1", "#90a4ae") +
            vgrad("bronze", "#ffcc80", "#bf6c2a"))
    body = ""
    stands = ((1, 0, 110, 190, "silver", "2"), (0, 220, 40, 260, "gold", "1"), (2, 440, 140, 160, "bronze", "3"))
    for _, x, y, sh, grad, label in stands:
        body += '<rect x="%s" y="%s" width="212" height="%s" rx="18" fill="url(#%s)" stroke="#ffffff" stroke-width="5"/>' % (
            x + 4, y, sh - 4, grad)
        body += '<rect x="%s" y="%s" width="188" height="16" rx="8" fill="#ffffff" opacity="0.35"/>' % (x + 16, y + 10)
        body += text(x + 110, y + 92, label, 76, "#ffffff", stroke="#00000040")
    return doc(w, h, body, defs)


def medal(n, s=96):
    cols = {1: ("#ffe082", "#ffa000", "#e65100"), 2: ("#eceff1", "#90a4ae", "#546e7a"), 3: ("#ffcc80", "#bf6c2a", "#6d4c41")}
    a, b, edge = cols[n]
    defs = vgrad("m%d" % n, a, b)
    body = ('<path d="M30,4 L44,44 L52,44 L38,4 Z" fill="#ec407a"/><path d="M66,4 L52,44 L44,44 L58,4 Z" fill="#7e57c2"/>'
            '<circle cx="48" cy="60" r="32" fill="url(#m%d)" stroke="%s" stroke-width="4"/>' % (n, edge) +
            text(48, 73, str(n), 36, "#ffffff", stroke=edge))
    return doc(s, s, body, defs)


def tab(on, w=300, h=84):
    fill = "#ffffff" if on else "#ffffff33"
    body = rounded(w, h, h / 2 - 4, fill, "#ffffff", 4, shadow=on)
    return doc(w, h, body)


def download_icon(s=96):
    body = ('<path d="M26,66 a18,18 0 0,1 2,-36 a24,24 0 0,1 44,6 a16,16 0 0,1 0,30 Z" fill="#ffffff" stroke="#2196f3" '
            'stroke-width="5"/><path d="M48,40 v28 M36,56 l12,13 l12,-13" fill="none" stroke="#2196f3" stroke-width="7" '
            'stroke-linecap="round" stroke-linejoin="round"/>')
    return doc(s, s, body)


def download_mark(s=64):
    body = ('<circle cx="32" cy="32" r="28" fill="#2196f3" stroke="#ffffff" stroke-width="4"/>'
            '<path d="M32,16 v24 M22,31 l10,11 l10,-11 M20,48 h24" fill="none" stroke="#ffffff" stroke-width="6" '
            'stroke-linecap="round" stroke-linejoin="round"/>')
    return doc(s, s, body)


def clock_icon(s=64):
    body = ('<circle cx="32" cy="32" r="26" fill="#ffffff" stroke="#7e57c2" stroke-width="5"/>'
            '<path d="M32,16 v17 l11,7" fill="none" stroke="#7e57c2" stroke-width="5" stroke-linecap="round"/>')
    return doc(s, s, body)


def loading_ring(s=96):
    segs = ""
    for k in range(8):
        a = k * math.pi / 4
        segs += '<circle cx="%s" cy="%s" r="%s" fill="#ec407a" opacity="%s"/>' % (
            S.f(48 + 32 * math.cos(a)), S.f(48 + 32 * math.sin(a)), S.f(5 + k * 0.6), S.f(0.25 + k * 0.1))
    return doc(s, s, segs)


def arrow_next(s=96):
    body = ('<circle cx="48" cy="48" r="42" fill="#ec407a" stroke="#ffffff" stroke-width="5"/>'
            '<path d="M40,28 L60,48 L40,68" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" '
            'stroke-linejoin="round"/>')
    return doc(s, s, body)


def no_wifi(s=160):
    arcs = "".join('<path d="M%s,%s A%s,%s 0 0,1 %s,%s" fill="none" stroke="#b0bec5" stroke-width="12" '
                   'stroke-linecap="round"/>' % (S.f(80 - r * 0.8), S.f(110 - r * 0.6), r, r, S.f(80 + r * 0.8),
                                                 S.f(110 - r * 0.6)) for r in (30, 55, 80))
    body = (arcs + '<circle cx="80" cy="118" r="10" fill="#b0bec5"/>'
            '<path d="M30,30 L130,130" stroke="#e53935" stroke-width="14" stroke-linecap="round"/>')
    return doc(s, s, body)


def ribbon(w=600, h=70):
    defs = vgrad("rib", "#f06292", "#c2185b")
    body = ('<path d="M0,12 L40,12 L28,36 L40,60 L0,60 Z M%s,12 L%s,12 L%s,36 L%s,60 L%s,60 Z" fill="#ad1457"/>' % (
        w, w - 40, w - 28, w - 40, w) +
        '<rect x="24" y="4" width="%s" height="56" rx="10" fill="url(#rib)" stroke="#ffffff" stroke-width="4"/>' % (w - 48))
    return doc(w, h, body, defs)


def cash_gem(s=160):
    d1, b1 = icon_cash(110, "cg1")
    d2, b2 = icon_gem(90, "cg2")
    body = '<g transform="translate(4,36)">%s</g><g transform="translate(66,6)">%s</g>' % (b1, b2)
    return doc(s, s, body, d1 + d2)


def burst(s=512):
    rays = ""
    for k in range(16):
        a0, a1 = k * math.pi / 8, k * math.pi / 8 + math.pi / 16
        rays += '<path d="M256,256 L%s,%s L%s,%s Z" fill="#fff59d" opacity="0.55"/>' % (
            S.f(256 + 250 * math.cos(a0)), S.f(256 + 250 * math.sin(a0)), S.f(256 + 250 * math.cos(a1)),
            S.f(256 + 250 * math.sin(a1)))
    defs = '<radialGradient id="glow"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
    return doc(s, s, rays + '<circle cx="256" cy="256" r="150" fill="url(#glow)"/>', defs)


def card(w, h, r, border):
    return doc(w, h, rounded(w, h, r, "#ffffff", border, 5))


def icon_frame(w=200, h=230):
    defs = vgrad("plate", "#ff80ab", "#ec407a")
    body = (rounded(w, h, 30, "#ffffff", "#f48fb1", 5) +
            '<rect x="14" y="%s" width="%s" height="52" rx="20" fill="url(#plate)"/>' % (h - 72, w - 28))
    return doc(w, h, body, defs)


def write_event_ui(rb):
    rb.add("ui/events/panel_bg.png", panel_bg())
    rb.add("ui/events/podium.png", podium())
    for n in (1, 2, 3):
        rb.add("ui/events/medal_%d.png" % n, medal(n))
    rb.add("ui/events/tab_on.png", tab(True))
    rb.add("ui/events/tab_off.png", tab(False))
    rb.add("ui/events/download.png", download_icon())
    rb.add("ui/events/download_mark.png", download_mark())
    rb.add("ui/events/clock.png", clock_icon())
    rb.add("ui/events/loading.png", loading_ring())
    rb.add("ui/events/arrow_next.png", arrow_next())
    rb.add("ui/events/no_wifi.png", no_wifi())
    rb.add("ui/events/ribbon.png", ribbon())
    rb.add("ui/events/cash_gem.png", cash_gem())
    rb.add("ui/events/burst.png", burst())
    rb.add("ui/events/row.png", card(160, 120, 26, "#eeeeee"))
    rb.add("ui/events/card.png", card(240, 200, 32, "#f8bbd0"))
    rb.add("ui/events/icon_frame.png", icon_frame())
