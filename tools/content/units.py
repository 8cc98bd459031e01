"""Damageable units, figures with ragdolls, and cover, as templates under data/templates/."""
import math

import effects
from common import mesh, obj

OUTLINE = [0.1, 0.12, 0.16, 1]  # the quiet outline every unit wears outside the scanning view
SCAN = {"enemy": [1.0, 0.22, 0.16, 1], "friendly": [0.25, 0.65, 1.0, 1], "helper": [1.0, 0.78, 0.2, 1]}


def _dead_common(size):
    return [obj("Smoke", [effects.smoke(4.0, size)], pos=(0, 0.8, 0)),
            obj("Scorch", [{"type": "Decal", "size": 5.0 * size}], rot=(0, 0, 90))]


def _unit(kind, cls, alive, dead, box_size, box_center, materials, extra_components=(), extra_children=(),
          blast_size=1.0):
    comps = [{"type": cls, "_outline": "#Outline", "_oulnineColorOnScanningMode": SCAN[kind],
              "_materials": ["materials/" + m for m in materials], "_explosionEffect": "Blast",
              "_activeVisual": "Alive", "_deathVisual": "Dead", "_collider": "#BoxCollider"}]
    comps[0].update(dict(extra_components))
    comps += [{"type": "Outline", "color": OUTLINE, "width": 2.5},
              {"type": "BoxCollider", "size": list(box_size), "center": list(box_center)}]
    children = [obj("Alive", children=alive), obj("Dead", active=False, children=dead + _dead_common(blast_size)),
                obj("Blast", [effects.blast(blast_size)], pos=(0, 1, 0))] + list(extra_children)
    return obj(cls, comps, children, layer="Units")


def wheel(name, x, y, z, d=0.9, w=0.35):
    return mesh(name, "Cylinder", "tyre", (x, y, z), (d, w / 2, d), (0, 0, 90))


def tank():
    alive = [mesh("TrackL", "Box", "metal_dark", (-1.35, 0.45, 0), (0.7, 0.9, 4.8)),
             mesh("TrackR", "Box", "metal_dark", (1.35, 0.45, 0), (0.7, 0.9, 4.8)),
             mesh("Hull", "Box", "enemy", (0, 0.95, 0), (2.4, 0.8, 4.4)),
             mesh("Glacis", "Box", "enemy", (0, 0.95, 2.2), (2.4, 0.5, 0.9), (35, 0, 0)),
             mesh("Turret", "Box", "enemy_dark", (0, 1.7, -0.3), (1.7, 0.7, 2.0)),
             mesh("Barrel", "Cylinder", "metal_dark", (0, 1.75, 1.9), (0.22, 1.4, 0.22), (90, 0, 0)),
             mesh("Hatch", "Cylinder", "enemy_dark", (0.3, 2.1, -0.6), (0.6, 0.08, 0.6))]
    dead = [mesh("Hull", "Box", "char", (0, 0.6, 0), (2.6, 1.1, 4.6), (0, 0, 4)),
            mesh("Turret", "Box", "char_light", (0.5, 1.3, -0.9), (1.7, 0.7, 2.0), (12, 25, 18)),
            mesh("Barrel", "Cylinder", "char", (1.4, 0.8, 1.2), (0.22, 1.4, 0.22), (80, 40, 0))]
    return _unit("enemy", "Enemy", alive, dead, (3.4, 2.3, 4.9), (0, 1.15, 0), ["enemy", "enemy_dark"])


def truck():
    alive = [mesh("Cab", "Box", "enemy", (0, 1.3, 1.6), (2.1, 1.6, 1.5)),
             mesh("Window", "Box", "glass", (0, 1.65, 2.36), (1.8, 0.55, 0.05)),
             mesh("Bed", "Box", "enemy_dark", (0, 1.25, -0.9), (2.2, 1.0, 3.2)),
             mesh("Canvas", "Cylinder", "enemy_cloth", (0, 1.8, -0.9), (2.1, 1.6, 1.4), (90, 0, 0)),
             wheel("W1", -1.05, 0.45, 1.6), wheel("W2", 1.05, 0.45, 1.6),
             wheel("W3", -1.05, 0.45, -1.4), wheel("W4", 1.05, 0.45, -1.4)]
    dead = [mesh("Frame", "Box", "char", (0, 0.7, 0), (2.2, 0.9, 4.4), (0, 0, 6)),
            mesh("Cab", "Box", "char_light", (0.2, 1.2, 1.5), (1.9, 1.1, 1.4), (8, 0, 10))]
    return _unit("enemy", "Enemy", alive, dead, (2.4, 2.6, 4.8), (0, 1.3, 0), ["enemy", "enemy_dark", "enemy_cloth"])


