"""Screen art: topic covers, task pictures, category icons, event pictures, avatars,
roadmap banners, cities, icons, buttons, panels, shop packs and offer pictures."""

import math
import random

import catalog as C
import fills
import render as R
import shapes as S

FONT = "DejaVu Sans"

TOPIC_COLOURS = {
    "evening_gala": ("#1a0f3c", "#7b1fa2", "#ffd54f"), "casual_day": ("#81d4fa", "#e1f5fe", "#ffb74d"),
    "beach_party": ("#ff8a65", "#4dd0e1", "#fff176"), "night_party": ("#120d2b", "#d81b60", "#26c6da"),
    "india_festival": ("#ff6f00", "#d81b60", "#ffd54f"), "winter_wonderland": ("#90caf9", "#e3f2fd", "#ffffff"),
    "paris_chic": ("#f8bbd0", "#fff3e0", "#5d4037"), "royal_ball": ("#4a148c", "#ce93d8", "#ffd700"),
    "tokyo_street": ("#ec407a", "#ffe0ec", "#212121"), "boho_festival": ("#ffcc80", "#fff8e1", "#8d6e63"),
    "halloween_night": ("#1b0033", "#ff6f00", "#b388ff"), "winter_holidays": ("#b71c1c", "#1b5e20", "#ffd54f"),
    "spring_blossom": ("#f8bbd0", "#e8f5e9", "#ec407a"),
}


def doc(w, h, body, defs=""):
    return R.svg_doc((0, 0, w, h), (w, h), body, defs)


def text(x, y, s, size, fill="#ffffff", weight="bold", anchor="middle", stroke=None):
    st = ' stroke="%s" stroke-width="%s" paint-order="stroke"' % (stroke, size / 8.0) if stroke else ""
    return ('<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" fill="%s" '
            'text-anchor="%s"%s>%s</text>' % (S.f(x), S.f(y), FONT, S.f(size), weight, fill, anchor, st, s))


def vgrad(pid, top, bottom):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (pid, top, bottom))


def star(cx, cy, r, fill, n=5, inner=0.45):
    pts = []
    for i in range(n * 2):
        a = -math.pi / 2 + i * math.pi / n
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<path d="%s" fill="%s"/>' % (S.poly_path(pts), fill)


# ------------------------------------------------------------------ motifs


def motif(key, w, h, rng):
    """Background decoration of a topic scene."""
    a, b, c = TOPIC_COLOURS[key]
    el = []
    if key in ("beach_party",):
        el.append('<circle cx="%s" cy="%s" r="%s" fill="#fff59d" opacity="0.9"/>' % (S.f(w * 0.75), S.f(h * 0.3), S.f(h * 0.16)))
        el.append('<path d="M0,%s Q%s,%s %s,%s L%s,%s L0,%s Z" fill="#fff3c4"/>' % (
            S.f(h * 0.8), S.f(w * 0.5), S.f(h * 0.7), S.f(w), S.f(h * 0.8), S.f(w), S.f(h), S.f(h)))
        for px in (0.12, 0.88):
            x = w * px
            el.append('<path d="M%s,%s Q%s,%s %s,%s" stroke="#6d4c41" stroke-width="%s" fill="none"/>' % (
                S.f(x), S.f(h * 0.85), S.f(x + w * 0.03), S.f(h * 0.55), S.f(x - w * 0.02), S.f(h * 0.35), S.f(w * 0.018)))
            for k in range(5):
                ang = -math.pi + k * math.pi / 4
                el.append('<path d="M%s,%s q%s,%s %s,%s" stroke="#43a047" stroke-width="%s" fill="none" stroke-linecap="round"/>' % (
                    S.f(x - w * 0.02), S.f(h * 0.35), S.f(math.cos(ang) * w * 0.06), S.f(-h * 0.06), S.f(math.cos(ang) * w * 0.12),
                    S.f(math.sin(ang) * h * 0.05 + h * 0.04), S.f(w * 0.02)))
    elif key in ("winter_wonderland", "winter_holidays"):
        for _ in range(40):
            el.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.8"/>' % (
                S.f(rng.uniform(0, w)), S.f(rng.uniform(0, h)), S.f(rng.uniform(1.5, 5) * w / 400)))
        el.append('<path d="M0,%s Q%s,%s %s,%s L%s,%s L0,%s Z" fill="#ffffff"/>' % (
            S.f(h * 0.82), S.f(w * 0.4), S.f(h * 0.74), S.f(w), S.f(h * 0.84), S.f(w), S.f(h), S.f(h)))
        for px in (0.1, 0.9):
            x = w * px
            el.append('<path d="M%s,%s L%s,%s L%s,%s Z" fill="#2e7d32"/>' % (
                S.f(x - w * 0.07), S.f(h * 0.8), S.f(x), S.f(h * 0.45), S.f(x + w * 0.07), S.f(h * 0.8)))
            if key == "winter_holidays":
                for k in range(4):
                    el.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
                        S.f(x + (k - 1.5) * w * 0.02), S.f(h * (0.55 + k * 0.06)), S.f(w * 0.008), ["#ffd54f", "#e53935"][k % 2]))
    elif key in ("night_party", "evening_gala", "royal_ball", "halloween_night"):
        for _ in range(30):
            el.append(star(rng.uniform(0, w), rng.uniform(0, h * 0.6), rng.uniform(2, 6) * w / 400, c if rng.random() < 0.5 else "#ffffff"))
        if key == "night_party":
            cx, cy, r = w * 0.5, h * 0.16, h * 0.1
            el.append('<circle cx="%s" cy="%s" r="%s" fill="#b0bec5"/>' % (S.f(cx), S.f(cy), S.f(r)))
            for i in range(-3, 4):
                el.append('<path d="M%s,%s L%s,%s" stroke="#ffffff" stroke-width="%s" opacity="0.6"/>' % (
                    S.f(cx + i * r / 4), S.f(cy - r), S.f(cx + i * r / 4), S.f(cy + r), S.f(r / 20)))
            for i in range(5):
                el.append('<path d="M%s,%s L%s,%s L%s,%s Z" fill="%s" opacity="0.25"/>' % (
                    S.f(cx), S.f(cy), S.f(w * i / 4.0 - w * 0.08), S.f(h), S.f(w * i / 4.0 + w * 0.08), S.f(h), [c, b, "#ffffff"][i % 3]))
        elif key == "halloween_night":
            el.append('<circle cx="%s" cy="%s" r="%s" fill="#fff3e0"/>' % (S.f(w * 0.78), S.f(h * 0.2), S.f(h * 0.12)))
            for i in range(3):
                x, y = w * (0.2 + i * 0.2), h * (0.15 + 0.05 * i)
                el.append('<path d="M%s,%s q%s,%s %s,0 q%s,%s %s,0 q%s,%s %s,0 Z" fill="#000000"/>' % (
                    S.f(x), S.f(y), S.f(w * 0.02), S.f(-h * 0.03), S.f(w * 0.04), S.f(w * 0.005), S.f(h * 0.02), S.f(w * 0.02),
                    S.f(w * 0.015), S.f(-h * 0.02), S.f(w * 0.04)))
            for px in (0.12, 0.86):
                x, y, r = w * px, h * 0.86, w * 0.06
                el.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ff6f00"/>' % (S.f(x), S.f(y), S.f(r), S.f(r * 0.8)))
                el.append('<path d="M%s,%s l%s,%s l%s,0 Z M%s,%s l%s,%s l%s,0 Z" fill="#3e2723"/>' % (
                    S.f(x - r * 0.45), S.f(y - r * 0.1), S.f(r * 0.15), S.f(-r * 0.3), S.f(r * 0.3),
                    S.f(x + r * 0.15), S.f(y - r * 0.1), S.f(r * 0.15), S.f(-r * 0.3), S.f(r * 0.3)))
        else:
            # chandelier / curtains
            el.append('<path d="M0,0 Q%s,%s %s,%s L0,%s Z" fill="%s" opacity="0.85"/>' % (
                S.f(w * 0.18), S.f(h * 0.3), S.f(w * 0.06), S.f(h), S.f(h), b))
            el.append('<path d="M%s,0 Q%s,%s %s,%s L%s,%s Z" fill="%s" opacity="0.85"/>' % (
                S.f(w), S.f(w * 0.82), S.f(h * 0.3), S.f(w * 0.94), S.f(h), S.f(w), S.f(h), b))
            el.append('<rect x="0" y="%s" width="%s" height="%s" fill="%s" opacity="0.5"/>' % (S.f(h * 0.85), S.f(w), S.f(h * 0.15), c))
    elif key in ("india_festival",):
        for i in range(6):
            x = w * (0.1 + i * 0.16)
            y = h * (0.12 + 0.06 * (i % 2))
            el.append('<path d="M%s,0 L%s,%s" stroke="#ffd54f" stroke-width="%s"/>' % (S.f(x), S.f(x), S.f(y), S.f(w / 300)))
            el.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (S.f(x), S.f(y), S.f(w * 0.03), S.f(h * 0.04), ["#ffeb3b", "#ff5722", "#e91e63"][i % 3]))
        for i in range(8):
            ang = i * math.pi / 4
            el.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="%s" opacity="0.7"/>' % (
                S.f(w * 0.5 + math.cos(ang) * w * 0.12), S.f(h * 0.92 + math.sin(ang) * h * 0.04), S.f(w * 0.05), S.f(h * 0.015),
                S.f(ang * 180 / math.pi), S.f(w * 0.5 + math.cos(ang) * w * 0.12), S.f(h * 0.92 + math.sin(ang) * h * 0.04), ["#ff9800", "#e91e63", "#ffeb3b", "#8bc34a"][i % 4]))
    elif key in ("paris_chic",):
        el.append(eiffel(w * 0.82, h * 0.85, h * 0.65, "#5d4037"))
        el.append('<rect x="0" y="%s" width="%s" height="%s" fill="#d7ccc8"/>' % (S.f(h * 0.85), S.f(w), S.f(h * 0.15)))
    elif key in ("tokyo_street",):
        for i in range(7):
            x = w * i / 7.0
            hh = h * rng.uniform(0.35, 0.65)
            el.append('<rect x="%s" y="%s" width="%s" height="%s" fill="#311b92" opacity="0.5"/>' % (S.f(x), S.f(h - hh), S.f(w / 7.5), S.f(hh)))
            for k in range(3):
                el.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="0.8"/>' % (
                    S.f(x + w * 0.02), S.f(h - hh + h * (0.05 + k * 0.08)), S.f(w / 16), S.f(h * 0.04), ["#ff4081", "#18ffff", "#ffff00"][(i + k) % 3]))
    elif key in ("boho_festival", "spring_blossom", "casual_day"):
        el.append('<path d="M0,%s Q%s,%s %s,%s L%s,%s L0,%s Z" fill="%s"/>' % (
            S.f(h * 0.78), S.f(w * 0.5), S.f(h * 0.68), S.f(w), S.f(h * 0.8), S.f(w), S.f(h), S.f(h), "#aed581"))
        for _ in range(12 if key != "casual_day" else 5):
            el.append(S.flower(rng.uniform(0, w), rng.uniform(h * 0.78, h), w * 0.025, rng.choice(["#f06292", "#ffffff", "#fff176", "#ba68c8"])))
        if key == "spring_blossom":
            for _ in range(25):
                el.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#f8bbd0"/>' % (
                    S.f(rng.uniform(0, w)), S.f(rng.uniform(0, h * 0.6)), S.f(w * 0.012), S.f(w * 0.007)))
        if key == "casual_day":
            for i in range(3):
                x, y = w * (0.15 + i * 0.35), h * (0.15 + 0.05 * i)
                el.append('<g fill="#ffffff" opacity="0.9"><circle cx="%s" cy="%s" r="%s"/><circle cx="%s" cy="%s" r="%s"/><circle cx="%s" cy="%s" r="%s"/></g>' % (
                    S.f(x), S.f(y), S.f(w * 0.05), S.f(x + w * 0.05), S.f(y - h * 0.01), S.f(w * 0.06), S.f(x + w * 0.1), S.f(y), S.f(w * 0.045)))
        if key == "boho_festival":
            el.append('<path d="M%s,%s L%s,%s L%s,%s Z" fill="#8d6e63"/>' % (S.f(w * 0.05), S.f(h * 0.75), S.f(w * 0.2), S.f(h * 0.45), S.f(w * 0.35), S.f(h * 0.75)))
    return "".join(el)


