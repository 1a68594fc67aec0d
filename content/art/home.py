"""Art of the boot and the home screen: the loading stage and its model, the boutique home
backdrop, the menu icons, the settings switch, the topic tiles' frames, the versus overlay."""

import math
import random

import shapes as S
import ui

U = ui.text


def stars(rng, w, h, n, cols=("#ffffff", "#ffd54f"), rmin=4, rmax=12, top=0.0, bottom=1.0, opacity=1.0):
    return "".join(ui.star(rng.uniform(0, w), rng.uniform(h * top, h * bottom), rng.uniform(rmin, rmax),
                           rng.choice(cols)).replace("/>", ' opacity="%s"/>' % S.f(opacity * rng.uniform(0.5, 1.0)))
                   for _ in range(n))


def curtain(x0, x1, h, c1, c2, pid, left=True):
    """A theatre curtain gathered towards the outer edge, with its folds."""
    w = x1 - x0
    tie = h * 0.62
    if left:
        outline = "M%s,0 L%s,0 Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Z" % (
            S.f(x0), S.f(x1), S.f(x1 - w * 0.1), S.f(tie * 0.6), S.f(x0 + w * 0.28), S.f(tie),
            S.f(x0 + w * 0.45), S.f(tie + h * 0.12), S.f(x0 + w * 0.3), S.f(h), S.f(x0), S.f(h))
    else:
        outline = "M%s,0 L%s,0 Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Z" % (
            S.f(x1), S.f(x0), S.f(x0 + w * 0.1), S.f(tie * 0.6), S.f(x1 - w * 0.28), S.f(tie),
            S.f(x1 - w * 0.45), S.f(tie + h * 0.12), S.f(x1 - w * 0.3), S.f(h), S.f(x1), S.f(h))
    folds = "".join('<path d="M%s,0 Q%s,%s %s,%s" stroke="%s" stroke-width="%s" fill="none" opacity="0.35"/>' % (
        S.f(x0 + w * k), S.f(x0 + w * (k * 0.8 if left else 1 - (1 - k) * 0.8)), S.f(tie * 0.7),
        S.f(x0 + w * (0.3 if left else 0.7)), S.f(tie), c2, S.f(w * 0.05)) for k in (0.25, 0.5, 0.75))
    band = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffd54f" stroke="#ff8f00" stroke-width="3"/>' % (
        S.f(x0 + w * (0.3 if left else 0.7)), S.f(tie), S.f(w * 0.14), S.f(h * 0.012))
    return ('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (
        pid, c1 if left else c2, c2 if left else c1),
        '<path d="%s" fill="url(#%s)"/>%s%s' % (outline, pid, folds, band))


def spotlight(x, top_w, bottom_w, h, colour="#ffffff", opacity=0.18):
    return '<path d="M%s,0 L%s,0 L%s,%s L%s,%s Z" fill="%s" opacity="%s"/>' % (
        S.f(x - top_w / 2), S.f(x + top_w / 2), S.f(x + bottom_w / 2), S.f(h), S.f(x - bottom_w / 2), S.f(h), colour, S.f(opacity))


def stage(w, y, rx, ry, c1, c2):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.35"/>' % (
                S.f(w / 2), S.f(y + ry * 0.35), S.f(rx), S.f(ry), c2, S.f(w / 2), S.f(y), S.f(rx), S.f(ry), c1,
                S.f(w / 2), S.f(y - ry * 0.15), S.f(rx * 0.6), S.f(ry * 0.45)))


def loading_backdrop(w=750, h=1334):
    rng = random.Random("loading-stage")
    defs = ui.vgrad("sky", "#1a0f3c", "#6a1b9a")
    body = '<rect width="%s" height="%s" fill="url(#sky)"/>' % (w, h)
    body += stars(rng, w, h, 60, rmin=3, rmax=9, bottom=0.7)
    for x in (0.22, 0.5, 0.78):
        body += spotlight(w * x, 40, 300, h * 0.86, "#fff3e0", 0.10)
    d1, c1 = curtain(0, w * 0.3, h, "#ad1457", "#6a1b4d", "cl", True)
    d2, c2 = curtain(w * 0.7, w, h, "#ad1457", "#6a1b4d", "cr", False)
    defs += d1 + d2
    body += '<rect y="%s" width="%s" height="%s" fill="#4a148c"/>' % (S.f(h * 0.86), w, S.f(h * 0.14))
    body += stage(w, h * 0.88, w * 0.4, h * 0.045, "#ce93d8", "#7b1fa2")
    body += c1 + c2
    # the valance across the top
    scallops = "".join('<circle cx="%s" cy="%s" r="%s" fill="#880e4f"/>' % (S.f(x), S.f(h * 0.055), S.f(w / 20)) for x in range(0, w + 40, int(w / 10)))
    body += '<rect width="%s" height="%s" fill="#880e4f"/>%s' % (w, S.f(h * 0.055), scallops)
    body += '<rect y="%s" width="%s" height="8" fill="#ffd54f"/>' % (S.f(h * 0.055 - 4), w)
    return ui.doc(w, h, body, defs)