def bunker():
    alive = [mesh("Body", "Box", "concrete", (0, 0.9, 0), (4.2, 1.8, 3.6)),
             mesh("Roof", "Box", "enemy_dark", (0, 1.95, 0), (4.6, 0.35, 4.0)),
             mesh("Slit", "Box", "metal_dark", (0, 1.2, 1.81), (2.4, 0.3, 0.05)),
             mesh("Flag", "Box", "enemy", (1.9, 3.1, -1.6), (0.8, 0.5, 0.05)),
             mesh("Pole", "Cylinder", "metal_dark", (1.5, 2.6, -1.6), (0.08, 0.9, 0.08))]
    dead = [mesh("Rubble1", "Box", "char_light", (-0.8, 0.5, 0.2), (2.0, 1.0, 2.6), (0, 15, 8)),
            mesh("Rubble2", "Box", "char", (1.0, 0.4, -0.4), (1.8, 0.8, 2.0), (0, -20, -10)),
            mesh("Slab", "Box", "char", (0.2, 1.1, 0), (3.8, 0.3, 3.0), (14, 5, 9))]
    return _unit("enemy", "Enemy", alive, dead, (4.4, 2.3, 3.9), (0, 1.15, 0), ["enemy", "enemy_dark"],
                 blast_size=1.2)


def artillery():
    alive = [mesh("Carriage", "Box", "enemy_dark", (0, 0.75, -0.6), (1.0, 0.4, 2.6)),
             mesh("Shield", "Box", "enemy", (0, 1.2, 0.6), (2.2, 1.1, 0.12), (-8, 0, 0)),
             mesh("Barrel", "Cylinder", "metal_dark", (0, 1.4, 1.8), (0.28, 1.5, 0.28), (75, 0, 0)),
             wheel("WL", -1.05, 0.6, 0.3, 1.2, 0.25), wheel("WR", 1.05, 0.6, 0.3, 1.2, 0.25),
             mesh("Trail", "Box", "enemy_dark", (0, 0.3, -2.0), (0.3, 0.2, 2.2), (-8, 0, 0))]
    dead = [mesh("Wreck", "Box", "char", (0, 0.5, -0.2), (1.6, 0.7, 3.0), (0, 20, 12)),
            mesh("Barrel", "Cylinder", "char_light", (0.8, 0.4, 1.0), (0.28, 1.5, 0.28), (88, 50, 0))]
    return _unit("enemy", "Enemy", alive, dead, (2.6, 2.2, 4.6), (0, 1.1, 0), ["enemy", "enemy_dark"])


def radar():
    alive = [mesh("Cabin", "Box", "enemy_dark", (0, 0.9, 0), (2.4, 1.8, 2.4)),
             mesh("Mast", "Cylinder", "metal_dark", (0, 2.6, 0), (0.25, 0.9, 0.25)),
             mesh("Dish", "Cone", "enemy", (0, 3.8, 0.2), (2.8, 0.8, 2.8), (-70, 0, 0)),
             mesh("Light", "Sphere", "medic_cross", (0, 3.5, 0), (0.3, 0.3, 0.3))]
    dead = [mesh("Cabin", "Box", "char", (0, 0.6, 0), (2.5, 1.2, 2.5), (0, 10, 6)),
            mesh("Dish", "Cone", "char_light", (1.4, 0.4, 0.6), (2.8, 0.8, 2.8), (-150, 30, 0))]
    return _unit("enemy", "Enemy", alive, dead, (2.8, 4.4, 2.8), (0, 2.2, 0), ["enemy", "enemy_dark"])


