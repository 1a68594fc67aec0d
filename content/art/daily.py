"""Art of the daily rewards: the missions panel, the login calendar and the spin wheel."""

import math

import shapes as S
import ui as U


def ribbon(w, h, c1="#ff80ab", c2="#ec407a"):
    """A title ribbon with folded tails."""
    t = h * 0.28
    body = ('<path d="M0,%s L%s,%s L%s,%s L%s,%s L0,%s L%s,%s Z" fill="#ad1457"/>'
            '<path d="M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" fill="#ad1457"/>'
            '<rect x="%s" y="4" width="%s" height="%s" rx="%s" fill="url(#rb)" stroke="#ffffff" stroke-width="4"/>'
            '<rect x="%s" y="10" width="%s" height="%s" rx="%s" fill="#ffffff" opacity="0.25"/>' % (
                S.f(t), S.f(w * 0.14), S.f(t), S.f(w * 0.14), S.f(h - 4), S.f(w * 0.1), S.f(h - 4),
                S.f(h - 4), S.f(w * 0.06), S.f((t + h) / 2),
                S.f(w), S.f(t), S.f(w * 0.86), S.f(t), S.f(w * 0.86), S.f(h - 4), S.f(w * 0.9), S.f(h - 4),
                S.f(w), S.f(h - 4), S.f(w * 0.94), S.f((t + h) / 2),
                S.f(w * 0.1), S.f(w * 0.8), S.f(h - t - 8), S.f((h - t) * 0.3),
                S.f(w * 0.14), S.f(w * 0.72), S.f((h - t) * 0.3), S.f((h - t) * 0.15)))
    return U.doc(w, h, body, U.vgrad("rb", c1, c2))


def no_connection(w=260, h=220):
    """A cloud with a crossed-out signal: the missions need the server's clock."""
    cloud = ('<path d="M60,170 Q20,170 22,132 Q26,96 66,98 Q76,52 126,52 Q176,54 188,100 Q236,96 238,136 Q238,170 198,170 Z" '
             'fill="url(#cl)" stroke="#9575cd" stroke-width="6"/>')
    arcs = "".join('<path d="M%s,%s A%s,%s 0 0,1 %s,%s" fill="none" stroke="#7e57c2" stroke-width="10" stroke-linecap="round"/>' % (
        S.f(130 - r * 0.75), S.f(150 - r * 0.66), S.f(r), S.f(r), S.f(130 + r * 0.75), S.f(150 - r * 0.66)) for r in (28, 52))
    dot = '<circle cx="130" cy="150" r="9" fill="#7e57c2"/>'
    slash = '<path d="M70,196 L192,62" stroke="#ec407a" stroke-width="14" stroke-linecap="round"/>'
    sparks = U.star(40, 50, 12, "#ffd54f") + U.star(226, 44, 9, "#f48fb1")
    return U.doc(w, h, cloud + arcs + dot + slash + sparks, U.vgrad("cl", "#ffffff", "#ede7f6"))


def mystery_box(s=200):
    """The special reward of the day: a gift box with a question mark and sparkles."""
    body = ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#00000022"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="url(#mb)" stroke="#6a1b9a" stroke-width="5"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#b388ff" stroke="#6a1b9a" stroke-width="5"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="#ffd54f"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffd54f" stroke="#ff8f00" stroke-width="3" transform="rotate(-25 %s %s)"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffd54f" stroke="#ff8f00" stroke-width="3" transform="rotate(25 %s %s)"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#ffb300" stroke="#ff8f00" stroke-width="3"/>' % (
                S.f(s / 2), S.f(s * 0.92), S.f(s * 0.36), S.f(s * 0.05),
                S.f(s * 0.18), S.f(s * 0.46), S.f(s * 0.64), S.f(s * 0.44), S.f(s * 0.05),
                S.f(s * 0.12), S.f(s * 0.34), S.f(s * 0.76), S.f(s * 0.16), S.f(s * 0.05),
                S.f(s * 0.45), S.f(s * 0.34), S.f(s * 0.1), S.f(s * 0.56),
                S.f(s * 0.38), S.f(s * 0.27), S.f(s * 0.13), S.f(s * 0.07), S.f(s * 0.38), S.f(s * 0.27),
                S.f(s * 0.62), S.f(s * 0.27), S.f(s * 0.13), S.f(s * 0.07), S.f(s * 0.62), S.f(s * 0.27),
                S.f(s / 2), S.f(s * 0.32), S.f(s * 0.05)))
    mark = U.text(s / 2, s * 0.8, "?", s * 0.3, "#ffffff", stroke="#6a1b9a")
    sparks = U.star(s * 0.14, s * 0.3, s * 0.07, "#ffd54f", 4, 0.3) + U.star(s * 0.88, s * 0.22, s * 0.06, "#ffffff", 4, 0.3)
    return U.doc(s, s, body + mark + sparks, U.vgrad("mb", "#ce93d8", "#8e24aa"))


