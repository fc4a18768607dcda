"""Authors the illusion collection in assets/scenes/main.json: one object per illusion under
Canvas/Play/Illusions (pictures, motion drivers, name, how-to-look text, fixation mark), the
GameMode's illusionList in the same order, and one card per illusion in the carousel's content.

Only those three places of the file are rewritten; everything else keeps its text. Called by
tools/make_illusions.py, whose picture sizes and periods the drivers' parameters are computed from.
Positions are canvas units from the screen's centre, y up; the stage's centre is STAGE.
"""
import json
import math
import os
import re

import make_illusions as art

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes", "main.json")
TEXTS_RU = os.path.join(os.path.dirname(SCENE), "..", "texts", "ru.json")
PLAY = "Canvas/Play/Illusions"
STAGE = 40  # y of the picture's centre
NIGHT = "#140F2D"
MIST = "#C9C2F0"
FRAME = "#0B0820"  # the dark card behind windowed pictures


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


def quartered(name, sprite, pos=(0, STAGE), radius=art.Q):
    """A disc drawn from its upper-right quarter, shown four times turned about the disc's centre."""
    quarters = []
    m = art.QUARTER_MARGIN
    for k, (sx, sy) in enumerate(((1, 1), (-1, 1), (-1, -1), (1, -1))):
        centre = (sx * (radius - m) / 2, sy * (radius - m) / 2)
        quarters.append(obj("Q%d" % k, [rect((radius + m, radius + m), centre),
                                        image("illusions/" + sprite)], rotation=90 * k or None))
    return obj(name, [rect((2 * radius, 2 * radius), pos)], quarters)


def dot(name="Fixation", size=36, color="#FF2A2A", pos=(0, STAGE)):
    return obj(name, [rect((size, size), pos), image("dot", color)])


def frame(name, size, pos=(0, STAGE)):
    return obj(name, [rect(size, pos), image("card", FRAME, imageType="Sliced")])


def bar(name, size, pos):
    return obj(name, [rect(size, pos), image(None, FRAME)])


# ---------------------------------------------------------------- the collection

class Illusion:
    def __init__(self, key, name, hint, name_ru, hint_ru, parts, driver=None, thumb=None):
        self.key, self.name, self.hint = key, name, hint
        self.name_ru, self.hint_ru = name_ru, hint_ru
        self.parts, self.driver, self.thumb = parts, driver, thumb or key


def path(ill, *names):
    return "/".join([PLAY, ill] + list(names))


def rotation(ill, target, right, speed_k):
    return {"type": "GRotation", "rotats": [{"rect": path(ill, *target), "isRight": right, "speedK": speed_k}]}


def moves(entries):
    return {"type": "GMove", "moves": entries}


def move(ill, target, direct, speed_k, offset):
    return {"img": path(ill, *target), "direct": list(direct), "speedK": speed_k,
            "offset": [round(offset[0], 3), round(offset[1], 3)]}


# Driver figures shared with docs/illusions.md: flashes per point at the highest speed (2) are
# arms x turns per second, or periods passing per second.
SPIRAL_K = 0.3
VORTEX_K = 0.6
TUNNEL_K = 0.2
WATERFALL_K = 0.3
BARBER_K = 0.5
CAFE_K = 1.0
FEET_K = 1.5
SQUARE_K = 1.0
MIB_K = 1.0
CONE_K = 1.0
MOIRE_K = 2.0
PINNA_ZOOM = 0.15  # the rings swing between x 0.85 and x 1.15
PINNA_K = 4.0


