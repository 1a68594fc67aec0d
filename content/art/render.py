"""Renders every picture from SVG sources with rsvg-convert."""

import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

import catalog as C
import fills
import shapes as S

THUMB = 160


def svg_doc(view, size, body, defs=""):
    x0, y0, w, h = view
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">'
            '<defs>%s</defs>%s</svg>' % (size[0], size[1], S.f(x0), S.f(y0), S.f(w), S.f(h), defs, body))


class Renderer:
    def __init__(self, out_root):
        self.out_root = out_root
        self.jobs = []
        self.tmp = tempfile.mkdtemp(prefix="glimmora_art_")

    def add(self, rel, svg):
        self.jobs.append((rel, svg))

    def run(self, workers=4):
        def one(job):
            rel, svg = job
            out = os.path.join(self.out_root, rel)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            src = os.path.join(self.tmp, rel.replace("/", "__") + ".svg")
            with open(src, "w", encoding="utf-8") as fh:
                fh.write(svg)
            subprocess.run(["rsvg-convert", "-o", out, src], check=True)
            os.remove(src)
        with ThreadPoolExecutor(max_workers=workers) as ex:
            list(ex.map(one, self.jobs))
        os.rmdir(self.tmp)
        self.jobs = []


def run_alone(write, what, out=""):
    """Draws one module's pictures by themselves (python3 <module>.py) into content/builtin."""
    builtin = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "builtin")
    rb = Renderer(builtin)
    write(rb)
    rb.run()
    print("%s written to %s" % (what, os.path.join(builtin, out)))


def fabric(item_params, pid="fab"):
    return fills.paint(item_params.get("pattern", "solid"), item_params["c1"], item_params.get("c2", "#ffffff"), pid)


def shape_for(params, builder):
    defs, fill = fabric(params)
    shp = S.BUILDERS[builder](params, fill)
    shp.defs = defs
    return shp


def picture_svg(shp, part, scale):
    x0, y0, x1, y1 = shp.box
    w, h = x1 - x0, y1 - y0
    body = shp.main if part == "main" else shp.back
    return svg_doc((x0, y0, w, h), (int(w * scale), int(h * scale)), body, shp.defs)


def thumb_svg(shp, extra_back=True, under=""):
    x0, y0, x1, y1 = shp.visible
    w, h = x1 - x0, y1 - y0
    side = max(w, h) * 1.08
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    body = ((shp.back or "") if extra_back else "") + under + shp.main
    return svg_doc((cx - side / 2, cy - side / 2, side, side), (THUMB, THUMB), body, shp.defs)


def item_pictures(r, item, base):
    builder = item.cat[9]
    if builder == "skin":
        tone, sh = item.params["tone"], item.params["shade"]
        body = S.body_svg(tone, sh)
        r.add(base + item.name + ".png", svg_doc((0, 0, 750, 1334), (750, 1334), body))
        r.add(base + item.name + "_thumb.png", svg_doc((250, 140, 250, 250), (THUMB, THUMB), body))
        return
    shp = shape_for(dict(item.params), builder)
    scale = 4 if C.is_quarter(item.cat) else 1
    r.add(base + item.name + ".png", picture_svg(shp, "main", scale))
    if shp.back is not None and not (item.cat[0] in (0, 2, 3) and item.mask) and not (item.cat[1] == 32 and item.head):
        r.add(base + item.name + "_back.png", picture_svg(shp, "back", scale))
    under = ""
    if builder == "hair":
        under = S.body_svg(C.MODEL_SKIN[2], C.MODEL_SKIN[3], features=False)
    r.add(base + item.name + "_thumb.png", thumb_svg(shp, under=under))