def eiffel(x, base, height, col):
    return ('<path d="M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" fill="%s"/>' % (
        S.f(x - height * 0.22), S.f(base), S.f(x - height * 0.03), S.f(base - height), S.f(x + height * 0.03), S.f(base - height),
        S.f(x + height * 0.22), S.f(base), S.f(x + height * 0.1), S.f(base), S.f(x), S.f(base - height * 0.3),
        S.f(x - height * 0.1), S.f(base), col) +
            '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
                S.f(x - height * 0.13), S.f(base - height * 0.45), S.f(height * 0.26), S.f(height * 0.03), col))


def scene(key, w, h, seed):
    a, b, c = TOPIC_COLOURS[key]
    rng = random.Random("%s-%s-%d" % (key, w, seed))
    body = '<rect width="%s" height="%s" fill="url(#sky)"/>' % (S.f(w), S.f(h)) + motif(key, w, h, rng)
    if h > w:
        # a soft stage where the model stands
        body += ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.22"/>'
                 '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.25"/>' % (
                     S.f(w / 2), S.f(h * 0.94), S.f(w * 0.42), S.f(h * 0.035), S.f(w / 2), S.f(h * 0.94), S.f(w * 0.26), S.f(h * 0.02)))
    return vgrad("sky", a, b), body


def topic_outfit(key, pool, catalogue, style):
    """A small look from the topic's own items, for covers."""
    chosen = []
    by_id = {}
    for items in pool.values():
        for it in items:
            by_id[it.id] = it
    for cid in (1, 4, 12, 14, 42, 13, 10, 5, 8, 32):
        t = next((t for t in catalogue["types"] if t["type"] == cid), None)
        if not t or not t["items"]:
            continue
        own = [r for r in t["items"] if r["id"] in by_id and by_id[r["id"]].style == style and 1 in r["models"]]
        if not own:
            continue
        best = max(own, key=lambda r: r["styles"][0]["score"])
        if best["id"] in by_id:
            chosen.append(by_id[best["id"]])
    return chosen


def model_group(items, x, y, scale, n):
    defs, body = R.outfit_svg(items)
    defs = defs.replace('id="', 'id="m%d' % n)
    body = body.replace('url(#', 'url(#m%d' % n).replace('id="', 'id="m%d' % n)
    defs = defs.replace('url(#', 'url(#m%d' % n)
    return defs, '<g transform="translate(%s,%s) scale(%s) translate(-375,-667)">%s</g>' % (S.f(x), S.f(y), S.f(scale), body)


