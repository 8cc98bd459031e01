"""data/scenes/game.json: managers, installers, rig, mortar and gunner, terrains, levels and the eight screens."""
import levels
import sounds
import terrains
import ui
from common import instance, mesh, obj
from effects import dust, muzzle
from ui import (ACCENT, BLUE, DIM, GREEN, MUTED, PANEL, PANEL_LIGHT, RED, WHITE, button, icon, image, label,
                panel, rt, text)

# Classes of other subsystems still on their way: their components join the scene data as they land.
LANDED = {"mortar": True, "controls": True, "tutorials": True}

SCREEN_LISTS = {
    # The play screen's hints ride on the overlay; the other screens carry their own steps' hints.
    "_onGameStartObjects": ["UI/TopBar", "UI/Start"],
    "_playModeUiObjects": ["UI/TopBar", "UI/Shells", "UI/Play", "UI/Tutorial"],
    "_shootingUiObjects": ["UI/TopBar", "UI/Shells", "UI/Shooting"],
    "_scanningUiObjects": ["UI/Scanning"],
    "_winUiObjects": ["UI/Win"],
    "_lossUiObjects": ["UI/Loss"],
    "_onSagaMapObjects": ["UI/Map"],
    "_shopUiObjects": ["UI/TopBar", "UI/Shop"],
}


# The control panel's seven buttons; the panel listens to their clicks itself, so they bind nothing in data.
PANEL_BUTTONS = {
    "_shootButton": "UI/Play/FireButton#Button",
    "_scanningModeButton": "UI/Play/ScanButton#Button",
    "_playModeButton": "UI/Scanning/BackButton#Button",
    "_playAgainButton": "UI/Loss/Panel/PlayAgainButton#Button",
    "_nextLevelButton": "UI/Win/Panel/NextLevelButton#Button",
    "_shopOpenButton": "UI/Play/ShopButton#Button",
    "_shopClosebutton": "UI/Shop/Panel/CloseButton#Button",
}


def managers():
    level_paths = ["Levels/Level%02d" % n for n in range(1, len(levels.LEVELS) + 1)]
    comps = [
        {"type": "GameManager"},
        dict({"type": "UIManager", "_gameInfoUi": "UI#GameInfoUi"}, **SCREEN_LISTS),
        {"type": "CameraManager", "_animator": "Rig#Animator", "_stateDrivenCamera": "Rig#StateDrivenCamera",
         "_dragCamera": "Mortar/ScanRig#DragCamera", "_bulletFollowCamera": "Rig/Follow#VirtualCamera",
         "_onStartGamVirtualCamera": "Rig/Start#VirtualCamera", "_explosionCamera": "Rig/Explosion#VirtualCamera",
         "_aimingCamera": "Rig/Aim#VirtualCamera", "_scanningCamera": "Rig/Scan#VirtualCamera"},
        {"type": "LevelManager", "_terrains": ["Terrains/" + n for n, _, _ in terrains.TERRAINS],
         "_levels": level_paths},
        {"type": "MoneyManager", "_moneyIncrement": 100},
        # On an object active from the start, so the stored vibration switch applies before anything vibrates.
        {"type": "Settings", "vibrationToggle": "UI/Start/Settings/VibrationToggle#PenguinToggle",
         "volumeToggle": "UI/Start/Settings/VolumeToggle#PenguinToggle"},
    ]
    if LANDED["controls"]:
        comps[2]["_cameraShake"] = "Rig#CameraShake"
    return obj("Managers", comps)


def installers():
    m = {"type": "ManagersInstaller", "cameraManager": "Managers#CameraManager", "uIManager": "Managers#UIManager",
         "levelManager": "Managers#LevelManager", "gameManager": "Managers#GameManager",
         "moneyManager": "Managers#MoneyManager", "navigationManager": "UI/Markers#NavigationManager",
         "lineRendererManager": "UI/Map/Board/Path#LineRendererManager", "sagaMapManager": "UI/Map#SagaMapManager",
         "settings": "Managers#Settings"}
    m["shopManager"] = "UI/Shop#ShopManager"
    p = {"type": "PlayerInstaller", "_vorlaith": "Mortar#Mortar", "_playerJoystick": "UI#PlayerJoystick",
         "_upgradeButton": "UI/Play/UpgradePanel/UpgradeButton#UpgradeButton"}
    return obj("Installers", [m, p])


def world():
    sun = obj("Sun", [{"type": "Light", "color": [1.0, 0.96, 0.88, 1], "intensity": 1.05}], rot=(50, -35, 0))
    settings = obj("Environment", [{"type": "RenderSettings", "ambientLight": [0.52, 0.56, 0.64, 1], "fog": True,
                                    "fogColor": [0.69, 0.8, 0.88, 1], "fogStartDistance": 90,
                                    "fogEndDistance": 260}])
    cam = obj("Main Camera", [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 600,
                               "backgroundColor": [0.69, 0.8, 0.88, 1]}, {"type": "CameraBrain"}],
              pos=(0, 10, -70))
    return [sun, settings, cam, sea()]


# The sea spans 600 m around the ground and lies lower than any ground, which hides whatever of it lies under
# the footprint: so it is four strips around that footprint, and nothing is drawn there to be hidden.
SEA_HEIGHT = -6.6
SEA_SPAN = ((-300.0, 300.0), (-280.0, 320.0))  # x, z