def clock(s=64):
    ticks = "".join('<rect x="%s" y="%s" width="%s" height="%s" fill="#ad1457" transform="rotate(%d %s %s)"/>' % (
        S.f(s * 0.48), S.f(s * 0.14), S.f(s * 0.04), S.f(s * 0.08), a, S.f(s / 2), S.f(s * 0.54)) for a in range(0, 360, 90))
    body = ('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="#ec407a" stroke-width="%s"/>%s'
            '<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#ad1457" stroke-width="%s" stroke-linecap="round"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ec407a"/>' % (
                S.f(s / 2), S.f(s * 0.54), S.f(s * 0.4), S.f(s * 0.07), ticks,
                S.f(s / 2), S.f(s * 0.3), S.f(s / 2), S.f(s * 0.54), S.f(s * 0.68), S.f(s * 0.64), S.f(s * 0.07),
                S.f(s * 0.4), S.f(s * 0.02), S.f(s * 0.2), S.f(s * 0.1), S.f(s * 0.04)))
    return U.doc(s, s, body)


def rays(s, c1, c2, n=16):
    """Light rays behind a prize."""
    body = ""
    for i in range(n):
        a0, a1 = i * 2 * math.pi / n, (i + 0.5) * 2 * math.pi / n
        body += '<path d="M%s,%s L%s,%s L%s,%s Z" fill="%s" opacity="0.55"/>' % (
            S.f(s / 2), S.f(s / 2), S.f(s / 2 + s * 0.5 * math.cos(a0)), S.f(s / 2 + s * 0.5 * math.sin(a0)),
            S.f(s / 2 + s * 0.5 * math.cos(a1)), S.f(s / 2 + s * 0.5 * math.sin(a1)), c1 if i % 2 else c2)
    glow = '<circle cx="%s" cy="%s" r="%s" fill="url(#glow)"/>' % (S.f(s / 2), S.f(s / 2), S.f(s * 0.5))
    defs = ('<radialGradient id="glow"><stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="0.45" stop-color="#fff59d" stop-opacity="0.55"/><stop offset="1" stop-color="#fff59d" stop-opacity="0"/></radialGradient>')
    return U.doc(s, s, body + glow, defs)


def jackpot(s=150):
    """The jackpot sector's decoration: a golden ring with sparkles around its prize."""
    ring = ('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="url(#jp)" stroke-width="%s"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#fff59d" stroke-width="%s" stroke-dasharray="6 10"/>' % (
                S.f(s / 2), S.f(s / 2), S.f(s * 0.4), S.f(s * 0.07), S.f(s / 2), S.f(s / 2), S.f(s * 0.47), S.f(s * 0.02)))
    sparks = "".join(U.star(s / 2 + s * 0.44 * math.cos(a), s / 2 + s * 0.44 * math.sin(a), s * 0.07, "#ffffff", 4, 0.3)
                     for a in (math.pi * 0.25, math.pi * 0.75, math.pi * 1.25, math.pi * 1.75))
    return U.doc(s, s, ring + sparks, U.vgrad("jp", "#fff176", "#ff8f00"))


def wheel_stand(w=360, h=170):
    body = ('<path d="M%s,0 L%s,%s L%s,%s Z" fill="url(#st)" stroke="#ffffff" stroke-width="5"/>'
            '<rect x="10" y="%s" width="%s" height="%s" rx="%s" fill="#ad1457" stroke="#ffffff" stroke-width="5"/>' % (
                S.f(w / 2), S.f(w * 0.78), S.f(h * 0.72), S.f(w * 0.22), S.f(h * 0.72),
                S.f(h * 0.66), S.f(w - 20), S.f(h * 0.3), S.f(h * 0.15)))
    return U.doc(w, h, body, U.vgrad("st", "#f06292", "#ad1457"))


