#!/usr/bin/env python3
"""Composes the model from the committed pictures and records, the way the match draws it:
each picture centred at its record position, 4x categories at quarter scale, second
pictures at minus the category's order. Masks are not applied.

    python3 content/art/compose.py OUT.png TOPIC_ID SEED [SEED ...]
"""

import base64
import json
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BUILTIN = os.path.join(os.path.dirname(HERE), "builtin")
SERVER = os.path.join(os.path.dirname(os.path.dirname(HERE)), "server", "content")
MARKERS = ("", "uploads/item/black.png.bytes", "uploads/item/item_head.png.bytes")


def load(name):
    return json.load(open(os.path.join(BUILTIN, name)))


def picture(name):
    rel = name[:-6] if name.endswith(".bytes") else name
    for root in (BUILTIN, SERVER):
        path = os.path.join(root, rel)
        if os.path.exists(path):
            return path
    raise FileNotFoundError(rel)


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def image_el(path, px, py, quarter):
    w, h = png_size(path)
    k = 0.25 if quarter else 1.0
    cx, cy = px * k, py * k
    data = base64.b64encode(open(path, "rb").read()).decode()
    return '<image x="%.2f" y="%.2f" width="%.2f" height="%.2f" href="data:image/png;base64,%s"/>' % (
        cx - w * k / 2, cy - h * k / 2, w * k, h * k, data)


def compose(topic_file, seed, types):
    doc = json.load(open(topic_file))
    rng = random.Random(seed)
    by_type = {t["type"]: [i for i in t["items"] if 1 in i["models"]] for t in doc["types"]}
    quarter = {t["id"]: t["category"] == "make_up" or pos in (4, 7, 11, 16) for pos, t in enumerate(types)}
    order = {t["id"]: t["order_layer"] for t in types}
    chosen = {}
    if seed % 2 == 0:
        chosen[1] = rng.choice(by_type[1])
    else:
        chosen[2] = rng.choice(by_type[2])
        chosen[3] = rng.choice(by_type[3])
    for tid in (4, 12, 14, 42, 13, 10, 9, 11, 15):
        if by_type.get(tid):
            chosen[tid] = rng.choice(by_type[tid])
    for tid in (5, 8, 7, 32, 30, 34, 31, 29, 21, 18):
        if by_type.get(tid) and rng.random() < 0.35:
            chosen[tid] = rng.choice(by_type[tid])
    model = load("models.json")[0]
    layers = [(0, image_el(picture(model["image"]), 375, 667, False))]
    for d in model["default_items"]:
        tid = d["type_id"]
        if tid in chosen or (tid in (1, 2, 3) and chosen.keys() & {1, 2, 3}) or tid in (2, 3):
            continue
        layers.append((order[tid], image_el(picture(d["image"]), d["pos_x"], d["pos_y"], quarter[tid])))
    for tid, it in chosen.items():
        layers.append((order[tid], image_el(picture(it["image"]), it["pos_x"], it["pos_y"], quarter[tid])))
        if it["thumb_top"] not in MARKERS:
            layers.append((-order[tid], image_el(picture(it["thumb_top"]), it["pos_x"], it["pos_y"], quarter[tid])))
    layers.sort(key=lambda l: l[0])
    return "".join(l[1] for l in layers)


def main(out, topic, seeds):
    types = load("tasks.json")["types"]
    topic_file = os.path.join(BUILTIN, "topic_%s.json" % topic)
    if not os.path.exists(topic_file):
        topic_file = os.path.join(SERVER, "export", "topic_%s.json" % topic)
    cells = []
    for n, seed in enumerate(seeds):
        cells.append('<g transform="translate(%d,0)">%s</g>' % (n * 750, compose(topic_file, seed, types)))
    w = 750 * len(seeds)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="1334"><rect width="%d" height="1334" fill="#fde7f3"/>%s</svg>'
           % (w, w, "".join(cells)))
    fd, tmp = tempfile.mkstemp(suffix=".svg")
    with os.fdopen(fd, "w") as fh:
        fh.write(svg)
    subprocess.run(["rsvg-convert", "-z", "0.5", "-o", out, tmp], check=True)
    os.remove(tmp)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]] or [0, 1, 2, 3])
