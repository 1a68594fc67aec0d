"""Vector shapes of the model and of every garment kind.

All coordinates are pixels of the 750 x 1334 model canvas (y downwards, model centred
at 375, 667). Each builder returns a Shape: SVG markup of the main picture, optional
markup of the second picture (drawn behind the body), and the box both are cut to.
"""

import math
import zlib

CX = 375.0

# Body landmarks (left side; the right side mirrors around CX).
HEAD_CY = 228.0
HEAD_RX = 56.0
HEAD_RY = 70.0
EYE_Y = 236.0
EYE_DX = 26.0
BROW_Y = 212.0
NOSE_Y = 262.0
LIPS_Y = 284.0
CHEEK_Y = 266.0
SHOULDER_Y = 352.0
WAIST_Y = 548.0
HIP_Y = 640.0
CROTCH_Y = 700.0
KNEE_Y = 930.0
ANKLE_Y = 1188.0
FOOT_Y = 1236.0


class Shape:
    def __init__(self, main, box, back=None, defs=""):
        self.main = main
        self.back = back
        # x0, y0, x1, y1 in whole canvas pixels
        self.box = (math.floor(box[0]), math.floor(box[1]), math.ceil(box[2]), math.ceil(box[3]))
        self.defs = defs
        self.visible = self.box  # the part worth showing in a thumbnail

    def centre(self):
        x0, y0, x1, y1 = self.box
        return ((x0 + x1) / 2.0, (y0 + y1) / 2.0)


def f(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def mirror(points):
    return [(2 * CX - x, y) for (x, y) in points]


def smooth_path(points, closed=True, tension=0.5):
    """Catmull-Rom spline through the points as an SVG path."""
    n = len(points)
    if n < 3:
        return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points) + (" Z" if closed else "")
    d = ["M%s,%s" % (f(points[0][0]), f(points[0][1]))]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3.0, p1[1] + (p2[1] - p0[1]) * tension / 3.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3.0, p2[1] - (p3[1] - p1[1]) * tension / 3.0)
        d.append("C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    if closed:
        d.append("Z")
    return " ".join(d)


def poly_path(points):
    return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points) + " Z"


def sym_outline(left_down):
    """left_down: points of the left edge from top to bottom; returns a closed loop
    running down the left edge and back up the mirrored right edge."""
    right_up = list(reversed(mirror(left_down)))
    return left_down + right_up


def bbox(points, pad=6.0):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


def union(*boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes),
            max(b[2] for b in boxes), max(b[3] for b in boxes))


def sym_box(box):
    """Widen a box so that it is symmetric around the model's centre line."""
    half = max(CX - box[0], box[2] - CX)
    return (CX - half, box[1], CX + half, box[3])


def path_el(d, fill, stroke="#00000033", sw=2.0, extra=""):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" %s/>' % (
        d, fill, stroke, f(sw), extra)


# ---------------------------------------------------------------- body


def arm_points(side=1):
    """Outline of the left arm (side=1) hanging slightly away from the body."""
    pts = [(304, 348), (284, 362), (270, 420), (262, 500), (256, 560), (248, 640), (242, 710),
           (236, 748), (240, 786), (256, 796), (270, 784), (274, 748), (276, 712), (280, 650),
           (290, 570), (298, 500), (306, 440), (314, 392)]
    return pts if side == 1 else list(reversed(mirror(pts)))


def leg_points():
    """Outline of the left leg."""
    return [(312, 640), (300, 720), (302, 820), (316, 930), (314, 1000), (320, 1070), (334, 1150),
            (338, 1190), (332, 1228), (330, 1250), (352, 1256), (368, 1252), (368, 1222),
            (364, 1190), (370, 1120), (370, 1040), (372, 930), (376, 820), (377, 720)]


def torso_left():
    return [(360, 300), (358, 330), (330, 342), (300, 352), (302, 420), (318, 490),
            (334, WAIST_Y), (314, 600), (300, HIP_Y), (304, 690)]