def wheel_hub(s=140):
    body = ('<circle cx="%s" cy="%s" r="%s" fill="url(#hb)" stroke="#ffffff" stroke-width="6"/>%s' % (
        S.f(s / 2), S.f(s / 2), S.f(s * 0.46), U.star(s / 2, s * 0.52, s * 0.3, "#ffffff")))
    return U.doc(s, s, body, U.vgrad("hb", "#ffd54f", "#ff8f00"))


def calendar_prize(w=220, h=170):
    """The big last day: a pile of gems and cash."""
    defs, body = "", ""
    for i, (x, y, kind, sc) in enumerate(((30, 70, "cash", 90), (100, 72, "cash", 90), (58, 20, "gem", 100), (120, 30, "gem", 80), (8, 40, "gem", 70))):
        dd, bb = (U.icon_cash if kind == "cash" else U.icon_gem)(sc, "cp%d" % i)
        defs += dd
        body += '<g transform="translate(%s,%s)">%s</g>' % (x, y, bb)
    body += U.star(196, 30, 14, "#fff59d", 4, 0.3) + U.star(20, 24, 10, "#ffffff", 4, 0.3)
    return U.doc(w, h, body, defs)


def day_claim(w, h):
    """The day to claim: a warm frame the white labels read on."""
    body = ('<rect x="4" y="8" width="%s" height="%s" rx="26" fill="#00000026"/>'
            '<rect x="4" y="4" width="%s" height="%s" rx="26" fill="url(#dc)" stroke="#ffd54f" stroke-width="7"/>'
            '<rect x="14" y="12" width="%s" height="%s" rx="18" fill="#ffffff" opacity="0.18"/>' % (
                w - 8, h - 12, w - 8, h - 12, w - 28, S.f((h - 12) * 0.35)))
    return U.doc(w, h, body, U.vgrad("dc", "#ff8a80", "#ec407a"))


def login_icon(s=128):
    """The calendar button: a day page with its coin of the day."""
    d, coin = U.icon_gem(s * 0.5, "li")
    body = ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffffff" stroke="#ec407a" stroke-width="%s"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ec407a"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ad1457"/><rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ad1457"/>'
            '%s<g transform="translate(%s,%s)">%s</g>' % (
                S.f(s * 0.12), S.f(s * 0.16), S.f(s * 0.76), S.f(s * 0.72), S.f(s * 0.1), S.f(s * 0.04),
                S.f(s * 0.12), S.f(s * 0.16), S.f(s * 0.76), S.f(s * 0.2), S.f(s * 0.08),
                S.f(s * 0.3), S.f(s * 0.08), S.f(s * 0.07), S.f(s * 0.16), S.f(s * 0.03),
                S.f(s * 0.63), S.f(s * 0.08), S.f(s * 0.07), S.f(s * 0.16), S.f(s * 0.03),
                U.text(s * 0.5, s * 0.33, "DAY", s * 0.13, "#ffffff"), S.f(s * 0.25), S.f(s * 0.38), coin))
    return U.doc(s, s, body, d)


def write_daily_ui(rb):
    rb.add("ui/daily/login_icon.png", login_icon())
    rb.add("ui/daily/ribbon.png", ribbon(520, 110))
    rb.add("ui/daily/ribbon_purple.png", ribbon(520, 110, "#b388ff", "#7e57c2"))
    rb.add("ui/daily/no_connection.png", no_connection())
    rb.add("ui/daily/mystery_box.png", mystery_box())
    rb.add("ui/daily/clock.png", clock())
    rb.add("ui/daily/rays.png", rays(400, "#ffe082", "#fff8e1"))
    rb.add("ui/daily/jackpot.png", jackpot())
    rb.add("ui/daily/wheel_stand.png", wheel_stand())
    rb.add("ui/daily/wheel_hub.png", wheel_hub())
    rb.add("ui/daily/calendar_prize.png", calendar_prize())
    rb.add("ui/daily/bar_track.png", U.doc(200, 40, '<rect x="2" y="2" width="196" height="36" rx="18" fill="#fce4ec" stroke="#f8bbd0" stroke-width="3"/>'))
    rb.add("ui/daily/mission_row.png", U.panel_svg(640, 132, "#ffffff", "#f8bbd0", 30))
    rb.add("ui/daily/mission_row_done.png", U.panel_svg(640, 132, "#f1fff6", "#69f0ae", 30))
    rb.add("ui/daily/day_big_normal.png", U.panel_svg(480, 220, "#ffffff", "#f48fb1", 28))
    rb.add("ui/daily/day_big_claim.png", day_claim(480, 220))
    rb.add("ui/daily/day_claim.png", day_claim(200, 230))