# Figures: a torso with head, arms and legs as ragdoll bodies held kinematic until the squad is hit.
def _part(name, shape, material, pos, size, collider, mass, joint_to=None, anchor=(0, 0, 0), children=()):
    comps = [{"type": "Rigidbody", "mass": mass, "isKinematic": True}, collider]
    if joint_to:
        comps.append({"type": "ConeTwistJoint", "connectedBody": joint_to, "anchor": list(anchor),
                      "axis": [0, 1, 0], "swingAxis": [1, 0, 0], "swingSpan1": 40, "swingSpan2": 40,
                      "twistSpan": 20})
    return obj(name, comps, [mesh("Mesh", shape, material, (0, 0, 0), size)] + list(children), pos, layer="Ragdoll")


def figure(side):
    cloth = side + "_cloth"
    skin = "enemy_skin"
    helmet = "enemy_dark" if side == "enemy" else "friendly"
    parts = [
        _part("Torso", "Box", cloth, (0, 1.12, 0), (0.5, 0.62, 0.3),
              {"type": "BoxCollider", "size": [0.5, 0.62, 0.3]}, 12),
        _part("Head", "Sphere", skin, (0, 1.62, 0), (0.3, 0.32, 0.3), {"type": "SphereCollider", "radius": 0.16}, 4,
              "Torso#Rigidbody", (0, -0.17, 0),
              [mesh("Helmet", "Sphere", helmet, (0, 0.08, 0), (0.36, 0.22, 0.38))]),
        _part("ArmL", "Box", cloth, (-0.34, 1.1, 0), (0.14, 0.58, 0.16), {"type": "BoxCollider", "size": [0.14, 0.58, 0.16]},
              3, "Torso#Rigidbody", (0, 0.26, 0)),
        _part("ArmR", "Box", cloth, (0.34, 1.1, 0.05), (0.14, 0.58, 0.16),
              {"type": "BoxCollider", "size": [0.14, 0.58, 0.16]}, 3, "Torso#Rigidbody", (0, 0.26, 0),
              [mesh("Rifle", "Box", "metal_dark", (0.02, -0.2, 0.3), (0.07, 0.1, 0.9))]),
        _part("LegL", "Box", "metal_dark" if side == "enemy" else cloth, (-0.13, 0.42, 0), (0.2, 0.8, 0.24),
              {"type": "BoxCollider", "size": [0.2, 0.8, 0.24]}, 6, "Torso#Rigidbody", (0, 0.38, 0)),
        _part("LegR", "Box", "metal_dark" if side == "enemy" else cloth, (0.13, 0.42, 0), (0.2, 0.8, 0.24),
              {"type": "BoxCollider", "size": [0.2, 0.8, 0.24]}, 6, "Torso#Rigidbody", (0, 0.38, 0)),
    ]
    animator = {"type": "Animator", "states": {"Idle": {
        "clip": "resources/anim/figure_idle_a.json", "parameter": "AnimationIndex",
        "variants": [{"value": 1, "clip": "resources/anim/figure_idle_a.json"},
                     {"value": 2, "clip": "resources/anim/figure_idle_b.json"}]}}}
    comps = [animator, {"type": "Outline", "color": OUTLINE, "width": 2.0}]
    if side == "enemy":
        comps.insert(0, {"type": "Humanoid", "_animator": "#Animator",
                         "_rigidbodies": ["Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"], "_outline": "#Outline"})
    return obj("Figure", comps, parts)


