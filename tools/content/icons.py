"""The web app's home-screen icons: a mortar on a green hill firing a shell along its arc, on the page's
dark green. Square and full-bleed, so a launcher may round or crop it (maskable)."""
import os

from pngimage import Canvas, circle, polygon, rect, rounded, segment

BACKGROUND = (0x1D / 255, 0x2B / 255, 0x22 / 255, 1.0)
HILL = (0.36, 0.55, 0.30, 1.0)
STEEL = (0.16, 0.18, 0.17, 1.0)
GOLD = (0.91, 0.71, 0.30, 1.0)
TRAIL = (0.95, 0.93, 0.86, 0.85)


def icon(size, path):
    s = size / 100.0
    c = Canvas(size, size)
    c.shade(rect(0, 0, size, size), BACKGROUND)
    c.shade(circle(50 * s, 128 * s, 62 * s), HILL)
    # The shell's arc, a row of dots rising from the barrel.
    for i, t in enumerate((0.15, 0.3, 0.45, 0.6)):
        x = 38 + 40 * t
        y = 52 - 110 * t * (1 - t) * 1.2
        c.shade(circle(x * s, y * s, (2.2 + 0.5 * i) * s), TRAIL)
    c.shade(circle(80 * s, 27 * s, 6.5 * s), GOLD)
    c.shade(segment(30 * s, 62 * s, 46 * s, 42 * s, 9 * s), STEEL)
    c.shade(rounded(18 * s, 62 * s, 46 * s, 72 * s, 3 * s), STEEL)
    c.shade(polygon([(22 * s, 72 * s), (42 * s, 72 * s), (48 * s, 80 * s), (16 * s, 80 * s)]), STEEL)
    c.save(path)


def build(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for size in (192, 512):
        icon(size, os.path.join(out_dir, "icon-%d.png" % size))