def sea():
    lowest = min(min(f.samples) * terrains.SIZE[1] + terrains.ORIGIN[1] for f in terrains.FIELDS.values())
    assert lowest > SEA_HEIGHT, "ground %.2f m dips under the sea at %.2f m: the sea must span it too" % (
        lowest, SEA_HEIGHT)
    (x0, x1), (z0, z1) = SEA_SPAN
    gx0, gz0 = terrains.ORIGIN[0], terrains.ORIGIN[2]
    gx1, gz1 = gx0 + terrains.SIZE[0], gz0 + terrains.SIZE[2]
    strips = [("South", x0, x1, z0, gz0), ("North", x0, x1, gz1, z1), ("West", x0, gx0, gz0, gz1),
              ("East", gx1, x1, gz0, gz1)]
    # The plane primitive is 10 m square.
    return obj("Sea", children=[mesh(name, "Plane", "water", ((a + b) / 2, 0, (c + d) / 2),
                                     ((b - a) / 10, 1, (d - c) / 10)) for name, a, b, c, d in strips],
               pos=(0, SEA_HEIGHT, 0))


STATES = ["OnGameStart", "Aiming", "BulletFollow", "ExplosionCamera", "Scanning"]


def rig():
    clip = "resources/anim/rig_state.json"
    cameras = ["Rig/Start", "Rig/Aim", "Rig/Follow", "Rig/Explosion", "Rig/Scan"]
    comps = [{"type": "Animator", "states": {s: clip for s in STATES}, "defaultState": "OnGameStart"},
             {"type": "StateDrivenCamera", "animatedTarget": "Rig#Animator", "states": dict(zip(STATES, cameras)),
              "defaultBlend": 1.0}]
    if LANDED["controls"]:
        comps.append({"type": "CameraShake", "_virtualCameras": ["Rig/Start", "Rig/Aim", "Rig/Follow",
                                                                  "Rig/Explosion", "Rig/Scan"]})
    noise = {"type": "NoiseStage", "amplitudeGain": 0, "frequencyGain": 1, "positionAmplitude": [0.3, 0.3, 0.15],
             "rotationAmplitude": [1.2, 1.2, 0.6], "frequency": 9}

    def vcam(name, follow=None, look=None, offset=None, fov=55, pos=None, rot=None):
        c = {"type": "VirtualCamera", "fieldOfView": fov}
        if follow:
            c["follow"] = follow
        if look:
            c["lookAt"] = look
        comps = [c, noise]
        if offset is not None:
            comps.append({"type": "BodyStage", "followOffset": list(offset)})
        return obj(name, comps, pos=pos, rot=rot)

    children = [
        vcam("Start", "Mortar/StartEye", "Mortar/StartLook", (0, 0, 0), 50),
        vcam("Aim", "Mortar/Horizontal/AimEye", "Mortar/Horizontal/AimLook", (0, 0, 0), 55),
        # Starts where the aiming view stands; the firing sequence turns it onto the shell.
        vcam("Follow", "Mortar/Horizontal/AimEye", "Mortar/Horizontal/AimLook", (0, 0, 0), 58),
        vcam("Explosion", "Mortar/ExplosionPoint", "Mortar/ExplosionPoint", (0, 17, -21), 52),
        vcam("Scan", "Mortar/ScanRig/Home", "Mortar/ScanRig/Home", (0, 58, -14), 60, pos=(0, 58, -14)),
    ]
    return obj("Rig", comps, children)


def rig_clip():
    return {"type": "AnimationClip", "name": "rig_state", "duration": 1, "loop": True}


def mortar_model(prefix, a):
    # Two looks of the same mortar: olive field model below level 10, gunmetal with brass from level 10.
    body, dark = ("mortar", "mortar_dark") if a else ("mortar_steel", "mortar_brass")
    return body, dark