# Default pictures of model 1 (type id, file name, builder, params).
DEFAULT_SPECS = [
    (1, "default_dress", "top", dict(neck="halter", hem=706, c1="#f3e5f5", c2="#ce93d8", pattern="solid")),
    (2, "default_top", "top", dict(neck="strapless", hem=470, c1="#f3e5f5", c2="#ce93d8", pattern="solid")),
    (3, "default_bottom", "bottom", dict(kind="shorts", hem=712, rise=600, c1="#f3e5f5", c2="#ce93d8", pattern="solid")),
    (12, "default_hair", "hair", dict(length=330, volume=4, bangs="side", c1="#5d4037", c2="#5d4037", pattern="solid")),
    (10, "default_eyebrows", "brows", dict(arch=4, thick=4, c1="#5d4037", c2="#5d4037", pattern="solid")),
    (14, "default_lips", "lips", dict(w=0, full=2, c1="#d9a0a0", c2="#d9a0a0", pattern="solid")),
    (13, "default_lens", "lens", dict(c1="#6d4c41", c2="#6d4c41", pattern="solid")),
]


def _default_items():
    out = []
    for tid, name, builder, params in DEFAULT_SPECS:
        shp = shape_for(dict(params), builder)
        k = 4.0 if C.is_quarter(C.BY_ID[tid]) else 1.0
        cx, cy = shp.centre()
        out.append((tid, name, round(cx * k, 1), round(cy * k, 1)))
    return out


DEFAULT_ITEMS = _default_items()


def model_pictures(r, base):
    tone, sh = C.MODEL_SKIN[2], C.MODEL_SKIN[3]
    body = S.body_svg(tone, sh)
    r.add(base + "model_1.png", svg_doc((0, 0, 750, 1334), (750, 1334), body))
    r.add(base + "model_1_thumb.png", svg_doc((250, 140, 250, 250), (THUMB, THUMB), body))
    body2 = S.body_svg(C.SKINS[3][2], C.SKINS[3][3])
    r.add(base + "model_2.png", svg_doc((0, 0, 750, 1334), (750, 1334), body2))
    r.add(base + "model_2_thumb.png", svg_doc((250, 140, 250, 250), (THUMB, THUMB), body2))
    for tid, name, builder, params in DEFAULT_SPECS:
        shp = shape_for(dict(params), builder)
        scale = 4 if C.is_quarter(C.BY_ID[tid]) else 1
        r.add(base + name + ".png", picture_svg(shp, "main", scale))


def markers(r, base):
    # marker pictures named by thumb_top; never drawn, present so downloads find them
    r.add(base + "black.png", svg_doc((0, 0, 4, 4), (4, 4), '<rect width="4" height="4" fill="#000000"/>'))
    r.add(base + "item_head.png", svg_doc((0, 0, 4, 4), (4, 4), '<rect width="4" height="4" fill="#000000" opacity="0"/>'))


def outfit_svg(items, skin=None):
    """The model wearing the given items in drawing order (masks not applied)."""
    tone, sh = skin or (C.MODEL_SKIN[2], C.MODEL_SKIN[3])
    layers = []
    defs = []
    order_of = {}
    for n, item in enumerate(items):
        builder = item.cat[9]
        params = dict(item.params)
        d, fill = fills.paint(params.get("pattern", "solid"), params["c1"], params.get("c2", "#fff"), "f%d" % n)
        shp = S.BUILDERS[builder](params, fill)
        defs.append(d)
        order = item.cat[4]
        layers.append((order, shp.main))
        if shp.back is not None:
            layers.append((-order, shp.back))
    present = {it.cat[1] for it in items}
    for tid, name, builder, params in DEFAULT_SPECS:
        if tid in (1, 2, 3) and present & {1, 2, 3}:
            continue
        if tid in present:
            continue
        if tid in (2, 3):
            continue
        d, fill = fills.paint("solid", params["c1"], params["c2"], "d%d" % tid)
        shp = S.BUILDERS[builder](dict(params), fill)
        defs.append(d)
        layers.append((C.BY_ID[tid][4], shp.main))
    layers.append((0, S.body_svg(tone, sh)))
    layers.sort(key=lambda t: t[0])
    return "".join(defs), "".join(l[1] for l in layers)