def logo(w=600, h=220):
    rng = random.Random("logo")
    defs = ui.vgrad("lg", "#ffffff", "#ffd1e8")
    body = U(w / 2, h * 0.64, "Glimmora", 100, "url(#lg)", stroke="#ad1457")
    body += ui.star(w * 0.9, h * 0.2, 22, "#ffd54f") + ui.star(w * 0.08, h * 0.3, 14, "#ffffff")
    body += ui.star(w * 0.83, h * 0.86, 10, "#ffffff")
    body += stars(rng, w, h, 6, rmin=3, rmax=6, top=0.05, bottom=0.25)
    body += U(w / 2, h * 0.95, "DRESS UP  ·  STYLE  ·  WIN", 26, "#ffe082", weight="bold")
    return ui.doc(w, h, body, defs)


def home_backdrop(w=750, h=1334):
    """A boutique: arched windows over the city, racks of dresses, a runway stage."""
    rng = random.Random("home-boutique")
    defs = ui.vgrad("wall", "#fce4ec", "#f8bbd0") + ui.vgrad("win", "#b3e5fc", "#fff3e0") + ui.vgrad("floor", "#f48fb1", "#c2185b")
    body = '<rect width="%s" height="%s" fill="url(#wall)"/>' % (w, h)
    # wallpaper stripes
    body += "".join('<rect x="%s" y="0" width="%s" height="%s" fill="#ffffff" opacity="0.25"/>' % (S.f(x), S.f(w / 28), S.f(h * 0.7))
                    for x in [i * w / 14 for i in range(14)])
    # three arched windows with a skyline
    for cx, ww in ((w * 0.5, w * 0.34), (w * 0.14, w * 0.2), (w * 0.86, w * 0.2)):
        top, bottom = h * 0.16, h * 0.58
        arch = "M%s,%s L%s,%s A%s,%s 0 0,1 %s,%s L%s,%s Z" % (
            S.f(cx - ww / 2), S.f(bottom), S.f(cx - ww / 2), S.f(top + ww / 2), S.f(ww / 2), S.f(ww / 2), S.f(cx + ww / 2),
            S.f(top + ww / 2), S.f(cx + ww / 2), S.f(bottom))
        body += '<path d="%s" fill="url(#win)" stroke="#ffffff" stroke-width="12"/>' % arch
        sky = ""
        for k in range(7):
            bx = cx - ww / 2 + k * ww / 7
            bh = h * rng.uniform(0.06, 0.16)
            sky += '<rect x="%s" y="%s" width="%s" height="%s" fill="#ce93d8" opacity="0.55"/>' % (S.f(bx), S.f(bottom - bh), S.f(ww / 7 - 3), S.f(bh))
        body += sky
        body += '<path d="M%s,%s L%s,%s M%s,%s L%s,%s" stroke="#ffffff" stroke-width="6"/>' % (
            S.f(cx), S.f(top), S.f(cx), S.f(bottom), S.f(cx - ww / 2), S.f(top + ww * 0.75), S.f(cx + ww / 2), S.f(top + ww * 0.75))
    body += ui.eiffel(w * 0.53, h * 0.58, h * 0.17, "#ba68c8")
    # clothes racks on both sides
    palette = ["#ec407a", "#7e57c2", "#26c6da", "#ffca28", "#ef5350", "#66bb6a", "#ab47bc", "#ff8a65"]
    for side in (0, 1):
        x0 = w * (0.02 if side == 0 else 0.7)
        x1 = x0 + w * 0.28
        rail = h * 0.6
        body += '<rect x="%s" y="%s" width="%s" height="10" rx="5" fill="#8d6e63"/>' % (S.f(x0), S.f(rail), S.f(x1 - x0))
        body += '<rect x="%s" y="%s" width="8" height="%s" fill="#8d6e63"/><rect x="%s" y="%s" width="8" height="%s" fill="#8d6e63"/>' % (
            S.f(x0 + 6), S.f(rail), S.f(h * 0.2), S.f(x1 - 14), S.f(rail), S.f(h * 0.2))
        for k in range(6):
            dx = x0 + 18 + k * (x1 - x0 - 36) / 5.0
            col = palette[(k + side * 3) % len(palette)]
            length = h * rng.uniform(0.1, 0.15)
            body += '<path d="M%s,%s q6,-14 12,0" stroke="#6d4c41" stroke-width="3" fill="none"/>' % (S.f(dx - 6), S.f(rail + 4))
            body += '<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="%s" stroke="#ffffff" stroke-width="2"/>' % (
                S.f(dx - 9), S.f(rail + 8), S.f(dx + 9), S.f(rail + 8), S.f(dx + 20), S.f(rail + length), S.f(dx - 20), S.f(rail + length), col)
    # floor and runway
    body += '<rect y="%s" width="%s" height="%s" fill="url(#floor)"/>' % (S.f(h * 0.78), w, S.f(h * 0.22))
    body += '<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="#fce4ec" opacity="0.55"/>' % (
        S.f(w * 0.38), S.f(h * 0.78), S.f(w * 0.62), S.f(h * 0.78), S.f(w * 0.85), S.f(h), S.f(w * 0.15), S.f(h))
    for k in range(1, 6):
        y = h * 0.78 + k * k * h * 0.0085
        body += '<rect y="%s" width="%s" height="2" fill="#ffffff" opacity="0.25"/>' % (S.f(y), w)
    body += stage(w, h * 0.86, w * 0.3, h * 0.035, "#ffffff", "#f06292")
    for x in (0.32, 0.68):
        body += spotlight(w * x, 30, 240, h * 0.88, "#ffffff", 0.16)
    body += stars(rng, w, h, 24, cols=("#ffffff",), rmin=4, rmax=10, bottom=0.75, opacity=0.9)
    return ui.doc(w, h, body, defs)


