"""The scene objects of the illusion collection, built from its entries (assets/illusions/
collection.json): one object per illusion under Canvas/Play/Illusions (pictures, motion drivers,
fixation mark, name, how-to-look text), the GameMode's illusionList in the same order, and one card
per illusion in the carousel's content. illusion_collection.py writes them into the scene file.

A picture is laid out by the function LAYOUTS[entry["picture"]["generator"]], which gets the
picture's fields and returns the illusion's parts (scene objects, drawn in order). The drivers come
from the entry itself, with targets named relative to the illusion object. Positions are canvas
units from the screen's centre, y up; the stage's centre is STAGE.
"""
import math

import illusion_geometry as geo

PLAY = "Canvas/Play/Illusions"
CARDS = "Canvas/Choose/Carousel/Content"
STAGE = 40  # y of the picture's centre
MIST = "#C9C2F0"
FRAME = "#0B0820"  # the dark card behind windowed pictures
TEXT_BACK = "#140F2DE6"  # under the name and hint where the picture reaches behind them
# The play screen's title sits in the top row between its round buttons (their inner edges are 350
# from the centre), on up to two lines; the countdown goes under it.
TITLE_SIZE = (660, 150)
TITLE_Y = 830
TITLE_FONT = 52
# A card: thumbnail, name (two lines for the longest) and its button, each clear of the next.
THUMB = (580, 140)  # side, y
CARD_NAME = ((720, 130), (0, -235))  # size, position


# ---------------------------------------------------------------- building blocks

def rect(size, pos=(0, 0)):
    return {"type": "UiRect", "sizeDelta": [round(size[0], 3), round(size[1], 3)],
            "anchoredPosition": [round(pos[0], 3), round(pos[1], 3)]}


