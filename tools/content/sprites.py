"""The game's UI pictures, drawn white (tinted by the images that show them) unless they carry their own colours."""
import os

from pngimage import (Canvas, circle, minus, polygon, rect, ring, rounded, segment, star, union)

WHITE = (1, 1, 1, 1)


def _icon(size, *layers):
    c = Canvas(size, size)
    for shape, colour in layers:
        c.shade(shape, colour)
    return c


def shell_shape(w, h, pad=4):
    # Nose up: a rounded body with a pointed cap and fins at the bottom.
    cx = w / 2
    body = rounded(cx - w * 0.22, h * 0.30, cx + w * 0.22, h * 0.80, w * 0.08)
    nose = polygon([(cx - w * 0.22, h * 0.32), (cx, pad), (cx + w * 0.22, h * 0.32)])
    fins = polygon([(cx - w * 0.36, h - pad), (cx - w * 0.12, h * 0.70), (cx + w * 0.12, h * 0.70),
                    (cx + w * 0.36, h - pad)])
    return union(body, nose, fins)


def build(out_dir):
    os.makedirs(os.path.join(out_dir, "icons"), exist_ok=True)
    os.makedirs(os.path.join(out_dir, "map"), exist_ok=True)
    os.makedirs(os.path.join(out_dir, "ui"), exist_ok=True)
    os.makedirs(os.path.join(out_dir, "shells"), exist_ok=True)
    out = lambda name: os.path.join(out_dir, name + ".png")

    # Shell counter icon and the marker chevron: white, tinted by their images.
    c = Canvas(32, 64)
    c.shade(shell_shape(32, 64), WHITE)
    c.save(out("icons/shell"))
    _icon(64, (polygon([(6, 10), (58, 10), (32, 56)]), WHITE),
          (polygon([(18, 16), (46, 16), (32, 40)]), (1, 1, 1, 0.0))).save(out("icons/chevron"))
    c = Canvas(64, 64)
    c.shade(polygon([(4, 8), (60, 8), (32, 58)]), WHITE)
    c.save(out("icons/marker"))

    # Control icons.
    _icon(96, (ring(40, 40, 22, 32), WHITE), (segment(62, 62, 86, 86, 14), WHITE)).save(out("icons/scan"))
    _icon(96, (polygon([(58, 14), (22, 48), (58, 82), (58, 62), (80, 62), (80, 34), (58, 34)]), WHITE)).save(
        out("icons/back"))
    _icon(96, (polygon([(48, 10), (14, 48), (34, 48), (34, 86), (62, 86), (62, 48), (82, 48)]), WHITE)).save(
        out("icons/upgrade"))
    _icon(96, (union(segment(10, 20, 24, 20, 8), segment(24, 20, 34, 64, 8), segment(34, 64, 78, 64, 8),
                     segment(30, 44, 84, 38, 10), segment(84, 28, 80, 50, 8)), WHITE),
          (circle(38, 80, 7), WHITE), (circle(72, 80, 7), WHITE)).save(out("icons/shop"))
    _icon(96, (ring(48, 48, 30, 40), WHITE), (circle(48, 48, 9), WHITE),
          (union(rect(44, 2, 52, 26), rect(44, 70, 52, 94), rect(2, 44, 26, 52), rect(70, 44, 94, 52)), WHITE)).save(
        out("icons/crosshair"))
    _icon(96, (star(48, 50, 18, 42), WHITE)).save(out("icons/star"))
    _icon(96, (segment(18, 50, 40, 72, 14), WHITE), (segment(40, 72, 80, 26, 14), WHITE)).save(out("icons/check"))
    _icon(96, (rounded(20, 42, 76, 86, 8), WHITE), (minus(rounded(28, 10, 68, 58, 20), rounded(38, 20, 58, 58, 10)),
                                                    WHITE)).save(out("icons/lock"))
    _icon(96, (circle(48, 48, 40), (1.0, 0.82, 0.25, 1)), (ring(48, 48, 28, 34), (0.85, 0.6, 0.12, 1)),
          (rect(44, 30, 52, 66), (0.85, 0.6, 0.12, 1))).save(out("icons/coin"))
    _icon(96, (rounded(30, 14, 66, 82, 8), WHITE), (rect(36, 22, 60, 70), (1, 1, 1, 0)),
          (union(segment(14, 30, 14, 66, 6), segment(82, 30, 82, 66, 6), segment(4, 38, 4, 58, 5),
                 segment(92, 38, 92, 58, 5)), WHITE)).save(out("icons/vibration"))
    _icon(96, (polygon([(12, 36), (30, 36), (54, 14), (54, 82), (30, 60), (12, 60)]), WHITE),
          (union(segment(66, 32, 74, 48, 7), segment(74, 48, 66, 64, 7)), WHITE),
          (union(segment(78, 22, 90, 48, 7), segment(90, 48, 78, 74, 7)), WHITE)).save(out("icons/sound"))
    _icon(96, (polygon([(12, 36), (30, 36), (54, 14), (54, 82), (30, 60), (12, 60)]), WHITE),
          (union(segment(64, 34, 88, 62, 8), segment(88, 34, 64, 62, 8)), WHITE)).save(out("icons/sound_off"))
    _icon(96, (rounded(30, 14, 66, 82, 8), WHITE), (segment(10, 86, 86, 10, 8), WHITE)).save(out("icons/vibration_off"))
    # The hint finger: a hand pointing up, white with a dark rim so it reads on any ground.
    hand = union(rounded(36, 6, 54, 60, 9), rounded(22, 44, 76, 92, 14), rounded(54, 36, 70, 60, 8),
                 rounded(66, 42, 82, 64, 8))
    rim = union(rounded(32, 2, 58, 64, 12), rounded(18, 40, 80, 96, 18), rounded(50, 32, 74, 64, 11),
                rounded(62, 38, 86, 68, 11))
    _icon(100, (rim, (0.12, 0.14, 0.2, 1)), (hand, WHITE)).save(out("icons/finger"))

    # The aiming strip: one tile is ten degrees, a long tick at its start and four short ones.
    c = Canvas(100, 64)
    c.shade(rect(0, 0, 100, 64), (0.12, 0.16, 0.22, 0.0))
    c.shade(rect(0, 4, 5, 60), WHITE)
    for i in range(1, 5):
        x = i * 20
        c.shade(rect(x - 1.5, 20, x + 1.5, 44), (1, 1, 1, 0.75))
    c.save(out("ui/scale"))

    # Level map points and the player's pin.
    _icon(96, (circle(48, 48, 44), (0.32, 0.36, 0.42, 1)), (circle(48, 48, 36), (0.45, 0.5, 0.56, 1)),
          (rounded(34, 46, 62, 70, 4), (0.78, 0.8, 0.84, 1)),
          (minus(rounded(37, 26, 59, 54, 11), rounded(43, 32, 53, 54, 5)), (0.78, 0.8, 0.84, 1))).save(
        out("map/locked"))
    _icon(96, (circle(48, 48, 44), (0.96, 0.63, 0.24, 1)), (circle(48, 48, 36), (1.0, 0.78, 0.36, 1)),
          (star(48, 50, 12, 26), WHITE)).save(out("map/unlocked"))
    _icon(96, (circle(48, 48, 44), (0.22, 0.6, 0.33, 1)), (circle(48, 48, 36), (0.36, 0.76, 0.42, 1)),
          (segment(30, 50, 44, 64, 10), WHITE), (segment(44, 64, 68, 34, 10), WHITE)).save(out("map/completed"))
    c = Canvas(96, 128)
    c.shade(union(circle(48, 42, 38), polygon([(18, 62), (78, 62), (48, 124)])), (0.12, 0.14, 0.2, 1))
    c.shade(union(circle(48, 42, 32), polygon([(22, 58), (74, 58), (48, 114)])), (0.88, 0.3, 0.26, 1))
    c.shade(circle(48, 42, 14), WHITE)
    c.save(out("map/player"))

    # Shell pictures for the shop and the current-shell image, in their own colours.
    shells = {
        "standard": ((0.45, 0.5, 0.38, 1), (0.3, 0.34, 0.26, 1)),
        "heavy": ((0.36, 0.38, 0.44, 1), (0.9, 0.3, 0.25, 1)),
        "cluster": ((0.95, 0.62, 0.22, 1), (0.5, 0.32, 0.12, 1)),
        "incendiary": ((0.88, 0.3, 0.22, 1), (1.0, 0.8, 0.3, 1)),
    }
    for name, (body, band) in shells.items():
        c = Canvas(64, 128)
        c.shade(shell_shape(64, 128, 6), body)
        c.shade(rect(18, 44, 46, 54), band)
        if name == "cluster":
            for cx, cy in ((26, 72), (38, 72), (32, 84)):
                c.shade(circle(cx, cy, 5), band)
        c.save(out("shells/" + name))