def dressed_model(pool, catalogue, key, style, scale, n):
    look = ui.topic_outfit(key, pool, catalogue, style)
    d, b = ui.model_group(look, 375 * scale, 667 * scale, scale, n)
    return ui.doc(int(750 * scale), int(1334 * scale), b, d)


def versus_backdrop(w=750, h=1334):
    rng = random.Random("versus")
    defs = ui.vgrad("va", "#ff80ab", "#c2185b") + ui.vgrad("vb", "#b388ff", "#4527a0")
    body = '<rect width="%s" height="%s" fill="url(#va)"/>' % (w, h)
    body += '<path d="M0,%s L%s,%s L%s,%s L0,%s Z" fill="url(#vb)"/>' % (S.f(h * 0.62), w, S.f(h * 0.38), w, h, h)
    # speed lines
    for k in range(18):
        a = -math.pi / 2 + k * math.pi / 9
        body += '<path d="M%s,%s L%s,%s L%s,%s Z" fill="#ffffff" opacity="0.07"/>' % (
            S.f(w / 2), S.f(h / 2), S.f(w / 2 + 1200 * math.cos(a - 0.05)), S.f(h / 2 + 1200 * math.sin(a - 0.05)),
            S.f(w / 2 + 1200 * math.cos(a + 0.05)), S.f(h / 2 + 1200 * math.sin(a + 0.05)))
    body += '<path d="M0,%s L%s,%s" stroke="#ffd54f" stroke-width="14"/>' % (S.f(h * 0.62), w, S.f(h * 0.38))
    body += stars(rng, w, h, 30, rmin=4, rmax=12, opacity=0.9)
    return ui.doc(w, h, body, defs)


# ------------------------------------------------------------------ icons (128 px)


