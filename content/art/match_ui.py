"""Screen art of the match: backdrop, model shadow, task card, bars, cells and their marks,
buttons, popups, score and info cards.

    python3 content/art/match_ui.py     # only these pictures (a few seconds)
"""

import os
import sys

import render as R
import shapes as S
import ui as U

OUT = "ui/match/"


def shadow():
    defs = ('<radialGradient id="sh" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#3a1030" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#3a1030" stop-opacity="0"/></radialGradient>')
    return U.doc(320, 80, '<ellipse cx="160" cy="40" rx="158" ry="38" fill="url(#sh)"/>', defs)


def write(rb):
    rb.add(OUT + "shadow.png", shadow())


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    builtin = os.path.join(os.path.dirname(here), "builtin")
    rb = R.Renderer(builtin)
    write(rb)
    rb.run()
    print("match art written to %s" % os.path.join(builtin, OUT))