def collection():
    items = []

    def add(*args, **kw):
        items.append(Illusion(*args, **kw))

    ill = "Spiral"
    add("spiral", "Spiral aftereffect",
        "Keep your eyes on the red dot for 30 seconds,\nthen look at your hand: it seems to shrink",
        "Спиральное последействие",
        "Смотрите на красную точку 30 секунд,\nпотом на свою ладонь: она будто сжимается",
        [quartered("Picture", "spiral"), dot(size=48)], rotation(ill, ["Picture"], True, SPIRAL_K))

    ill = "Tunnel"
    bands = []
    for k in range(8):
        s = round(0.01 * art.TUNNEL_BAND ** (k + 0.5), 5)
        bands.append(picture("Band%d" % k, "illusions/tunnel", (art.TUNNEL_SIZE, art.TUNNEL_SIZE),
                             scale=[s, s]))
    add("tunnel", "Endless tunnel",
        "Keep your eyes on the centre:\nyou fly on and on into the tunnel",
        "Бесконечный туннель",
        "Смотрите в центр:\nвы летите всё дальше и дальше в туннель",
        bands + [dot(color="#FFFFFF", size=72),
                 obj("NameBack", [rect((1040, 130), (0, 760)), image("card", "#140F2DE6", imageType="Sliced")]),
                 obj("HintBack", [rect((1040, 150), (0, -640)), image("card", "#140F2DE6", imageType="Sliced")])],
        {"type": "GScale", "scale": [{"rect": path(ill, "Band%d" % k), "isUp": True, "speedK": TUNNEL_K}
                                     for k in range(8)]})

    discs = []
    for i, y in enumerate((410, 0, -410)):
        for j, x in enumerate((-205, 205)):
            discs.append(picture("Disc%d" % len(discs), "illusions/snake", (400, 400), (x, STAGE + y),
                                 scale=[-1, 1] if (i + j) % 2 else None))
    add("snakes", "Rotating snakes",
        "Let your eyes wander: the wheels turn by themselves.\nHold your gaze still and they stop",
        "Вращающиеся змеи",
        "Водите взглядом: колёса вращаются сами.\nЗамрите взглядом, и они остановятся",
        discs)

    add("enigma", "Enigma",
        "Look at the centre: the violet rings\nseem to stream and sparkle",
        "Энигма",
        "Смотрите в центр: фиолетовые кольца\nбудто текут и мерцают",
        [quartered("Picture", "enigma")])

    ill = "Waterfall"
    period = art.WATERFALL_PERIOD
    tall = period * art.WATERFALL_PERIODS
    window = (800, tall - period)
    start = period / 2  # the picture starts one period above the window and slides down by one
    add("waterfall", "Waterfall",
        "Watch the middle of the falling stripes for 30 seconds,\nthen look at the still card: it creeps upwards",
        "Водопад",
        "Смотрите в середину падающих полос 30 секунд,\nпотом на неподвижную карточку: она ползёт вверх",
        [frame("Frame", (window[0] + 80, window[1] + 2 * period + 40)),
         picture("Picture", "illusions/waterfall", (window[0], tall), (0, STAGE + start)),
         bar("Top", (window[0], period + 4), (0, STAGE + window[1] / 2 + (period + 4) / 2)),
         bar("Bottom", (window[0], period + 4), (0, STAGE - window[1] / 2 - (period + 4) / 2)),
         dot(size=28)],
        moves([move(ill, ["Picture"], (0, -1), WATERFALL_K, (0, period - tall))]))

    add("fraser", "Fraser spiral",
        "Follow one of the striped rings with your finger:\nthe spiral is really a set of circles",
        "Спираль Фрейзера",
        "Проведите пальцем по одному полосатому кольцу:\nспираль на самом деле состоит из кругов",
        [quartered("Picture", "fraser")])

    ill = "Vortex"
    add("vortex", "Vortex",
        "Keep your eyes on the dot for 30 seconds,\nthen look around: the room seems to swell",
        "Воронка",
        "Смотрите на точку 30 секунд,\nпотом вокруг: комната будто раздувается",
        [quartered("Picture", "vortex"), dot(color="#FFB84C", size=72)], rotation(ill, ["Picture"], True, VORTEX_K))

    ill = "CafeWall"
    tile, row_h, mortar, rows, width = 100, 100, 6, 9, 1000
    row_w = 1200
    cafe = [obj("Mortar", [rect((width, rows * row_h + mortar), (0, STAGE)), image(None, "#8A8A8A")])]
    for k in range(rows):
        y = STAGE + (k - (rows - 1) / 2) * row_h
        x = -tile if k % 2 else 0  # moving rows start one tile to the left, half a period out
        cafe.append(picture("Row%d" % k, "illusions/cafe_row", (row_w, row_h - mortar), (x, y)))
    cafe += [bar("Left", (200, rows * row_h + 40), (-width / 2 - 100, STAGE)),
             bar("Right", (200, rows * row_h + 40), (width / 2 + 100, STAGE))]
    add("cafe", "Moving café wall",
        "The rows are straight and parallel:\nwatch them tilt one way, then the other, as they slide",
        "Движущаяся стена кафе",
        "Ряды прямые и параллельные,\nно при движении наклоняются то туда, то сюда",
        cafe,
        moves([move(ill, ["Row%d" % k], (1, 0), CAFE_K, (2 * tile - row_w, 0)) for k in range(1, rows, 2)]))

    ill = "Blindness"
    yellow = [dot("Yellow%d" % k, 40, "#FFE000", (240 * math.sin(2 * math.pi * k / 3),
                                                   STAGE + 240 * math.cos(2 * math.pi * k / 3)))
              for k in range(3)]
    add("mib", "Motion-induced blindness",
        "Keep your eyes on the green dot:\nthe yellow dots vanish and come back",
        "Слепота, вызванная движением",
        "Смотрите на зелёную точку:\nжёлтые точки исчезают и появляются снова",
        [quartered("Lattice", "lattice")] + yellow + [dot(size=26, color="#30FF50")],
        rotation(ill, ["Lattice"], False, MIB_K))

    ill = "Pinna"
    add("pinna", "Pinna-Brelstaff rings",
        "Keep your eyes on the dot as the rings swell and shrink:\nthey seem to turn against each other",
        "Кольца Пинны — Брелстаффа",
        "Смотрите на точку, пока кольца растут и сжимаются:\nони будто вращаются навстречу друг другу",
        [quartered("Picture", "pinna"), dot(size=24, color="#000000")],
        {"type": "GSwing", "swings": [{"rect": path(ill, "Picture"), "scale": PINNA_ZOOM, "speedK": PINNA_K}]})

    ill = "BarberPole"
    pole_w, pole_h = art.BARBER_WINDOW
    pic_w = (pole_w + 180)
    x0 = -85  # the picture covers the window from the start to the end of one tile's slide
    add("barber", "Barber pole",
        "The stripes only slide sideways,\nyet they seem to climb the pole",
        "Вывеска цирюльника",
        "Полосы движутся только вбок,\nно кажется, что они ползут вверх по столбу",
        [frame("Frame", (pole_w + 480, pole_h + 80)),
         picture("Picture", "illusions/barber", (pic_w, pole_h), (x0, STAGE)),
         bar("Left", (240, pole_h), (-pole_w / 2 - 120, STAGE)),
         bar("Right", (240, pole_h), (pole_w / 2 + 120, STAGE))],
        moves([move(ill, ["Picture"], (1, 0), BARBER_K, (art.BARBER_TILE - pic_w, 0))]))

    ill = "SteppingFeet"
    travel, foot = 900, (60, 40)  # a foot is one stripe period long (two stripes)
    add("feet", "Stepping feet",
        "Watch the space between the two bars:\nthey seem to step in turn, yet they move together",
        "Шагающие ножки",
        "Смотрите между двумя брусками:\nони будто шагают по очереди, хотя движутся вместе",
        [picture("Stripes", "illusions/feet_stripes", (1000, 700)),
         obj("Blue", [rect(foot, (-470, STAGE + 100)), image(None, "#1A237E")]),
         obj("Yellow", [rect(foot, (-470, STAGE - 100)), image(None, "#FFEB3B")])],
        moves([move(ill, [n], (1, 0), FEET_K, (travel - foot[0], 0)) for n in ("Blue", "Yellow")]))

    ill = "BreathingSquare"
    add("breathing", "Breathing square",
        "Look at the centre: the square seems to swell and shrink.\nIt only turns",
        "Дышащий квадрат",
        "Смотрите в центр: квадрат будто дышит.\nА он только вращается",
        [obj("Square", [rect((500, 500), (0, STAGE)), image(None, "#3A5BF0")])] +
        [obj("Cover%d" % k, [rect((400, 400), (sx * 290, STAGE + sy * 290)), image(None, "#FFB84C")])
         for k, (sx, sy) in enumerate(((1, 1), (-1, 1), (-1, -1), (1, -1)))],
        rotation(ill, ["Square"], True, SQUARE_K))

    add("ouchi", "Ouchi",
        "Move your eyes over the picture or tilt the phone:\nthe disc in the middle floats and slides",
        "Иллюзия Оучи",
        "Водите взглядом по картинке или качайте телефон:\nдиск в середине плавает и скользит",
        [picture("Picture", "illusions/ouchi", (960, 960))])

    ill = "Cone"
    cone = []
    for i in range(8):
        rad = 450 * (1 - i / 8)
        cone.append(obj("Disc%d" % i, [rect((2 * rad, 2 * rad), (200 * i / 8, 0)),
                                       image("illusions/disc", ["#2E1D63", "#6C4CF1"][i % 2])]))
    add("cone", "Stereokinetic cone",
        "Watch the rings turn: soon they rise into a cone\nor sink into a tunnel. One eye closed helps",
        "Стереокинетический конус",
        "Смотрите на вращение: круги встают конусом\nили уходят туннелем. С одним глазом сильнее",
        [obj("Rings", [rect((900, 900), (0, STAGE))], cone)],
        rotation(ill, ["Rings"], True, CONE_K))

    ill = "Moire"
    add("moire", "Moiré",
        "Two identical sets of rings, one circling slowly:\nbroad shadowy fringes sweep around the picture",
        "Муар",
        "Два одинаковых набора колец, один медленно кружит:\nпо картинке бегут широкие тёмные полосы",
        [picture("Paper", "illusions/disc", (960, 960)),
         quartered("Fixed", "rings"),
         obj("Orbit", [rect((960, 960), (0, STAGE))], [quartered("Rings", "rings", pos=(art.MOIRE_SHIFT, 0))])],
        {"type": "GRotation", "rotats": [
            {"rect": path(ill, "Orbit"), "isRight": False, "speedK": MOIRE_K},
            # The rings turn back as fast as their orbit turns them, so they circle without turning.
            {"rect": path(ill, "Orbit", "Rings"), "isRight": True, "speedK": MOIRE_K}]})

    spots = []
    for k in range(12):
        a = 2 * math.pi * k / 12
        spots.append(picture("Spot%d" % k, "illusions/blur", (120, 120),
                             (330 * math.cos(a), STAGE + 330 * math.sin(a)), color="#DB59DB"))
    add("troxler", "Troxler fading",
        "Keep your eyes on the cross:\nwithin seconds the pink spots fade into the grey",
        "Эффект Трокслера",
        "Смотрите на крестик:\nвскоре розовые пятна растворятся в сером",
        [obj("Grey", [rect((960, 960), (0, STAGE)), image(None, "#9E9E9E")])] + spots +
        [obj("CrossH", [rect((48, 8), (0, STAGE)), image(None, "#000000")]),
         obj("CrossV", [rect((8, 48), (0, STAGE)), image(None, "#000000")])])
    return items