def mortar():
    base_a = mesh("PlateA", "Cylinder", "mortar_dark", (0, 0.1, -0.4), (1.3, 0.1, 1.3))
    base_b = mesh("PlateB", "Cylinder", "mortar_brass", (0, 0.1, -0.4), (1.4, 0.12, 1.4))
    barrel_a = mesh("BarrelA", "Cylinder", "mortar", (0, 0, 1.1), (0.34, 1.1, 0.34), (90, 0, 0))
    barrel_b = mesh("BarrelB", "Cylinder", "mortar_steel", (0, 0, 1.15), (0.4, 1.15, 0.4), (90, 0, 0))
    ring_a = mesh("RingA", "Cylinder", "mortar_dark", (0, 0, 1.95), (0.44, 0.08, 0.44), (90, 0, 0))
    ring_b = mesh("RingB", "Cylinder", "mortar_brass", (0, 0, 2.05), (0.5, 0.1, 0.5), (90, 0, 0))
    muzzle_fx = obj("Flash", [muzzle()])
    lula = obj("Lula", [{"type": "Animator", "states": {"Idle": "resources/anim/mortar_idle.json",
                                                        "MortarShoot": "resources/anim/mortar_shoot.json"},
                         "defaultState": "Idle"}],
               [barrel_a, barrel_b, ring_a, ring_b,
                obj("Muzzle", [sounds.source("fire", 0.55, spatial=True, min_distance=20)], [muzzle_fx],
                    pos=(0, 0, 2.25)),
                obj("UpLegR", pos=(0.12, -0.05, 1.2), children=[mesh("Tube", "Cylinder", "mortar_dark", (0, 0, 0.35),
                                                                      (0.08, 0.35, 0.08), (90, 0, 0))]),
                obj("UpLegL", pos=(-0.12, -0.05, 1.2), children=[mesh("Tube", "Cylinder", "mortar_dark", (0, 0, 0.35),
                                                                       (0.08, 0.35, 0.08), (90, 0, 0))])])
    barrel_pivot = obj("BarrelPivot", children=[lula], pos=(0, 0.25, -0.4), rot=(-55, 0, 0))
    legs = [obj("StandLegR", pos=(0.55, 0.05, 1.0), children=[mesh("Tube", "Cylinder", "mortar", (0, 0, 0.45),
                                                                     (0.12, 0.45, 0.12), (90, 0, 0))]),
            obj("StandLegL", pos=(-0.55, 0.05, 1.0), children=[mesh("Tube", "Cylinder", "mortar", (0, 0, 0.45),
                                                                      (0.12, 0.45, 0.12), (90, 0, 0))])]
    horizontal = obj("Horizontal", children=[barrel_pivot] + legs + [
        obj("AimEye", pos=(0, 10, -16)), obj("AimLook", pos=(0, 0, 42))])
    gunner = gunner_objects()
    box = obj("ShellBox", children=[mesh("Box", "Box", "shellbox", (0, 0.25, 0), (0.9, 0.5, 0.6)),
                                    mesh("Lid", "Box", "mortar_dark", (0, 0.52, -0.18), (0.92, 0.06, 0.3), (-30, 0, 0)),
                                    mesh("ShellA", "Capsule", "shell", (-0.2, 0.5, 0.08), (0.16, 0.2, 0.16)),
                                    mesh("ShellB", "Capsule", "shell", (0.2, 0.5, 0.08), (0.16, 0.2, 0.16))],
              pos=(-1.7, 0, -0.9), rot=(0, 20, 0))
    scan = obj("ScanRig", [{"type": "DragCamera", "_follow": "ScanRig/Home", "_dragSpeed": 4, "_maxRight": 40,
                            "_maxLeft": 40, "_maxForward": 45, "_maxBack": 35}], [obj("Home")], pos=(0, 0, 52),
               rot=(90, 0, 0))
    comps = [{"type": "Mortar"}]
    if LANDED["mortar"]:
        comps = [{"type": "Mortar", "_mortarUpgrade": "#MortarUpgrade", "_horizontalTrans": "Horizontal",
                  "_VerticalTrans": "Horizontal/BarrelPivot", "_bulletSpawnPoint": "Horizontal/BarrelPivot/Lula/Muzzle",
                  "_rightStandLeg": "Horizontal/StandLegR", "_leftStandLeg": "Horizontal/StandLegL",
                  "_rightUpLeg": "Horizontal/BarrelPivot/Lula/UpLegR", "_leftUpLeg": "Horizontal/BarrelPivot/Lula/UpLegL",
                  "_explosionPoint": "ExplosionPoint", "_shootEffects": ["Horizontal/BarrelPivot/Lula/Muzzle/Flash"],
                  "_shootSound": "Horizontal/BarrelPivot/Lula/Muzzle#AudioSource",
                  "_mortarLulaAnimator": "Horizontal/BarrelPivot/Lula#Animator",
                  "_tutorialTarget": "TargetMarker#MeshRenderer", "_red": "materials/marker_red",
                  "_green": "materials/marker_green", "_playerHumanoid": "Gunner#PlayerHumanoid"},
                 {"type": "MortarUpgrade", "_vorlaithDatas": ["resources/mortar/level%02d.json" % n for n in range(1, 11)],
                  "_currentMortarData": "resources/mortar/level01.json", "_maxLevel": 10, "meshController": "#MeshController"},
                 {"type": "MeshController",
                  "_meshRenderer_1": ["Base/PlateA", "Horizontal/BarrelPivot/Lula/BarrelA", "Horizontal/BarrelPivot/Lula/RingA"],
                  "_meshRenderer_2": ["Base/PlateB", "Horizontal/BarrelPivot/Lula/BarrelB", "Horizontal/BarrelPivot/Lula/RingB"]}]
    marker = obj("TargetMarker", [{"type": "MeshRenderer", "mesh": "Cylinder", "material": "materials/marker_red"}],
                 None, pos=(0, 0.2, 30),
                 scale=(2.4, 0.04, 2.4), active=False)
    # The mortar is a template: its references start below its root, so the scene only names the copy.
    return obj("Mortar", comps, [obj("Base", children=[base_a, base_b]), horizontal, gunner, box, scan,
                                 obj("StartEye", pos=(7.5, 3.6, -6.5)), obj("StartLook", pos=(0, 1.2, 3)),
                                 obj("ExplosionPoint", pos=(0, 0, 45)), marker])


def gunner_objects():
    # The gunner kneels beside the barrel: takes a shell from the box, drops it in, turns away at the shot.
    body = obj("Body", children=[
        mesh("Legs", "Box", "gunner", (0, 0.45, 0), (0.45, 0.9, 0.3)),
        mesh("Torso", "Box", "gunner", (0, 1.2, 0), (0.55, 0.65, 0.32)),
        mesh("Head", "Sphere", "gunner_skin", (0, 1.72, 0), (0.3, 0.32, 0.3)),
        mesh("Helmet", "Sphere", "gunner_helmet", (0, 1.8, 0), (0.38, 0.22, 0.4)),
        obj("ArmL", pos=(-0.36, 1.45, 0), children=[mesh("Arm", "Box", "gunner", (0, -0.28, 0), (0.14, 0.6, 0.16))]),
        obj("ArmR", pos=(0.36, 1.45, 0), children=[
            mesh("Arm", "Box", "gunner", (0, -0.28, 0), (0.14, 0.6, 0.16)),
            obj("Hand", pos=(0, -0.62, 0.05), children=[
                mesh("Prop", "Capsule", "shell", (0, 0, 0), (0.16, 0.22, 0.16))])])])
    comps = [{"type": "Animator", "states": {"Idle": "resources/anim/gunner_idle.json",
                                             "Shoot": "resources/anim/gunner_shoot.json"}, "defaultState": "Idle"}]
    if LANDED["mortar"]:
        comps.append({"type": "PlayerHumanoid", "_animator": "Gunner#Animator", "_layer": ["Ground"],
                      "_transform": "Gunner/Body", "_bullet": "Gunner/Body/ArmR/Hand/Prop", "_bulletsBox": "ShellBox",
                      "_bulletTarget": "Horizontal/BarrelPivot/Lula/Muzzle",
                      "_initBulletParrent": "Gunner/Body/ArmR/Hand", "_tweenTime": 0.2})
    return obj("Gunner", comps, [body], pos=(1.3, 0, -0.9), rot=(0, -70, 0))