def image(sprite=None, color=None, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = "sprites/" + sprite
    if color:
        c["color"] = color
    c["raycastTarget"] = False
    c.update(extra)
    return c


def obj(name, components, children=None, rotation=None, scale=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    o["components"] = components
    if children:
        o["children"] = children
    return o


def picture(name, sprite, size, pos=(0, STAGE), color=None, **kw):
    return obj(name, [rect(size, pos), image(sprite, color)], **kw)


def quartered(name, sprite, pos=(0, STAGE), radius=geo.Q):
    """A disc drawn from its upper-right quarter, shown four times turned about the disc's centre."""
    quarters = []
    m = geo.QUARTER_MARGIN
    for k, (sx, sy) in enumerate(((1, 1), (-1, 1), (-1, -1), (1, -1))):
        centre = (sx * (radius - m) / 2, sy * (radius - m) / 2)
        quarters.append(obj("Q%d" % k, [rect((radius + m, radius + m), centre),
                                        image("illusions/" + sprite)], rotation=90 * k or None))
    return obj(name, [rect((2 * radius, 2 * radius), pos)], quarters)


def dot(name, size, color, pos=(0, STAGE)):
    return obj(name, [rect((size, size), pos), image("dot", color)])


def frame(name, size, pos=(0, STAGE)):
    return obj(name, [rect(size, pos), image("card", FRAME, imageType="Sliced")])


def bar(name, size, pos):
    return obj(name, [rect(size, pos), image(None, FRAME)])


# ---------------------------------------------------------------- the layouts, by generator name

def disc_layout(p):
    """A disc picture drawn as one quarter (p["sprite"]), e.g. a spiral."""
    return [quartered("Picture", p["sprite"])]


def tunnel_layout(p):
    """Eight bands of one checkered tunnel band, each TUNNEL_BAND times the one inside it, so that
    together they tile the scales 0.01 .. 120 that the zoom wraps between."""
    bands = []
    for k in range(geo.TUNNEL_BANDS):
        s = round(0.01 * geo.TUNNEL_BAND ** (k + 0.5), 5)
        bands.append(picture("Band%d" % k, "illusions/tunnel", (geo.TUNNEL_SIZE, geo.TUNNEL_SIZE), scale=[s, s]))
    return bands


def snakes_layout(p):
    """Six rotating-snakes discs, neighbours mirrored so that they turn opposite ways."""
    discs = []
    for i, y in enumerate((410, 0, -410)):
        for j, x in enumerate((-205, 205)):
            discs.append(picture("Disc%d" % len(discs), "illusions/snake", (400, 400), (x, STAGE + y),
                                 scale=[-1, 1] if (i + j) % 2 else None))
    return discs


def waterfall_layout(p):
    """A grating one period taller than its window, sliding down by one period, between two columns
    of still rocks to look at afterwards; dark bars above and below hide the grating's ends."""
    period = geo.WATERFALL_PERIOD
    tall = period * geo.WATERFALL_PERIODS
    window = (geo.WATERFALL_FLOW, tall - period)
    start = period / 2  # the picture starts one period above the window and slides down by one
    rock_w, rock_h = geo.ROCKS_SIZE
    rock_x = (window[0] + rock_w) / 2
    return [frame("Frame", (window[0] + 2 * rock_w + 80, window[1] + 2 * period + 40)),
            picture("Picture", "illusions/waterfall", (window[0], tall), (0, STAGE + start)),
            bar("Top", (window[0], period + 4), (0, STAGE + window[1] / 2 + (period + 4) / 2)),
            bar("Bottom", (window[0], period + 4), (0, STAGE - window[1] / 2 - (period + 4) / 2)),
            picture("RocksLeft", "illusions/rocks", (rock_w, rock_h), (-rock_x, STAGE)),
            picture("RocksRight", "illusions/rocks", (rock_w, rock_h), (rock_x, STAGE), scale=[-1, 1])]


def cafe_layout(p):
    """Rows of tiles on grey mortar, every other row half a period out; bars hide the rows' ends."""
    tile, row_h, mortar, rows, width, row_w = 100, 100, 6, 9, 1000, 1200
    parts = [obj("Mortar", [rect((width, rows * row_h + mortar), (0, STAGE)), image(None, "#8A8A8A")])]
    for k in range(rows):
        y = STAGE + (k - (rows - 1) / 2) * row_h
        x = -tile if k % 2 else 0  # moving rows start one tile to the left, half a period out
        parts.append(picture("Row%d" % k, "illusions/cafe_row", (row_w, row_h - mortar), (x, y)))
    return parts + [bar("Left", (200, rows * row_h + 40), (-width / 2 - 100, STAGE)),
                    bar("Right", (200, rows * row_h + 40), (width / 2 + 100, STAGE))]


def blindness_layout(p):
    """A lattice of crosses in a disc and three still yellow targets around the centre."""
    targets = [dot("Yellow%d" % k, 40, "#FFE000", (240 * math.sin(2 * math.pi * k / 3),
                                                    STAGE + 240 * math.cos(2 * math.pi * k / 3)))
               for k in range(3)]
    return [quartered("Lattice", "lattice")] + targets


def barber_layout(p):
    """45-degree stripes behind a 1:4 window; the picture covers the window through one tile's slide."""
    pole_w, pole_h = geo.BARBER_WINDOW
    pic_w = pole_w + 180
    x0 = -85
    return [frame("Frame", (pole_w + 480, pole_h + 80)),
            picture("Picture", "illusions/barber", (pic_w, pole_h), (x0, STAGE)),
            bar("Left", (240, pole_h), (-pole_w / 2 - 120, STAGE)),
            bar("Right", (240, pole_h), (pole_w / 2 + 120, STAGE))]


def feet_layout(p):
    """Vertical stripes and two bars one stripe period long, a dark and a light one."""
    foot = (60, 40)
    return [picture("Stripes", "illusions/feet_stripes", (1000, 700)),
            obj("Blue", [rect(foot, (-470, STAGE + 100)), image(None, "#1A237E")]),
            obj("Yellow", [rect(foot, (-470, STAGE - 100)), image(None, "#FFEB3B")])]


def breathing_layout(p):
    """A square turning behind one amber surround whose window is a cross: four covers over the
    square's corners, and caps that close the cross's arms inside the circle the corners run on,
    so no corner ever shows."""
    side, arm, reach = geo.BREATHING_SQUARE, geo.BREATHING_ARM, geo.BREATHING_WINDOW
    cover = 400
    outer = arm + cover  # the surround's half-size
    amber = "#FFB84C"
    parts = [obj("Square", [rect((side, side), (0, STAGE)), image(None, "#3A5BF0")])]
    parts += [obj("Cover%d" % k, [rect((cover, cover), (sx * (arm + cover / 2), STAGE + sy * (arm + cover / 2))),
                                  image(None, amber)])
              for k, (sx, sy) in enumerate(((1, 1), (-1, 1), (-1, -1), (1, -1)))]
    cap = outer - reach
    for k, (sx, sy) in enumerate(((0, 1), (-1, 0), (0, -1), (1, 0))):
        size = (2 * arm + 20, cap) if sx == 0 else (cap, 2 * arm + 20)
        centre = (sx * (reach + cap / 2), STAGE + sy * (reach + cap / 2))
        parts.append(obj("Cap%d" % k, [rect(size, centre), image(None, amber)]))
    return parts


def cone_layout(p):
    """Nested discs whose centres step out along one radius, turned as one group."""
    discs = []
    for i in range(8):
        rad = 450 * (1 - i / 8)
        discs.append(obj("Disc%d" % i, [rect((2 * rad, 2 * rad), (200 * i / 8, 0)),
                                        image("illusions/disc", ["#2E1D63", "#6C4CF1"][i % 2])]))
    return [obj("Rings", [rect((900, 900), (0, STAGE))], discs)]


def moire_layout(p):
    """Two identical ring gratings on a white disc, each one whole picture (quarters would overlap
    into dark seams); the second circles in an orbit and is small enough to stay on the paper."""
    size = (2 * geo.Q, 2 * geo.Q)
    return [picture("Paper", "illusions/disc", size),
            picture("Fixed", "illusions/rings", size),
            obj("Orbit", [rect(size, (0, STAGE))],
                [picture("Rings", "illusions/rings_inner", size, (geo.MOIRE_SHIFT, 0))])]


def ouchi_layout(p):
    """The Ouchi picture in a group, so that two swings at right angles, a quarter cycle apart,
    make it tremble on a small circle."""
    size = (960, 960)
    return [obj("Jitter", [rect(size, (0, STAGE))], [picture("Picture", "illusions/ouchi", size, (0, 0))])]


def troxler_layout(p):
    """Blurred spots in a ring on grey."""
    spots = []
    count = p["spots"]
    for k in range(count):
        a = 2 * math.pi * k / count
        spots.append(picture("Spot%d" % k, "illusions/blur", (120, 120),
                             (330 * math.cos(a), STAGE + 330 * math.sin(a)), color="#DB59DB"))
    return [obj("Grey", [rect((960, 960), (0, STAGE)), image(None, "#9E9E9E")])] + spots


LAYOUTS = {
    "disc": disc_layout, "tunnel": tunnel_layout, "snakes": snakes_layout, "waterfall": waterfall_layout,
    "cafe": cafe_layout, "blindness": blindness_layout, "barber": barber_layout, "feet": feet_layout,
    "breathing": breathing_layout, "cone": cone_layout, "moire": moire_layout,
    "ouchi": ouchi_layout, "troxler": troxler_layout,
}

import illusion_classics  # noqa: E402 (its layouts use the building blocks above)

LAYOUTS.update(illusion_classics.LAYOUTS)


# ---------------------------------------------------------------- fixation marks and drivers

def fixation(mark):
    """The mark the viewer keeps the eyes on: a dot or a cross. A blinking dot carries a shade that
    a flip-book turns on and off over it (the flip-book sets its own image's colour to white, so the
    dot keeps its colour on an image of its own)."""
    pos = (0, STAGE)
    if mark["mark"] == "cross":
        size, color, thick = mark["size"], mark["color"], max(2, round(mark["size"] / 6))
        return [obj("CrossH", [rect((size, thick), pos), image(None, color)]),
                obj("CrossV", [rect((thick, size), pos), image(None, color)])]
    fix = dot("Fixation", mark["size"], mark["color"])
    blink = mark.get("blink")
    if blink:
        fix["children"] = [obj("Shade", [rect((mark["size"], mark["size"])), image("illusions/clear"), {
            "type": "HAnimator", "frameList": [
                {"sprite": "sprites/illusions/clear", "timeMin": blink["on"], "timeMax": blink["on"]},
                {"sprite": "sprites/illusions/shade", "timeMin": blink["off"], "timeMax": blink["off"]}]}])]
    return [fix]


# The list field and the picture field of each driver's scene form.
DRIVER_FIELDS = {"GMove": ("moves", "img"), "GRotation": ("rotats", "rect"), "GScale": ("scale", "rect"),
                 "GSwing": ("swings", "rect"), "GStep": ("steps", "rect")}


def path(obj_name, target):
    return "/".join([PLAY, obj_name, target])


def driver_components(entry):
    """The entry's drivers in the scene's form: one component per driver type, its list holding one
    set per target in the entry's order."""
    comps = {}
    for d in entry.get("drivers", []):
        kind = d["type"]
        list_field, target_field = DRIVER_FIELDS[kind]
        targets = d["targets"] if "targets" in d else [d["target"]]
        fields = {k: v for k, v in d.items() if k not in ("type", "target", "targets")}
        comp = comps.setdefault(kind, {"type": kind, list_field: []})
        spread = fields.pop("spreadPhase", False)  # the targets' phases evenly over one cycle
        if "frames" in fields:  # GStep's frames, named like targets (null: a step showing none)
            fields["frames"] = [path(entry["object"], f) if f else None for f in fields["frames"]]
        for k, t in enumerate(targets):
            own = dict(fields, phase=round(fields.get("phase", 0) + k / len(targets), 6)) if spread else fields
            comp[list_field].append(dict({target_field: path(entry["object"], t)}, **own))
    return list(comps.values())


# ---------------------------------------------------------------- objects and cards

def text(value, russian, size, translations, **extra):
    """A Text in English whose LocalizeText takes its Russian from the text table; the Russian goes
    into `translations` for that table."""
    t = {"type": "Text", "text": value, "fontSize": size}
    t.update(extra)
    translations[value] = russian
    return [t, {"type": "LocalizeText"}]


def illusion_object(entry, translations):
    comps = [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]
    comps += driver_components(entry)
    p = entry["picture"]
    parts = LAYOUTS[p["generator"]](p)
    if entry.get("fixation"):
        parts += fixation(entry["fixation"])
    if p.get("textBacks"):
        parts += [obj("NameBack", [rect((1040, 300), (0, 790)), image("card", TEXT_BACK, imageType="Sliced")]),
                  obj("HintBack", [rect((1040, 150), (0, -640)), image("card", TEXT_BACK, imageType="Sliced")])]
    name, hint = entry["name"], entry["hint"]
    parts += [
        obj("Name", [rect(TITLE_SIZE, (0, TITLE_Y))] +
            text(name["en"], name["ru"], TITLE_FONT, translations, fontStyle="Bold", alignment="MiddleCenter")),
        obj("Hint", [rect((1040, 130), (0, -640))] +
            text(hint["en"], hint["ru"], 36, translations, color=MIST, alignment="MiddleCenter")),
    ]
    return obj(entry["object"], comps, parts, active=False)


def card_object(index, entry, translations):
    """A carousel card: thumbnail, name and its lock button, which shows a padlock (unlocked by an
    advertisement) or a price badge when the card is locked."""
    button = "%s/Card%d/choose" % (CARDS, index)
    name = entry["name"]
    return obj("Card%d" % index, [
        {"type": "UiRect", "sizeDelta": [760, 1000]},
        image("card", "#221A45F0", imageType="Sliced"),
    ], [
        obj("Thumb", [rect((THUMB[0], THUMB[0]), (0, THUMB[1])),
                      image("illusions/thumb_" + entry["card"]["thumb"], preserveAspect=True)]),
        obj("Name", [rect(*CARD_NAME)] +
            text(name["en"], name["ru"], 48, translations, fontStyle="Bold", alignment="MiddleCenter")),
        obj("choose", [
            rect((520, 150), (0, -400)),
            {"type": "Image", "sprite": "sprites/button", "color": "#FF5D73", "imageType": "Sliced",
             "raycastTarget": True},
            {"type": "Button", "colors": {"normal": "#FFFFFF", "pressed": "#C8C4D8", "disabled": "#FFFFFF"}},
            {"type": "HButtonLock", "nameObject": "choose", "id": index, "soundNames": [""],
             "typeButton": "openAllChoose", "lockImage": button + "/Padlock:Image",
             "coinObj": button + "/Badge", "costText": button + "/Badge/Price:Text"},
        ], [
            obj("Icon", [rect((76, 76), (-160, 4)), image("icon_eye")]),
            obj("Label", [rect((340, 90), (44, 4))] +
                text("WATCH", "СМОТРЕТЬ", 50, translations, fontStyle="Bold", alignment="MiddleCenter")),
            obj("Padlock", [rect((120, 120), (250, 830)),
                            image("circle", "#221A45E6", preserveAspect=True)], [
                obj("Icon", [rect((64, 64), (0, 2)), image("icon_lock")]),
            ]),
            obj("Badge", [rect((220, 96), (240, 830)), image("pill", "#221A45E6", imageType="Sliced")], [
                obj("Coin", [rect((64, 64), (-60, 0)), image("coin", preserveAspect=True)]),
                obj("Price", [rect((120, 80), (34, 0)),
                              {"type": "Text", "text": "0", "fontSize": 44, "fontStyle": "Bold",
                               "color": "#FFC83D", "alignment": "MiddleCenter"}]),
            ]),
        ]),
    ])


def illusion_list(entries):
    return [PLAY + "/" + e["object"] for e in entries]
