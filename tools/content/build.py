#!/usr/bin/env python3
"""Builds the game's content under data/: terrains, materials, unit and level templates, the game scene, sprites.

Run from anywhere: python3 tools/content/build.py. The output is committed; the game never runs this.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import levels  # noqa: E402
import materials  # noqa: E402
import mortar_data  # noqa: E402
import scene  # noqa: E402
import sounds  # noqa: E402
import sprites  # noqa: E402
import terrains  # noqa: E402
import units  # noqa: E402
from common import LAYERS, MEETS, Writer  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


def main(args):
    problems = levels.check()
    for p in problems:
        print("level data:", p, file=sys.stderr)
    if problems:
        return 1
    w = Writer(os.path.normpath(DATA))
    w.json("layers.json", dict(LAYERS, meets=MEETS))
    w.json("scenes/list.json", {"scenes": ["scenes/startup.json", "scenes/game.json"]})
    materials.build(w)
    terrains.build(w)
    units.build(w)
    levels.build(w)
    scene.build(w)
    mortar_data.build(w)
    sounds.build(w)
    if "--no-sprites" not in args:
        sprites.build(os.path.join(os.path.normpath(DATA), "sprites"))
    print("%d files written under %s" % (len(w.written), os.path.normpath(DATA)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
