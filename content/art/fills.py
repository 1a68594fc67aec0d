"""Fabric fills: solid colours, stripes, dots, florals, gradients, checks, sparkles,
paisley and leaves, as SVG paint servers."""


def shade(hex_colour, k):
    """Darken (k < 1) or lighten (k > 1) a #rrggbb colour."""
    h = hex_colour.lstrip("#")
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    if k < 1:
        r, g, b = int(r * k), int(g * k), int(b * k)
    else:
        t = k - 1
        r, g, b = int(r + (255 - r) * t), int(g + (255 - g) * t), int(b + (255 - b) * t)
    return "#%02x%02x%02x" % (max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b)))


def paint(pattern, c1, c2, pid="fab"):
    """Returns (defs, fill) for a fabric."""
    hi = shade(c1, 1.25)
    lo = shade(c1, 0.8)
    if pattern == "solid":
        return ('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0">'
                '<stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>' % (pid, lo, hi, lo), "url(#%s)" % pid)
    if pattern == "gradient":
        return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (pid, c1, c2),
                "url(#%s)" % pid)
    body = ""
    size = 24
    if pattern == "stripes":
        size = 22
        body = '<rect width="22" height="22" fill="%s"/><rect width="22" height="8" fill="%s"/>' % (c1, c2)
    elif pattern == "vstripes":
        size = 20
        body = '<rect width="20" height="20" fill="%s"/><rect width="7" height="20" fill="%s"/>' % (c1, c2)
    elif pattern == "dots":
        size = 22
        body = ('<rect width="22" height="22" fill="%s"/><circle cx="6" cy="6" r="3.6" fill="%s"/>'
                '<circle cx="17" cy="17" r="3.6" fill="%s"/>' % (c1, c2, c2))
    elif pattern == "floral":
        size = 40
        petals = "".join('<circle cx="%s" cy="%s" r="4.2" fill="%s"/>' % (12 + dx, 12 + dy, c2)
                         for dx, dy in ((0, -5), (5, 0), (0, 5), (-5, 0)))
        petals2 = "".join('<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (31 + dx, 30 + dy, shade(c2, 1.3))
                          for dx, dy in ((0, -4), (4, 0), (0, 4), (-4, 0)))
        body = ('<rect width="40" height="40" fill="%s"/>%s<circle cx="12" cy="12" r="2.6" fill="#fff59d"/>%s'
                '<circle cx="31" cy="30" r="2" fill="#fffde7"/>'
                '<path d="M20,30 q4,-4 8,0 q-4,4 -8,0 Z" fill="#81c784"/>' % (c1, petals, petals2))
    elif pattern == "check":
        size = 24
        body = ('<rect width="24" height="24" fill="%s"/><rect width="12" height="24" fill="%s" opacity="0.45"/>'
                '<rect width="24" height="12" fill="%s" opacity="0.45"/>' % (c1, c2, c2))
    elif pattern == "sparkle":
        size = 30
        body = ('<rect width="30" height="30" fill="%s"/><path d="M8,3 l1.5,4 l4,1.5 l-4,1.5 l-1.5,4 l-1.5,-4 l-4,-1.5 l4,-1.5 Z" fill="%s"/>'
                '<circle cx="22" cy="21" r="1.8" fill="%s"/><circle cx="24" cy="7" r="1.1" fill="#ffffff"/>' % (c1, c2, c2))
    elif pattern == "paisley":
        size = 36
        body = ('<rect width="36" height="36" fill="%s"/><path d="M10,26 q-8,-10 2,-18 q10,-4 8,8 q-2,8 -10,10 Z" fill="%s"/>'
                '<circle cx="12" cy="14" r="2" fill="%s"/><circle cx="28" cy="28" r="2.4" fill="%s"/>' % (c1, c2, c1, c2))
    elif pattern == "leaves":
        size = 44
        body = ('<rect width="44" height="44" fill="%s"/><path d="M6,36 q10,-24 28,-28 q-6,22 -28,28 Z" fill="%s"/>'
                '<path d="M6,36 L30,12" stroke="%s" stroke-width="1"/>' % (c1, c2, c1))
    else:
        return paint("solid", c1, c2, pid)
    return ('<pattern id="%s" width="%d" height="%d" patternUnits="userSpaceOnUse" '
            'patternTransform="rotate(%d)">%s</pattern>' % (pid, size, size, 0 if pattern != "stripes" else -12, body),
            "url(#%s)" % pid)