# ------------------------------------------------------------------ icons


def icon_cash(s, pid="cash"):
    return (vgrad(pid, "#81c784", "#2e7d32"),
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="url(#%s)" stroke="#1b5e20" stroke-width="%s" transform="rotate(-12 %s %s)"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#c8e6c9" transform="rotate(-12 %s %s)"/>%s' % (
                S.f(s * 0.1), S.f(s * 0.28), S.f(s * 0.8), S.f(s * 0.44), S.f(s * 0.06), pid, S.f(s * 0.03), S.f(s / 2), S.f(s / 2),
                S.f(s / 2), S.f(s / 2), S.f(s * 0.14), S.f(s / 2), S.f(s / 2),
                text(s / 2, s * 0.59, "$", s * 0.24, "#1b5e20")))


def icon_gem(s, pid="gem"):
    pts = [(0.5, 0.1), (0.85, 0.35), (0.5, 0.92), (0.15, 0.35)]
    d = S.poly_path([(x * s, y * s) for x, y in pts])
    facets = ('<path d="M%s,%s L%s,%s L%s,%s Z" fill="#ffffff" opacity="0.35"/>' % (
        S.f(0.15 * s), S.f(0.35 * s), S.f(0.5 * s), S.f(0.1 * s), S.f(0.5 * s), S.f(0.35 * s)) +
        '<path d="M%s,%s L%s,%s L%s,%s Z" fill="#000000" opacity="0.12"/>' % (
        S.f(0.5 * s), S.f(0.35 * s), S.f(0.85 * s), S.f(0.35 * s), S.f(0.5 * s), S.f(0.92 * s)))
    return (vgrad(pid, "#ff80ab", "#c2185b"), '<path d="%s" fill="url(#%s)" stroke="#880e4f" stroke-width="%s"/>%s' % (d, pid, S.f(s * 0.03), facets))


def icon_trophy(s):
    return (vgrad("tro", "#ffe082", "#ff8f00"),
            '<path d="M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" fill="url(#tro)" stroke="#e65100" stroke-width="%s"/>'
            '<path d="M%s,%s q%s,0 %s,%s M%s,%s q%s,0 %s,%s" fill="none" stroke="#ff8f00" stroke-width="%s"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="#ff8f00"/><rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#6d4c41"/>' % (
                S.f(s * 0.25), S.f(s * 0.15), S.f(s * 0.75), S.f(s * 0.15), S.f(s * 0.75), S.f(s * 0.6), S.f(s * 0.5), S.f(s * 0.6),
                S.f(s * 0.25), S.f(s * 0.6), S.f(s * 0.25), S.f(s * 0.15), S.f(s * 0.03),
                S.f(s * 0.25), S.f(s * 0.22), S.f(-s * 0.15), S.f(s * 0.05), S.f(s * 0.2), S.f(s * 0.75), S.f(s * 0.22), S.f(s * 0.15), S.f(-s * 0.05), S.f(s * 0.2), S.f(s * 0.05),
                S.f(s * 0.44), S.f(s * 0.6), S.f(s * 0.12), S.f(s * 0.14), S.f(s * 0.28), S.f(s * 0.74), S.f(s * 0.44), S.f(s * 0.12), S.f(s * 0.02)))


def icon_crown(s):
    pts = [(0.1, 0.75), (0.14, 0.3), (0.32, 0.5), (0.5, 0.18), (0.68, 0.5), (0.86, 0.3), (0.9, 0.75)]
    d = S.poly_path([(x * s, y * s) for x, y in pts])
    gems = "".join('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (S.f(x * s), S.f(y * s), S.f(s * 0.05), col)
                   for x, y, col in ((0.14, 0.28, "#e91e63"), (0.5, 0.16, "#2196f3"), (0.86, 0.28, "#e91e63")))
    return (vgrad("crown", "#fff176", "#ffa000"), '<path d="%s" fill="url(#crown)" stroke="#e65100" stroke-width="%s"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffb300" stroke="#e65100" stroke-width="%s"/>%s' % (
                d, S.f(s * 0.03), S.f(s * 0.1), S.f(s * 0.72), S.f(s * 0.8), S.f(s * 0.12), S.f(s * 0.03), S.f(s * 0.03), gems))


def icon_lock(s):
    return ("", '<path d="M%s,%s v%s a%s,%s 0 0,1 %s,0 v%s" fill="none" stroke="#90a4ae" stroke-width="%s"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffb300" stroke="#e65100" stroke-width="%s"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#6d4c41"/>' % (
                S.f(s * 0.3), S.f(s * 0.48), S.f(-s * 0.14), S.f(s * 0.2), S.f(s * 0.2), S.f(s * 0.4), S.f(s * 0.14), S.f(s * 0.09),
                S.f(s * 0.2), S.f(s * 0.45), S.f(s * 0.6), S.f(s * 0.45), S.f(s * 0.08), S.f(s * 0.03),
                S.f(s / 2), S.f(s * 0.66), S.f(s * 0.06)))


def icon_ad(s):
    return (vgrad("ad", "#ba68c8", "#6a1b9a"),
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="url(#ad)"/>'
            '<path d="M%s,%s L%s,%s L%s,%s Z" fill="#ffffff"/>%s' % (
                S.f(s * 0.08), S.f(s * 0.2), S.f(s * 0.84), S.f(s * 0.6), S.f(s * 0.12),
                S.f(s * 0.18), S.f(s * 0.36), S.f(s * 0.18), S.f(s * 0.64), S.f(s * 0.4), S.f(s * 0.5),
                text(s * 0.66, s * 0.59, "AD", s * 0.24, "#ffffff")))


