"""Helpers shared by the content builders: scene objects, transforms and file output."""
import json
import os

# The physics and render layers the content uses; written to data/layers.json.
LAYERS = {"Default": 0, "IgnoreRaycast": 2, "UI": 5, "Ground": 6, "ExplosionArea": 7, "Units": 8,
          "Ragdoll": 9, "Shell": 10, "Cover": 11}
# The layers that meet fewer than all others in physics, with the ones they do meet; a pair meets unless one
# side lists layers without the other. Explosion areas only ever matter to shells; units and covers stand
# still and never touch each other. Queries keep their own masks.
MEETS = {
    "ExplosionArea": ["Shell"],
    "Units": ["Default", "IgnoreRaycast", "Ground", "Ragdoll", "Shell"],
    "Cover": ["Default", "IgnoreRaycast", "Ground", "Ragdoll", "Shell"],
}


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


def _objects_in(value):
    if isinstance(value, dict):
        return 1 + max((_objects_in(v) for v in value.values()), default=0)
    if isinstance(value, list):
        return max((_objects_in(v) for v in value), default=0)
    return 0


def pretty(value, indent=0):
    """JSON with one field per line, but a short value holding at most one plain object kept on one line
    (a vector, a key [time, [x, y, z]], an event {"time", "call"}), so a designer reads a clip at a glance."""
    pad = " " * (indent + 1)
    flat = json.dumps(value, separators=(", ", ": "))
    if not isinstance(value, (dict, list)) or not value or (len(flat) <= 72 and _objects_in(value) <= 1 and
                                                            not (isinstance(value, list) and _objects_in(value))):
        return flat
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + pretty(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + pretty(v, indent + 1) for v in value) + "\n" + " " * indent + "]"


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
                f.write(pretty(value))
            f.write("\n")
        self.written.append(rel)
