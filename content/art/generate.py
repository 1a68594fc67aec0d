#!/usr/bin/env python3
"""Regenerates the built-in content and the reference server's content.

    python3 content/art/generate.py            # everything
    python3 content/art/generate.py data art   # only some steps (data, art, ui, sound)

The output is deterministic: a rerun reproduces the committed files byte for byte.
"""

import os
import shutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import data  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
BUILTIN = os.path.join(REPO, "content", "builtin")
SERVER = os.path.join(REPO, "server", "content")


def mirror_pictures():
    """The picture server also holds every built-in picture the content files name."""
    for folder in ("item", "topic", "task", "type", "event", "saleoff", "moregame"):
        src = os.path.join(BUILTIN, "uploads", folder)
        dst = os.path.join(SERVER, "uploads", folder)
        os.makedirs(dst, exist_ok=True)
        for name in sorted(os.listdir(src)):
            shutil.copyfile(os.path.join(src, name), os.path.join(dst, name))


def main(argv):
    steps = argv or ["data", "art", "ui", "sound"]
    t0 = time.time()
    # the JSON documents are cheap and every picture step needs the catalogue
    pool, skins, catalogues, event_catalogues = data.write_builtin(BUILTIN, SERVER)
    print("data: %.1fs" % (time.time() - t0))
    if "art" in steps:
        import art
        art.write_item_art(BUILTIN, SERVER, pool, skins, catalogues, event_catalogues)
        print("art: %.1fs" % (time.time() - t0))
    if "ui" in steps:
        import ui
        ui.write_ui(BUILTIN, SERVER, pool, catalogues, event_catalogues)
        print("ui: %.1fs" % (time.time() - t0))
    if "art" in steps or "ui" in steps:
        mirror_pictures()
    if "sound" in steps:
        import sound
        sound.write_sounds(os.path.join(BUILTIN, "sounds"))
        print("sound: %.1fs" % (time.time() - t0))


if __name__ == "__main__":
    main(sys.argv[1:])