# ---------------------------------------------------------------- screens
def top_bar():
    level = label("Level", "Level 1", "top", (0, -95), (520, 90), 64)
    targets = panel("Targets", "topleft", (200, -95), (360, 96), PANEL, 48, [
        icon("Icon", "icons/crosshair", "left", (52, 0), (64, 64), RED),
        label("Count", "0  TARGETS", "left", (215, 0), (260, 80), 38, WHITE)])
    money = panel("Money", "topright", (-180, -95), (310, 96), PANEL, 48, [
        icon("Coin", "icons/coin", "left", (52, 0), (68, 68)),
        label("Amount", "0$", "left", (185, 0), (220, 80), 50, WHITE)])
    return obj("TopBar", [rt(stretch=True)], [level, targets, money], active=False, layer="UI")


def shells_row():
    row = obj("Row", [rt("left", (120, 0), (720, 90), pivot=(0, 0.5)),
                      {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleLeft",
                       "controlChildWidth": False, "controlChildHeight": False}], layer="UI")
    counter = obj("Counter", [rt(stretch=True, size=(0, 0)),
                              {"type": "BulletDisplay", "item": "templates/ui/shell_icon.json", "dataParent": "UI/Shells/Counter/Row",
                               "activeColor": [1.0, 0.8, 0.36, 1], "inactiveColor": [0.35, 0.38, 0.44, 0.8]}],
                  [row], layer="UI")
    count = label("Left", "0", "left", (60, 0), (90, 80), 56, ACCENT)
    return panel("Shells", "top", (0, -215), (900, 110), PANEL, 40, [count, counter], active=False)


# Canvas units per frame the glide loses each second: a flick carries a few degrees, not the whole sweep.
SLIDER_DAMPING = 150


def slider_frame(name, anchor, pos, size, vertical, caption):
    # The Aiming component sizes the strip from the mortar's sweep; the mask shows the part inside the frame.
    strip = obj("Strip", [rt("center", (0, 0), (900, 110)), image(WHITE, sprite="ui/scale", image_type="Tiled")],
                layer="UI")
    # The strip slides along its parent's x: the vertical slider's track is the part turned a quarter, so
    # that x runs up the screen (the mask stays upright).
    inner = (size[1] - 24, size[0] - 24) if vertical else (size[0] - 24, size[1] - 24)
    track = obj("Track", [rt("center", (0, 0), inner)], [strip], rot=(0, 0, 90) if vertical else None, layer="UI")
    window = obj("Window", [rt(stretch=True, size=(-24, -24)), {"type": "RectMask"}], [track], layer="UI")
    pointer = icon("Pointer", "icons/marker", "left" if vertical else "top", (-14, 0) if vertical else (0, 14),
                   (56, 56), ACCENT)
    if vertical:
        pointer["transform"] = {"rotation": [0, 0, 90]}
    readout = panel("Readout", "top", (0, 95), (200, 120), PANEL, 36, [
        label("Value", "0", "top", (0, -42), (200, 70), 60, WHITE),
        label("Caption", caption, "bottom", (0, 22), (200, 40), 30, MUTED)])
    aiming = "UI/Play/%s#Aiming" % name
    # The whole frame is the handle (the strip may be shorter than its window); the drag goes on wherever the
    # finger wanders.
    comps = [rt(anchor, pos, size), image(PANEL, "RoundedRectangle", radius=36),
             {"type": "Aiming", "_angleText": "UI/Play/%s/Readout/Value#Text" % name,
              "_aimingType": "Vertical" if vertical else "Horizontal",
              "_scrolImage": "UI/Play/%s/Window/Track/Strip" % name, "_damping": SLIDER_DAMPING,
              "_minHupticInterval": 0.05, "_tickSound": "UI/Play/%s#AudioSource" % name},
             sounds.source("tick", 0.7),
             {"type": "PointerTrigger", "onPress": [{"target": aiming, "operation": "Enter"}],
              "onDrag": [{"target": aiming, "operation": "Drag"}],
              "onRelease": [{"target": aiming, "operation": "Up"}]}]
    return obj(name, comps, [window, pointer, readout], layer="UI")


components_key = "components"


def play_screen():
    horizontal = slider_frame("HorizontalSlider", "bottom", (-110, 120), (700, 130), False, "HEADING")
    vertical = slider_frame("VerticalSlider", "right", (-115, -130), (130, 760), True, "POWER")
    fire = button("FireButton", "bottomright", (-150, 170), (250, 250), RED, "FIRE", "icons/crosshair", 52,
                  circle=True, sprite_size=(120, 120))
    scan = button("ScanButton", "left", (115, 260), (170, 170), BLUE, "SCAN", "icons/scan", 38)
    shop = button("ShopButton", "left", (115, 50), (170, 170), ACCENT, "SHOP", "icons/shop", 38)
    upgrade = button("UpgradeOpen", "left", (115, -160), (170, 170), GREEN, "UPGRADE", "icons/upgrade", 34,
                     on_click=[{"target": "UI/Play/UpgradePanel", "setActive": True},
                               {"target": "Tutorials/Upgrade#UpgradeTutorial", "operation": "Done"}])
    return obj("Play", [rt(stretch=True)], [horizontal, vertical, fire, scan, shop, upgrade,
                                             upgrade_panel()], active=False, layer="UI")


