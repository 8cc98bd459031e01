"""Tiny RGBA canvas with anti-aliased shapes, written as PNG with the standard library only."""
import math
import struct
import zlib


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def shade(self, coverage, colour):
        """Blends colour over every pixel by coverage(x, y) in 0..1 (4x4 supersampled)."""
        r, g, b, a = colour
        for y in range(self.h):
            for x in range(self.w):
                c = 0.0
                for sy in range(4):
                    for sx in range(4):
                        c += coverage(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0)
                c /= 16.0
                if c <= 0.0:
                    continue
                p = self.px[y * self.w + x]
                sa = a * c
                out_a = sa + p[3] * (1.0 - sa)
                if out_a > 0:
                    for i, v in enumerate((r, g, b)):
                        p[i] = (v * sa + p[i] * p[3] * (1.0 - sa)) / out_a
                p[3] = out_a

    def save(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw.extend(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


# Shapes as point tests in pixel coordinates (y down, as the image is stored).
def circle(cx, cy, r):
    return lambda x, y: 1.0 if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else 0.0


def ring(cx, cy, r0, r1):
    return lambda x, y: 1.0 if r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1 else 0.0


def rect(x0, y0, x1, y1):
    return lambda x, y: 1.0 if x0 <= x <= x1 and y0 <= y <= y1 else 0.0


def rounded(x0, y0, x1, y1, r):
    def f(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return 0.0
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return 1.0 if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else 0.0
    return f


def polygon(points):
    def f(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
                inside = not inside
        return 1.0 if inside else 0.0
    return f


def segment(ax, ay, bx, by, w):
    def f(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        return 1.0 if (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2 else 0.0
    return f


def union(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) if b(x, y) == 0.0 else 0.0


def star(cx, cy, r0, r1, n=5):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r0
        ang = -math.pi / 2 + i * math.pi / n
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return polygon(pts)