def body_svg(skin, shade, features=True):
    """The model's body: skin in the given tone with the face base (eye whites, nose,
    ears). Brows, lips and iris come from the default items."""
    out = []
    # legs and arms behind torso
    out.append(path_el(smooth_path(leg_points()), skin, shade, 2))
    out.append(path_el(smooth_path(mirror(leg_points())), skin, shade, 2))
    out.append(path_el(smooth_path(arm_points(1)), skin, shade, 2))
    out.append(path_el(smooth_path(arm_points(-1)), skin, shade, 2))
    tl = torso_left() + [(375, 712)]
    torso = tl + list(reversed(mirror(torso_left())))
    out.append('<path d="%s" fill="%s"/>' % (smooth_path(torso), skin))
    for side in (torso_left(), mirror(torso_left())):
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (smooth_path(side[1:], closed=False), shade))
    # soft shading along both flanks and under the bust
    for side in (1, -1):
        pts = [(332, WAIST_Y), (314, 600), (302, HIP_Y), (326, 618), (342, 570)]
        out.append('<path d="%s" fill="%s" opacity="0.16"/>' % (smooth_path(pts if side == 1 else mirror(pts)), shade))
    out.append('<path d="M340,338 Q356,346 368,344 M382,344 Q394,346 410,338" fill="none" stroke="%s" stroke-width="1.4" opacity="0.5"/>' % shade)
    # thumbs
    for side in (1, -1):
        pts = [(268, 752), (276, 770), (272, 784), (264, 772)]
        out.append(path_el(smooth_path(pts if side == 1 else mirror(pts)), skin, shade, 1.4))
    # neck
    out.append(path_el(smooth_path([(360, 280), (358, 340), (375, 350), (392, 340), (390, 280)]),
                       skin, shade, 1.5))
    # ears
    for s in (1, -1):
        ex = CX - s * (HEAD_RX + 2)
        out.append('<ellipse cx="%s" cy="%s" rx="9" ry="15" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
            f(ex), f(EYE_Y + 6), skin, shade))
    # head
    head = [(CX, HEAD_CY - HEAD_RY), (CX - 44, HEAD_CY - 62), (CX - HEAD_RX, HEAD_CY - 10),
            (CX - 52, HEAD_CY + 34), (CX - 30, HEAD_CY + 62), (CX, HEAD_CY + HEAD_RY + 2),
            (CX + 30, HEAD_CY + 62), (CX + 52, HEAD_CY + 34), (CX + HEAD_RX, HEAD_CY - 10),
            (CX + 44, HEAD_CY - 62)]
    out.append(path_el(smooth_path(head), skin, shade, 2))
    # chin shadow on the neck
    out.append('<path d="M358,300 Q375,318 392,300 L392,312 Q375,326 358,312 Z" fill="%s" opacity="0.25"/>' % shade)
    if features:
        for s in (1, -1):
            ex = CX - s * EYE_DX
            out.append('<path d="M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" fill="#ffffff" stroke="#5d4037" stroke-width="1.6"/>' % (
                f(ex - 17), f(EYE_Y), f(ex), f(EYE_Y - 15), f(ex + 17), f(EYE_Y),
                f(ex), f(EYE_Y + 11), f(ex - 17), f(EYE_Y)))
            # upper lid line
            out.append('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#3e2723" stroke-width="2.4" stroke-linecap="round"/>' % (
                f(ex - 18), f(EYE_Y + 1), f(ex), f(EYE_Y - 16), f(ex + 18), f(EYE_Y - 1)))
        out.append('<path d="M372,248 Q368,262 371,266 Q375,269 380,266" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % shade)
        # fingers hint and knees
        out.append('<path d="M330,930 q10,6 22,0 M398,930 q10,6 22,0" fill="none" stroke="%s" stroke-width="1.4" opacity="0.6"/>' % shade)
    return "\n".join(out)


# ------------------------------------------------------------ garments


def neck_points(neck):
    """Neckline points of the left half, from the strap top to the centre front."""
    if neck == "v":
        return [(338, 344), (375, 430)]
    if neck == "strapless":
        return [(302, 408), (340, 400), (375, 410)]
    if neck == "halter":
        return [(360, 318), (352, 360), (375, 408)]
    if neck == "off":
        return [(282, 382), (330, 392), (375, 396)]
    if neck == "high":
        return [(358, 306), (375, 312)]
    return [(340, 344), (356, 370), (375, 376)]  # round


def bodice_left(neck, waist_ease=4):
    top = neck_points(neck)
    shoulder = []
    if neck in ("round", "v", "high"):
        shoulder = [(300, 352)]
    elif neck == "halter":
        shoulder = [(318, 398)]
    body = [(306, 420), (324, 490), (332 - waist_ease, WAIST_Y)]
    if neck in ("strapless",):
        body = [(304, 430), (324, 490), (332 - waist_ease, WAIST_Y)]
    if neck == "off":
        shoulder = []
        body = [(292, 420), (312, 470), (328 - waist_ease, WAIST_Y)]
    return list(reversed(top)), shoulder, body


def skirt_left(hem_y, flare, from_y=WAIST_Y, from_x=328):
    """Left edge of a skirt from the waist down to the hem."""
    hip_x = min(from_x, 306 - flare * 0.15)
    pts = [(hip_x, HIP_Y)] if hem_y > HIP_Y + 30 else []
    steps = 3
    for i in range(1, steps + 1):
        t = i / float(steps)
        y = HIP_Y + (hem_y - HIP_Y) * t
        x = hip_x - flare * (t ** 1.3)
        pts.append((x, y))
    return pts


def hem_wave(x_left, hem_y, wavy, n=8):
    """Hem from left to right, optionally scalloped; returns points left->right."""
    pts = []
    w = (2 * CX - x_left) - x_left
    for i in range(n + 1):
        x = x_left + w * i / float(n)
        dy = (6 if i % 2 else -2) if wavy else 0
        dy += 10 * math.sin(math.pi * i / n)  # slight curve
        pts.append((x, hem_y + dy))
    return pts


def sleeve_points(kind, side=1):
    """Sleeve outline for the left arm."""
    if kind == "short":
        pts = [(300, 348), (278, 372), (268, 440), (300, 446), (310, 400)]
    elif kind == "puff":
        pts = [(302, 344), (266, 360), (258, 412), (290, 430), (312, 400)]
    elif kind == "long":
        pts = [(300, 348), (280, 372), (268, 460), (260, 560), (252, 660), (248, 712),
               (280, 716), (284, 620), (294, 540), (302, 470), (312, 400)]
    elif kind == "bell":
        pts = [(300, 348), (280, 372), (268, 460), (260, 560), (236, 700), (290, 712),
               (294, 560), (302, 470), (312, 400)]
    else:
        return None
    return pts if side == 1 else mirror(pts)


def dress_shape(p, fill):
    neck = p["neck"]
    hem_y = p["hem"]
    flare = p["flare"]
    top, shoulder, body = bodice_left(neck)
    skirt = skirt_left(hem_y, flare)
    hem = hem_wave(skirt[-1][0], hem_y, p.get("wavy", False))
    left = top + shoulder + body + skirt
    outline = left + hem[1:-1] + list(reversed(mirror(left)))
    parts = []
    back = None
    allpts = list(outline)
    if p.get("back"):
        # a train or cape behind the body, sharing the dress's box
        tb = [(CX, 380), (300, 400), (300 - flare - 40, hem_y + 20), (CX, hem_y + 40),
              (450 + flare + 40, hem_y + 20), (450, 400)]
        back = path_el(smooth_path(tb), p["c2"], "#00000030", 2)
        allpts += tb
    for s in (1, -1):
        sp = sleeve_points(p.get("sleeve", "none"), s)
        if sp:
            parts.append(path_el(smooth_path(sp), fill, "#00000033", 2))
            allpts += sp
    parts.insert(0, path_el(smooth_path(outline, tension=0.35), fill, "#00000040", 2.2))
    if p.get("belt"):
        parts.append('<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="%s"/>' % (
            f(326), f(WAIST_Y - 10), f(424), f(WAIST_Y - 10), f(426), f(WAIST_Y + 10), f(324), f(WAIST_Y + 10), p["c2"]))
    if p.get("tiers"):
        parts.append(tier_lines(skirt[0][1] if skirt else HIP_Y, hem_y, flare, p["c2"]))
    if p.get("bow"):
        parts.append(bow(CX, WAIST_Y, p["c2"]))
    # folds
    for i in (-1, 0, 1):
        x0 = CX + i * 26
        parts.append('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#00000022" stroke-width="3"/>' % (
            f(x0), f(HIP_Y), f(x0 + i * flare * 0.3), f((HIP_Y + hem_y) / 2), f(x0 + i * flare * 0.8), f(hem_y - 8)))
    return Shape("\n".join(parts), sym_box(bbox(allpts)), back)


def tier_lines(top_y, hem_y, flare, colour, n=2):
    """Scalloped ruffle lines across a skirt."""
    out = []
    for k in range(1, n + 1):
        y = top_y + (hem_y - top_y) * k / (n + 1.0)
        t = (y - HIP_Y) / max(1.0, hem_y - HIP_Y)
        half = 70 + flare * max(0.0, t) ** 1.3
        d = "M%s,%s" % (f(CX - half), f(y))
        steps = 8
        for i in range(steps):
            x1 = CX - half + 2 * half * (i + 1) / steps
            xm = x1 - half / steps
            d += " Q%s,%s %s,%s" % (f(xm), f(y + 12), f(x1), f(y))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (d, colour))
    return "".join(out)


def bow(x, y, colour):
    return ('<path d="M%s,%s l-24,-14 l0,28 Z M%s,%s l24,-14 l0,28 Z" fill="%s" stroke="#00000030" stroke-width="1.5"/>'
            '<circle cx="%s" cy="%s" r="6" fill="%s"/>' % (f(x), f(y), f(x), f(y), colour, f(x), f(y), colour))