OBJECT_NAMES = {
    "spiral": "Spiral", "tunnel": "Tunnel", "snakes": "Snakes", "enigma": "Enigma", "waterfall": "Waterfall",
    "fraser": "Fraser", "vortex": "Vortex", "cafe": "CafeWall", "mib": "Blindness", "pinna": "Pinna",
    "barber": "BarberPole", "feet": "SteppingFeet", "breathing": "BreathingSquare", "ouchi": "Ouchi",
    "cone": "Cone", "moire": "Moire", "troxler": "Troxler",
}


RUSSIAN = {}  # the Russian of every text written, for the text table


def text(value, russian, size, **extra):
    """A Text whose Russian goes to the text table."""
    t = {"type": "Text", "text": value, "fontSize": size}
    t.update(extra)
    RUSSIAN[value] = russian
    return [t, {"type": "LocalizeText"}]


def write_russian():
    """Puts the Russian of the texts written into assets/texts/ru.json, keeping its other entries."""
    with open(TEXTS_RU, encoding="utf-8") as f:
        table = json.load(f)
    table.setdefault("texts", {}).update(RUSSIAN)
    with open(TEXTS_RU, "w", encoding="utf-8") as f:
        json.dump(table, f, ensure_ascii=False, indent=2)
        f.write("\n")


