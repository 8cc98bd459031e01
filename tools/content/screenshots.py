#!/usr/bin/env python3
"""Renders the README's screenshots with `vorlaith --screenshot` under Xvfb into docs/screenshots/.

The start and aiming screens are the game as it starts. Screens that need play to reach them are shown by a
copy of data/ whose start screen is that screen (and whose start camera is that screen's camera), so the
picture is the real screen over the real level 1, not a mock-up.
Usage: python3 tools/content/screenshots.py [path/to/vorlaith [shot names...]]
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

# Frames at 60 per second from the start: the intro takes about four seconds, the gunner fires 1.3 s into the
# game scene and the shell lands about three seconds later.
FOLLOW_FRAME = 365
EXPLOSION_FRAME = 545
# Slider positions (per cent) that put level 1's shot onto the tank, and a preview ring just beside it.
AIM = (50, 70)
PREVIEW = (48, 72)
# The shot is fired without the fire button, so no step would end: the shot pictures show the flight alone.
ALL_STEPS_DONE = {k: 1 for k in ("TutorialShoot", "TutorialScan", "TutorialDrag", "TutorialBattle", "TutorialShop",
                                 "TutorialBuy", "TutorialUpgrade", "TutorialInnerUpgrade", "TutorialCloseUpgrade")}

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCHEMA = ("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL, "
          "CHECK ((kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) "
          "OR (kind = 'float' AND typeof(value) = 'real'))) WITHOUT ROWID")

# name: (screen list shown at start, camera state for the start view, stored values, frames, shoot)
# "Shoot" variants aim the strips onto level 1's tank and start the gunner in his firing animation, so the shell
# really flies: its follow camera, then the explosion among the targets.
SHOTS = {
    "start": (None, None, {"FirstStart": 1}, 420),
    "aiming": (None, None, {}, 420, "preview"),
    "follow": (None, None, ALL_STEPS_DONE, FOLLOW_FRAME, "shoot"),
    "explosion": (None, None, ALL_STEPS_DONE, EXPLOSION_FRAME, "shoot"),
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


def strips_at(scene, h, v):
    """Moves both aiming strips to the given percentages of their travel (the sweep of upgrade level 1)."""
    data = json.load(open(os.path.join(ROOT, "data", "resources", "mortar", "level01.json")))
    travel = 100 / 10 * (data["_maxHorizontal"] - data["_minHorizontal"])

    def walk(o):
        if o.get("name") == "Strip":
            percent = h if walk.slider == "HorizontalSlider" else v
            for c in o["components"]:
                if c["type"] == "RectTransform":
                    c["anchoredPosition"] = [percent / 100 * travel - travel / 2, 0]
        for child in o.get("children", []):
            if child.get("name") in ("HorizontalSlider", "VerticalSlider"):
                walk.slider = child["name"]
            walk(child)
    walk.slider = None
    for o in scene["objects"]:
        walk(o)


def variant(tmp, screen, camera, shoot=None):
    data = os.path.join(tmp, "data")
    shutil.copytree(os.path.join(ROOT, "data"), data)
    path = os.path.join(data, "scenes", "game.json")
    scene = json.load(open(path))
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c["type"] == "UIManager" and screen:
                c["_onGameStartObjects"] = c[screen]
            if c["type"] == "StateDrivenCamera" and camera:
                c["states"]["OnGameStart"] = camera
    if shoot:
        strips_at(scene, *(PREVIEW if shoot == "preview" else AIM))
    json.dump(scene, open(path, "w"))
    if shoot == "shoot":
        mortar = os.path.join(data, "templates", "player", "mortar.json")
        m = json.load(open(mortar))
        for child in m["children"]:
            if child["name"] == "Gunner":
                for c in child["components"]:
                    if c["type"] == "Animator":
                        c["defaultState"] = "Shoot"
        json.dump(m, open(mortar, "w"))
    return data


def main(args):
    binary = args[0] if args else os.path.join(ROOT, "build", "vorlaith")
    out = os.path.join(ROOT, "docs", "screenshots")
    os.makedirs(out, exist_ok=True)
    only = args[1:]
    for name, shot in SHOTS.items():
        if only and name not in only:
            continue
        screen, camera, values, frames = shot[:4]
        shoot = shot[4] if len(shot) > 4 else None
        tmp = tempfile.mkdtemp()
        try:
            seed(os.path.join(tmp, "save"), values)
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x2048x24", binary, "--screenshot",
                   os.path.join(out, name + ".png"), "--frames", str(frames), "--save-dir", os.path.join(tmp, "save")]
            if screen or camera or shoot:
                cmd += ["--data", variant(tmp, screen, camera, shoot)]
            subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
            print("docs/screenshots/%s.png" % name)
        finally:
            shutil.rmtree(tmp)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