def upgrade_panel():
    level = label("LevelText", "Lvl. 1", "top", (0, -210), (600, 90), 72, ACCENT)
    radius = label("RadiusText", "Explosion: 5", "top", (0, -310), (700, 70), 50, WHITE)
    price = label("PriceText", "300 $", "center", (60, 0), (300, 80), 56, WHITE)
    btn = button("UpgradeButton", "bottom", (0, 210), (520, 170), GREEN, None, None, extra=[
        {"type": "UpgradeButton", "_upgradePriceText": "UI/Play/UpgradePanel/UpgradeButton/PriceText#Text",
         "_damageRadiusText": "UI/Play/UpgradePanel/RadiusText#Text",
         "_levelText": "UI/Play/UpgradePanel/LevelText#Text",
         "_upgradeButton": "UI/Play/UpgradePanel/UpgradeButton#Button",
         "_upgradeSound": "UI/Play/UpgradePanel/UpgradeButton#AudioSource"}, sounds.source("upgrade", 0.9)],
                 children=[icon("Coin", "icons/coin", "left", (90, 0), (80, 80)), price,
                           label("Caption", "UPGRADE", "center", (60, 50), (300, 50), 36, WHITE)])
    close = button("CloseUpgrade", "topright", (-70, -70), (120, 120), RED, "X", None, 60, circle=True,
                   on_click=[{"target": "UI/Play/UpgradePanel", "setActive": False},
                             {"target": "Tutorials/CloseUpgrade#CloseUpgradeTutorial", "operation": "Done"}])
    title = label("Title", "MORTAR UPGRADE", "top", (0, -100), (800, 90), 64, WHITE)
    info = label("Info", "Bigger blast, longer reach", "top", (0, -390), (800, 60), 40, MUTED)
    return panel("UpgradePanel", "center", (0, 60), (860, 900), PANEL, 50,
                 [title, level, radius, info, btn, close] + tutorial_hints("UI/Play/UpgradePanel"), active=False)


def shooting_screen():
    hint = label("Hint", "FIRE!", "bottom", (0, 220), (600, 100), 80, ACCENT)
    return obj("Shooting", [rt(stretch=True)], [hint], active=False, layer="UI")


def scanning_screen():
    back = button("BackButton", "bottom", (0, 160), (420, 170), BLUE, "BACK", "icons/back", 48,
                  sprite_size=(80, 80))
    shells = panel("ShellsPanel", "topleft", (200, -100), (360, 110), PANEL, 44, [
        icon("Icon", "icons/shell", "left", (60, 0), (40, 80), ACCENT),
        label("Left", "0", "left", (130, 0), (120, 80), 56, WHITE),
        label("Word", "SHELLS", "left", (255, 0), (180, 60), 36, MUTED)])
    alt = panel("AltitudePanel", "topright", (-220, -100), (400, 110), PANEL, 44, [
        label("Alt", "0.0   FT.", "center", (0, 0), (380, 80), 48, WHITE)])
    hint = label("Hint", "Drag to look for targets", "bottom", (0, 330), (900, 70), 44, WHITE)
    return obj("Scanning", [rt(stretch=True)], [shells, alt, hint, back] + tutorial_hints("UI/Scanning"),
               active=False, layer="UI")


def result_panel(name, title, colour, caption, children, sprite, sting):
    backdrop = obj("Backdrop", [rt(stretch=True), image(DIM)], layer="UI")
    t = label("Title", title, "top", (0, -140), (860, 130), 96, colour)
    emblem = panel("Emblem", "top", (0, -330), (220, 220), colour, 110, [icon("Icon", sprite, size=(130, 130))])
    # The sting sounds as the screen comes up.
    return obj(name, [rt(stretch=True), sounds.source(sting, 0.9, play_on_enable=True)], [backdrop, panel("Panel", "center", (0, 40), (900, 1040), PANEL, 56,
                                                          [t, emblem] + children)], active=False, layer="UI")


def win_screen():
    reward = label("Reward", "0 $", "center", (0, -50), (700, 110), 96, ACCENT)
    reward_word = label("RewardWord", "REWARD", "center", (0, 50), (400, 60), 44, MUTED)
    money = panel("MoneyPanel", "center", (0, -190), (420, 96), PANEL_LIGHT, 48, [
        icon("Coin", "icons/coin", "left", (56, 0), (68, 68)),
        label("Amount", "0$", "left", (230, 0), (280, 80), 52, WHITE)])
    nxt = button("NextLevelButton", "bottom", (0, 130), (620, 180), GREEN, "NEXT LEVEL", None, 64)
    return result_panel("Win", "VICTORY", GREEN, "", [reward_word, reward, money, nxt], "icons/star", "win")


def loss_screen():
    msg = label("Message", "The enemy holds the field.", "center", (0, 0), (820, 70), 46, WHITE)
    tip = label("Tip", "Scan first, then aim for the red ones.", "center", (0, -90), (820, 60), 38, MUTED)
    again = button("PlayAgainButton", "bottom", (0, 130), (620, 180), ACCENT, "TRY AGAIN", None, 64)
    return result_panel("Loss", "MISSION FAILED", RED, "", [msg, tip, again], "icons/back", "loss")