def icon(kind, s=128):
    pink, deep, white = "#ec407a", "#ad1457", "#ffffff"
    disc = '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        S.f(s / 2), S.f(s / 2), S.f(s * 0.44), pink, white, S.f(s * 0.05))
    if kind == "music":
        return disc + ('<path d="M%s,%s L%s,%s L%s,%s L%s,%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                       '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (
                           S.f(s * 0.42), S.f(s * 0.7), S.f(s * 0.42), S.f(s * 0.3), S.f(s * 0.7), S.f(s * 0.24), S.f(s * 0.7), S.f(s * 0.64),
                           white, S.f(s * 0.06), S.f(s * 0.36), S.f(s * 0.71), S.f(s * 0.08), S.f(s * 0.06), white,
                           S.f(s * 0.64), S.f(s * 0.65), S.f(s * 0.08), S.f(s * 0.06), white))
    if kind == "sound":
        return disc + ('<path d="M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" fill="%s"/>'
                       '<path d="M%s,%s q%s,%s 0,%s M%s,%s q%s,%s 0,%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
                           S.f(s * 0.26), S.f(s * 0.42), S.f(s * 0.38), S.f(s * 0.42), S.f(s * 0.54), S.f(s * 0.28), S.f(s * 0.54), S.f(s * 0.72),
                           S.f(s * 0.38), S.f(s * 0.58), S.f(s * 0.26), S.f(s * 0.58), white,
                           S.f(s * 0.62), S.f(s * 0.4), S.f(s * 0.1), S.f(s * 0.1), S.f(s * 0.2), S.f(s * 0.68), S.f(s * 0.3), S.f(s * 0.18),
                           S.f(s * 0.2), S.f(s * 0.4), white, S.f(s * 0.05)))
    if kind == "vibration":
        return disc + ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/><rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
                       '<path d="M%s,%s l-%s,%s l%s,%s l-%s,%s M%s,%s l%s,%s l-%s,%s l%s,%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
                           S.f(s * 0.38), S.f(s * 0.24), S.f(s * 0.24), S.f(s * 0.52), S.f(s * 0.04), white,
                           S.f(s * 0.42), S.f(s * 0.3), S.f(s * 0.16), S.f(s * 0.36), pink,
                           S.f(s * 0.3), S.f(s * 0.36), S.f(s * 0.06), S.f(s * 0.07), S.f(s * 0.06), S.f(s * 0.07), S.f(s * 0.06), S.f(s * 0.07),
                           S.f(s * 0.7), S.f(s * 0.36), S.f(s * 0.06), S.f(s * 0.07), S.f(s * 0.06), S.f(s * 0.07), S.f(s * 0.06), S.f(s * 0.07),
                           white, S.f(s * 0.04)))
    if kind == "spin":
        cols = ["#ffd54f", "#f48fb1", "#b39ddb", "#80deea", "#ffab91", "#c5e1a5"]
        segs = ""
        for i in range(6):
            a0, a1 = i * math.pi / 3, (i + 1) * math.pi / 3
            segs += '<path d="M%s,%s L%s,%s A%s,%s 0 0,1 %s,%s Z" fill="%s" stroke="#ffffff" stroke-width="2"/>' % (
                S.f(s / 2), S.f(s / 2), S.f(s / 2 + s * 0.4 * math.cos(a0)), S.f(s / 2 + s * 0.4 * math.sin(a0)), S.f(s * 0.4), S.f(s * 0.4),
                S.f(s / 2 + s * 0.4 * math.cos(a1)), S.f(s / 2 + s * 0.4 * math.sin(a1)), cols[i])
        return ('<circle cx="%s" cy="%s" r="%s" fill="%s"/>%s<circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="%s" stroke-width="3"/>'
                '<path d="M%s,%s l%s,%s l%s,0 Z" fill="#e53935" stroke="#ffffff" stroke-width="3"/>' % (
                    S.f(s / 2), S.f(s / 2), S.f(s * 0.46), pink, segs, S.f(s / 2), S.f(s / 2), S.f(s * 0.08), pink,
                    S.f(s * 0.42), S.f(s * 0.02), S.f(s * 0.08), S.f(s * 0.16), S.f(s * 0.08)))
    if kind == "missions":
        lines = "".join('<path d="M%s,%s l%s,%s l%s,-%s" fill="none" stroke="#26c281" stroke-width="%s" stroke-linecap="round"/>'
                        '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#f8bbd0"/>' % (
                            S.f(s * 0.3), S.f(y), S.f(s * 0.04), S.f(s * 0.04), S.f(s * 0.08), S.f(s * 0.08), S.f(s * 0.03),
                            S.f(s * 0.46), S.f(y - s * 0.02), S.f(s * 0.26), S.f(s * 0.05), S.f(s * 0.02)) for y in (s * 0.42, s * 0.56, s * 0.7))
        return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffffff" stroke="%s" stroke-width="%s"/>'
                '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>%s' % (
                    S.f(s * 0.2), S.f(s * 0.16), S.f(s * 0.6), S.f(s * 0.72), S.f(s * 0.08), pink, S.f(s * 0.05),
                    S.f(s * 0.36), S.f(s * 0.1), S.f(s * 0.28), S.f(s * 0.12), S.f(s * 0.04), deep, lines))
    if kind == "event":
        return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffffff" stroke="#7e57c2" stroke-width="%s"/>'
                '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#7e57c2"/>'
                '<rect x="%s" y="%s" width="%s" height="%s" rx="4" fill="#4527a0"/><rect x="%s" y="%s" width="%s" height="%s" rx="4" fill="#4527a0"/>%s' % (
                    S.f(s * 0.14), S.f(s * 0.2), S.f(s * 0.72), S.f(s * 0.66), S.f(s * 0.1), S.f(s * 0.05),
                    S.f(s * 0.14), S.f(s * 0.2), S.f(s * 0.72), S.f(s * 0.18), S.f(s * 0.08),
                    S.f(s * 0.3), S.f(s * 0.1), S.f(s * 0.08), S.f(s * 0.18), S.f(s * 0.62), S.f(s * 0.1), S.f(s * 0.08), S.f(s * 0.18),
                    ui.star(s / 2, s * 0.62, s * 0.2, "#ffd54f")))
    if kind == "wifi_off":
        arcs = "".join('<path d="M%s,%s A%s,%s 0 0,1 %s,%s" fill="none" stroke="#90a4ae" stroke-width="%s" stroke-linecap="round"/>' % (
            S.f(s / 2 - r), S.f(s * 0.7 - r * 0.3), S.f(r), S.f(r), S.f(s / 2 + r), S.f(s * 0.7 - r * 0.3), S.f(s * 0.07))
            for r in (s * 0.36, s * 0.24, s * 0.12))
        return (arcs + '<circle cx="%s" cy="%s" r="%s" fill="#90a4ae"/>'
                '<path d="M%s,%s L%s,%s" stroke="#e53935" stroke-width="%s" stroke-linecap="round"/>' % (
                    S.f(s / 2), S.f(s * 0.76), S.f(s * 0.06), S.f(s * 0.16), S.f(s * 0.14), S.f(s * 0.84), S.f(s * 0.86), S.f(s * 0.08)))
    if kind == "cloud_error":
        cloud = ('<path d="M%s,%s a%s,%s 0 0,1 %s,-%s a%s,%s 0 0,1 %s,%s a%s,%s 0 0,1 0,%s Z" fill="#b39ddb" stroke="#7e57c2" stroke-width="%s"/>' % (
            S.f(s * 0.26), S.f(s * 0.74), S.f(s * 0.14), S.f(s * 0.14), S.f(s * 0.08), S.f(s * 0.26), S.f(s * 0.2), S.f(s * 0.2),
            S.f(s * 0.38), S.f(s * 0.06), S.f(s * 0.13), S.f(s * 0.13), S.f(s * 0.2), S.f(s * 0.04)))
        return cloud + ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffffff"/><circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (
            S.f(s * 0.47), S.f(s * 0.38), S.f(s * 0.07), S.f(s * 0.2), S.f(s * 0.03), S.f(s * 0.505), S.f(s * 0.67), S.f(s * 0.04)))
    if kind == "update":
        return ('<circle cx="%s" cy="%s" r="%s" fill="#26c281" stroke="#ffffff" stroke-width="%s"/>'
                '<path d="M%s,%s L%s,%s L%s,%s M%s,%s L%s,%s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (
                    S.f(s / 2), S.f(s / 2), S.f(s * 0.44), S.f(s * 0.05),
                    S.f(s * 0.3), S.f(s * 0.48), S.f(s * 0.5), S.f(s * 0.28), S.f(s * 0.7), S.f(s * 0.48),
                    S.f(s * 0.5), S.f(s * 0.3), S.f(s * 0.5), S.f(s * 0.74), S.f(s * 0.1)))
    if kind == "exit":
        return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#8d6e63" stroke="#5d4037" stroke-width="%s"/>'
                '<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="#a1887f" stroke="#5d4037" stroke-width="%s"/>'
                '<circle cx="%s" cy="%s" r="%s" fill="#ffd54f"/>'
                '<path d="M%s,%s L%s,%s M%s,%s L%s,%s L%s,%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (
                    S.f(s * 0.18), S.f(s * 0.12), S.f(s * 0.46), S.f(s * 0.78), S.f(s * 0.04), S.f(s * 0.03),
                    S.f(s * 0.18), S.f(s * 0.12), S.f(s * 0.42), S.f(s * 0.2), S.f(s * 0.42), S.f(s * 0.98), S.f(s * 0.18), S.f(s * 0.9), S.f(s * 0.03),
                    S.f(s * 0.36), S.f(s * 0.56), S.f(s * 0.035),
                    S.f(s * 0.56), S.f(s * 0.52), S.f(s * 0.9), S.f(s * 0.52), S.f(s * 0.78), S.f(s * 0.4), S.f(s * 0.9), S.f(s * 0.52), S.f(s * 0.78), S.f(s * 0.64),
                    pink, S.f(s * 0.08)))
    if kind == "plus":
        return ('<circle cx="%s" cy="%s" r="%s" fill="#26c281" stroke="#ffffff" stroke-width="%s"/>'
                '<path d="M%s,%s L%s,%s M%s,%s L%s,%s" stroke="#ffffff" stroke-width="%s" stroke-linecap="round"/>' % (
                    S.f(s / 2), S.f(s / 2), S.f(s * 0.42), S.f(s * 0.06), S.f(s * 0.3), S.f(s / 2), S.f(s * 0.7), S.f(s / 2),
                    S.f(s / 2), S.f(s * 0.3), S.f(s / 2), S.f(s * 0.7), S.f(s * 0.12)))
    if kind == "play":
        return '<path d="M%s,%s L%s,%s L%s,%s Z" fill="#ffffff" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
            S.f(s * 0.3), S.f(s * 0.18), S.f(s * 0.82), S.f(s / 2), S.f(s * 0.3), S.f(s * 0.82), deep, S.f(s * 0.04))
    if kind == "privacy":
        return ('<path d="M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" fill="#7e57c2" stroke="#ffffff" stroke-width="%s"/>'
                '<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-linecap="round"/>' % (
                    S.f(s / 2), S.f(s * 0.1), S.f(s * 0.84), S.f(s * 0.22), S.f(s * 0.84), S.f(s * 0.46), S.f(s * 0.84), S.f(s * 0.78),
                    S.f(s / 2), S.f(s * 0.92), S.f(s * 0.16), S.f(s * 0.78), S.f(s * 0.16), S.f(s * 0.46), S.f(s * 0.04),
                    S.f(s * 0.34), S.f(s * 0.5), S.f(s * 0.46), S.f(s * 0.62), S.f(s * 0.68), S.f(s * 0.38), S.f(s * 0.08)))
    if kind == "text_size":
        # a small and a large letter A
        def letter(x, base, h, w, sw):
            return ('<path d="M%s,%s L%s,%s L%s,%s M%s,%s L%s,%s" fill="none" stroke="%s" stroke-width="%s" '
                    'stroke-linecap="round" stroke-linejoin="round"/>' % (
                        S.f(x), S.f(base), S.f(x + w / 2), S.f(base - h), S.f(x + w), S.f(base),
                        S.f(x + w * 0.22), S.f(base - h * 0.38), S.f(x + w * 0.78), S.f(base - h * 0.38), white, S.f(sw)))
        return disc + letter(s * 0.2, s * 0.74, s * 0.3, s * 0.22, s * 0.05) + letter(s * 0.44, s * 0.76, s * 0.5, s * 0.36, s * 0.07)
    if kind == "motion":
        # a ball at rest with its speed lines faded: motion calmed
        lines = "".join('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="%s"/>' % (
            S.f(s * 0.2), S.f(y), S.f(s * 0.2 + length), S.f(y), white, S.f(s * 0.06), op)
            for y, length, op in ((s * 0.38, s * 0.18, 0.5), (s * 0.5, s * 0.26, 0.8), (s * 0.62, s * 0.18, 0.5)))
        return disc + lines + '<circle cx="%s" cy="%s" r="%s" fill="%s"/><path d="M%s,%s L%s,%s M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
            S.f(s * 0.66), S.f(s * 0.5), S.f(s * 0.16), white,
            S.f(s * 0.62), S.f(s * 0.43), S.f(s * 0.62), S.f(s * 0.57), S.f(s * 0.7), S.f(s * 0.43), S.f(s * 0.7), S.f(s * 0.57), deep, S.f(s * 0.04))
    raise ValueError(kind)