def top_shape(p, fill):
    neck = p["neck"]
    hem_y = p["hem"]
    top, shoulder, body = bodice_left(neck, waist_ease=0 if p.get("loose") else 4)
    body = [b for b in body if b[1] < hem_y] + [(318 - (10 if p.get("loose") else 0), hem_y)]
    left = top + shoulder + body
    outline = left + [(CX, hem_y + 6)] + list(reversed(mirror(left)))
    parts = [path_el(smooth_path(outline, tension=0.35), fill, "#00000040", 2.2)]
    allpts = list(outline)
    for s in (1, -1):
        sp = sleeve_points(p.get("sleeve", "none"), s)
        if sp:
            parts.append(path_el(smooth_path(sp), fill, "#00000033", 2))
            allpts += sp
    if p.get("collar"):
        parts.append('<path d="M340,344 L375,384 L352,392 Z M410,344 L375,384 L398,392 Z" fill="%s" stroke="#00000030"/>' % p["c2"])
    if p.get("buttons"):
        for y in range(400, int(hem_y) - 10, 36):
            parts.append('<circle cx="375" cy="%d" r="4" fill="%s"/>' % (y, p["c2"]))
    return Shape("\n".join(parts), sym_box(bbox(allpts)), None)


def bottom_shape(p, fill):
    kind = p["kind"]
    hem_y = p["hem"]
    top_y = p.get("rise", 560)
    parts = []
    if kind in ("pants", "shorts", "leggings", "flares"):
        wide = {"pants": 8, "shorts": 10, "leggings": -2, "flares": 30}[kind]
        l_out = [(330, top_y), (304, HIP_Y), (298, 720)]
        yk = min(hem_y, KNEE_Y)
        l_out += [(312 - wide * 0.3, yk)]
        if hem_y > KNEE_Y:
            l_out += [(326 - wide, hem_y)]
        inner_x = 372 if hem_y > 760 else 374
        inner = [(inner_x + (wide * 0.4 if hem_y > KNEE_Y else 0), hem_y), (372, KNEE_Y if hem_y > KNEE_Y else hem_y - 4),
                 (376, CROTCH_Y)]
        if hem_y <= KNEE_Y:
            inner = [(376, hem_y), (376, CROTCH_Y)]
        left = l_out + inner + [(376, top_y)]
        left_leg = left
        right_leg = mirror(left)
        parts.append(path_el(smooth_path(left_leg, tension=0.3), fill, "#00000040", 2.2))
        parts.append(path_el(smooth_path(right_leg, tension=0.3), fill, "#00000040", 2.2))
        # waistband
        parts.append('<path d="M330,%s L420,%s L422,%s L328,%s Z" fill="%s"/>' % (
            f(top_y - 2), f(top_y - 2), f(top_y + 14), f(top_y + 14), p["c2"]))
        parts.append('<path d="M375,%s L375,%s" stroke="#00000033" stroke-width="2"/>' % (f(top_y + 14), f(CROTCH_Y - 10)))
        allpts = left_leg + right_leg + [(328, top_y - 4)]
    else:  # skirt
        flare = p["flare"]
        left = [(330, top_y)] + skirt_left(hem_y, flare, from_y=top_y)
        hem = hem_wave(left[-1][0], hem_y, p.get("wavy", False))
        outline = left + hem[1:-1] + list(reversed(mirror(left)))
        parts.append(path_el(smooth_path(outline, tension=0.35), fill, "#00000040", 2.2))
        parts.append('<path d="M330,%s L420,%s L422,%s L328,%s Z" fill="%s"/>' % (
            f(top_y - 2), f(top_y - 2), f(top_y + 12), f(top_y + 12), p["c2"]))
        if p.get("tiers"):
            parts.append(tier_lines(top_y + 20, hem_y, flare, p["c2"]))
        for i in (-1, 0, 1):
            x0 = CX + i * 24
            parts.append('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#00000022" stroke-width="3"/>' % (
                f(x0), f(top_y + 30), f(x0 + i * flare * 0.3), f((top_y + hem_y) / 2), f(x0 + i * flare * 0.7), f(hem_y - 6)))
        allpts = outline
    return Shape("\n".join(parts), sym_box(bbox(allpts)), None)


def shoe_shape(p, fill):
    kind = p["kind"]
    parts = []
    allpts = []
    for s in (1, -1):
        if kind == "boots":
            top = p.get("top", 980)
            pts = [(312, top), (310, top + 60), (326, 1140), (332, 1196), (326, 1232), (326, 1256),
                   (372, 1260), (376, 1230), (372, 1190), (376, 1120), (380, top + 60), (380, top)]
        elif kind == "ankle":
            pts = [(328, 1126), (332, 1190), (326, 1234), (326, 1256), (372, 1260), (376, 1230),
                   (372, 1190), (374, 1126)]
        elif kind == "heels":
            pts = [(334, 1196), (326, 1238), (330, 1256), (368, 1258), (374, 1234), (368, 1200), (352, 1212)]
        elif kind == "sandals":
            pts = [(330, 1212), (326, 1246), (332, 1258), (368, 1258), (372, 1240), (368, 1212), (350, 1222)]
        else:  # sneakers / flats
            pts = [(332, 1190), (324, 1236), (326, 1260), (372, 1262), (378, 1236), (368, 1190), (350, 1200)]
        if s == -1:
            pts = mirror(pts)
        parts.append(path_el(smooth_path(pts, tension=0.35), fill, "#00000050", 2))
        allpts += pts
        sx = 350 if s == 1 else 400
        if kind == "heels":
            parts.append('<rect x="%s" y="1236" width="6" height="22" fill="%s"/>' % (f(sx - 16 * s - 3), p["c2"]))
        if kind == "sneakers":
            parts.append('<path d="M%s,1246 L%s,1246" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>' % (f(sx - 18), f(sx + 18)))
            parts.append('<path d="M%s,1214 L%s,1222 M%s,1222 L%s,1230" stroke="%s" stroke-width="2.5"/>' % (
                f(sx - 8), f(sx + 8), f(sx - 8), f(sx + 8), p["c2"]))
        if kind == "sandals":
            parts.append('<path d="M%s,1228 L%s,1228" stroke="%s" stroke-width="5"/>' % (f(sx - 16), f(sx + 16), p["c2"]))
        if kind in ("boots", "ankle"):
            parts.append('<path d="M%s,1252 L%s,1252" stroke="%s" stroke-width="6"/>' % (f(sx - 20), f(sx + 20), p["c2"]))
    box = sym_box(bbox(allpts, 4))
    if kind in ("boots", "ankle"):
        # mask shoes: the garment over them stays visible above the boot tops and is cut
        # beside the boots below them (tucked in); the window reaches up past the shoulders so
        # a long dress keeps its bodice
        cut = (p.get("top", 1126) if kind == "boots" else 1126) + 6
        window = (CX - 200, SHOULDER_Y - 90, CX + 200, cut)
        parts.insert(0, '<rect x="%s" y="%s" width="%s" height="%s" fill="#808080" fill-opacity="%s"/>' % (
            f(window[0]), f(window[1]), f(window[2] - window[0]), f(window[3] - window[1]), WINDOW_OPACITY))
        shp = Shape("\n".join(parts), union(box, window), None)
        shp.visible = box
        return shp
    return Shape("\n".join(parts), box, None)


