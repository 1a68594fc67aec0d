"""The store's own pictures: purchase panels, the shop, the VIP offer, the starter pack and the
flash sale. Drawn with the same helpers and palette as the rest of the screen art."""

import math

import shapes as S
import ui as U

PINK = ("#ff80ab", "#ec407a")
PURPLE = ("#b388ff", "#6a1b9a")
GOLD = ("#fff176", "#ffa000")


def rays(cx, cy, r, n, col, opacity):
    """Light rays behind a reward."""
    body = ""
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        body += '<path d="M%s,%s L%s,%s L%s,%s Z" fill="%s" opacity="%s"/>' % (
            S.f(cx), S.f(cy), S.f(cx + r * math.cos(a0)), S.f(cy + r * math.sin(a0)),
            S.f(cx + r * math.cos(a1)), S.f(cy + r * math.sin(a1)), col, opacity)
    return body


def spinner(s=128):
    """The purchase loading ring: dots fading round the circle (the screen turns it)."""
    body = ""
    for i in range(12):
        a = 2 * math.pi * i / 12 - math.pi / 2
        body += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>' % (
            S.f(s / 2 + s * 0.38 * math.cos(a)), S.f(s / 2 + s * 0.38 * math.sin(a)), S.f(s * 0.07),
            S.f(0.15 + 0.85 * i / 11))
    return U.doc(s, s, body)


def burst(s=360):
    defs = ('<radialGradient id="glow"><stop offset="0" stop-color="#fff59d" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#fff59d" stop-opacity="0"/></radialGradient>')
    body = rays(s / 2, s / 2, s / 2, 16, "#ffd54f", 0.45) + '<circle cx="%s" cy="%s" r="%s" fill="url(#glow)"/>' % (
        S.f(s / 2), S.f(s / 2), S.f(s * 0.4))
    body += "".join(U.star(s * x, s * y, s * r, "#ffffff", 4, 0.3) for x, y, r in (
        (0.2, 0.25, 0.05), (0.82, 0.3, 0.04), (0.75, 0.8, 0.05), (0.18, 0.72, 0.035)))
    return U.doc(s, s, body, defs)


def alert(s=160):
    """The failure popup's mark: a soft pink circle with an exclamation."""
    defs = U.vgrad("al", "#ff8a80", "#e53935")
    body = ('<circle cx="%s" cy="%s" r="%s" fill="url(#al)" stroke="#ffffff" stroke-width="%s"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffffff"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (
                S.f(s / 2), S.f(s / 2), S.f(s * 0.44), S.f(s * 0.04),
                S.f(s * 0.44), S.f(s * 0.22), S.f(s * 0.12), S.f(s * 0.36), S.f(s * 0.06),
                S.f(s / 2), S.f(s * 0.73), S.f(s * 0.07)))
    return U.doc(s, s, body, defs)


def ribbon(w=150, h=48):
    """The sale badge over a pack ("Popular", "Best Value")."""
    defs = U.vgrad("rb", "#ff5252", "#c62828")
    body = ('<path d="M0,4 L%s,4 L%s,%s L%s,%s L0,%s L10,%s Z" fill="url(#rb)" stroke="#ffffff" stroke-width="3"/>' % (
        S.f(w), S.f(w - 10), S.f(h / 2), S.f(w), S.f(h - 4), S.f(h - 4), S.f(h / 2)))
    return U.doc(w, h, body, defs)


def pack_card(w=220, h=260, vip=False):
    top, bottom = ("#fff8e1", "#ffe082") if vip else ("#ffffff", "#fce4ec")
    border = "#ffb300" if vip else "#f48fb1"
    defs = U.vgrad("pc", top, bottom)
    body = ('<rect x="4" y="8" width="%s" height="%s" rx="28" fill="#00000022"/>'
            '<rect x="4" y="4" width="%s" height="%s" rx="28" fill="url(#pc)" stroke="%s" stroke-width="5"/>' % (
                w - 8, h - 12, w - 8, h - 12, border))
    return U.doc(w, h, body, defs)


