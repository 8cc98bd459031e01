"""The twelve levels. Each is a template (templates/levels/levelNN.json) the game scene instantiates.

A level lists its units as (name, kind, x, z, yaw); helpers add the names of the units their blast takes along.
Every unit stands on its terrain; explosion areas (layer 7) surround each enemy so the camera knows when a shell
comes down among the targets. Distances are from the firing point at (0, -55), facing +z.
"""
import math

import terrains
import units
from common import instance, obj

TERRAIN_ORDER = [name for name, _, _ in terrains.TERRAINS]
FIRE = (0.0, -55.0)

LEVELS = [
    dict(title="First shot", terrain="Meadow", per_enemy=4,
         enemies=[("Tank", "tank", 0, 0, 180)]),
    dict(title="Two targets", terrain="Meadow", per_enemy=3,
         enemies=[("Truck", "truck", -14, -10, 150), ("Squad", "squad3", 16, 12, 200)]),
    dict(title="Mind the medics", terrain="Hills", per_enemy=3,
         enemies=[("Tank", "tank", -10, 5, 165), ("Squad", "squad4", 12, -8, 190)],
         friendly=[("MedicTent", "medic_tent", 4, 14, 180)]),
    dict(title="Fuel stop", terrain="Hills", per_enemy=3,
         enemies=[("TruckA", "truck", -4.5, 10, 90), ("TruckB", "truck", 4.5, 6, 270), ("Squad", "squad3", 20, 22, 200)],
         friendly=[("Jeep", "jeep", -22, -6, 120)],
         helpers=[("FuelDepot", "fuel_depot", 0, 8, 0, ["TruckA", "TruckB"])]),
    dict(title="River bunker", terrain="Valley", per_enemy=3,
         enemies=[("Bunker", "bunker", 0, 25, 180), ("Squad", "squad5", -18, 15, 160)],
         friendly=[("House", "house", 16, 30, 200)],
         cover=[("wall", 0, 18.5, 0)]),
    dict(title="Dug in", terrain="Meadow", per_enemy=3,
         enemies=[("SquadWest", "squad4", -13, 0, 170), ("SquadEast", "squad4", 14, 8, 190)],
         friendly=[("Outpost", "outpost", 0, -22, 0)],
         helpers=[("AmmoCrates", "ammo_crates", 0, 5, 10, ["SquadWest", "SquadEast"])],
         cover=[("sandbags", -13, -3.5, 0), ("sandbags", 14, 4.5, 0)]),
    dict(title="Over the ridge", terrain="Ridge", per_enemy=3,
         enemies=[("Gun", "artillery", -8, 15, 180), ("Squad", "squad4", 10, 22, 200)],
         friendly=[("Outpost", "outpost", -22, 32, 160)]),
    dict(title="Supply chain", terrain="Valley", per_enemy=3,
         enemies=[("Tank", "tank", -24, 10, 150), ("Truck", "truck", 22, 18, 230), ("Radar", "radar", 0, 45, 180)],
         friendly=[("MedicTent", "medic_tent", -26, 40, 170)],
         helpers=[("FuelDepot", "fuel_depot", -10, 28, 20, ["AmmoCrates"]),
                  ("AmmoCrates", "ammo_crates", 6, 33, -10, ["Radar", "Truck"])]),
    dict(title="Crossfire", terrain="Hills", per_enemy=3,
         enemies=[("Tank", "tank", -18, -2, 160), ("Squad", "squad5", 0, 14, 180), ("Gun", "artillery", 18, 2, 200),
                  ("Bunker", "bunker", 6, 36, 185)],
         friendly=[("Jeep", "jeep", -6, 2, 90), ("House", "house", 21, 22, 210)]),
    dict(title="Behind the hill", terrain="Ridge", per_enemy=3,
         enemies=[("Squad", "squad6", -6, 20, 180), ("Tank", "tank", 14, 10, 200), ("Gun", "artillery", -20, 35, 160)],
         friendly=[("MedicTent", "medic_tent", 20, 30, 180), ("Outpost", "outpost", -25, 8, 150)],
         helpers=[("FuelDepot", "fuel_depot", -2, 33, 30, ["Gun", "Squad"])]),
    dict(title="Valley sweep", terrain="Valley", per_enemy=3,
         enemies=[("SquadWest", "squad5", -15, 5, 170), ("SquadEast", "squad4", 15, 12, 190),
                  ("Bunker", "bunker", 0, 30, 180), ("Radar", "radar", -8, 44, 170)],
         friendly=[("House", "house", 13, 40, 200), ("Jeep", "jeep", -27, 25, 130)],
         helpers=[("AmmoCrates", "ammo_crates", -4, 12, 0, ["SquadWest"])],
         cover=[("rock", 6, 20, 0)]),
    dict(title="Last stand", terrain="Hills", per_enemy=3,
         enemies=[("Tank", "tank", -20, 0, 160), ("Truck", "truck", 20, -5, 220), ("Squad", "squad6", 0, 20, 180),
                  ("Gun", "artillery", -14, 38, 170), ("Radar", "radar", 16, 42, 190)],
         friendly=[("MedicTent", "medic_tent", 0, 4, 180), ("Outpost", "outpost", -2, 38, 180),
                   ("House", "house", 28, 24, 210)],
         helpers=[("FuelDepot", "fuel_depot", -8, 25, 15, ["Squad", "Gun"]),
                  ("AmmoCrates", "ammo_crates", 25, 8, -20, ["Truck"])],
         cover=[("wall", -20, -5, 0), ("sandbags", 0, 15, 0)]),
]