def hair_shape(p, fill):
    """Front (main picture, over the face) and back (behind the body) of a hairstyle."""
    length = p["length"]      # y of the hair ends
    volume = p["volume"]      # extra width
    bangs = p["bangs"]        # straight / side / none / curtain
    curly = p.get("curly", False)
    top = HEAD_CY - HEAD_RY - 14 - volume * 0.4
    # back part
    bx = HEAD_RX + 26 + volume
    if p.get("updo"):
        back_pts = [(CX - 62, HEAD_CY), (CX - 64, HEAD_CY - 50), (CX, top), (CX + 64, HEAD_CY - 50), (CX + 62, HEAD_CY),
                    (CX + 40, HEAD_CY + 40), (CX - 40, HEAD_CY + 40)]
    else:
        back_pts = [(CX - bx + 6, HEAD_CY - 40), (CX, top - 4), (CX + bx - 6, HEAD_CY - 40), (CX + bx, HEAD_CY + 40)]
        n = 6
        for i in range(n + 1):
            t = i / float(n)
            x = CX + bx + 6 - t * (2 * bx + 12)
            y = length + (10 if i % 2 else -6 if curly else 0) + 14 * math.sin(math.pi * t)
            back_pts.append((x + (8 if curly and i % 2 else 0), y))
        back_pts.append((CX - bx, HEAD_CY + 40))
    # front part: crown and bangs framing the face
    fx = HEAD_RX + 8 + volume * 0.5
    side_len = length if not (p.get("updo") or p.get("pony")) else HEAD_CY + 40
    long_hair = side_len > HEAD_CY + 60
    sway = volume * 0.4 + (10 if curly else 4)
    lside = [(CX - fx + 16, side_len - 4), (CX - fx, side_len)]
    if long_hair:
        lside = [(CX - fx + 30, side_len - 16), (CX - fx + 16, side_len + (8 if curly else 2)), (CX - fx - 2, side_len - 10),
                 (CX - fx - sway, (HEAD_CY + side_len) / 2.0 + 20), (CX - fx - 4 - sway * 0.5, HEAD_CY + 60)]
    crown = [(CX - fx - 4, HEAD_CY), (CX - fx + 2, HEAD_CY - 48), (CX - 30, top + 6), (CX, top), (CX + 30, top + 6),
             (CX + fx - 2, HEAD_CY - 48), (CX + fx + 4, HEAD_CY)]
    front = lside + crown + list(reversed(mirror(lside)))
    if long_hair:
        front += [(CX + HEAD_RX - 12, (HEAD_CY + side_len) / 2.0 + 20), (CX + HEAD_RX - 10, HEAD_CY + 74), (CX + HEAD_RX - 2, HEAD_CY + 24)]
    if bangs == "straight":
        front += [(CX + HEAD_RX - 8, HEAD_CY - 26), (CX + 20, HEAD_CY - 30), (CX - 20, HEAD_CY - 30), (CX - HEAD_RX + 8, HEAD_CY - 26)]
    elif bangs == "side":
        front += [(CX + HEAD_RX - 6, HEAD_CY - 40), (CX + 10, HEAD_CY - 50), (CX - 30, HEAD_CY - 24), (CX - HEAD_RX + 4, HEAD_CY - 10)]
    elif bangs == "curtain":
        front += [(CX + HEAD_RX - 10, HEAD_CY - 20), (CX + 8, HEAD_CY - 52), (CX, HEAD_CY - 40), (CX - 8, HEAD_CY - 52), (CX - HEAD_RX + 10, HEAD_CY - 20)]
    else:
        front += [(CX + HEAD_RX - 8, HEAD_CY - 40), (CX, HEAD_CY - 60), (CX - HEAD_RX + 8, HEAD_CY - 40)]
    if long_hair:
        front += [(CX - HEAD_RX + 2, HEAD_CY + 24), (CX - HEAD_RX + 10, HEAD_CY + 74), (CX - HEAD_RX + 12, (HEAD_CY + side_len) / 2.0 + 20)]
    locks = []
    shine = '<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="7" stroke-linecap="round"/>' % (
        f(CX - 34), f(top + 26), f(CX - 10), f(top + 8), f(CX + 24), f(top + 16))
    strands = []
    for s in (1, -1):
        for k in range(3):
            x = CX - s * (fx - 6 - k * 7)
            strands.append('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#00000028" stroke-width="2"/>' % (
                f(x), f(HEAD_CY - 30), f(x - s * 4), f((HEAD_CY + side_len) / 2), f(x + s * 2), f(side_len - 12)))
        for k in range(3):
            x0 = CX - s * (10 + k * 14)
            strands.append('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#00000022" stroke-width="2"/>' % (
                f(CX - s * 4), f(top + 6), f(x0 - s * 10), f(top + 16), f(x0 - s * 22), f(HEAD_CY - 48)))
    extra = []
    if p.get("updo"):
        extra.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#00000030" stroke-width="2"/>' % (
            f(CX), f(top - 18), f(34 + volume * 0.3), fill))
    if p.get("pony"):
        back_pts = [(CX - 60, HEAD_CY - 20), (CX, top - 4), (CX + 60, HEAD_CY - 20), (CX + 70, HEAD_CY + 20),
                    (CX + 96, length), (CX + 60, length + 10), (CX + 40, HEAD_CY + 40), (CX - 50, HEAD_CY + 30)]
    front_el = path_el(smooth_path(front, tension=0.4), fill, "#00000040", 2.2)
    for lk in locks:
        front_el += path_el(smooth_path(lk, tension=0.4), fill, "#00000040", 2.2)
        front_el += '<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#00000028" stroke-width="2"/>' % (
            f(lk[0][0]), f(lk[0][1] + 20), f(lk[2][0] + (lk[6][0] - lk[2][0]) * 0.5), f(lk[2][1]), f(lk[4][0]), f(lk[4][1] - 14))
    back_el = path_el(smooth_path(back_pts, tension=0.45), fill, "#00000040", 2.2)
    back_el += '<path d="%s" fill="#000000" opacity="0.18"/>' % smooth_path(back_pts, tension=0.45)
    allpts = back_pts + front + sum(locks, [])
    if p.get("updo"):
        allpts = allpts + [(CX, top - 56)]
    box = sym_box(bbox(allpts, 8))
    front_d = smooth_path(front, tension=0.4)
    cid = "hair%08x" % zlib.crc32(front_d.encode())
    clipped = '<clipPath id="%s"><path d="%s"/></clipPath><g clip-path="url(#%s)">%s%s</g>' % (
        cid, front_d, cid, "".join(strands), shine)
    return Shape(front_el + "".join(extra) + clipped, box, back_el)


