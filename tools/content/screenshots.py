#!/usr/bin/env python3
"""Renders the README's screenshots with `vorlaith --screenshot` under Xvfb into docs/screenshots/.

The start and aiming screens are the game as it starts. Screens that need play to reach them are shown by a
copy of data/ whose start screen is that screen (and whose start camera is that screen's camera), so the
picture is the real screen over the real level 1, not a mock-up.
Usage: python3 tools/content/screenshots.py [path/to/vorlaith]
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCHEMA = ("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL, "
          "CHECK ((kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) "
          "OR (kind = 'float' AND typeof(value) = 'real'))) WITHOUT ROWID")

# name: (screen list shown at start, camera state for the start view, stored values, frames)
SHOTS = {
    "start": (None, None, {"FirstStart": 1}, 420),
    "aiming": (None, None, {}, 420),
    "scanning": ("_scanningUiObjects", "Rig/Scan", {"FirstStart": 1}, 420),
    "win": ("_winUiObjects", None, {"FirstStart": 1, "Money": 700.0}, 420),
    "loss": ("_lossUiObjects", None, {"FirstStart": 1}, 420),
    "shop": ("_shopUiObjects", None, {"FirstStart": 1, "Money": 400.0}, 420),
    "map": ("_onSagaMapObjects", None, {"FirstStart": 1, "LevelForUI": 5, "Level": 5}, 300),
}


def seed(save_dir, values):
    os.makedirs(save_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(save_dir, "prefs.sqlite3"))
    db.execute(SCHEMA)
    for k, v in values.items():
        db.execute("INSERT INTO prefs (key, kind, value) VALUES (?, ?, ?)", (k, "float" if isinstance(v, float) else "int", v))
    db.commit()
    db.close()


def variant(tmp, screen, camera):
    data = os.path.join(tmp, "data")
    shutil.copytree(os.path.join(ROOT, "data"), data)
    path = os.path.join(data, "scenes", "game.json")
    scene = json.load(open(path))
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c["type"] == "UIManager" and screen:
                c["_onGameStartObjects"] = c[screen]
            if c["type"] == "StateDrivenCamera" and camera:
                c["cameras"][0] = camera
    json.dump(scene, open(path, "w"))
    return data


def main(args):
    binary = args[0] if args else os.path.join(ROOT, "build", "vorlaith")
    out = os.path.join(ROOT, "docs", "screenshots")
    os.makedirs(out, exist_ok=True)
    for name, (screen, camera, values, frames) in SHOTS.items():
        tmp = tempfile.mkdtemp()
        try:
            seed(os.path.join(tmp, "save"), values)
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x2048x24", binary, "--screenshot",
                   os.path.join(out, name + ".png"), "--frames", str(frames), "--save-dir", os.path.join(tmp, "save")]
            if screen or camera:
                cmd += ["--data", variant(tmp, screen, camera)]
            subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
            print("docs/screenshots/%s.png" % name)
        finally:
            shutil.rmtree(tmp)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