def _unit(kind_name, name, kind, x, z, yaw, level, field, extra=None):
    _, cls, _ = units.KINDS[kind]
    fields = {"_level": level}
    if extra:
        fields.update(extra)
    y = field.height(x, z)
    return instance("templates/units/%s.json" % kind, name, (x, y, z), (0, yaw, 0), {"#" + cls: fields})


def level(n, plan):
    field = terrains.FIELDS[plan["terrain"]]
    children = [obj("FiringPoint", pos=(FIRE[0], field.height(*FIRE), FIRE[1]))]
    enemies, friendly, helpers = [], [], []
    for name, kind, x, z, yaw in plan["enemies"]:
        children.append(_unit("enemy", name, kind, x, z, yaw, n, field))
        enemies.append(name)
    for name, kind, x, z, yaw in plan.get("friendly", []):
        children.append(_unit("friendly", name, kind, x, z, yaw, n, field))
        friendly.append(name)
    for name, kind, x, z, yaw, nearby in plan.get("helpers", []):
        children.append(_unit("helper", name, kind, x, z, yaw, n, field, {"_nearbyObjects": nearby}))
        helpers.append(name)
    for i, (kind, x, z, yaw) in enumerate(plan.get("cover", [])):
        c = instance("templates/cover/%s.json" % kind, "Cover%d" % (i + 1), (x, field.height(x, z), z), (0, yaw, 0))
        children.append(c)
    # One explosion area around each enemy, low enough that a falling shell enters it from above.
    areas = []
    for name, kind, x, z, yaw in plan["enemies"]:
        areas.append(obj("Area" + name, [{"type": "BoxCollider", "isTrigger": True, "size": [26, 12, 26],
                                           "center": [0, 5, 0]}], pos=(x, field.height(x, z), z),
                         layer="ExplosionArea"))
    children.append(obj("ExplosionAreas", children=areas))
    comp = {"type": "Level", "_level": n, "_terrainIndex": TERRAIN_ORDER.index(plan["terrain"]),
            "_mortarPoint": "FiringPoint", "_countBulletsPerEnemy": plan["per_enemy"],
            "enemies": enemies, "friendly": friendly, "_helperDamagebleUnits": helpers}
    return obj("Level%02d" % n, [comp], children, active=False)


def check():
    """Faults a designer should hear about before the game runs: reach, aim sweep, spacing, helper cycles."""
    problems = []
    for n, plan in enumerate(LEVELS, 1):
        units_at = {}
        for group in ("enemies", "friendly", "helpers"):
            for entry in plan.get(group, []):
                name, x, z = entry[0], entry[2], entry[3]
                if name in units_at:
                    problems.append("level %d: two units named %s" % (n, name))
                units_at[name] = (group, x, z)
                d = math.hypot(x - FIRE[0], z - FIRE[1])
                ang = math.degrees(math.atan2(x - FIRE[0], z - FIRE[1]))
                if not 25 <= d <= 100:
                    problems.append("level %d: %s is %.0f m away (25..100 m reach)" % (n, name, d))
                if abs(ang) > 27:
                    problems.append("level %d: %s is %.0f degrees off the firing line" % (n, name, ang))
        for name, (group, x, z) in units_at.items():
            if group != "friendly":
                continue
            for other, (g2, x2, z2) in units_at.items():
                if g2 == "enemies" and math.hypot(x - x2, z - z2) < 12:
                    problems.append("level %d: friendly %s stands %.1f m from enemy %s" % (
                        n, name, math.hypot(x - x2, z - z2), other))
        nearby = {h[0]: h[5] for h in plan.get("helpers", [])}

        def walk(name, seen):
            for nxt in nearby.get(name, []):
                if nxt not in units_at:
                    problems.append("level %d: %s names unknown unit %s" % (n, name, nxt))
                elif nxt in seen:
                    problems.append("level %d: helper chain loops back to %s" % (n, nxt))
                else:
                    walk(nxt, seen | {nxt})
        for h in nearby:
            walk(h, {h})
    return problems


def build(writer):
    for n, plan in enumerate(LEVELS, 1):
        writer.json("templates/levels/level%02d.json" % n, level(n, plan))


def level_objects():
    return [instance("templates/levels/level%02d.json" % n, "Level%02d" % n) for n in range(1, len(LEVELS) + 1)]