# ------------------------------------------------------------ face layers


def eye_centres():
    return [(CX - EYE_DX, EYE_Y), (CX + EYE_DX, EYE_Y)]


def lips_shape(p, fill):
    w = 17 + p.get("w", 0)
    y = LIPS_Y
    up = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
        f(CX - w), f(y), f(CX - w * 0.5), f(y - 9), f(CX), f(y - 4), f(CX + w * 0.5), f(y - 9), f(CX + w), f(y),
        f(CX), f(y + 12 + p.get("full", 0)), f(CX - w), f(y), f(CX - w), f(y), f(CX - w), f(y))
    parts = [path_el(up, fill, "#00000055", 1.2)]
    parts.append('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#00000060" stroke-width="1.3"/>' % (
        f(CX - w + 2), f(y), f(CX), f(y + 3), f(CX + w - 2), f(y)))
    if p.get("gloss"):
        parts.append('<ellipse cx="%s" cy="%s" rx="5" ry="2" fill="#ffffff" opacity="0.7"/>' % (f(CX + 5), f(y + 5)))
    return Shape("".join(parts), (CX - w - 5, y - 14, CX + w + 5, y + 18 + p.get("full", 0)))


def brows_shape(p, fill):
    arch = p.get("arch", 5)
    thick = p.get("thick", 4)
    parts = []
    for s in (1, -1):
        ex = CX - s * EYE_DX
        a = (ex + s * 16, BROW_Y + 4)
        b = (ex - s * 2, BROW_Y - arch)
        c = (ex - s * 16, BROW_Y + 1)
        d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (f(a[0]), f(a[1] + thick * 0.3), f(b[0]), f(b[1] - thick * 0.6), f(c[0]), f(c[1]),
                                                    f(b[0]), f(b[1] + thick), f(a[0]), f(a[1] + thick * 0.3))
        parts.append('<path d="%s" fill="%s"/>' % (d, fill))
    return Shape("".join(parts), (CX - EYE_DX - 22, BROW_Y - arch - 10, CX + EYE_DX + 22, BROW_Y + 12))


def lens_shape(p, fill):
    parts = []
    for ex, ey in eye_centres():
        parts.append('<circle cx="%s" cy="%s" r="9" fill="%s" stroke="#00000070" stroke-width="1"/>' % (f(ex), f(ey - 1), fill))
        if p.get("ring"):
            parts.append('<circle cx="%s" cy="%s" r="6" fill="none" stroke="%s" stroke-width="1.6"/>' % (f(ex), f(ey - 1), p["c2"]))
        parts.append('<circle cx="%s" cy="%s" r="3.8" fill="#1b1b1b"/>' % (f(ex), f(ey - 1)))
        parts.append('<circle cx="%s" cy="%s" r="1.8" fill="#ffffff"/>' % (f(ex + 2.5), f(ey - 3.5)))
    return Shape("".join(parts), (CX - EYE_DX - 12, EYE_Y - 13, CX + EYE_DX + 12, EYE_Y + 11))


def eyes_shape(p, fill):
    """Eyeliner and lash style."""
    wing = p.get("wing", 6)
    parts = []
    for s in (1, -1):
        ex = CX - s * EYE_DX
        d = 'M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % (
            f(ex + s * 16), f(EYE_Y + 1), f(ex), f(EYE_Y - 16), f(ex - s * 17), f(EYE_Y - 2),
            f(ex - s * (17 + wing)), f(EYE_Y - 4 - wing * 0.6), f(ex), f(EYE_Y - 12), f(ex + s * 16), f(EYE_Y + 1))
        parts.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (d, fill, fill))
        for k in range(p.get("lashes", 3)):
            lx = ex - s * (4 + k * 5)
            parts.append('<path d="M%s,%s l%s,%s" stroke="%s" stroke-width="1.6" stroke-linecap="round"/>' % (
                f(lx), f(EYE_Y - 10 + k), f(-s * 3), f(-6), fill))
    return Shape("".join(parts), (CX - EYE_DX - 26 - wing, EYE_Y - 24, CX + EYE_DX + 26 + wing, EYE_Y + 6))


def shadow_shape(p, fill):
    parts = []
    for s in (1, -1):
        ex = CX - s * EYE_DX
        parts.append('<path d="M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" fill="%s" opacity="0.75"/>' % (
            f(ex - 18), f(EYE_Y - 2), f(ex), f(EYE_Y - 26), f(ex + 18), f(EYE_Y - 2),
            f(ex), f(EYE_Y - 12), f(ex - 18), f(EYE_Y - 2), fill))
    return Shape("".join(parts), (CX - EYE_DX - 22, EYE_Y - 22, CX + EYE_DX + 22, EYE_Y + 2))


def mascara_shape(p, fill):
    parts = []
    n = p.get("n", 6)
    for s in (1, -1):
        ex = CX - s * EYE_DX
        for k in range(n):
            t = k / float(n - 1)
            x = ex - 14 + 28 * t
            y = EYE_Y - 6 - 6 * math.sin(math.pi * t)
            parts.append('<path d="M%s,%s q%s,%s %s,%s" fill="none" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>' % (
                f(x), f(y), f((x - ex) * 0.15), f(-6), f((x - ex) * 0.3), f(-p.get("len", 8)), fill))
    return Shape("".join(parts), (CX - EYE_DX - 22, EYE_Y - 30, CX + EYE_DX + 22, EYE_Y - 2))


def blush_shape(p, fill):
    parts = []
    for s in (1, -1):
        cx = CX - s * 34
        parts.append('<ellipse cx="%s" cy="%s" rx="%s" ry="8" fill="%s" opacity="0.45"/>' % (f(cx), f(CHEEK_Y), f(12 + p.get("w", 0)), fill))
    return Shape("".join(parts), (CX - 52 - p.get("w", 0), CHEEK_Y - 12, CX + 52 + p.get("w", 0), CHEEK_Y + 12))


def earrings_shape(p, fill):
    parts = []
    kind = p["kind"]
    for s in (1, -1):
        ex = CX - s * (HEAD_RX + 2)
        ey = EYE_Y + 20
        if kind == "hoop":
            parts.append('<circle cx="%s" cy="%s" r="9" fill="none" stroke="%s" stroke-width="2.6"/>' % (f(ex), f(ey + 9), fill))
        elif kind == "drop":
            parts.append('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="1.5"/><path d="M%s,%s q6,10 0,16 q-6,-6 0,-16 Z" fill="%s" stroke="#00000040"/>' % (
                f(ex), f(ey), f(ex), f(ey + 10), fill, f(ex), f(ey + 10), p["c2"]))
        else:
            parts.append('<circle cx="%s" cy="%s" r="4" fill="%s" stroke="#00000040"/>' % (f(ex), f(ey + 2), fill))
    return Shape("".join(parts), (CX - HEAD_RX - 16, EYE_Y + 14, CX + HEAD_RX + 16, EYE_Y + 50))