MAP_POINTS = [(-260, -700), (0, -610), (250, -500), (60, -380), (-230, -270), (-40, -140), (230, -30),
              (40, 90), (-240, 200), (-30, 320), (240, 430), (20, 560)]


def map_screen():
    points = []
    for i, (x, y) in enumerate(MAP_POINTS):
        comps = [rt("center", (x, y), (130, 130)), image(WHITE, sprite="map/locked", raycast=False),
                 {"type": "LevelPointOnUI", "_image": "UI/Map/Board/Point%02d#Image" % (i + 1), "locked": "map/locked",
                  "unLocked": "map/unlocked", "completed": "map/completed"}]
        points.append(obj("Point%02d" % (i + 1), comps, [label("Number", str(i + 1), "bottom", (0, -30), (130, 56), 42,
                                                              WHITE)], layer="UI"))
    point_paths = ["UI/Map/Board/Point%02d" % (i + 1) for i in range(len(MAP_POINTS))]
    # The path through the points, laid out by the map each visit; opaque, so its joints do not show.
    path = obj("Path", [rt(stretch=True), {"type": "LineRenderer", "width": 14, "color": [0.96, 0.92, 0.78, 1]},
                        {"type": "LineRendererManager", "_lineRenderer": "UI/Map/Board/Path#LineRenderer",
                         "_linePints": point_paths}], layer="UI")
    player = obj("Player", [rt("center", MAP_POINTS[0], (110, 146), pivot=(0.5, 0.05)),
                            image(WHITE, sprite="map/player", raycast=False)], layer="UI")
    backdrop = obj("Backdrop", [rt(stretch=True), image([0.29, 0.45, 0.3, 1])], layer="UI")
    title = label("Title", "CAMPAIGN", "top", (0, -260), (800, 110), 90, WHITE)
    board = obj("Board", [rt("center", (0, -40), (900, 1500))], [path] + points + [player], layer="UI")
    saga = {"type": "SagaMapManager", "_levelPoints": point_paths, "_player": "UI/Map/Board/Player",
            "_moveSpeed": 1.2, "_lineRenderer": "UI/Map/Board/Path#LineRendererManager"}
    return obj("Map", [rt(stretch=True), saga], [backdrop, title, board], active=False, layer="UI")


# ---------------------------------------------------------------- tutorials
# (class, key, hint, host, finger position in the host from its centre, finger turn). A step's hint and finger
# live on the screen where its action is, so they only show while that screen is up.
TUTORIAL_STEPS = [
    ("AimingHorisontalTutorial", "TutorialShoot", "Drag HEADING to face a target", "UI/Tutorial",
     (-110, -880), 0),
    ("AimingVerticalTutorial", "TutorialShoot", "Slide POWER until the ring turns green", "UI/Tutorial",
     (425, -200), 0),
    ("ShootTutorial", "TutorialShoot", "Press FIRE!", "UI/Tutorial", (390, -720), 0),
    ("ScanningTutorial", "TutorialScan", "Lost them? SCAN from above", "UI/Tutorial", (-425, 160), 0),
    ("DragTutorial", "TutorialDrag", "Drag the map to find the red targets", "UI/Scanning", (0, -200), 0),
    ("BattleTutorial", "TutorialBattle", "Tap to start the battle", "UI/Start", (0, -640), 0),
    ("BulletShopTutorial", "TutorialShop", "Special shells are in the SHOP", "UI/Tutorial", (-425, -50), 0),
    ("InnerBulletBuyTutorial", "TutorialBuy", "Buy a shell for your next shot", "UI/Shop", (260, 80), 0),
    ("UpgradeTutorial", "TutorialUpgrade", "Open UPGRADE for a bigger blast", "UI/Tutorial", (-425, -260), 0),
    ("InnerUpgradeTutorial", "TutorialInnerUpgrade", "Upgrade your mortar", "UI/Play/UpgradePanel", (0, -390), 0),
    ("CloseUpgradeTutorial", "TutorialCloseUpgrade", "Close the panel and fight on", "UI/Play/UpgradePanel",
     (360, 315), 0),
]
# Where a host puts the hint panel: the start screen's top holds the title and the toggles, the upgrade panel
# is a box of its own.
HINT_PLACE = {"UI/Start": ("bottom", (0, 620)), "UI/Play/UpgradePanel": ("top", (0, 90))}


def _step_name(cls):
    return cls.replace("Tutorial", "")


def tutorial_hints(host):
    """The hint panels and fingers of the steps whose action is on this host."""
    out = []
    for cls, _, hint, h, finger, turn in TUTORIAL_STEPS:
        if h != host:
            continue
        n = _step_name(cls)
        anchor, pos = HINT_PLACE.get(host, ("top", (0, -440)))
        out.append(panel("Hint" + n, anchor, pos, (940, 120), [0.98, 0.97, 0.93, 0.95], 40, [
            label("Text", hint, "center", (0, 0), (900, 80), 44, [0.12, 0.14, 0.2, 1])], active=False))
        f = icon("Finger" + n, "icons/finger", "center", finger, (130, 130))
        if turn:
            f["transform"] = {"rotation": [0, 0, turn]}
        out.append(f)
    return out