def vip_banner(w=690, h=150):
    """The shop's VIP entry and the VIP offer's head: a purple band with the crown."""
    defs = U.vgrad("vb", "#9c27b0", "#4a148c")
    d, crown = U.icon_crown(120)
    body = ('<rect x="4" y="8" width="%s" height="%s" rx="36" fill="#00000033"/>'
            '<rect x="4" y="4" width="%s" height="%s" rx="36" fill="url(#vb)" stroke="#ffd54f" stroke-width="6"/>' % (
                w - 8, h - 12, w - 8, h - 12))
    body += "".join(U.star(w * x, h * y, r, "#ffd54f", 4, 0.3) for x, y, r in (
        (0.32, 0.25, 9), (0.9, 0.3, 12), (0.82, 0.75, 7), (0.58, 0.8, 6)))
    body += '<g transform="translate(22,%s)">%s</g>' % (S.f(h / 2 - 66), crown)
    return U.doc(w, h, body, defs + d)


def plan_frame(selected, w=210, h=260):
    if selected:
        defs = U.vgrad("pf", "#fff59d", "#ffca28")
        body = ('<rect x="4" y="8" width="%s" height="%s" rx="30" fill="#00000033"/>'
                '<rect x="4" y="4" width="%s" height="%s" rx="30" fill="url(#pf)" stroke="#e65100" stroke-width="7"/>' % (
                    w - 8, h - 12, w - 8, h - 12))
        body += U.star(w - 30, 30, 18, "#ffffff", 4, 0.3)
    else:
        defs = U.vgrad("pf", "#ffffff", "#f3e5f5")
        body = ('<rect x="4" y="8" width="%s" height="%s" rx="30" fill="#00000022"/>'
                '<rect x="4" y="4" width="%s" height="%s" rx="30" fill="url(#pf)" stroke="#b39ddb" stroke-width="5"/>' % (
                    w - 8, h - 12, w - 8, h - 12))
    return U.doc(w, h, body, defs)


def vip_backdrop(w=750, h=1334):
    """Behind the VIP offer: deep violet with a soft spotlight and sparkles."""
    defs = (U.vgrad("vbg", "#311b92", "#880e4f") +
            '<radialGradient id="spot" cx="0.5" cy="0.25" r="0.6"><stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    body = '<rect width="%s" height="%s" fill="url(#vbg)"/><rect width="%s" height="%s" fill="url(#spot)"/>' % (w, h, w, h)
    body += rays(w / 2, h * 0.2, w, 18, "#ffffff", 0.05)
    for k in range(28):
        x = (k * 263) % w
        y = (k * 487) % h
        body += U.star(x, y, 4 + (k % 4) * 3, "#ffd54f" if k % 3 else "#ffffff", 4, 0.3)
    return U.doc(w, h, body, defs)


def starter_icon(s=160):
    """The home screen's starter-pack icon: a gift with a ribbon star."""
    d, gift = U.icon_simple("gift", s)
    body = '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="#ec407a" stroke-width="%s"/>' % (
        S.f(s / 2), S.f(s / 2), S.f(s * 0.46), S.f(s * 0.04))
    body += '<g transform="translate(%s,%s) scale(0.8)">%s</g>' % (S.f(s * 0.1), S.f(s * 0.06), gift)
    body += U.star(s * 0.8, s * 0.22, s * 0.13, "#ffd54f")
    return U.doc(s, s, body, d)


def starter_banner(w=640, h=220):
    defs = U.vgrad("sb", "#ff80ab", "#d81b60")
    dg, gem = U.icon_gem(120, "sbg")
    dc, cash = U.icon_cash(120, "sbc")
    dgift, gift = U.icon_simple("gift", 150)
    body = ('<rect x="4" y="8" width="%s" height="%s" rx="40" fill="#00000033"/>'
            '<rect x="4" y="4" width="%s" height="%s" rx="40" fill="url(#sb)" stroke="#ffffff" stroke-width="6"/>' % (
                w - 8, h - 12, w - 8, h - 12))
    body += rays(w / 2, h * 0.55, w * 0.6, 14, "#ffffff", 0.08)
    body += '<circle cx="%s" cy="%s" r="72" fill="#ffffff" opacity="0.85"/>' % (S.f(w / 2), S.f(h * 0.48))
    body += '<g transform="translate(%s,30)">%s</g>' % (S.f(w / 2 - 75), gift)
    body += '<g transform="translate(40,60) rotate(-12 60 60)">%s</g>' % cash
    body += '<g transform="translate(%s,55) rotate(10 60 60)">%s</g>' % (S.f(w - 160), gem)
    body += U.text(w / 2, h - 24, "STARTER PACK", 44, "#ffffff", stroke="#ad1457")
    return U.doc(w, h, body, defs + dg + dc + dgift)


def saleoff_icon(s=160):
    """The flash-sale button: a red price tag with a lightning bolt."""
    defs = U.vgrad("tag", "#ff5252", "#b71c1c")
    body = ('<path d="M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" fill="url(#tag)" stroke="#ffffff" stroke-width="%s" '
            'transform="rotate(-20 %s %s)"/>' % (
                S.f(s * 0.34), S.f(s * 0.18), S.f(s * 0.84), S.f(s * 0.18), S.f(s * 0.84), S.f(s * 0.82),
                S.f(s * 0.34), S.f(s * 0.82), S.f(s * 0.12), S.f(s / 2), S.f(s * 0.05), S.f(s / 2), S.f(s / 2)))
    body += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" transform="rotate(-20 %s %s)"/>' % (
        S.f(s * 0.26), S.f(s / 2), S.f(s * 0.05), S.f(s / 2), S.f(s / 2))
    bolt = [(0.62, 0.2), (0.44, 0.52), (0.56, 0.52), (0.48, 0.82), (0.72, 0.44), (0.6, 0.44), (0.7, 0.2)]
    body += '<path d="%s" fill="#ffd54f" stroke="#e65100" stroke-width="%s"/>' % (
        S.poly_path([(x * s, y * s) for x, y in bolt]), S.f(s * 0.02))
    return U.doc(s, s, body, defs)