def illusion_object(item):
    name = OBJECT_NAMES[item.key]
    comps = [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]
    if item.driver:
        comps.append(item.driver)
    texts = [
        obj("Name", [rect((1000, 110), (0, 760))] +
            text(item.name, item.name_ru, 60, fontStyle="Bold", alignment="MiddleCenter")),
        obj("Hint", [rect((1040, 130), (0, -640))] +
            text(item.hint, item.hint_ru, 36, color=MIST, alignment="MiddleCenter")),
    ]
    backs = [p for p in item.parts if p["name"] in ("NameBack", "HintBack")]
    parts = [p for p in item.parts if p not in backs]
    return obj(name, comps, parts + backs + texts, active=False)


def card_object(index, item):
    """A carousel card: thumbnail, name and its lock button, which shows a padlock (unlocked by an
    advertisement) or a price badge when the card is locked."""
    button = "Canvas/Choose/Carousel/Content/Card%d/choose" % index
    return obj("Card%d" % index, [
        {"type": "UiRect", "sizeDelta": [760, 1000]},
        image("card", "#221A45F0", imageType="Sliced"),
    ], [
        obj("Thumb", [rect((620, 620), (0, 120)), image("illusions/thumb_" + item.thumb, preserveAspect=True)]),
        # two lines for the longest names
        obj("Name", [rect((720, 120), (0, -262))] +
            text(item.name, item.name_ru, 48, fontStyle="Bold", alignment="MiddleCenter")),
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
                text("WATCH", "СМОТРЕТЬ", 50, fontStyle="Bold", alignment="MiddleCenter")),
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


# ---------------------------------------------------------------- writing into the scene file

def inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": ")).replace("\\\n", "\n")