def necklace_shape(p, fill):
    kind = p["kind"]
    parts = ['<path d="M348,322 Q375,%s 402,322" fill="none" stroke="%s" stroke-width="2.5"/>' % (f(366 + p.get("drop", 0)), fill)]
    if kind == "pendant":
        parts.append('<path d="M375,%s l8,10 l-8,12 l-8,-12 Z" fill="%s" stroke="#00000050"/>' % (f(350 + p.get("drop", 0) * 0.5), p["c2"]))
    elif kind == "pearls":
        for i in range(11):
            t = i / 10.0
            x = 348 + 54 * t
            y = 322 + (44 + p.get("drop", 0)) * math.sin(math.pi * t) * 0.5
            parts.append('<circle cx="%s" cy="%s" r="3" fill="%s" stroke="#00000030" stroke-width="0.6"/>' % (f(x), f(y), p["c2"]))
    elif kind == "choker":
        parts = ['<path d="M357,306 Q375,314 393,306" fill="none" stroke="%s" stroke-width="6"/>' % fill,
                 '<circle cx="375" cy="314" r="4" fill="%s"/>' % p["c2"]]
    return Shape("".join(parts), (336, 298, 414, 388 + p.get("drop", 0)))


def facemask_shape(p, fill):
    d = "M333,262 Q375,250 417,262 L414,296 Q375,326 336,296 Z"
    parts = [path_el(d, fill, "#00000050", 1.5),
             '<path d="M333,264 L316,248 M417,264 L434,248" stroke="%s" stroke-width="2"/>' % p["c2"],
             '<path d="M345,278 Q375,286 405,278 M348,292 Q375,302 402,292" fill="none" stroke="#00000025" stroke-width="1.5"/>']
    return Shape("".join(parts), (310, 244, 440, 324))


# ------------------------------------------------------------ accessories


def bag_shape(p, fill):
    kind = p["kind"]
    if kind == "tote":
        body = "M226,700 L300,700 L306,800 L220,800 Z"
        handle = '<path d="M240,702 Q263,640 286,702" fill="none" stroke="%s" stroke-width="5"/>' % p["c2"]
        box = (212, 636, 312, 806)
    elif kind == "clutch":
        body = "M222,740 L296,740 L298,782 L220,782 Z"
        handle = '<path d="M222,740 L259,764 L296,740" fill="none" stroke="%s" stroke-width="3"/>' % p["c2"]
        box = (214, 734, 304, 788)
    else:  # shoulder bag on a long strap
        body = "M214,690 Q216,660 262,660 Q306,660 308,690 L304,740 L218,740 Z"
        handle = '<path d="M262,660 L300,352" stroke="%s" stroke-width="4"/>' % p["c2"]
        box = (208, 346, 312, 746)
    return Shape(path_el(body, fill, "#00000050", 2) + handle, box)


def glass_shape(p, fill):
    dark = p.get("dark", False)
    parts = []
    for ex, ey in eye_centres():
        if p["kind"] == "cat":
            d = "M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
                f(ex - 20), f(ey - 10), f(ex + 18), f(ey - 8), f(ex + 20), f(ey + 10), f(ex), f(ey + 12), f(ex - 22), f(ey + 8), f(ex - 20), f(ey - 10))
        else:
            d = "M%s,%s a19,15 0 1,0 38,0 a19,15 0 1,0 -38,0 Z" % (f(ex - 19), f(ey))
        parts.append('<path d="%s" fill="%s" fill-opacity="%s" stroke="%s" stroke-width="3"/>' % (
            d, p["c2"] if dark else "#ffffff", "0.85" if dark else "0.15", fill))
    parts.append('<path d="M%s,%s Q375,%s %s,%s" fill="none" stroke="%s" stroke-width="3"/>' % (
        f(CX - EYE_DX + 19), f(EYE_Y - 2), f(EYE_Y - 8), f(CX + EYE_DX - 19), f(EYE_Y - 2), fill))
    return Shape("".join(parts), (CX - EYE_DX - 26, EYE_Y - 20, CX + EYE_DX + 26, EYE_Y + 18))


def socks_shape(p, fill):
    top = p["top"]
    parts = []
    pts_all = []
    for s in (1, -1):
        pts = [(322, top), (330, 1040), (340, 1150), (344, 1190), (340, 1220), (336, 1242), (366, 1244),
               (366, 1190), (368, 1100), (372, top)]
        if s == -1:
            pts = mirror(pts)
        parts.append(path_el(smooth_path(pts, tension=0.3), fill, "#00000030", 1.5))
        x0 = 322 if s == 1 else 2 * CX - 372
        parts.append('<rect x="%s" y="%s" width="50" height="10" fill="%s"/>' % (f(x0), f(top), p["c2"]))
        pts_all += pts
    return Shape("".join(parts), sym_box(bbox(pts_all, 4)))


def tattoo_shape(p, fill):
    x, y = 270, 470
    motif = p["kind"]
    if motif == "heart":
        el = '<path d="M%s,%s c-6,-8 -16,-2 -8,8 l8,8 l8,-8 c8,-10 -2,-16 -8,-8 Z" fill="%s"/>' % (f(x), f(y), fill)
    elif motif == "star":
        el = '<path d="M%s,%s l4,9 l10,1 l-8,6 l3,10 l-9,-6 l-9,6 l3,-10 l-8,-6 l10,-1 Z" fill="%s"/>' % (f(x), f(y - 10), fill)
    else:
        el = '<path d="M%s,%s q10,-14 0,-26 q-10,12 0,26 Z M%s,%s q-12,-4 -16,-16 q12,2 16,16 Z" fill="%s"/>' % (
            f(x), f(y + 10), f(x), f(y + 10), fill)
    return Shape(el, (x - 22, y - 22, x + 22, y + 24))


def jacket_shape(p, fill):
    hem = p["hem"]
    left = [(340, 340), (300, 350), (306, 420), (314, 520), (306, hem), (350, hem + 6), (352, 470), (346, 400)]
    parts = []
    allpts = []
    for s in (1, -1):
        pts = left if s == 1 else mirror(left)
        parts.append(path_el(smooth_path(pts, tension=0.3), fill, "#00000045", 2.2))
        sl = sleeve_points("long", s)
        parts.append(path_el(smooth_path(sl), fill, "#00000040", 2))
        lap = [(340, 340), (352, 400), (362, 420), (350, 350)] if s == 1 else mirror([(340, 340), (352, 400), (362, 420), (350, 350)])
        parts.append(path_el(poly_path(lap), p["c2"], "#00000030", 1))
        allpts += pts + sl
    return Shape("".join(parts), sym_box(bbox(allpts)))