def icon_simple(kind, s):
    col = "#ffffff"
    if kind == "close":
        return "", ('<circle cx="%s" cy="%s" r="%s" fill="#ec407a" stroke="#ffffff" stroke-width="%s"/>'
                    '<path d="M%s,%s L%s,%s M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
                        S.f(s / 2), S.f(s / 2), S.f(s * 0.42), S.f(s * 0.05), S.f(s * 0.34), S.f(s * 0.34), S.f(s * 0.66), S.f(s * 0.66),
                        S.f(s * 0.66), S.f(s * 0.34), S.f(s * 0.34), S.f(s * 0.66), col, S.f(s * 0.09)))
    if kind == "back":
        return "", '<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#ec407a" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (
            S.f(s * 0.62), S.f(s * 0.2), S.f(s * 0.32), S.f(s * 0.5), S.f(s * 0.62), S.f(s * 0.8), S.f(s * 0.12))
    if kind == "gift":
        return "", ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ec407a"/><rect x="%s" y="%s" width="%s" height="%s" fill="#ffd54f"/>'
                    '<rect x="%s" y="%s" width="%s" height="%s" fill="#f06292"/><rect x="%s" y="%s" width="%s" height="%s" fill="#ffd54f"/>'
                    '<path d="M%s,%s q%s,%s 0,%s M%s,%s q%s,%s 0,%s" fill="none" stroke="#ffd54f" stroke-width="%s"/>' % (
                        S.f(s * 0.15), S.f(s * 0.42), S.f(s * 0.7), S.f(s * 0.48), S.f(s * 0.05), S.f(s * 0.45), S.f(s * 0.42), S.f(s * 0.1), S.f(s * 0.48),
                        S.f(s * 0.1), S.f(s * 0.3), S.f(s * 0.8), S.f(s * 0.14), S.f(s * 0.45), S.f(s * 0.3), S.f(s * 0.1), S.f(s * 0.14),
                        S.f(s * 0.5), S.f(s * 0.3), S.f(-s * 0.25), S.f(-s * 0.2), S.f(-s * 0.05), S.f(s * 0.5), S.f(s * 0.3), S.f(s * 0.25), S.f(-s * 0.2), S.f(-s * 0.05), S.f(s * 0.05)))
    if kind == "star":
        return "", star(s / 2, s * 0.52, s * 0.45, "#ffd54f")
    if kind == "settings":
        teeth = "".join('<rect x="%s" y="%s" width="%s" height="%s" fill="#78909c" transform="rotate(%d %s %s)"/>' % (
            S.f(s * 0.44), S.f(s * 0.06), S.f(s * 0.12), S.f(s * 0.2), a, S.f(s / 2), S.f(s / 2)) for a in range(0, 360, 45))
        return "", teeth + '<circle cx="%s" cy="%s" r="%s" fill="#78909c"/><circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (
            S.f(s / 2), S.f(s / 2), S.f(s * 0.3), S.f(s / 2), S.f(s / 2), S.f(s * 0.12))
    if kind == "heart":
        return "", '<path d="M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" fill="#ec407a"/>' % (
            S.f(s / 2), S.f(s * 0.85), S.f(-s * 0.1), S.f(s * 0.4), S.f(s * 0.3), S.f(s * 0.02), S.f(s / 2), S.f(s * 0.28),
            S.f(s * 0.7), S.f(s * 0.02), S.f(s * 1.1), S.f(s * 0.4), S.f(s / 2), S.f(s * 0.85))
    if kind == "tick":
        return "", '<circle cx="%s" cy="%s" r="%s" fill="#26c281"/><path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-linecap="round"/>' % (
            S.f(s / 2), S.f(s / 2), S.f(s * 0.42), S.f(s * 0.28), S.f(s * 0.52), S.f(s * 0.44), S.f(s * 0.68), S.f(s * 0.74), S.f(s * 0.34), S.f(s * 0.1))
    if kind == "hand":
        return "", ('<path d="M%s,%s l0,%s q0,-%s %s,-%s q%s,0 %s,%s l0,%s l%s,0 q%s,%s %s,%s l-%s,%s q-%s,%s -%s,%s Z" fill="#ffe0cc" stroke="#6d4c41" stroke-width="%s"/>' % (
            S.f(s * 0.3), S.f(s * 0.55), S.f(-s * 0.35), S.f(s * 0.08), S.f(s * 0.08), S.f(s * 0.08), S.f(s * 0.08), S.f(s * 0.08), S.f(s * 0.08),
            S.f(s * 0.22), S.f(s * 0.3), S.f(s * 0.05), S.f(s * 0.05), S.f(s * 0.05), S.f(s * 0.25), S.f(s * 0.1), S.f(s * 0.15),
            S.f(s * 0.05), S.f(s * 0.05), S.f(s * 0.2), S.f(s * 0.05), S.f(s * 0.03)))
    return "", ""


# ------------------------------------------------------------------ cities


CITY_NAMES = ["Berlin", "Dubai", "London", "Milan", "NewDelh", "NewYork", "Paris", "Rio", "Singapore", "Sydney", "Tokyo"]
CITY_COLOURS = {"Berlin": ("#90a4ae", "#eceff1"), "Dubai": ("#ffb74d", "#fff3e0"), "London": ("#7986cb", "#e8eaf6"),
                "Milan": ("#e57373", "#ffebee"), "NewDelh": ("#ff8a65", "#fff8e1"), "NewYork": ("#4fc3f7", "#e1f5fe"),
                "Paris": ("#f48fb1", "#fce4ec"), "Rio": ("#4db6ac", "#e0f2f1"), "Singapore": ("#9575cd", "#ede7f6"),
                "Sydney": ("#29b6f6", "#e1f5fe"), "Tokyo": ("#f06292", "#fce4ec")}


def landmark(city, w, h, col):
    b = h * 0.9
    if city == "Paris":
        return eiffel(w * 0.5, b, h * 0.75, col)
    if city == "London":
        return ('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/><path d="M%s,%s L%s,%s L%s,%s Z" fill="%s"/>'
                '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (
                    S.f(w * 0.44), S.f(b - h * 0.6), S.f(w * 0.12), S.f(h * 0.6), col, S.f(w * 0.42), S.f(b - h * 0.6), S.f(w * 0.5), S.f(b - h * 0.8),
                    S.f(w * 0.58), S.f(b - h * 0.6), col, S.f(w * 0.5), S.f(b - h * 0.5), S.f(w * 0.04)))
    if city == "NewYork":
        out = ""
        for i, (x, hh) in enumerate([(0.2, 0.4), (0.32, 0.6), (0.45, 0.8), (0.58, 0.5), (0.7, 0.65), (0.82, 0.35)]):
            out += '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (S.f(w * x), S.f(b - h * hh), S.f(w * 0.1), S.f(h * hh), col)
        out += '<path d="M%s,%s L%s,%s L%s,%s Z" fill="%s"/>' % (S.f(w * 0.45), S.f(b - h * 0.8), S.f(w * 0.5), S.f(b - h * 0.92), S.f(w * 0.55), S.f(b - h * 0.8), col)
        return out
    if city == "Dubai":
        return '<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="%s"/>' % (
            S.f(w * 0.44), S.f(b), S.f(w * 0.49), S.f(b - h * 0.85), S.f(w * 0.51), S.f(b - h * 0.85), S.f(w * 0.56), S.f(b), col)
    if city == "Tokyo":
        return ('<path d="M%s,%s L%s,%s L%s,%s Z" fill="none" stroke="%s" stroke-width="%s"/>'
                '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
                    S.f(w * 0.38), S.f(b), S.f(w * 0.5), S.f(b - h * 0.8), S.f(w * 0.62), S.f(b), col, S.f(w * 0.02),
                    S.f(w * 0.42), S.f(b - h * 0.45), S.f(w * 0.16), S.f(h * 0.05), col))
    if city == "Berlin":
        out = '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (S.f(w * 0.3), S.f(b - h * 0.5), S.f(w * 0.4), S.f(h * 0.1), col)
        for i in range(6):
            out += '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (S.f(w * (0.31 + i * 0.07)), S.f(b - h * 0.4), S.f(w * 0.03), S.f(h * 0.4), col)
        return out
    if city == "Milan":
        out = ""
        for i in range(7):
            hh = 0.5 + 0.3 * (1 - abs(i - 3) / 3.0)
            out += '<path d="M%s,%s L%s,%s L%s,%s Z" fill="%s"/>' % (S.f(w * (0.3 + i * 0.06)), S.f(b), S.f(w * (0.33 + i * 0.06)), S.f(b - h * hh), S.f(w * (0.36 + i * 0.06)), S.f(b), col)
        return out
    if city == "Sydney":
        out = ""
        for i in range(4):
            x = w * (0.3 + i * 0.1)
            out += '<path d="M%s,%s Q%s,%s %s,%s Z" fill="%s"/>' % (S.f(x), S.f(b), S.f(x + w * 0.1), S.f(b - h * (0.5 - i * 0.06)), S.f(x + w * 0.16), S.f(b), col)
        return out
    if city == "Rio":
        return ('<path d="M%s,%s Q%s,%s %s,%s Z" fill="%s" opacity="0.7"/><rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
                '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
                    S.f(w * 0.1), S.f(b), S.f(w * 0.3), S.f(b - h * 0.7), S.f(w * 0.6), S.f(b), col,
                    S.f(w * 0.485), S.f(b - h * 0.85), S.f(w * 0.03), S.f(h * 0.3), col, S.f(w * 0.42), S.f(b - h * 0.78), S.f(w * 0.16), S.f(h * 0.03), col))
    if city == "Singapore":
        out = ""
        for i in range(3):
            out += '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (S.f(w * (0.35 + i * 0.11)), S.f(b - h * 0.6), S.f(w * 0.07), S.f(h * 0.6), col)
        out += '<path d="M%s,%s Q%s,%s %s,%s L%s,%s Z" fill="%s"/>' % (S.f(w * 0.3), S.f(b - h * 0.64), S.f(w * 0.5), S.f(b - h * 0.74), S.f(w * 0.72), S.f(b - h * 0.66), S.f(w * 0.72), S.f(b - h * 0.6), col)
        return out
    # New Delhi: India Gate
    return ('<path d="M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" fill="%s"/>' % (
        S.f(w * 0.35), S.f(b), S.f(w * 0.35), S.f(b - h * 0.7), S.f(w * 0.65), S.f(b - h * 0.7), S.f(w * 0.65), S.f(b),
        S.f(w * 0.56), S.f(b), S.f(w * 0.5), S.f(b - h * 0.45), S.f(w * 0.44), S.f(b), S.f(w * 0.35), S.f(b), col))