def tutorial_objects():
    """The overlay with the play screen's hints, and the step objects that show them."""
    steps = []
    paths = {}
    for cls, _, _, host, _, _ in TUTORIAL_STEPS:
        n = _step_name(cls)
        paths[n] = (host + "/Hint" + n, host + "/Finger" + n)
    for cls, key, _, _, _, _ in TUTORIAL_STEPS:
        n = _step_name(cls)
        hint, finger = paths[n]
        # Showing a step hides every other step's hint and finger: one thing to do at a time, the newest.
        others = [p for m, pair in paths.items() if m != n for p in pair]
        steps.append(obj(n, [{"type": cls, "_actives": [hint], "_deactives": others, "_finger": finger,
                              "_saveKey": key}]))
    names = [_step_name(cls) for cls, _, _, _, _, _ in TUTORIAL_STEPS]
    manager = obj("Tutorials", [{"type": "TutorialManager", "_tutorials": ["Tutorials/" + n for n in names]}], steps)
    return obj("Tutorial", [rt(stretch=True)], tutorial_hints("UI/Tutorial"), active=False, layer="UI"), manager


def shop_screen():
    title = label("Title", "SHELL SHOP", "top", (0, -110), (800, 100), 80, WHITE)
    current = panel("Current", "top", (0, -420), (560, 120), PANEL_LIGHT, 50, [
        label("Word", "NEXT SHOT", "left", (160, 0), (280, 60), 40, MUTED),
        icon("ShellImage", "shells/standard", "right", (-90, 0), (48, 96))])
    items = obj("Items", [rt("top", (0, -530), (820, 800), pivot=(0.5, 1)),
                          {"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": "UpperCenter",
                           "controlChildWidth": False, "controlChildHeight": False}], layer="UI")
    close = button("CloseButton", "bottom", (0, 120), (480, 170), RED, "CLOSE", None, 60)
    shop = {"type": "ShopManager", "_vorlaithDatas": ["resources/shells/heavy.json", "resources/shells/cluster.json",
                                                    "resources/shells/incendiary.json"],
            "_bulletImage": "UI/Shop/Panel/Current/ShellImage#Image", "_shopItemPref": "templates/ui/shop_item.json",
            "_shopItemParrent": "UI/Shop/Panel/Items"}
    return obj("Shop", [rt(stretch=True), shop], [obj("Backdrop", [rt(stretch=True), image(DIM)], layer="UI"),
                                             panel("Panel", "center", (0, 0), (940, 1560), PANEL, 56,
                                                   [title, current, items, close])] + tutorial_hints("UI/Shop"),
               active=False, layer="UI")


def toggle(name, pos, sprite):
    path = "UI/Start/Settings/" + name
    # A plain button whose click flips the toggle; the toggle draws the on or off icon.
    pen = {"type": "PenguinToggle", "onIcon": sprite, "offIcon": sprite + "_off", "iconImage": path + "/Icon#Image"}
    return button(name, "top", pos, (140, 140), PANEL_LIGHT, None, sprite,
                  on_click=[{"target": path + "#PenguinToggle", "operation": "Switch"}], extra=[pen])


def start_screen():
    title = label("Title", "VORLAITH", "top", (0, -640), (1000, 170), 150, WHITE)
    sub = label("Subtitle", "Mortar command", "top", (0, -770), (900, 80), 56, ACCENT)
    play = button("PlayButton", "bottom", (0, 360), (640, 220), GREEN, "TAP TO PLAY", None, 72,
                  on_click=[{"target": "Managers#GameManager", "operation": "StartPlay"}])
    hint = label("Hint", "Aim with the strips, fire, and spare the blue ones.", "bottom", (0, 210), (1000, 60), 38,
                 WHITE)
    toggles = obj("Settings", [rt("topright", (-110, -470), (160, 380))], [
        toggle("VibrationToggle", (0, -80), "icons/vibration"), toggle("VolumeToggle", (0, -250), "icons/sound")],
        layer="UI")
    return obj("Start", [rt(stretch=True)], [title, sub, play, hint, toggles] + tutorial_hints("UI/Start"),
               active=False, layer="UI")


def markers():
    shell_marker = obj("ShellMarker", [rt("bottomleft", (0, 0), (70, 70)), {"type": "Target", "_image": "UI/Markers/ShellMarker/Picture"}],
                       [obj("Picture", [rt("center", (0, 0), (56, 56)), image(ACCENT, "Circle", raycast=False)],
                            layer="UI")], layer="UI")
    mortar_marker = obj("MortarMarker", [rt("bottomleft", (0, 0), (70, 70)), {"type": "Target"}], layer="UI")
    comps = [rt(stretch=True), {"type": "NavigationManager", "_enemyTargetPref": "templates/ui/marker_enemy.json",
                                "_allyTargetPref": "templates/ui/marker_friendly.json",
                                "_helperObjectsTarget": "templates/ui/marker_helper.json",
                                "_bulletTarget": "UI/Markers/ShellMarker#Target",
                                "_mortarTarget": "UI/Markers/MortarMarker#Target"}]
    return obj("Markers", comps, [shell_marker, mortar_marker], layer="UI")


def hud_component():
    return {"type": "GameInfoUi", "_bulletDisplay": "UI/Shells/Counter#BulletDisplay",
            "LevelText": "UI/TopBar/Level#Text", "_bulletsText": "UI/Shells/Left#Text",
            "_bulletOnScanModeText": "UI/Scanning/ShellsPanel/Left#Text", "_moneytext": "UI/TopBar/Money/Amount#Text",
            "_moneyText_2": "UI/Win/Panel/MoneyPanel/Amount#Text", "_enemyCountText": "UI/TopBar/Targets/Count#Text",
            "_altText": "UI/Scanning/AltitudePanel/Alt#Text", "_rewardText": "UI/Win/Panel/Reward#Text"}