def idle_clips():
    # Two idle moods the figures pick between at random: a soldier shifting his weight, and one looking about.
    a = {"type": "AnimationClip", "name": "idle_a", "duration": 2.4, "loop": True, "tracks": [
        {"path": "Torso", "property": "LocalPosition", "keys": [[0, [0, 1.12, 0]], [1.2, [0, 1.09, 0]], [2.4, [0, 1.12, 0]]]},
        {"path": "ArmL", "property": "LocalEulerAngles", "keys": [[0, [0, 0, 0]], [1.2, [-10, 0, 4]], [2.4, [0, 0, 0]]]},
        {"path": "Head", "property": "LocalEulerAngles", "keys": [[0, [0, 0, 0]], [1.2, [4, 0, 0]], [2.4, [0, 0, 0]]]}]}
    b = {"type": "AnimationClip", "name": "idle_b", "duration": 3.2, "loop": True, "tracks": [
        {"path": "Head", "property": "LocalEulerAngles",
         "keys": [[0, [0, 0, 0]], [0.8, [0, 35, 0]], [1.6, [0, 0, 0]], [2.4, [0, -35, 0]], [3.2, [0, 0, 0]]]},
        {"path": "Torso", "property": "LocalEulerAngles", "keys": [[0, [0, 0, 0]], [1.6, [0, 8, 0]], [3.2, [0, 0, 0]]]},
        {"path": "ArmR", "property": "LocalEulerAngles",
         "keys": [[0, [-20, 0, 0]], [1.6, [-28, 0, 0]], [3.2, [-20, 0, 0]]]}]}
    return a, b


def formation(n):
    # Loose squad placements: a rough arc two to three metres apart.
    spots = [(0, 0), (-1.8, -0.8), (1.8, -0.6), (-0.9, 1.4), (1.1, 1.5), (0.1, -2.0)]
    return spots[:n]


def squad(n):
    spots = formation(n)
    figures = []
    for i, (x, z) in enumerate(spots):
        figures.append({"template": "templates/units/figure_enemy.json", "name": "Soldier%d" % (i + 1),
                        "transform": {"position": [x, 0, z], "rotation": [0, (i * 47) % 60 - 30, 0]}})
    xs = [p[0] for p in spots]
    zs = [p[1] for p in spots]
    size = (max(xs) - min(xs) + 1.4, 2.0, max(zs) - min(zs) + 1.4)
    center = ((max(xs) + min(xs)) / 2, 1.0, (max(zs) + min(zs)) / 2)
    alive = [mesh("Bags", "Capsule", "sandbag", (center[0], 0.25, center[2] + size[2] / 2 + 0.3),
                  (size[0] * 0.8, 0.35, 0.5), (0, 0, 90)),
             mesh("Crate", "Box", "wood", (center[0] - size[0] / 2 - 0.3, 0.3, center[2]), (0.7, 0.6, 0.6), (0, 20, 0))]
    dead = [mesh("Bags", "Capsule", "char_light", (center[0], 0.2, center[2] + size[2] / 2 + 0.3),
                 (size[0] * 0.8, 0.3, 0.5), (0, 0, 90))]
    unit = _unit("enemy", "HumanoidEnemy", alive, dead, size, center, ["enemy_cloth", "enemy_dark"],
                 {"_humanoids": ["Figures/Soldier%d" % (i + 1) for i in range(n)]},
                 [obj("Figures", children=figures)])
    return unit


def medic_tent():
    alive = [mesh("Tent", "Cone", "friendly_light", (0, 1.3, 0), (4.2, 2.6, 4.2)),
             mesh("CrossA", "Box", "medic_cross", (0, 1.5, 1.3), (0.9, 0.28, 0.05), (-27, 0, 0)),
             mesh("CrossB", "Box", "medic_cross", (0, 1.5, 1.3), (0.28, 0.9, 0.05), (-27, 0, 0)),
             mesh("Base", "Cylinder", "friendly", (0, 0.1, 0), (4.3, 0.1, 4.3))]
    dead = [mesh("Cloth", "Cone", "char_light", (0, 0.4, 0), (4.4, 0.8, 4.4), (0, 0, 8))]
    return _unit("friendly", "FriendlyUnit", alive, dead, (3.6, 2.6, 3.6), (0, 1.3, 0),
                 ["friendly", "friendly_light"])