def city_svg(city, w, h):
    top, bottom = CITY_COLOURS[city]
    defs = vgrad("csky", bottom, top)
    body = '<rect width="%s" height="%s" rx="%s" fill="url(#csky)"/>' % (S.f(w), S.f(h), S.f(h * 0.06))
    body += landmark(city, w, h, "#ffffff") + '<rect x="0" y="%s" width="%s" height="%s" fill="%s" opacity="0.6"/>' % (
        S.f(h * 0.9), S.f(w), S.f(h * 0.1), top)
    return doc(w, h, body, defs)


# ------------------------------------------------------------------ writers


def banner_art(key, s, n):
    """Picture of a roadmap banner key inside a square of side s."""
    if key == "REWARD_CASH":
        return icon_cash(s, "b%d" % n)
    if key == "REWARD_GEM":
        return icon_gem(s, "b%d" % n)
    if key == "REWARD_GEM_AND_CASH":
        d1, b1 = icon_cash(s * 0.7, "b%da" % n)
        d2, b2 = icon_gem(s * 0.6, "b%db" % n)
        return d1 + d2, '<g transform="translate(0,%s)">%s</g><g transform="translate(%s,0)">%s</g>' % (S.f(s * 0.3), b1, S.f(s * 0.4), b2)
    if key.startswith("UNLOCK_CITY_"):
        city = key[len("UNLOCK_CITY_"):]
        return "", landmark(city, s, s, "#ffffff")
    if key == "UNLOCK_DAILYSPIN":
        segs = ""
        for i in range(8):
            a0, a1 = i * math.pi / 4, (i + 1) * math.pi / 4
            segs += '<path d="M%s,%s L%s,%s A%s,%s 0 0,1 %s,%s Z" fill="%s"/>' % (
                S.f(s / 2), S.f(s / 2), S.f(s / 2 + s * 0.42 * math.cos(a0)), S.f(s / 2 + s * 0.42 * math.sin(a0)), S.f(s * 0.42), S.f(s * 0.42),
                S.f(s / 2 + s * 0.42 * math.cos(a1)), S.f(s / 2 + s * 0.42 * math.sin(a1)), ["#ec407a", "#ffd54f", "#7e57c2", "#26c6da"][i % 4])
        return "", segs + '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (S.f(s / 2), S.f(s / 2), S.f(s * 0.08))
    if key == "UNLOCK_EVENT_MODE":
        return icon_trophy(s)
    if key == "UNLOCK_AVATAR":
        return "", ('<circle cx="%s" cy="%s" r="%s" fill="#f8bbd0"/><circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>'
                    '<path d="M%s,%s Q%s,%s %s,%s Z" fill="#ffffff"/>' % (
                        S.f(s / 2), S.f(s / 2), S.f(s * 0.44), S.f(s / 2), S.f(s * 0.4), S.f(s * 0.16),
                        S.f(s * 0.2), S.f(s * 0.85), S.f(s / 2), S.f(s * 0.4), S.f(s * 0.8), S.f(s * 0.85)))
    if key == "UNLOCK_ITEMS":
        return "", ('<path d="M%s,%s q0,-%s %s,-%s q%s,0 %s,%s L%s,%s L%s,%s Z" fill="none" stroke="#ffffff" stroke-width="%s"/>'
                    '<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="#f48fb1"/>' % (
                        S.f(s * 0.42), S.f(s * 0.25), S.f(s * 0.1), S.f(s * 0.08), S.f(s * 0.1), S.f(s * 0.08), S.f(s * 0.1), S.f(s * 0.15), S.f(s * 0.1),
                        S.f(s * 0.4), S.f(s * 0.9), S.f(s * 0.4), S.f(s * 0.03),
                        S.f(s * 0.4), S.f(s * 0.4), S.f(s * 0.6), S.f(s * 0.4), S.f(s * 0.8), S.f(s * 0.92), S.f(s * 0.2), S.f(s * 0.92)))
    cat_builder = {"UNLOCK_BAG": "bag", "UNLOCK_BLUSH": "blush", "UNLOCK_EARRINGS": "earrings", "UNLOCK_EYEBROWS": "brows",
                   "UNLOCK_GLASS": "glass", "UNLOCK_NECKLACE": "necklace", "UNLOCK_TATTOO": "tattoo"}[key]
    return "", category_glyph(cat_builder, s, colourful=True)


GLYPH_PARAMS = {
    "dress": dict(kind="skater", neck="v", hem=900, flare=60, sleeve="none"), "top": dict(neck="round", sleeve="short", hem=606),
    "bottom": dict(kind="skirt", hem=900, flare=50), "shoes": dict(kind="heels"), "earrings": dict(kind="drop"),
    "bag": dict(kind="tote"), "necklace": dict(kind="pendant", drop=10), "blush": dict(w=4), "brows": dict(arch=6, thick=6),
    "shadow": {}, "hair": dict(length=500, volume=10, bangs="side"), "lens": dict(ring=True), "lips": dict(w=2, full=3),
    "mascara": dict(n=6, len=10), "flowers": {}, "facemask": {}, "glass": dict(kind="round"), "socks": dict(top=960),
    "tattoo": dict(kind="heart"), "jacket": dict(hem=660), "specials": {}, "scarf": {}, "belt": {}, "hat": dict(kind="sunhat"),
    "bracelet": {}, "cape": dict(hem=1040), "gloves": dict(long=True), "wings": {}, "pin": {}, "mask": {},
    "balloon": {}, "veil": dict(hem=980), "eyes": dict(wing=10, lashes=4), "skin": None,
}
GLYPH_COLOURS = {"dress": "#ec407a", "top": "#42a5f5", "bottom": "#7e57c2", "shoes": "#e53935", "bag": "#8d6e63",
                 "blush": "#f06292", "brows": "#5d4037", "earrings": "#ffd54f", "necklace": "#ffd54f", "glass": "#212121",
                 "tattoo": "#1565c0"}