def flowers_shape(p, fill):
    """A small bouquet held in the left hand."""
    cx, cy = 250, 700
    parts = ['<path d="M%s,%s L%s,%s L%s,%s Z" fill="#66bb6a"/>' % (f(cx - 10), f(cy + 8), f(cx + 10), f(cy + 8), f(cx), f(cy + 70))]
    for i in range(7):
        a = i * 2 * math.pi / 7
        x = cx + 22 * math.cos(a)
        y = cy + 16 * math.sin(a) - 6
        parts.append(flower(x, y, 11, fill if i % 2 else p["c2"]))
    parts.append(flower(cx, cy - 6, 12, fill))
    return Shape("".join(parts), (cx - 42, cy - 34, cx + 42, cy + 74))


def flower(x, y, r, fill, centre="#fff59d"):
    petals = []
    for k in range(5):
        a = k * 2 * math.pi / 5
        petals.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x + r * 0.55 * math.cos(a)), f(y + r * 0.55 * math.sin(a)), f(r * 0.5), fill))
    petals.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r * 0.3), centre))
    return "".join(petals)


# Pixels this faint are invisible but count for a mask made from the picture (alpha > 0.002).
WINDOW_OPACITY = "0.004"


def hair_window(markup, box, brim_y):
    """A hat that cuts the hair: the picture also carries a near-transparent window below the
    brim, so that a mask made from it keeps the hair visible there and cuts the hair that
    would poke out above or around the crown."""
    window = (CX - 125, brim_y, CX + 125, 720)
    rect = '<rect x="%s" y="%s" width="%s" height="%s" fill="#808080" fill-opacity="%s"/>' % (
        f(window[0]), f(window[1]), f(window[2] - window[0]), f(window[3] - window[1]), WINDOW_OPACITY)
    shp = Shape(rect + markup, union(box, window))
    shp.visible = box
    return shp


def hat_shape(p, fill):
    kind = p["kind"]
    top = HEAD_CY - HEAD_RY
    if kind == "sunhat":
        brim = "M%s,%s Q375,%s %s,%s Q375,%s %s,%s Z" % (f(CX - 130), f(top + 44), f(top + 8), f(CX + 130), f(top + 44), f(top + 66), f(CX - 130), f(top + 44))
        crown = "M%s,%s Q%s,%s 375,%s Q%s,%s %s,%s Z" % (f(CX - 62), f(top + 34), f(CX - 60), f(top - 40), f(top - 42), f(CX + 60), f(top - 40), f(CX + 62), f(top + 34))
        band = '<path d="M%s,%s Q375,%s %s,%s" fill="none" stroke="%s" stroke-width="9"/>' % (f(CX - 61), f(top + 24), f(top + 14), f(CX + 61), f(top + 24), p["c2"])
        return hair_window(path_el(brim, fill, "#00000040", 2) + path_el(crown, fill, "#00000040", 2) + band, (CX - 136, top - 48, CX + 136, top + 70), top + 44)
    if kind == "beanie":
        d = "M%s,%s Q%s,%s 375,%s Q%s,%s %s,%s Z" % (f(CX - 66), f(top + 40), f(CX - 70), f(top - 50), f(top - 52), f(CX + 70), f(top - 50), f(CX + 66), f(top + 40))
        cuff = '<rect x="%s" y="%s" width="136" height="22" rx="8" fill="%s"/>' % (f(CX - 68), f(top + 24), p["c2"])
        pom = '<circle cx="375" cy="%s" r="16" fill="%s"/>' % (f(top - 56), p["c2"])
        return hair_window(path_el(d, fill, "#00000040", 2) + cuff + pom, (CX - 74, top - 76, CX + 74, top + 50), top + 40)
    if kind == "fedora":
        brim = '<ellipse cx="375" cy="%s" rx="100" ry="16" fill="%s" stroke="#00000040" stroke-width="2"/>' % (f(top + 20), fill)
        crown = "M%s,%s L%s,%s Q375,%s %s,%s L%s,%s Z" % (f(CX - 58), f(top + 20), f(CX - 50), f(top - 44), f(top - 30), f(CX + 50), f(top - 44), f(CX + 58), f(top + 20))
        band = '<rect x="%s" y="%s" width="114" height="12" fill="%s"/>' % (f(CX - 57), f(top + 4), p["c2"])
        return hair_window(brim + path_el(crown, fill, "#00000040", 2) + band, (CX - 106, top - 52, CX + 106, top + 40), top + 20)
    if kind == "tiara":
        d = "M%s,%s L%s,%s L%s,%s L375,%s L%s,%s L%s,%s L%s,%s Q375,%s %s,%s Z" % (
            f(CX - 50), f(top + 10), f(CX - 36), f(top - 14), f(CX - 18), f(top + 0), f(top - 28), f(CX + 18), f(top + 0),
            f(CX + 36), f(top - 14), f(CX + 50), f(top + 10), f(top - 2), f(CX - 50), f(top + 10))
        gems = '<circle cx="375" cy="%s" r="5" fill="%s"/><circle cx="%s" cy="%s" r="3.5" fill="%s"/><circle cx="%s" cy="%s" r="3.5" fill="%s"/>' % (
            f(top - 10), p["c2"], f(CX - 34), f(top - 2), p["c2"], f(CX + 34), f(top - 2), p["c2"])
        return Shape(path_el(d, fill, "#00000050", 1.5) + gems, (CX - 56, top - 34, CX + 56, top + 16))
    if kind == "headband":
        d = '<path d="M%s,%s Q375,%s %s,%s" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % (
            f(CX - 58), f(top + 44), f(top - 22), f(CX + 58), f(top + 44), fill)
        bow = '<path d="M%s,%s l-20,-12 l0,24 Z M%s,%s l20,-12 l0,24 Z" fill="%s"/>' % (f(CX + 30), f(top + 4), f(CX + 30), f(top + 4), p["c2"])
        return Shape(d + bow, (CX - 66, top - 14, CX + 66, top + 52))
    # flower crown
    parts = []
    for i in range(9):
        t = i / 8.0
        x = CX - 60 + 120 * t
        y = top + 26 - 30 * math.sin(math.pi * t)
        parts.append(flower(x, y, 12, fill if i % 2 else p["c2"]))
    return Shape("".join(parts), (CX - 74, top - 18, CX + 74, top + 42))


def scarf_shape(p, fill):
    d = "M336,318 Q375,352 414,318 L424,342 Q375,384 326,342 Z"
    tail = "M396,360 L410,470 L386,476 L380,368 Z"
    back = "M330,330 Q375,300 420,330 L420,350 Q375,326 330,350 Z"
    return Shape(path_el(d, fill, "#00000040", 2) + path_el(tail, fill, "#00000040", 2) +
                 '<path d="M388,470 L408,466" stroke="%s" stroke-width="6"/>' % p["c2"],
                 (318, 296, 432, 484), back=path_el(back, p["c2"], "#00000030", 1.5))


def belt_shape(p, fill):
    y = WAIST_Y
    d = "M324,%s L426,%s L428,%s L322,%s Z" % (f(y - 9), f(y - 9), f(y + 9), f(y + 9))
    buckle = '<rect x="363" y="%s" width="24" height="22" rx="3" fill="none" stroke="%s" stroke-width="4"/>' % (f(y - 11), p["c2"])
    return Shape(path_el(d, fill, "#00000040", 1.5) + buckle, (316, y - 16, 434, y + 16),
                 back=path_el(d, fill, "#00000030", 1))