def discount_badge(w=120, h=56):
    """The item lists' sale-off mark; the percentage is written over it."""
    defs = U.vgrad("db", "#ff5252", "#c62828")
    body = '<rect x="3" y="3" width="%s" height="%s" rx="%s" fill="url(#db)" stroke="#ffd54f" stroke-width="4"/>' % (
        w - 6, h - 6, S.f((h - 6) / 2))
    return U.doc(w, h, body, defs)


def hint_art(s=200):
    """The hint popup's picture: a trophy over coins, for "win more games"."""
    dt, trophy = U.icon_trophy(140)
    dc, cash = U.icon_cash(90, "hc")
    dg, gem = U.icon_gem(80, "hg")
    body = rays(s / 2, s / 2, s / 2, 12, "#ffd54f", 0.3)
    body += '<g transform="translate(%s,%s)">%s</g>' % (S.f(s / 2 - 70), S.f(10), trophy)
    body += '<g transform="translate(0,%s)">%s</g><g transform="translate(%s,%s)">%s</g>' % (
        S.f(s - 90), cash, S.f(s - 80), S.f(s - 85), gem)
    return U.doc(s, s, body, dt + dc + dg)


def write_store_art(rb):
    rb.add("ui/store/spinner.png", spinner())
    rb.add("ui/store/burst.png", burst())
    rb.add("ui/store/alert.png", alert())
    rb.add("ui/store/ribbon.png", ribbon())
    rb.add("ui/store/pack_card.png", pack_card())
    rb.add("ui/store/free_card.png", pack_card(vip=True))
    rb.add("ui/store/vip_banner.png", vip_banner())
    rb.add("ui/store/plan_frame.png", plan_frame(False))
    rb.add("ui/store/plan_frame_selected.png", plan_frame(True))
    rb.add("ui/store/vip_backdrop.png", vip_backdrop())
    rb.add("ui/store/starter_icon.png", starter_icon())
    rb.add("ui/store/starter_banner.png", starter_banner())
    rb.add("ui/store/saleoff_icon.png", saleoff_icon())
    rb.add("ui/store/discount_badge.png", discount_badge())
    rb.add("ui/store/hint.png", hint_art())