def category_glyph(builder, s, colourful=False):
    if builder == "skin":
        shp = S.Shape(S.body_svg("#ffffff" if not colourful else "#f6cfb5", "#ffffff" if not colourful else "#d49f82", features=False), (250, 140, 500, 560))
    else:
        p = dict(GLYPH_PARAMS[builder])
        col = GLYPH_COLOURS.get(builder, "#ec407a") if colourful else "#ffffff"
        p.setdefault("c1", col)
        p.setdefault("c2", "#ffffff" if colourful else "#ffffff")
        shp = S.BUILDERS[builder](p, col)
        if shp.back is not None:
            shp = S.Shape(shp.back + shp.main, shp.box)
    x0, y0, x1, y1 = shp.box
    side = max(x1 - x0, y1 - y0) * 1.1
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    k = s / side
    body = shp.main
    if not colourful:
        # a flat white silhouette that tab code can tint
        body = '<g filter="url(#white)">%s</g>' % body
    return '<g transform="translate(%s,%s) scale(%s) translate(%s,%s)">%s</g>' % (
        S.f(s / 2), S.f(s / 2), "%.4f" % k, S.f(-cx), S.f(-cy), body)


WHITE_FILTER = ('<filter id="white"><feColorMatrix type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 1 0"/></filter>')

ROADMAP_KEYS = ["REWARD_CASH", "REWARD_GEM", "REWARD_GEM_AND_CASH", "UNLOCK_AVATAR", "UNLOCK_BAG", "UNLOCK_BLUSH"] + \
    ["UNLOCK_CITY_" + c for c in CITY_NAMES] + ["UNLOCK_DAILYSPIN", "UNLOCK_EARRINGS", "UNLOCK_EVENT_MODE",
                                                "UNLOCK_EYEBROWS", "UNLOCK_GLASS", "UNLOCK_ITEMS", "UNLOCK_NECKLACE", "UNLOCK_TATTOO"]
LEADERBOARD_AVATARS = ["blank-picture-holder", "Layer-1", "Layer-3", "Layer-4", "Layer-5", "Layer-6", "Layer-8", "Layer-9", "Layer-10"]


def avatar_svg(n, size=256):
    rng = random.Random("avatar-%d" % n)
    skin = C.SKINS[n % 6]
    hair = dict(length=rng.choice([330, 420, 520]), volume=rng.choice([0, 8, 16]), bangs=rng.choice(["straight", "side", "none", "curtain"]),
                curly=rng.random() < 0.3, c1=C.HAIR_COLOURS[(n * 5) % len(C.HAIR_COLOURS)], c2="#000000", pattern="solid")
    if n % 7 == 3:
        hair["updo"] = True
    hs = S.hair_shape(hair, hair["c1"])
    lips = S.lips_shape(dict(w=0, full=2), C.LIP_COLOURS[n % len(C.LIP_COLOURS)])
    lens = S.lens_shape(dict(ring=False, c2="#000000"), C.LENS_COLOURS[n % len(C.LENS_COLOURS)])
    brows = S.brows_shape(dict(arch=4, thick=4), "#4e342e")
    blush = S.blush_shape(dict(w=0), "#f48fb1")
    bg = ["#f8bbd0", "#e1bee7", "#b3e5fc", "#c8e6c9", "#fff9c4", "#ffccbc", "#d1c4e9"][n % 7]
    top = S.top_shape(dict(neck=rng.choice(["round", "v", "off"]), hem=600, sleeve="none"), rng.choice(["#ec407a", "#7e57c2", "#26a69a", "#ffa726", "#42a5f5"]))
    face = hs.back + S.body_svg(skin[2], skin[3]) + top.main + lens.main + brows.main + blush.main + lips.main + hs.main
    cx, cy, half = 375, 260, 150
    body = ('<clipPath id="c"><circle cx="%s" cy="%s" r="%s"/></clipPath><circle cx="%s" cy="%s" r="%s" fill="%s"/>'
            '<g clip-path="url(#c)">%s</g>' % (cx, cy, half, cx, cy, half, bg, face))
    return R.svg_doc((cx - half, cy - half, 2 * half, 2 * half), (size, size), body)


def blank_avatar(size=256):
    body = ('<circle cx="128" cy="128" r="128" fill="#eceff1"/><circle cx="128" cy="100" r="46" fill="#b0bec5"/>'
            '<path d="M40,230 Q128,120 216,230 Z" fill="#b0bec5"/>')
    return doc(size, size, body)


def button_svg(w, h, c1, c2, r=None):
    r = r or h * 0.45
    defs = vgrad("bt", c1, c2)
    body = ('<rect x="2" y="6" width="%s" height="%s" rx="%s" fill="#00000033"/>'
            '<rect x="2" y="2" width="%s" height="%s" rx="%s" fill="url(#bt)" stroke="#ffffff" stroke-width="3"/>'
            '<rect x="%s" y="6" width="%s" height="%s" rx="%s" fill="#ffffff" opacity="0.25"/>' % (
                w - 4, h - 8, r, w - 4, h - 8, r, S.f(h * 0.3), S.f(w - h * 0.6), S.f(h * 0.3), S.f(h * 0.15)))
    return doc(w, h, body, defs)


def panel_svg(w, h, fill="#ffffff", border="#f48fb1", r=36):
    body = ('<rect x="4" y="8" width="%s" height="%s" rx="%s" fill="#00000026"/>'
            '<rect x="4" y="4" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="6"/>' % (
                w - 8, h - 12, r, w - 8, h - 12, r, fill, border))
    return doc(w, h, body)


def pack_svg(kind, level, s=200):
    """Shop pack pictures: piles that grow with the pack."""
    rng = random.Random("%s-%d" % (kind, level))
    defs, body = "", ""
    count = [1, 2, 3, 5, 7, 10][level - 1]
    for i in range(count):
        x = s * 0.5 + (rng.random() - 0.5) * s * 0.5 * min(1, count / 4.0)
        y = s * 0.55 + (rng.random() - 0.5) * s * 0.3 * min(1, count / 4.0)
        d, b = (icon_cash if kind == "soft" else icon_gem)(s * 0.5, "p%d" % i)
        defs += d
        body += '<g transform="translate(%s,%s)">%s</g>' % (S.f(x - s * 0.25), S.f(y - s * 0.25), b)
    return doc(s, s, body, defs)


