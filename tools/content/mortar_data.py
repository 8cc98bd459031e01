"""Mortar upgrade levels, shop shell types (VorlaithData assets) and the shell templates they fire."""
import effects
import sounds
from common import mesh, obj

DAMAGEABLE = ["Units"]
IGNORED = ["IgnoreRaycast", "UI", "ExplosionArea", "Ragdoll", "Shell"]


def _burn(size, loudness):
    # Shown at the impact, so the blast is heard from there.
    return obj("Burn", [{"type": "Decal", "size": size},
                        sounds.source("explosion", loudness, spatial=True, play_on_enable=True, min_distance=40)],
               active=False)


def shell(name, body, band, radius=0.2, cluster=False, blast=1.0):
    # The whistle starts with the shell and ends when its body is hidden at the impact (or the cluster opens).
    visual = obj("Visual", children=[obj("Inner", [sounds.source("whistle", 0.8, spatial=True, play_on_enable=True,
                                                                 min_distance=12)], children=[
        mesh("Body", "Capsule", body, (0, 0, 0), (0.26, 0.32, 0.26), (90, 0, 0)),
        mesh("Band", "Cylinder", band, (0, 0, 0.12), (0.28, 0.04, 0.28), (90, 0, 0)),
        mesh("Fins", "Box", "metal_dark", (0, 0, -0.38), (0.36, 0.36, 0.12))])])
    comp = {"type": "Bullet", "_thisRGB": "#Rigidbody", "_visual": "Visual", "_forceMode": "VelocityChange",
            "_explosionEffect": "Blast", "_burnEffect": "Burn", "_innerVisuel": "Visual/Inner"}
    children = [visual, obj("Blast", [effects.blast(blast)]), _burn(4.0 * blast, 1.0)]
    if cluster:
        comp.update({"_hasHelperBullets": True, "_helperBulletTransform": "templates/shells/bomblet.json",
                     "_hepperBulletsPoints": ["Spread/P%d" % i for i in range(1, 5)]})
        children.append(obj("Spread", children=[obj("P%d" % (i + 1), pos=p) for i, p in
                                                enumerate([(2.6, 0, 0), (-2.6, 0, 0), (0, 2.6, 0), (0, -2.6, 0)])]))
    # Mass 1 and no drag: the shell flies the arc the prediction computes.
    comps = [{"type": "Rigidbody", "mass": 1, "drag": 0, "angularDrag": 0, "useGravity": True},
             {"type": "SphereCollider", "radius": radius}, comp]
    return obj(name, comps, children, layer="Shell")


def bomblet():
    return obj("Bomblet", [{"type": "HelperBullet", "_explosionEffect": "Blast", "_visual": "Visual",
                            "_burnEffect": "Burn"}],
               [obj("Visual", children=[mesh("Ball", "Sphere", "shell_cluster", (0, 0, 0), (0.3, 0.3, 0.3))]),
                obj("Blast", [effects.blast(0.7, 24)]), _burn(2.6, 0.6)], layer="Shell")


def _data(level, price, radius, min_h, max_h, min_v, max_v, min_f, max_f, bullet, image, name, increment=1.0):
    return {"type": "VorlaithData", "_level": level, "_price": price, "_damageRadius": radius,
            "_damagebleLayerMask": DAMAGEABLE, "_ignorLayer": IGNORED, "_forcePowerIncrement": increment,
            "_bullet": bullet, "_minHorizontal": min_h, "_maxHorizontal": max_h, "_minVertical": min_v,
            "_maxVertical": max_v, "_minForce": min_f, "_maxFoce": max_f, "_bulletImage": image, "_bulletName": name}


def upgrade_levels():
    # Level 1 reaches every target of every level; each level after it widens the blast and the reach.
    out = []
    for lvl in range(1, 11):
        price = 0 if lvl == 1 else 250 + (lvl - 2) * 150
        radius = round(4.5 + (lvl - 1) * 0.5, 2)
        sweep = 30 + (lvl - 1)
        out.append(_data(lvl, price, radius, -sweep, sweep, 45, 65, 15, 38 + (lvl - 1) * 0.8,
                         "templates/shells/standard.json", "shells/standard", "Standard shell"))
    return out


def shop_shells():
    return {
        "heavy": _data(1, 150, 8, -30, 30, 45, 65, 15, 38, "templates/shells/heavy.json", "shells/heavy", "Heavy shell"),
        "cluster": _data(1, 250, 8, -30, 30, 45, 65, 15, 38, "templates/shells/cluster.json", "shells/cluster",
                         "Cluster shell"),
        "incendiary": _data(1, 200, 8, -30, 30, 45, 65, 15, 38, "templates/shells/incendiary.json",
                            "shells/incendiary", "Incendiary shell"),
    }


def shop_item():
    from ui import ACCENT, GREEN, PANEL_LIGHT, WHITE, image, label, rt
    return obj("ShopItem", [rt("center", (0, 0), (800, 190)), image(PANEL_LIGHT, "RoundedRectangle", radius=40),
                            {"type": "ShopItem", "_image": "Picture#Image", "_priceText": "Buy/Price#Text",
                             "_bulletName": "Name#Text", "_button": "Buy#Button", "_buySound": "#AudioSource"},
                            sounds.source("purchase", 0.9)],
               [obj("Picture", [rt("left", (90, 0), (70, 140)), image(WHITE, raycast=False)], layer="UI"),
                label("Name", "", "left", (330, 0), (360, 80), 46, WHITE, "MiddleLeft"),
                obj("Buy", [rt("right", (-140, 0), (240, 140)), image(GREEN, "RoundedRectangle", radius=40),
                            {"type": "Button", "clickSound": sounds.CLICK}], [label("Price", "0 $", "center", (0, 0), (230, 80), 50, WHITE)],
                    layer="UI")], layer="UI")


def build(writer):
    for d in upgrade_levels():
        writer.json("resources/mortar/level%02d.json" % d["_level"], d)
    for name, d in shop_shells().items():
        writer.json("resources/shells/%s.json" % name, d)
    writer.json("templates/shells/standard.json", shell("Shell", "shell", "shell_band"))
    writer.json("templates/shells/heavy.json", shell("HeavyShell", "shell_heavy", "shell_fire", 0.24, blast=1.4))
    writer.json("templates/shells/cluster.json", shell("ClusterShell", "shell_cluster", "metal_dark", cluster=True))
    writer.json("templates/shells/incendiary.json", shell("FireShell", "shell_fire", "shell_band", blast=1.2))
    writer.json("templates/shells/bomblet.json", bomblet())
    writer.json("templates/ui/shop_item.json", shop_item())