def format_object(o, indent):
    pad, inner = " " * indent, " " * (indent + 2)
    lines = [pad + "{"]
    fields = []
    for key, value in o.items():
        if key == "components":
            comps = (",\n").join(inner + "  " + inline(c) for c in value)
            fields.append(inner + '"components": [\n' + comps + "\n" + inner + "]")
        elif key == "children":
            kids = ",\n".join(format_object(c, indent + 4) for c in value)
            fields.append(inner + '"children": [\n' + kids + "\n" + inner + "]")
        else:
            fields.append(inner + json.dumps(key) + ": " + inline(value))
    lines.append(",\n".join(fields))
    lines.append(pad + "}")
    return "\n".join(lines)


def children_span(text, object_name):
    """The span of the children array's contents of the object named `object_name` (unique)."""
    hits = [m.start() for m in re.finditer(r'"name": %s' % re.escape(json.dumps(object_name)), text)]
    if len(hits) != 1:
        raise SystemExit("main.json: expected one object named %s, found %d" % (object_name, len(hits)))
    open_at = text.index('"children": [', hits[0]) + len('"children": [')
    depth, i = 1, open_at
    in_string = False
    while depth:
        ch = text[i]
        if in_string:
            if ch == "\\":
                i += 1
            elif ch == '"':
                in_string = False
        elif ch == '"':
            in_string = True
        elif ch in "[{":
            depth += 1
        elif ch in "]}":
            depth -= 1
        i += 1
    close_at = i - 1
    line_start = text.rindex("\n", 0, open_at) + 1
    indent = len(text[line_start:open_at]) - len(text[line_start:open_at].lstrip())
    return open_at, close_at, indent


def replace_children(text, object_name, objects):
    start, end, indent = children_span(text, object_name)
    body = ",\n".join(format_object(o, indent + 2) for o in objects)
    return text[:start] + "\n" + body + "\n" + " " * indent + text[end:]


def write():
    items = collection()
    with open(SCENE, encoding="utf-8") as f:
        text = f.read()
    text = replace_children(text, "Illusions", [illusion_object(i) for i in items])
    text = replace_children(text, "Content", [card_object(k, i) for k, i in enumerate(items)])
    listing = inline([PLAY + "/" + OBJECT_NAMES[i.key] for i in items])
    text, n = re.subn(r'"illusionList": \[[^\]]*\]', lambda m: '"illusionList": ' + listing, text)
    if n != 1:
        raise SystemExit("main.json: expected one illusionList, found %d" % n)
    json.loads(text)  # still valid JSON
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(text)
    write_russian()
    print("wrote", os.path.relpath(SCENE), "with %d illusions and cards" % len(items))