def jeep():
    alive = [mesh("Body", "Box", "friendly", (0, 0.85, 0), (1.8, 0.7, 3.4)),
             mesh("Hood", "Box", "friendly", (0, 1.1, 1.1), (1.7, 0.3, 1.2)),
             mesh("Screen", "Box", "glass", (0, 1.5, 0.45), (1.6, 0.6, 0.06), (-15, 0, 0)),
             mesh("Seat", "Box", "metal_dark", (0, 1.25, -0.5), (1.4, 0.3, 0.9)),
             mesh("Star", "Box", "friendly_light", (0, 1.27, 1.1), (0.6, 0.05, 0.6), (0, 45, 0)),
             wheel("W1", -0.95, 0.42, 1.1, 0.85), wheel("W2", 0.95, 0.42, 1.1, 0.85),
             wheel("W3", -0.95, 0.42, -1.1, 0.85), wheel("W4", 0.95, 0.42, -1.1, 0.85)]
    dead = [mesh("Body", "Box", "char", (0, 0.5, 0), (1.8, 0.7, 3.4), (0, 8, 14))]
    return _unit("friendly", "FriendlyUnit", alive, dead, (2.0, 1.9, 3.6), (0, 0.95, 0), ["friendly", "friendly_light"])


def outpost():
    figures = [{"template": "templates/units/figure_friendly.json", "name": "Scout%d" % (i + 1),
                "transform": {"position": list(p), "rotation": [0, yaw, 0]}}
               for i, (p, yaw) in enumerate([((-0.8, 0, 0), 20), ((0.9, 0, 0.3), -25)])]
    alive = [mesh("Bags", "Capsule", "sandbag", (0, 0.3, 1.2), (2.8, 0.4, 0.5), (0, 0, 90)),
             mesh("Flag", "Box", "friendly", (1.6, 2.5, -0.6), (0.8, 0.5, 0.05)),
             mesh("Pole", "Cylinder", "metal_dark", (1.2, 1.8, -0.6), (0.08, 1.2, 0.08)),
             obj("Scouts", children=figures)]
    dead = [mesh("Bags", "Capsule", "char_light", (0, 0.2, 1.2), (2.8, 0.3, 0.5), (0, 0, 90)),
            mesh("Pole", "Cylinder", "char", (1.2, 0.3, -0.6), (0.08, 1.2, 0.08), (0, 0, 80))]
    return _unit("friendly", "FriendlyUnit", alive, dead, (3.4, 2.0, 2.8), (0, 1.0, 0.2),
                 ["friendly", "friendly_cloth"])


def house():
    alive = [mesh("Walls", "Box", "friendly_light", (0, 1.3, 0), (4.0, 2.6, 3.4)),
             mesh("Roof", "Box", "roof", (0, 3.0, 0), (4.4, 0.3, 3.8)),
             mesh("Door", "Box", "friendly", (0, 0.9, 1.71), (0.9, 1.8, 0.05)),
             mesh("Window", "Box", "glass", (1.3, 1.6, 1.71), (0.8, 0.7, 0.05))]
    dead = [mesh("Ruin", "Box", "char_light", (0, 0.6, 0), (4.0, 1.2, 3.4)),
            mesh("Beam", "Box", "char", (0.3, 1.3, 0.2), (4.2, 0.3, 0.3), (0, 30, 20))]
    return _unit("friendly", "FriendlyUnit", alive, dead, (4.2, 3.2, 3.6), (0, 1.6, 0), ["friendly", "friendly_light"])


def fuel_depot():
    alive = [mesh("TankA", "Cylinder", "fuel", (-0.9, 0.8, 0), (1.5, 0.8, 1.5)),
             mesh("TankB", "Cylinder", "fuel", (0.9, 0.8, 0), (1.5, 0.8, 1.5)),
             mesh("Pipe", "Cylinder", "metal_dark", (0, 1.2, 0), (0.2, 0.9, 0.2), (0, 0, 90)),
             mesh("CapA", "Cylinder", "metal_dark", (-0.9, 1.65, 0), (0.5, 0.08, 0.5)),
             mesh("CapB", "Cylinder", "metal_dark", (0.9, 1.65, 0), (0.5, 0.08, 0.5))]
    dead = [mesh("TankA", "Cylinder", "char", (-0.9, 0.35, 0), (1.6, 0.35, 1.6)),
            mesh("TankB", "Cylinder", "char_light", (1.0, 0.5, 0.2), (1.5, 0.8, 1.5), (80, 20, 0))]
    return _unit("helper", "HelperDamagebleUnit", alive, dead, (3.4, 1.8, 1.8), (0, 0.9, 0), ["fuel"],
                 blast_size=1.4)


