"""Renders the model wearing a few outfits side by side (for looking at the art)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalog as C  # noqa: E402
import render as R  # noqa: E402


def outfits(pool, skins, seed_offsets):
    out = []
    for k in seed_offsets:
        def pick(cid, i):
            items = [it for it in pool[cid] if not it.event]
            return items[(i * 7 + k * 5) % len(items)]
        if k % 2 == 0:
            chosen = [pick(1, k)]
        else:
            chosen = [pick(2, k), pick(3, k)]
        chosen += [pick(4, k), pick(12, k), pick(14, k), pick(42, k), pick(13, k), pick(10, k)]
        for cid in (5, 8, 32, 9, 7, 34, 31, 29, 30, 21, 18, 40, 16):
            if (k * 3 + cid) % 4 == 0 or cid in (5, 8, 9):
                chosen.append(pick(cid, k))
        out.append(chosen)
    return out


def main(path, offsets):
    pool, skins = C.build_catalogue()
    cells = []
    for n, items in enumerate(outfits(pool, skins, offsets)):
        defs, body = R.outfit_svg(items)
        cells.append('<g transform="translate(%d,0)">%s</g>' % (n * 750, body))
        cells_defs = defs
        cells[-1] = '<defs>%s</defs>' % defs.replace('id="', 'id="o%d' % n).replace('url(#', 'url(#o%d' % n) + \
            cells[-1].replace('url(#', 'url(#o%d' % n)
    w = 750 * len(cells)
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="1334" viewBox="0 0 %d 1334"><rect width="%d" height="1334" fill="#fde7f3"/>%s</svg>' % (w, w, w, "".join(cells))
    open("/tmp/prev/o.svg", "w").write(svg)
    subprocess.run(["rsvg-convert", "-z", "0.5", "-o", path, "/tmp/prev/o.svg"], check=True)


if __name__ == "__main__":
    main(sys.argv[1], [int(x) for x in sys.argv[2:]] or [0, 1, 2, 3])
