"""The battlefields as heightfields. Heights come from fixed formulas, so the files are the same on every build."""
import math

from common import mesh, obj, r

RESOLUTION = 81
SIZE = (240.0, 30.0, 240.0)       # x, height range, z
ORIGIN = (-120.0, -7.5, -100.0)   # terrain object position: the world spans x -120..120, z -100..140
BASE = 7.5                        # world height 0 lies this far above the lowest possible ground


def _smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def _pads_blend(x, z, h, pads):
    # Flattens the ground under firing points to the height given for each.
    for px, pz, ph, radius in pads:
        d = math.hypot(x - px, z - pz)
        w = 1.0 - _smooth((d - radius) / 8.0)
        h = h * (1 - w) + ph * w
    return h


def _rim(x, z):
    # Hills around the edge of every map, so the horizon is land, not the end of the world.
    e = max(abs(x) / 120.0, abs(z - 20.0) / 120.0)
    return 14.0 * _smooth((e - 0.72) / 0.28) + 2.0 * math.sin(x * 0.09) * math.cos(z * 0.07) * _smooth((e - 0.7) / 0.3)


def meadow(x, z):
    h = 0.35 * math.sin(x * 0.11) * math.cos(z * 0.09) + 0.25 * math.sin((x + z) * 0.05)
    return _pads_blend(x, z, h + _rim(x, z), [(0, -55, 0.0, 10)])


def hills(x, z):
    h = (2.6 * math.sin(x * 0.045 + 0.6) * math.cos(z * 0.05 - 0.3) + 1.6 * math.sin(x * 0.09 - z * 0.035)
         + 0.5 * math.cos(x * 0.17 + z * 0.13))
    return _pads_blend(x, z, h + _rim(x, z), [(0, -55, 1.0, 10), (-30, -50, 1.0, 9), (30, -50, 1.0, 9)])


def valley(x, z):
    # A river valley running across the field: the mortar on the near bank, targets on the floor and the far slope.
    floor = -4.0 * math.exp(-((z - 25.0) / 22.0) ** 2)
    far = 5.0 * _smooth((z - 45.0) / 45.0)
    h = floor + far + 0.6 * math.sin(x * 0.08) * math.cos(z * 0.06) + 1.2 * _smooth((-z - 20.0) / 30.0)
    return _pads_blend(x, z, h + _rim(x, z), [(0, -55, 2.0, 10), (-25, -52, 2.0, 9)])


def ridge(x, z):
    # A long ridge between the mortar and the targets: shells must arc over it.
    crest = 7.0 * math.exp(-((z + 12.0 - 4.0 * math.sin(x * 0.04)) / 9.0) ** 2)
    h = crest + 0.5 * math.sin(x * 0.1) * math.sin(z * 0.08) + 0.8 * math.cos(x * 0.03)
    return _pads_blend(x, z, h + _rim(x, z), [(0, -55, 0.5, 10), (25, -52, 0.5, 9)])


TERRAINS = [("Meadow", meadow, "grass"), ("Hills", hills, "grass"), ("Valley", valley, "grass_dark"),
            ("Ridge", ridge, "grass")]


class Heightfield:
    """The sampled grid, read back the way the engine reads it (bilinear between samples)."""

    def __init__(self, fn):
        n = RESOLUTION
        self.samples = []
        for iz in range(n):
            for ix in range(n):
                x = ORIGIN[0] + SIZE[0] * ix / (n - 1)
                z = ORIGIN[2] + SIZE[2] * iz / (n - 1)
                h = (fn(x, z) + BASE) / SIZE[1]
                self.samples.append(round(max(0.0, min(1.0, h)), 4))

    def sample(self, ix, iz):
        n = RESOLUTION
        ix = min(max(ix, 0), n - 1)
        iz = min(max(iz, 0), n - 1)
        return self.samples[iz * n + ix]

    def height(self, x, z):
        n = RESOLUTION
        lx = min(max((x - ORIGIN[0]) / SIZE[0], 0.0), 1.0) * (n - 1)
        lz = min(max((z - ORIGIN[2]) / SIZE[2], 0.0), 1.0) * (n - 1)
        x0, z0 = int(math.floor(lx)), int(math.floor(lz))
        tx, tz = lx - x0, lz - z0
        a = self.sample(x0, z0) + (self.sample(x0 + 1, z0) - self.sample(x0, z0)) * tx
        b = self.sample(x0, z0 + 1) + (self.sample(x0 + 1, z0 + 1) - self.sample(x0, z0 + 1)) * tx
        return (a + (b - a) * tz) * SIZE[1] + ORIGIN[1]


FIELDS = {name: Heightfield(fn) for name, fn, _ in TERRAINS}


def _hash(i, salt):
    v = math.sin(i * 12.9898 + salt * 78.233) * 43758.5453
    return v - math.floor(v)


def _scenery(name, field):
    # Trees and rocks on the outer ground, never on the battlefield in the middle.
    items = []
    k = 0
    for i in range(160):
        x = -110 + 220 * _hash(i, 1 + len(name))
        z = -90 + 220 * _hash(i, 7 + len(name))
        core = abs(x) < 60 and -70 < z < 85
        if core:
            continue
        y = field.height(x, z)
        s = 0.8 + 0.7 * _hash(i, 3)
        if _hash(i, 5) < 0.7:
            leaves = "leaves" if _hash(i, 9) < 0.5 else "leaves_light"
            items.append(obj("Tree%d" % k, pos=(x, y, z), rot=(0, 360 * _hash(i, 4), 0), scale=(s, s, s), children=[
                mesh("Trunk", "Cylinder", "trunk", (0, 0.9, 0), (0.35, 0.9, 0.35)),
                mesh("Crown", "Cone", leaves, (0, 3.4, 0), (2.6, 4.2, 2.6)),
                mesh("Top", "Cone", leaves, (0, 5.3, 0), (1.8, 2.6, 1.8))]))
        else:
            items.append(mesh("Rock%d" % k, "Sphere", "rock" if _hash(i, 6) < 0.5 else "rock_dark", (x, y + 0.2, z),
                              (2.2 * s, 1.3 * s, 1.8 * s), (0, 360 * _hash(i, 8), 12 * _hash(i, 2))))
        k += 1
    return items


def build(writer):
    for name, fn, material in TERRAINS:
        writer.json("resources/terrains/%s.json" % name.lower(),
                    {"type": "TerrainData", "resolution": RESOLUTION, "size": list(SIZE),
                     "heights": FIELDS[name].samples}, compact=True)


def terrain_objects():
    out = []
    for name, fn, material in TERRAINS:
        asset = "resources/terrains/%s.json" % name.lower()
        ground = obj("Ground", [{"type": "TerrainRenderer", "terrainData": asset, "material": "materials/" + material},
                                {"type": "TerrainCollider", "terrainData": asset}], pos=ORIGIN, layer="Ground")
        out.append(obj(name, active=False, children=[ground, obj("Scenery", children=_scenery(name, FIELDS[name]))]))
    return out