def bracelet_shape(p, fill):
    el = ""
    for x in (258, 492):
        el += '<ellipse cx="%s" cy="718" rx="15" ry="6" fill="none" stroke="%s" stroke-width="5"/>' % (f(x), fill)
        el += '<circle cx="%s" cy="724" r="3" fill="%s"/>' % (f(x), p["c2"])
    return Shape(el, (236, 706, 514, 732))


def cape_shape(p, fill):
    front = "M300,350 Q375,400 450,350 L462,420 Q375,470 288,420 Z"
    back = smooth_path([(300, 346), (250, 500), (230, p["hem"]), (375, p["hem"] + 20), (520, p["hem"]), (500, 500), (450, 346), (375, 330)])
    clasp = '<circle cx="375" cy="392" r="8" fill="%s"/>' % p["c2"]
    return Shape(path_el(front, fill, "#00000040", 2) + clasp, (222, 324, 528, p["hem"] + 26),
                 back=path_el(back, fill, "#00000040", 2))


def gloves_shape(p, fill):
    el = ""
    for pts in (arm_points(1)[6:10], mirror(arm_points(1)[6:10])):
        pass
    for s in (1, -1):
        pts = [(256, 660), (250, 720), (246, 752), (252, 778), (266, 776), (272, 744), (276, 700), (280, 660)]
        if p.get("long"):
            pts = [(264, 540), (254, 660)] + pts[1:-1] + [(282, 620), (292, 540)]
        if s == -1:
            pts = mirror(pts)
        el += path_el(smooth_path(pts, tension=0.3), fill, "#00000040", 1.5)
    return Shape(el, sym_box((240, 532 if p.get("long") else 652, 298, 786)))


def wings_shape(p, fill):
    """Straps over the shoulders in front; the wings themselves behind the body."""
    el = ""
    for s in (1, -1):
        pts = [(360, 420), (250, 260), (150, 300), (170, 430), (230, 500), (180, 600), (250, 680), (350, 520)]
        if s == -1:
            pts = mirror(pts)
        el += path_el(smooth_path(pts, tension=0.45), fill, p["c2"], 3, 'fill-opacity="0.85"')
    straps = ('<path d="M318,352 Q330,420 340,470 M432,352 Q420,420 410,470" fill="none" stroke="%s" '
              'stroke-width="5" stroke-linecap="round"/>' % p["c2"])
    return Shape(straps, (140, 250, 610, 690), back=el)


def pin_shape(p, fill):
    x, y = 420, 410
    return Shape(flower(x, y, 16, fill, p["c2"]), (x - 18, y - 18, x + 18, y + 18))


def mask_shape(p, fill):
    d = "M%s,%s Q%s,%s 375,%s Q%s,%s %s,%s Q%s,%s 375,%s Q%s,%s %s,%s Z" % (
        f(CX - 52), f(EYE_Y - 8), f(CX - 30), f(EYE_Y - 24), f(EYE_Y - 10), f(CX + 30), f(EYE_Y - 24), f(CX + 52), f(EYE_Y - 8),
        f(CX + 40), f(EYE_Y + 22), f(EYE_Y + 8), f(CX - 40), f(EYE_Y + 22), f(CX - 52), f(EYE_Y - 8))
    holes = "".join('<ellipse cx="%s" cy="%s" rx="14" ry="8" fill="#000000" fill-opacity="0.0" stroke="%s" stroke-width="2"/>' % (
        f(ex), f(ey), p["c2"]) for ex, ey in eye_centres())
    return Shape(path_el(d, fill, p["c2"], 2, 'fill-rule="evenodd"') + holes, (CX - 58, EYE_Y - 28, CX + 58, EYE_Y + 26))


def balloon_shape(p, fill):
    el = ""
    cols = [fill, p["c2"], "#fff176"]
    for i, (bx, by) in enumerate([(520, 380), (560, 300), (590, 400)]):
        el += '<path d="M492,740 Q%s,%s %s,%s" fill="none" stroke="#9e9e9e" stroke-width="1.5"/>' % (f(bx - 20), f(by + 160), f(bx), f(by + 44))
        el += '<ellipse cx="%s" cy="%s" rx="34" ry="42" fill="%s" stroke="#00000030" stroke-width="2"/>' % (f(bx), f(by), cols[i])
        el += '<ellipse cx="%s" cy="%s" rx="8" ry="12" fill="#ffffff" opacity="0.5"/>' % (f(bx - 12), f(by - 14))
    return Shape(el, (470, 250, 630, 750))


def veil_shape(p, fill):
    top = HEAD_CY - HEAD_RY
    front = '<path d="M%s,%s Q375,%s %s,%s" fill="none" stroke="%s" stroke-width="8"/>' % (f(CX - 56), f(top + 30), f(top - 16), f(CX + 56), f(top + 30), p["c2"])
    back = smooth_path([(CX - 60, top + 20), (CX - 130, 600), (CX - 150, p["hem"]), (CX + 150, p["hem"]), (CX + 130, 600), (CX + 60, top + 20), (CX, top - 10)])
    return Shape(front, (CX - 158, top - 18, CX + 158, p["hem"] + 8),
                 back='<path d="%s" fill="%s" fill-opacity="0.55" stroke="#ffffff" stroke-width="2"/>' % (back, fill))


def specials_shape(p, fill):
    """A parasol held over the shoulder, its canopy behind the body."""
    cx, cy = 560, 300
    canopy = "M%s,%s Q%s,%s %s,%s Z" % (f(cx - 120), f(cy + 40), f(cx), f(cy - 120), f(cx + 120), f(cy + 40))
    handle = '<path d="M%s,%s L492,740" stroke="%s" stroke-width="5"/>' % (f(cx), f(cy - 40), p["c2"])
    return Shape(handle, (430, 210, 690, 750), back=path_el(canopy, fill, "#00000040", 2))


BUILDERS = {
    "dress": dress_shape, "top": top_shape, "bottom": bottom_shape, "shoes": shoe_shape,
    "hair": hair_shape, "lips": lips_shape, "brows": brows_shape, "lens": lens_shape,
    "eyes": eyes_shape, "shadow": shadow_shape, "mascara": mascara_shape, "blush": blush_shape,
    "earrings": earrings_shape, "necklace": necklace_shape, "facemask": facemask_shape,
    "bag": bag_shape, "glass": glass_shape, "socks": socks_shape, "tattoo": tattoo_shape,
    "jacket": jacket_shape, "flowers": flowers_shape, "hat": hat_shape, "scarf": scarf_shape,
    "belt": belt_shape, "bracelet": bracelet_shape, "cape": cape_shape, "gloves": gloves_shape,
    "wings": wings_shape, "pin": pin_shape, "mask": mask_shape, "balloon": balloon_shape,
    "veil": veil_shape, "specials": specials_shape,
}
