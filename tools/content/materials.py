"""One palette for the whole game: flat colours, a few with the glow the scanning view switches on."""

# name: (colour, emission colour or None)
MATERIALS = {
    # ground and scenery
    "grass": ("#7fb05a", None), "grass_dark": ("#5f9148", None), "dirt": ("#b99c6b", None),
    "rock": ("#8c8a86", None), "rock_dark": ("#6d6b68", None), "trunk": ("#7a5638", None),
    "leaves": ("#4f8a3f", None), "leaves_light": ("#6aa34d", None), "sand": ("#d8c38e", None),
    "water": ("#5fa8c9", None), "concrete": ("#b3ada3", None), "sandbag": ("#c4ad7c", None),
    "wood": ("#9c7447", None), "roof": ("#a0503e", None),
    # enemy side: rust red with a red glow when scanned
    "enemy": ("#a8463a", "#ff3b2f"), "enemy_dark": ("#6e3029", "#b0241c"), "enemy_skin": ("#e0b48e", None),
    "enemy_cloth": ("#8f3d33", "#ff3b2f"),
    # friendly side: steel blue with a blue glow
    "friendly": ("#3f78b5", "#3aa0ff"), "friendly_light": ("#e9eef3", "#7cc4ff"),
    "friendly_cloth": ("#35659a", "#3aa0ff"), "medic_cross": ("#d8423a", None),
    # helper units: fuel orange and crate yellow with a warm glow
    "fuel": ("#e8912e", "#ffb02e"), "crate": ("#b58a45", "#ffc94a"), "crate_band": ("#e7c14b", "#ffd75e"),
    # shared unit parts
    "metal_dark": ("#3b3f45", None), "tyre": ("#2b2b2e", None), "glass": ("#9fc6d9", None),
    "char": ("#2f2b29", None), "char_light": ("#4a4440", None),
    # the mortar: olive for the field model, gunmetal and brass for the tenth level on
    "mortar": ("#566448", None), "mortar_dark": ("#3b4534", None), "mortar_steel": ("#6f7782", None),
    "mortar_brass": ("#c79b3b", None), "gunner": ("#4f6a3e", None), "gunner_skin": ("#e3b58f", None),
    "gunner_helmet": ("#3f5232", None), "shellbox": ("#6b5a34", None),
    # shells and the aiming marker
    "shell": ("#4e5a3e", None), "shell_band": ("#c8a13a", None), "shell_heavy": ("#4c5058", None),
    "shell_cluster": ("#e39b2f", None), "shell_fire": ("#d9452f", None),
    "marker_red": ("#ff4a3d", "#ff2a1a"), "marker_green": ("#47d36a", "#2aff5a"),
}


def build(writer):
    for name, (colour, emission) in MATERIALS.items():
        m = {"type": "Material", "color": colour}
        if emission:
            m["emissionColor"] = emission
        writer.json("resources/materials/%s.json" % name, m)
