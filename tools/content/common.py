"""Helpers shared by the content builders: scene objects, transforms and file output."""
import json
import os

# The physics and render layers the content uses; written to data/layers.json.
LAYERS = {"Default": 0, "IgnoreRaycast": 2, "UI": 5, "Ground": 6, "ExplosionArea": 7, "Units": 8,
          "Ragdoll": 9, "Shell": 10, "Cover": 11}


def r(v, n=3):
    """Rounds numbers (and lists of them) so the files stay short and stable."""
    if isinstance(v, (list, tuple)):
        return [r(x, n) for x in v]
    if isinstance(v, float):
        v = round(v, n)
        return int(v) if v == int(v) else v
    return v


def obj(name, components=None, children=None, pos=None, rot=None, scale=None, active=None, layer=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    t = {}
    if pos is not None and any(pos):
        t["position"] = r(list(pos))
    if rot is not None and any(rot):
        t["rotation"] = r(list(rot))
    if scale is not None and list(scale) != [1, 1, 1]:
        t["scale"] = r(list(scale))
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(name, shape, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=(0, 0, 0), layer=None, children=None):
    return obj(name, [{"type": "MeshRenderer", "mesh": shape, "material": "materials/" + material}],
               children, pos, rot, scale, layer=layer)


def instance(template, name, pos=None, rot=None, overrides=None, active=None):
    o = {"template": template, "name": name}
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None:
        t["position"] = r(list(pos))
    if rot is not None and any(rot):
        t["rotation"] = r(list(rot))
    if t:
        o["transform"] = t
    if overrides:
        o["overrides"] = overrides
    return o


class Writer:
    """Writes the generated files under data/ and remembers them, so stale ones can be found."""

    def __init__(self, data_dir):
        self.data_dir = data_dir
        self.written = []

    def json(self, rel, value, compact=False):
        path = os.path.join(self.data_dir, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            if compact:
                json.dump(value, f, separators=(",", ":"))
            else:
                json.dump(value, f, indent=1)
            f.write("\n")
        self.written.append(rel)