def ammo_crates():
    alive = []
    for i, (x, y, z, yaw) in enumerate([(-0.6, 0.3, 0, 5), (0.6, 0.3, 0.1, -8), (0, 0.3, -0.8, 12), (0, 0.9, -0.2, 40)]):
        alive.append(mesh("Crate%d" % i, "Box", "crate", (x, y, z), (1.1, 0.6, 0.7), (0, yaw, 0),
                          children=[mesh("Band", "Box", "crate_band", (0, 0, 0), (1.02, 0.3, 1.04))]))
    dead = [mesh("Boards", "Box", "char", (0, 0.15, 0), (2.2, 0.3, 1.6), (0, 20, 0))]
    return _unit("helper", "HelperDamagebleUnit", alive, dead, (2.4, 1.3, 2.2), (0, 0.65, -0.3),
                 ["crate", "crate_band"], blast_size=1.2)


# Cover: solid to shells, no unit.
def sandbags(length=6.0):
    n = max(2, int(length / 1.1))
    bags = [mesh("Bag%d" % i, "Capsule", "sandbag", (-length / 2 + (i + 0.5) * length / n, 0.3 + 0.55 * (i % 2 * 0), 0),
                 (length / n * 1.05, 0.3, 0.55), (0, 0, 90)) for i in range(n)]
    top = [mesh("Top%d" % i, "Capsule", "sandbag", (-length / 2 + (i + 1) * length / n, 0.85, 0),
                (length / n * 1.05, 0.28, 0.5), (0, 0, 90)) for i in range(n - 1)]
    return obj("Sandbags", [{"type": "BoxCollider", "size": [length, 1.2, 0.9], "center": [0, 0.6, 0]}], bags + top,
               layer="Cover")


def wall(length=8.0, height=2.4):
    return obj("Wall", [{"type": "BoxCollider", "size": [length, height, 0.6], "center": [0, height / 2, 0]}],
               [mesh("Block", "Box", "concrete", (0, height / 2, 0), (length, height, 0.6)),
                mesh("Cap", "Box", "rock", (0, height + 0.1, 0), (length + 0.2, 0.2, 0.8))], layer="Cover")


def rock(size=3.0):
    return obj("Rock", [{"type": "SphereCollider", "radius": size * 0.45, "center": [0, size * 0.25, 0]}],
               [mesh("Stone", "Sphere", "rock", (0, size * 0.25, 0), (size, size * 0.7, size * 0.85), (0, 25, 8)),
                mesh("Chip", "Sphere", "rock_dark", (size * 0.4, size * 0.1, size * 0.2), (size * 0.5, size * 0.4, size * 0.5))],
               layer="Cover")


KINDS = {
    "tank": ("enemy", "Enemy", tank), "truck": ("enemy", "Enemy", truck), "bunker": ("enemy", "Enemy", bunker),
    "artillery": ("enemy", "Enemy", artillery), "radar": ("enemy", "Enemy", radar),
    "medic_tent": ("friendly", "FriendlyUnit", medic_tent), "jeep": ("friendly", "FriendlyUnit", jeep),
    "outpost": ("friendly", "FriendlyUnit", outpost), "house": ("friendly", "FriendlyUnit", house),
    "fuel_depot": ("helper", "HelperDamagebleUnit", fuel_depot), "ammo_crates": ("helper", "HelperDamagebleUnit", ammo_crates),
}
for _n in range(3, 7):
    KINDS["squad%d" % _n] = ("enemy", "HumanoidEnemy", (lambda n: lambda: squad(n))(_n))

COVER = {"sandbags": sandbags, "wall": wall, "rock": rock}


def build(writer):
    for name, (_, _, make) in KINDS.items():
        writer.json("templates/units/%s.json" % name, make())
    writer.json("templates/units/figure_enemy.json", figure("enemy"))
    writer.json("templates/units/figure_friendly.json", figure("friendly"))
    for name, make in COVER.items():
        writer.json("templates/cover/%s.json" % name, make())
    a, b = idle_clips()
    writer.json("resources/anim/figure_idle_a.json", a)
    writer.json("resources/anim/figure_idle_b.json", b)
