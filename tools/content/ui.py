"""UI building blocks on the 1080x1920 reference canvas."""
import sounds
from common import obj

PANEL = [0.09, 0.12, 0.18, 0.9]
PANEL_LIGHT = [0.16, 0.2, 0.28, 0.92]
ACCENT = [0.95, 0.63, 0.24, 1]
GREEN = [0.3, 0.76, 0.42, 1]
RED = [0.89, 0.34, 0.3, 1]
BLUE = [0.24, 0.56, 0.84, 1]
WHITE = [1, 1, 1, 1]
MUTED = [0.7, 0.75, 0.82, 1]
DIM = [0.03, 0.04, 0.07, 0.6]

# Anchor presets: where on the parent a rectangle is pinned.
ANCHORS = {"center": (0.5, 0.5), "top": (0.5, 1), "bottom": (0.5, 0), "left": (0, 0.5), "right": (1, 0.5),
           "topleft": (0, 1), "topright": (1, 1), "bottomleft": (0, 0), "bottomright": (1, 0)}


def rt(anchor="center", pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        size = (0, 0) if size == (100, 100) else size
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": list(size),
                "anchoredPosition": list(pos)}
    a = ANCHORS[anchor]
    c = {"type": "RectTransform", "anchorMin": list(a), "anchorMax": list(a), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot is not None:
        c["pivot"] = list(pivot)
    return c


def image(color=WHITE, shape=None, sprite=None, radius=None, raycast=None, image_type=None):
    c = {"type": "Image", "color": list(color)}
    if shape:
        c["shape"] = shape
    if radius is not None:
        c["cornerRadius"] = radius
    if sprite:
        c["sprite"] = sprite
    if raycast is not None:
        c["raycastTarget"] = raycast
    if image_type:
        c["imageType"] = image_type
    return c


def text(value, size=52, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color), "alignment": align, "wrap": False,
            "raycastTarget": False}


def label(name, value, anchor="center", pos=(0, 0), size=(600, 80), font=52, color=WHITE, align="MiddleCenter",
          active=None):
    return obj(name, [rt(anchor, pos, size), text(value, font, color, align)], active=active, layer="UI")


def panel(name, anchor="center", pos=(0, 0), size=(900, 600), color=PANEL, radius=40, children=None, active=None,
          extra=()):
    comps = [rt(anchor, pos, size), image(color, "RoundedRectangle", radius=radius)] + list(extra)
    return obj(name, comps, children, active=active, layer="UI")


def icon(name, sprite, anchor="center", pos=(0, 0), size=(80, 80), color=WHITE, active=None):
    return obj(name, [rt(anchor, pos, size), image(color, sprite=sprite, raycast=False)], active=active, layer="UI")


def button(name, anchor, pos, size, color, caption=None, sprite=None, font=56, on_click=None, circle=False,
           caption_color=WHITE, children=None, interactable=None, sprite_size=None, caption_pos=(0, 0), extra=()):
    shape = "Circle" if circle else "RoundedRectangle"
    btn = {"type": "Button", "normalColor": [1, 1, 1, 1], "clickSound": sounds.CLICK,
           "pressedColor": [0.78, 0.78, 0.78, 1], "disabledColor": [0.5, 0.5, 0.5, 0.75]}
    if on_click:
        btn["onClick"] = on_click
    if interactable is not None:
        btn["interactable"] = interactable
    comps = [rt(anchor, pos, size), image(color, shape, radius=None if circle else min(size) * 0.3), btn] + list(extra)
    kids = []
    if sprite:
        s = sprite_size or (min(size) * 0.55, min(size) * 0.55)
        kids.append(icon("Icon", sprite, pos=(0, (size[1] * 0.1 if caption else 0)), size=s))
    if caption:
        y = -size[1] * 0.28 if sprite else 0
        kids.append(label("Caption", caption, pos=(caption_pos[0], caption_pos[1] + y), size=(size[0], font * 1.3),
                          font=font, color=caption_color))
    return obj(name, comps, kids + list(children or []), layer="UI")