def canvas():
    children = [markers(), top_bar(), shells_row(), play_screen(), shooting_screen(), scanning_screen(),
                start_screen(), win_screen(), loss_screen(), shop_screen(), map_screen(), tutorial_objects()[0]]
    return obj("UI", [{"type": "Canvas", "referenceResolution": [1080, 1920]}, {"type": "RectTransform"},
                      hud_component(),
                      dict({"type": "PlayerJoystick", "_horizontalAiming": "UI/Play/HorizontalSlider#Aiming",
                            "_verticalAiming": "UI/Play/VerticalSlider#Aiming"}, **PANEL_BUTTONS)], children,
               layer="UI")


def marker_template(colour, caption, sprite="icons/chevron"):
    return obj("Marker", [rt("bottomleft", (0, 0), (64, 64), pivot=(0.5, 0)),
                          {"type": "Target", "_image": "Picture", "_nameText": "Name"}],
               [obj("Picture", [rt("bottom", (0, 6), (56, 56)), image(colour, sprite=sprite, raycast=False)], layer="UI"),
                obj("Name", [rt("bottom", (0, 78), (320, 50)), text(caption, 34, colour)], active=False, layer="UI")],
               layer="UI")


def shell_icon():
    return obj("ShellIcon", [rt("center", (0, 0), (36, 72)), {"type": "BulletDisplayItem", "iconImage": "Icon#Image"}],
               [obj("Icon", [rt(stretch=True), image(WHITE, sprite="icons/shell", raycast=False)], layer="UI")],
               layer="UI")


def game_scene():
    # Wind over the battlefield for as long as the game scene runs; the other sounds are decoded meanwhile.
    ambient = obj("Ambient", [sounds.source("ambient", 0.35, play_on_enable=True, loop=True), sounds.preload()])
    objects = [installers(), managers(), ambient] + world() + [rig(), instance("templates/player/mortar.json", "Mortar"),
                                                     obj("Terrains", children=terrains.terrain_objects()),
                                                     obj("Levels", children=levels.level_objects()), canvas(),
                                                     tutorial_objects()[1]]
    # Screens and camera modes exist before the first game mode; the upgrade data is loaded before the sliders
    # size themselves from it; the steps subscribe before the chain starts.
    order = {"UIManager": -100, "CameraManager": -100, "MortarUpgrade": -50, "TutorialManager": 100}
    return {"name": "Game", "executionOrder": order, "objects": objects}


def anim_clips():
    idle = {"type": "AnimationClip", "name": "mortar_idle", "duration": 1, "loop": True}
    shoot = {"type": "AnimationClip", "name": "mortar_shoot", "duration": 0.5, "loop": False, "tracks": [
        {"path": "BarrelA", "property": "LocalPosition", "keys": [[0, [0, 0, 1.1]], [0.06, [0, 0, 0.8]], [0.5, [0, 0, 1.1]]]},
        {"path": "BarrelB", "property": "LocalPosition",
         "keys": [[0, [0, 0, 1.15]], [0.06, [0, 0, 0.85]], [0.5, [0, 0, 1.15]]]}]}
    g_idle = {"type": "AnimationClip", "name": "gunner_idle", "duration": 2.0, "loop": True, "tracks": [
        {"path": "Body/ArmL", "property": "LocalEulerAngles", "keys": [[0, [0, 0, 0]], [1, [-6, 0, 0]], [2, [0, 0, 0]]]},
        {"path": "Body/ArmR", "property": "LocalEulerAngles", "keys": [[0, [0, 0, 0]], [1, [-4, 0, 0]], [2, [0, 0, 0]]]}]}
    # Reach down to the box, lift the shell over the muzzle, let go, duck away as it fires.
    g_shoot = {"type": "AnimationClip", "name": "gunner_shoot", "duration": 1.6, "loop": False, "tracks": [
        {"path": "Body", "property": "LocalEulerAngles",
         "keys": [[0, [0, 0, 0]], [0.3, [0, -60, 0]], [0.7, [0, 0, 0]], [1.0, [0, 10, 0]], [1.3, [0, 30, 0]],
                  [1.6, [0, 0, 0]]]},
        {"path": "Body/ArmR", "property": "LocalEulerAngles",
         "keys": [[0, [0, 0, 0]], [0.3, [40, 0, 0]], [0.7, [-150, 0, 0]], [1.0, [-160, 0, 0]], [1.6, [0, 0, 0]]]},
        {"path": "Body/ArmL", "property": "LocalEulerAngles",
         "keys": [[0, [0, 0, 0]], [0.7, [-140, 0, 0]], [1.0, [-150, 0, 0]], [1.6, [0, 0, 0]]]}],
        "events": [{"time": 0.3, "call": "TakeBullet"}, {"time": 1.0, "call": "DropBullet"},
                   {"time": 1.3, "call": "OnShoot"}]}
    return {"mortar_idle": idle, "mortar_shoot": shoot, "gunner_idle": g_idle, "gunner_shoot": g_shoot,
            "rig_state": rig_clip()}


def build(writer):
    writer.json("scenes/game.json", game_scene())
    writer.json("templates/player/mortar.json", mortar())
    writer.json("templates/ui/marker_enemy.json", marker_template([1.0, 0.32, 0.25, 1], "ENEMY"))
    writer.json("templates/ui/marker_friendly.json", marker_template([0.3, 0.65, 1.0, 1], "FRIEND"))
    writer.json("templates/ui/marker_helper.json", marker_template([1.0, 0.8, 0.25, 1], "SUPPLY"))
    writer.json("templates/ui/shell_icon.json", shell_icon())
    for name, clip in anim_clips().items():
        writer.json("resources/anim/%s.json" % name, clip)