def write_ui(builtin, server, pool=None, catalogues=None, event_catalogues=None):
    if pool is None:  # run on its own
        import data
        pool, skins, catalogues, event_catalogues = data.write_builtin(builtin, server)
        for items in pool.values():
            for it in items:
                it.shape = C.item_geometry(it)
    rb = R.Renderer(builtin)
    rs = R.Renderer(server)

    # topic covers, task covers and match backgrounds
    for topic in C.TOPICS + C.EVENT_TOPICS:
        tid, key, title = topic[0], topic[1], topic[2]
        event = topic in C.EVENT_TOPICS
        cat = (event_catalogues if event else catalogues)[tid]
        look = topic_outfit(key, pool, cat, topic[3][0])
        target = rs if event else rb
        # cover 360 x 240 with the topic look
        d1, b1 = scene(key, 360, 240, 1)
        d2, b2 = model_group(look, 180, 160, 0.26, 1)
        cover = doc(360, 240, b1 + b2, d1 + d2)
        if not event:
            rb.add("uploads/topic/%s.png" % key, cover)
        target.add("uploads/task/%s_cover.png" % key, cover)
        d1, b1 = scene(key, 750, 1334, 2)
        target.add("uploads/task/%s_bg.png" % key, doc(750, 1334, b1, d1))
        if event:
            d1, b1 = scene(key, 700, 300, 3)
            d2, b2 = model_group(look, 560, 230, 0.27, 2)
            banner = doc(700, 300, b1 + b2 + text(260, 170, title, 46, "#ffffff", stroke="#00000066"), d1 + d2)
            d1, b1 = scene(key, 160, 160, 4)
            d2, b2 = model_group(look, 80, 120, 0.18, 3)
            icon = doc(160, 160, '<clipPath id="ic"><rect width="160" height="160" rx="32"/></clipPath><g clip-path="url(#ic)">%s%s</g>' % (b1, b2), d1 + d2)
            d1, b1 = scene(key, 240, 160, 5)
            d2, b2 = model_group(look, 120, 110, 0.17, 4)
            thumb = doc(240, 160, b1 + b2, d1 + d2)
            for r in (rb, rs):
                r.add("uploads/event/%s_banner.png" % key, banner)
                r.add("uploads/event/%s_icon.png" % key, icon)
                r.add("uploads/event/%s_thumb.png" % key, thumb)

    # category tab icons: white silhouettes that tabs tint
    for cat in C.CATEGORIES:
        name = cat[2].lower().replace(" ", "_")
        builder = cat[9] or ("bracelet" if cat[1] == 6 else "pin")
        rb.add("uploads/type/%s.png" % name, doc(96, 96, category_glyph(builder, 96), WHITE_FILTER))
        rb.add("ui/category/%s.png" % name, doc(160, 160, category_glyph(builder, 160, colourful=True)))

    # roadmap banners (also used by the trophy-bar badge) and cities
    for n, key in enumerate(ROADMAP_KEYS):
        d, b = banner_art(key, 150, n)
        bg = "#7e57c2" if key.startswith("UNLOCK_CITY_") else "#f48fb1" if key.startswith("UNLOCK") else "#ffe0ec"
        body = '<rect x="3" y="3" width="234" height="154" rx="24" fill="%s" stroke="#ffffff" stroke-width="5"/><g transform="translate(45,5)">%s</g>' % (bg, b)
        rb.add("ui/roadmap/%s.png" % key, doc(240, 160, body, d))
    for city in CITY_NAMES:
        rb.add("ui/cities/%s.png" % city, city_svg(city, 600, 400))

    # avatars
    for n in range(31):
        rb.add("ui/avatars/avatar_%02d.png" % n, avatar_svg(n))
    rb.add("ui/avatars/blank-picture-holder.png", blank_avatar())
    for n, ref in enumerate(LEADERBOARD_AVATARS[1:]):
        rb.add("ui/avatars/%s.png" % ref, avatar_svg(40 + n))

    # icons
    for name, fn in (("cash", icon_cash), ("gem", icon_gem), ("trophy", icon_trophy), ("vip_crown", icon_crown),
                     ("lock", icon_lock), ("ad", icon_ad)):
        d, b = fn(128)
        rb.add("ui/icons/%s.png" % name, doc(128, 128, b, d))
    for name in ("close", "back", "gift", "star", "settings", "heart", "tick", "hand"):
        d, b = icon_simple(name, 128)
        rb.add("ui/icons/%s.png" % name, doc(128, 128, b, d))
    d, b = icon_gem(128, "g2")
    rb.add("ui/icons/gem_big.png", doc(160, 160, '<g transform="translate(16,16)">%s</g>%s' % (b, star(130, 30, 18, "#ffffff")), d))

    # buttons and panels, drawn so that 9-slice scaling keeps their corners
    for name, c1, c2 in (("pink", "#ff80ab", "#ec407a"), ("purple", "#b388ff", "#7e57c2"), ("green", "#69f0ae", "#26c281"),
                         ("yellow", "#ffe57f", "#ffb300"), ("blue", "#80d8ff", "#2196f3"), ("grey", "#e0e0e0", "#9e9e9e")):
        rb.add("ui/buttons/button_%s.png" % name, button_svg(240, 96, c1, c2))
    rb.add("ui/buttons/button_round_pink.png", button_svg(120, 120, "#ff80ab", "#ec407a", r=56))
    rb.add("ui/panels/panel.png", panel_svg(256, 256))
    rb.add("ui/panels/panel_purple.png", panel_svg(256, 256, "#f3e5f5", "#9575cd"))
    rb.add("ui/panels/cell_normal.png", panel_svg(160, 160, "#ffffff", "#f8bbd0", 24))
    rb.add("ui/panels/cell_selected.png", panel_svg(160, 160, "#fff0f6", "#ec407a", 24))
    rb.add("ui/panels/cell_vip.png", panel_svg(160, 160, "#fff8e1", "#ffb300", 24))
    rb.add("ui/panels/tab_selected.png", panel_svg(120, 120, "#ffffff", "#ec407a", 28))
    rb.add("ui/panels/tab_unselected.png", panel_svg(120, 120, "#f48fb1", "#ffffff", 28))
    rb.add("ui/panels/bar_bg.png", doc(200, 40, '<rect x="2" y="2" width="196" height="36" rx="18" fill="#00000040" stroke="#ffffff" stroke-width="3"/>'))
    rb.add("ui/panels/bar_fill.png", doc(200, 40, '<defs>%s</defs><rect x="2" y="2" width="196" height="36" rx="18" fill="url(#bf)"/>' % vgrad("bf", "#ff80ab", "#ec407a")))
    rb.add("ui/panels/tooltip.png", doc(240, 120, '<rect x="3" y="3" width="234" height="96" rx="24" fill="#ffffff" stroke="#ec407a" stroke-width="4"/><path d="M110,98 L120,116 L130,98 Z" fill="#ffffff"/>'))
    rb.add("ui/panels/dim.png", doc(8, 8, '<rect width="8" height="8" fill="#000000" opacity="0.6"/>'))
    import home  # the boot and home screens' own art
    home.write_home_art(rb, pool, catalogues)

    # wheel, gift box, particles, trophy-strip points, calendar days, badges
    segs = ""
    for i in range(8):
        a0, a1 = -math.pi / 2 + i * math.pi / 4 - math.pi / 8, -math.pi / 2 + (i + 1) * math.pi / 4 - math.pi / 8
        segs += '<path d="M256,256 L%s,%s A236,236 0 0,1 %s,%s Z" fill="%s" stroke="#ffffff" stroke-width="4"/>' % (
            S.f(256 + 236 * math.cos(a0)), S.f(256 + 236 * math.sin(a0)), S.f(256 + 236 * math.cos(a1)), S.f(256 + 236 * math.sin(a1)),
            ["#ffd54f", "#f48fb1", "#b39ddb", "#80deea", "#ffab91", "#c5e1a5", "#f06292", "#9fa8da"][i])
    bulbs = "".join('<circle cx="%s" cy="%s" r="7" fill="#fff59d" stroke="#ffb300" stroke-width="2"/>' % (
        S.f(256 + 246 * math.cos(k * math.pi / 8)), S.f(256 + 246 * math.sin(k * math.pi / 8))) for k in range(16))
    rb.add("ui/spin/wheel.png", doc(512, 512, '<circle cx="256" cy="256" r="254" fill="#ec407a"/>%s%s<circle cx="256" cy="256" r="34" fill="#ffffff" stroke="#ec407a" stroke-width="6"/>' % (segs, bulbs)))
    rb.add("ui/spin/pointer.png", doc(80, 110, '<path d="M40,106 L8,30 A36,36 0 1,1 72,30 Z" fill="#e53935" stroke="#ffffff" stroke-width="5"/><circle cx="40" cy="36" r="12" fill="#ffffff"/>'))
    box = ('<rect x="28" y="96" width="200" height="140" rx="14" fill="#ec407a"/><rect x="113" y="96" width="30" height="140" fill="#ffd54f"/>'
           '<rect x="16" y="%s" width="224" height="44" rx="12" fill="#f06292"/><rect x="113" y="%s" width="30" height="44" fill="#ffd54f"/>')
    rb.add("ui/gift/box_closed.png", doc(256, 256, (box % (64, 64)) + '<path d="M128,64 q-60,-60 -70,-10 q10,20 70,10 q60,-60 70,-10 q-10,20 -70,10" fill="#ffd54f"/>'))
    rb.add("ui/gift/box_open.png", doc(256, 256, '<path d="M40,20 L200,-10" stroke="none"/>' + (box % (84, 84)).replace('y="84" width="224"', 'y="40" width="224" transform="rotate(-18 128 60)"') +
                                       "".join(star(60 + 34 * k, 70 - 20 * (k % 2), 12, "#fff59d") for k in range(5))))
    rb.add("ui/particles/sparkle.png", doc(64, 64, star(32, 32, 30, "#ffffff", 4, 0.25)))
    rb.add("ui/particles/star.png", doc(64, 64, star(32, 33, 30, "#ffd54f")))
    for k, col in enumerate(["#ec407a", "#ffd54f", "#26c6da", "#7e57c2"]):
        shape = ['<rect x="8" y="20" width="48" height="24" rx="4" fill="%s"/>', '<circle cx="32" cy="32" r="20" fill="%s"/>',
                 '<path d="M32,6 L58,56 L6,56 Z" fill="%s"/>', '<path d="M6,32 Q32,0 58,32 Q32,64 6,32 Z" fill="%s"/>'][k]
        rb.add("ui/particles/confetti_%d.png" % (k + 1), doc(64, 64, shape % col))
    rb.add("ui/roadmap/point_normal.png", doc(48, 48, '<circle cx="24" cy="24" r="20" fill="#ffffff" stroke="#f48fb1" stroke-width="5"/>'))
    rb.add("ui/roadmap/point_green.png", doc(56, 56, '<circle cx="28" cy="28" r="24" fill="#69f0ae" stroke="#ffffff" stroke-width="5"/>'))
    d, b = icon_trophy(96)
    rb.add("ui/roadmap/trophy_pass.png", doc(96, 96, b, d))
    rb.add("ui/roadmap/trophy_normal.png", doc(96, 96, '<g filter="url(#white)" opacity="0.6">%s</g>' % b, d + WHITE_FILTER))
    rb.add("ui/login/day_normal.png", panel_svg(160, 200, "#ffffff", "#f48fb1", 24))
    rb.add("ui/login/day_claim.png", panel_svg(160, 200, "#fff59d", "#ffb300", 24))
    d, b = icon_crown(96)
    rb.add("ui/icons/vip_badge.png", doc(160, 96, '<rect x="3" y="18" width="154" height="64" rx="32" fill="#6a1b9a" stroke="#ffd54f" stroke-width="5"/>'
                                      '<g transform="translate(6,10) scale(0.8)">%s</g>%s' % (b, text(108, 64, "VIP", 34, "#ffd54f")), d))
    rb.add("ui/versus.png", doc(200, 160, text(100, 110, "VS", 96, "#ffd54f", stroke="#ad1457")))

    import store  # the store's own screens
    store.write_store_art(rb)

    # shop packs
    for i in range(1, 7):
        rb.add("ui/shop/soft_%d.png" % i, pack_svg("soft", i))
        rb.add("ui/shop/hard_%d.png" % i, pack_svg("hard", i))

    # sale-off and cross-promotion pictures named by the remote defaults
    rb.add("uploads/saleoff/title.png", doc(520, 140, '<rect x="4" y="4" width="512" height="132" rx="40" fill="#e53935" stroke="#ffd54f" stroke-width="6"/>' +
                                           text(260, 95, "SUPER SALE", 64, "#ffffff", stroke="#b71c1c")))
    rb.add("uploads/saleoff/frame.png", panel_svg(600, 700, "#fff8e1", "#e53935", 48))
    rb.add("uploads/saleoff/rope.png", doc(40, 260, '<path d="M20,0 L20,260" stroke="#a1887f" stroke-width="10" stroke-dasharray="14 6"/>'))
    for key, title, col in (("petal_salon", "Petal Salon", "#ec407a"), ("cake_atelier", "Cake Atelier", "#8d6e63")):
        rb.add("uploads/moregame/%s_icon.png" % key, doc(160, 160, '<rect width="160" height="160" rx="36" fill="%s"/>%s' % (
            col, S.flower(80, 80, 70, "#ffffff", "#ffd54f"))))
        rb.add("uploads/moregame/%s_banner.png" % key, doc(600, 240, '<rect width="600" height="240" rx="30" fill="%s"/>%s%s' % (
            col, S.flower(110, 120, 120, "#ffffff", "#ffd54f"), text(390, 135, title, 52))))
    import match_ui
    match_ui.write(rb)
    import verdict_ui
    verdict_ui.write(rb)
    import lookbook_ui
    lookbook_ui.write(rb)
    write_services_art(rb)
    import daily
    daily.write_daily_ui(rb)
    import progression_ui
    progression_ui.write_progression_ui(rb)
    import events_ui
    events_ui.write_event_ui(rb)
    import tutorial_ui
    tutorial_ui.write(rb)
    rb.run()
    rs.run()