ICONS = ("music", "sound", "vibration", "spin", "missions", "event", "wifi_off", "cloud_error", "update", "exit", "plus",
         "play", "privacy", "text_size", "motion")


def write_home_art(rb, pool, catalogues):
    rb.add("ui/backgrounds/loading.png", loading_backdrop())
    rb.add("ui/loading/logo.png", logo())
    # the loading model: the gala look by default, a tropical look for players in Indonesia
    rb.add("ui/loading/model.png", dressed_model(pool, catalogues[2], "evening_gala", "evening", 0.6, 11))
    rb.add("ui/loading/model_ID.png", dressed_model(pool, catalogues[3], "beach_party", "beach", 0.6, 12))
    rb.add("ui/backgrounds/home.png", home_backdrop())
    rb.add("ui/home/model.png", dressed_model(pool, catalogues[6], "paris_chic", "chic", 0.6, 13))
    rb.add("ui/backgrounds/versus.png", versus_backdrop())
    for kind in ICONS:
        rb.add("ui/icons/%s.png" % kind, ui.doc(128, 128, icon(kind)))
    # the settings switch: a track in two states and the knob that slides along it
    rb.add("ui/settings/track_on.png", ui.doc(220, 90, '<rect x="4" y="4" width="212" height="82" rx="41" fill="#ec407a" stroke="#ffffff" stroke-width="5"/>'))
    rb.add("ui/settings/track_off.png", ui.doc(220, 90, '<rect x="4" y="4" width="212" height="82" rx="41" fill="#cfd8dc" stroke="#ffffff" stroke-width="5"/>'))
    rb.add("ui/settings/knob.png", ui.doc(96, 96, '<circle cx="48" cy="51" r="40" fill="#00000033"/><circle cx="48" cy="46" r="40" fill="#ffffff"/>'
                                                  '<circle cx="48" cy="46" r="30" fill="#fce4ec"/>'))
    # topic tiles: the white selection frame, the lock veil, the sparkle ring on the drawn tile
    rb.add("ui/panels/tile_frame.png", ui.doc(160, 160, '<rect x="6" y="6" width="148" height="148" rx="26" fill="none" stroke="#ffffff" stroke-width="12"/>'
                                                          '<rect x="6" y="6" width="148" height="148" rx="26" fill="none" stroke="#ffd54f" stroke-width="4"/>'))
    rb.add("ui/panels/tile_lock.png", ui.doc(160, 160, '<rect x="2" y="2" width="156" height="156" rx="26" fill="#1a0f3c" opacity="0.75"/>'))
    rb.add("ui/panels/ribbon.png", ui.doc(560, 120, '<defs>%s</defs><path d="M20,20 L540,20 L520,60 L540,100 L20,100 L40,60 Z" fill="url(#rb)" stroke="#ffffff" stroke-width="5"/>'
                                                     % ui.vgrad("rb", "#ff80ab", "#c2185b")))
    rb.add("ui/panels/avatar_ring.png", ui.doc(200, 200, '<defs>%s</defs><circle cx="100" cy="100" r="92" fill="none" stroke="url(#ar)" stroke-width="14"/>'
                                                         % ui.vgrad("ar", "#fff176", "#ff8f00")))
    rb.add("ui/panels/badge_pill.png", ui.doc(96, 40, '<defs>%s</defs><rect x="2" y="2" width="92" height="36" rx="18" fill="url(#bp)" stroke="#ffffff" stroke-width="4"/>'
                                                       % ui.vgrad("bp", "#69f0ae", "#26c281")))
    rb.add("ui/panels/badge_dot.png", ui.doc(48, 48, '<circle cx="24" cy="24" r="20" fill="#e53935" stroke="#ffffff" stroke-width="5"/>'))