# ------------------------------------------------------------------ advert overlays


def loading_ring(s):
    """Eight beads fading round a circle: the advert-loading spinner (turned by its layout)."""
    beads = []
    for k in range(8):
        a = -math.pi / 2 + k * math.pi / 4
        r = s * (0.1 - k * 0.006)
        beads.append('<circle cx="%s" cy="%s" r="%s" fill="#ec407a" opacity="%s"/>' % (
            S.f(s / 2 + math.cos(a) * s * 0.36), S.f(s / 2 + math.sin(a) * s * 0.36), S.f(r), S.f(1.0 - k * 0.11)))
    return "".join(beads)


def report_flag(s):
    """The ad-quality report button: a small white flag on a pink disc."""
    return ('<circle cx="%s" cy="%s" r="%s" fill="#ec407a" stroke="#ffffff" stroke-width="%s"/>'
            '<path d="M%s,%s L%s,%s" stroke="#ffffff" stroke-width="%s" stroke-linecap="round"/>'
            '<path d="M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" fill="#ffffff"/>' % (
                S.f(s / 2), S.f(s / 2), S.f(s * 0.44), S.f(s * 0.04),
                S.f(s * 0.36), S.f(s * 0.24), S.f(s * 0.36), S.f(s * 0.78), S.f(s * 0.06),
                S.f(s * 0.36), S.f(s * 0.26), S.f(s * 0.48), S.f(s * 0.2), S.f(s * 0.56), S.f(s * 0.28),
                S.f(s * 0.64), S.f(s * 0.36), S.f(s * 0.72), S.f(s * 0.28), S.f(s * 0.72), S.f(s * 0.52),
                S.f(s * 0.64), S.f(s * 0.6), S.f(s * 0.56), S.f(s * 0.52), S.f(s * 0.48), S.f(s * 0.44), S.f(s * 0.36), S.f(s * 0.5)))


def write_services_art(rb):
    rb.add("ui/services/loading_ring.png", doc(128, 128, loading_ring(128)))
    rb.add("ui/services/report_flag.png", doc(96, 96, report_flag(96)))
    d, b = icon_ad(160)
    rb.add("ui/services/advert_badge.png", doc(160, 160, b, d))
