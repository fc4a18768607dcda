"""Authors the play screen's controls in assets/scenes/main.json: the picture's touch area
Canvas/Play/Touch, the subtree Canvas/Play/Controls (previous and next, the bar of speed, why,
reveal and stop, the aftereffect status and chart, the why panel, the offer of a locked neighbour
and the safety notice) and the choose screen's "Less motion" toggle (Canvas/Choose/Options/motion).

Only those three objects of the file are rewritten (inserted the first time: Touch right before
Canvas/Play/Illusions, Controls right after it, so that the screen's countdown, back and sound
buttons stay above them; motion as the last option); everything else keeps its text. Positions are canvas units from the screen's centre,
y up; a thumb's control is at least 130 units (48 dp) across.
"""
import json
import os
import re

from illusion_collection import format_object
from illusion_scene import image, obj, rect, text

TEXTS_RU = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "texts", "ru.json")
T = {}  # the Russian of every text written here, for the text table

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes", "main.json")
C = "Canvas/Play/Controls"
VIOLET = "#6C4CF1"
MIST = "#C9C2F0"
PANEL = "#221A45"
AMBER = "#FFC83D"
THUMB = 130
BAR_Y = -508  # between the picture (down to y -440) and the how-to-look text (from y -575)
PRESSED = {"normal": "#FFFFFF", "pressed": "#C8C4D8", "disabled": "#FFFFFF"}


def stretch():
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def round_button(name, icon, pos, size=THUMB, color=VIOLET, click=None, children=()):
    """A circular button with an icon; `click`, the name it publishes on the click bus."""
    comps = [rect((size, size), pos), image("circle", color, raycastTarget=True, preserveAspect=True),
             {"type": "Button", "colors": PRESSED}]
    if click:
        comps.append({"type": "HButton", "nameObject": click, "soundNames": [""]})
    comps.append({"type": "CustomShapeButton"})
    return obj(name, comps, [obj("Icon", [rect((size * 0.5, size * 0.5)), image("icon_" + icon)])] + list(children))


def pill_button(name, label, label_ru, pos, size, click, color="#FF5D73"):
    return obj(name, [
        rect(size, pos),
        {"type": "Image", "sprite": "sprites/button", "color": color, "imageType": "Sliced", "raycastTarget": True},
        {"type": "Button", "colors": PRESSED},
        {"type": "HButton", "nameObject": click, "soundNames": [""]},
    ], [obj("Label", [rect((size[0] - 40, size[1] - 20), (0, 4))] +
            text(label, label_ru, 42, T, fontStyle="Bold", alignment="MiddleCenter"))])


def bar():
    """Speed down, the speed, speed up; share the loop, why it works, reveal (held), stop the motion."""
    xs = [-465, -320, -175, -20, 135, 290, 445]
    return obj("Bar", [rect((1080, THUMB), (0, BAR_Y))], [
        round_button("play_slower", "minus", (xs[0], 0), click="play_slower"),
        obj("Speed", [rect((150, THUMB), (xs[1], 0))] +
            text("1x", "1x", 44, T, fontStyle="Bold", alignment="MiddleCenter")),
        round_button("play_faster", "plus", (xs[2], 0), click="play_faster"),
        round_button("share", "share", (xs[3], 0), click="share"),
        round_button("play_why", "why", (xs[4], 0), click="play_why"),
        # held down, not tapped: PlayControls listens to its presses and releases
        round_button("reveal", "eye", (xs[5], 0), color="#2EC4B6"),
        round_button("play_stop", "stop", (xs[6], 0), color="#FF5D73", click="play_stop"),
    ])


def arrows():
    return obj("Arrows", [stretch()], [
        round_button("play_prev", "prev", (-465, 40), color="#6C4CF1B0", click="play_prev"),
        round_button("play_next", "next", (465, 40), color="#6C4CF1B0", click="play_next"),
    ])


def status():
    return obj("Status", [rect((1060, 150), (0, BAR_Y)), image("pill", "#0B0820E6", imageType="Sliced")], [
        obj("StatusText", [rect((1000, 130))] +
            text("Still now: it seems to move the other way.\nTap the picture when it stops",
                 "Теперь картинка стоит, но будто движется обратно.\nКоснитесь её, когда это пройдёт",
                 34, T, alignment="MiddleCenter")),
    ], active=False)


def chart():
    """The last ten durations as bars on a common scale, the median as a line across them."""
    bars = [obj("Bar%d" % i, [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0],
         "sizeDelta": [52, 100], "anchoredPosition": [38 + 76 * i, 0]},
        image("pill", "#2EC4B6", imageType="Sliced")]) for i in range(10)]
    median = obj("Median", [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [20, 6],
         "anchoredPosition": [0, 100]}, image(None, AMBER)])
    return obj("Chart", [rect((900, 340), (0, 330)), image("panel", PANEL, imageType="Sliced")], [
        obj("Label", [rect((840, 70), (0, 125))] +
            text("Your tests: 10 · median 10.0 s", "Ваши пробы: 10 · медиана 10.0 с", 34, T, color=MIST, alignment="MiddleCenter")),
        obj("Bars", [rect((760, 200), (0, -40))], bars + [median]),
    ], active=False)


def why_panel():
    return obj("Why", [rect((1000, 960), (0, 40)), image("panel", PANEL, imageType="Sliced", raycastTarget=True)], [
        obj("Title", [rect((760, 100), (-60, 400))] +
            text("Why it works", "Почему это работает", 50, T, fontStyle="Bold", alignment="MiddleLeft")),
        round_button("play_why_close", "close", (420, 400), click="play_why_close"),
        # The illusions' own why and mechanism texts are laid out in a rectangle of this size and font.
        obj("Body", [rect((900, 600), (0, 20))] +
            [{"type": "Text", "text": "", "fontSize": 38, "alignment": "MiddleCenter"}]),
        pill_button("play_why_more", "How it works", "Как это устроено", (0, -370), (520, THUMB), "play_why_more"),
    ], active=False)


def lock_plate():
    """A locked neighbour's offer, as its card shows it: thumbnail, name, and a lock button that
    guards the same item (PlayNavigation copies the card's lock, name and thumbnail)."""
    button = C + "/Locked/play_unlock"
    return obj("Locked", [rect((760, 1000), (0, 40)), image("card", "#221A45F0", imageType="Sliced")], [
        obj("Thumb", [rect((620, 620), (0, 120)), image(None, preserveAspect=True)]),
        obj("Name", [rect((720, 120), (0, -262))] +
            [{"type": "Text", "text": "", "fontSize": 48, "fontStyle": "Bold", "alignment": "MiddleCenter"}]),
        obj("play_unlock", [
            rect((520, 150), (0, -400)),
            {"type": "Image", "sprite": "sprites/button", "color": "#FF5D73", "imageType": "Sliced",
             "raycastTarget": True},
            {"type": "Button", "colors": PRESSED},
            {"type": "HButtonLock", "nameObject": "play_unlock", "soundNames": [""],
             "typeButton": "openAllChoose", "lockImage": button + "/Padlock:Image",
             "coinObj": button + "/Badge", "costText": button + "/Badge/Price:Text"},
        ], [
            obj("Icon", [rect((76, 76), (-160, 4)), image("icon_eye")]),
            obj("Label", [rect((340, 90), (44, 4))] +
                text("WATCH", "СМОТРЕТЬ", 50, T, fontStyle="Bold", alignment="MiddleCenter")),
            obj("Padlock", [rect((120, 120), (250, 830)), image("circle", "#221A45E6", preserveAspect=True)], [
                obj("Icon", [rect((64, 64), (0, 2)), image("icon_lock")]),
            ]),
            obj("Badge", [rect((220, 96), (240, 830)), image("pill", "#221A45E6", imageType="Sliced")], [
                obj("Coin", [rect((64, 64), (-60, 0)), image("coin", preserveAspect=True)]),
                obj("Price", [rect((120, 80), (34, 0)),
                              {"type": "Text", "text": "0", "fontSize": 44, "fontStyle": "Bold",
                               "color": AMBER, "alignment": "MiddleCenter"}]),
            ]),
        ]),
    ], active=False)


NOTICE = ("These pictures move and play tricks on the eyes. If you have epilepsy or have had a "
          "seizure, or if motion makes you unwell, please do not watch.\n\nIf you feel "
          "dizzy or sick, or your eyes hurt, stop at once: look away and rest. \"Less motion\" in "
          "the options slows every picture down.\n\nNot everyone sees every illusion: "
          "if one does not work for you, that is normal.")
NOTICE_RU = ("Эти картинки движутся и обманывают зрение. Если у вас эпилепсия или бывали "
             "судороги, или от движения вам становится плохо, лучше не смотрите.\n\nЕсли "
             "закружилась голова, подступила тошнота или заболели глаза, сразу остановитесь: "
             "отведите взгляд и отдохните. «Меньше движения» в настройках замедляет все "
             "картинки.\n\nНе каждый видит каждую иллюзию: если какая-то у вас не "
             "получается, это нормально.")


def notice():
    return obj("Safety", [stretch()], [
        obj("Dim", [stretch(), image(None, "#0B0820E0", raycastTarget=True)]),
        obj("Panel", [rect((960, 1180), (0, 40)), image("panel", "#2E1D63", imageType="Sliced", raycastTarget=True)], [
            obj("Title", [rect((860, 100), (0, 490))] +
                text("Before you watch", "Прежде чем смотреть", 54, T, fontStyle="Bold", alignment="MiddleCenter")),
            obj("Body", [rect((860, 760), (0, 40))] + text(NOTICE, NOTICE_RU, 38, T, alignment="MiddleCenter")),
            pill_button("notice_accept", "I understand", "Понятно", (0, -470), (520, 150), "notice_accept"),
        ]),
    ], active=False)


def touch():
    """The picture's touch area: under the illusions (whose pictures take no presses), so no text
    of theirs lies under a control; it only listens to releases (PictureGestures)."""
    return obj("Touch", [stretch(), image(None, "#FFFFFF00", raycastTarget=True), {"type": "PictureGestures"}])


def controls():
    refs = lambda *names: [C + "/" + n for n in names]
    return obj("Controls", [
        stretch(),
        {"type": "PlayNavigation", "gestures": "Canvas/Play/Touch:PictureGestures", "lockPlate": C + "/Locked",
         "lockButton": C + "/Locked/play_unlock:HButtonLock", "lockName": C + "/Locked/Name:Text",
         "lockThumb": C + "/Locked/Thumb:Image"},
        {"type": "AftereffectTest", "stopControl": C + "/Bar/play_stop", "statusPanel": C + "/Status",
         "status": C + "/Status/StatusText:Text", "hideWhileStopped": refs("Bar", "Arrows"),
         "chart": C + "/Chart", "bars": ["%s/Chart/Bars/Bar%d" % (C, i) for i in range(10)],
         "medianLine": C + "/Chart/Bars/Median", "chartLabel": C + "/Chart/Label:Text", "barsHeight": 190},
        {"type": "PlayControls", "gestures": "Canvas/Play/Touch:PictureGestures", "test": C + ":AftereffectTest",
         "hideable": refs("Bar", "Arrows", "Chart", "Status") + ["Canvas/Play/back_play", "Canvas/Play/sound",
                                                        "Canvas/Play/Timer"],
         "speedLabel": C + "/Bar/Speed:Text", "whyPanel": C + "/Why", "whyBody": C + "/Why/Body:Text",
         "whyMore": C + "/Why/play_why_more", "revealControl": C + "/Bar/reveal", "illusionControls": C + "/Bar"},
        {"type": "MotionComfort", "test": C + ":AftereffectTest", "notice": C + ":SafetyNotice"},
        {"type": "SafetyNotice", "panel": C + "/Safety"},
    ], [
        arrows(),
        bar(),
        status(),
        chart(),
        lock_plate(),
        why_panel(),
        notice(),
    ])


def motion_toggle():
    o = "Canvas/Choose/Options/motion"
    return obj("motion", [
        rect((1000, THUMB), (0, -232)),  # under the speed row, clear of the banner
        {"type": "Image", "color": "#FFFFFF00", "raycastTarget": True},
        {"type": "HToogle", "nameToggle": "motion", "isOn": False, "mainImage": o + ":Image",
         "pickerRect": o + "/Track/Knob", "moveXRange": [-62, 62], "textOnGroup": o + "/Track/On",
         "textOffGroup": o + "/Track/Off"},
    ], [
        obj("Title", [rect((560, 60), (-200, 0))] +
            text("Less motion", "Меньше движения", 34, T, color=MIST, alignment="MiddleLeft")),
        obj("Track", [rect((200, 76), (380, 0)), image("pill", "#2E1D63", imageType="Sliced")], [
            obj("On", [rect((100, 60), (-32, 0)), {"type": "UiGroup", "alpha": 0},
                       *text("ON", "ВКЛ", 24, T, fontStyle="Bold", color="#2EC4B6", alignment="MiddleCenter")]),
            obj("Off", [rect((100, 60), (32, 0)), {"type": "UiGroup", "alpha": 1},
                        *text("OFF", "ВЫКЛ", 24, T, fontStyle="Bold", color=MIST, alignment="MiddleCenter")]),
            obj("Knob", [rect((62, 62), (-62, 0)), image("circle", "#FFFFFF", preserveAspect=True)]),
        ]),
    ])


# ---------------------------------------------------------------- writing into the scene file

def object_span(text, name):
    """Start and end (exclusive) of the one object named `name`, and its indent."""
    hits = [m.start() for m in re.finditer(r'"name": %s' % re.escape(json.dumps(name)), text)]
    if len(hits) > 1:
        raise SystemExit("main.json: expected at most one object named %s, found %d" % (name, len(hits)))
    if not hits:
        return None
    start = text.rindex("{", 0, hits[0])
    end = json.JSONDecoder().raw_decode(text, start)[1]
    line_start = text.rindex("\n", 0, start) + 1
    return line_start, end, start - line_start


def put(text, o, beside, before=False):
    """Replaces the object named like `o`, or inserts it after (before) the object named `beside`."""
    span = object_span(text, o["name"])
    if span:
        start, end, indent = span
        return text[:start] + format_object(o, indent) + text[end:]
    start, end, indent = object_span(text, beside)
    if before:
        return text[:start] + format_object(o, indent) + ",\n" + text[start:]
    return text[:end] + ",\n" + format_object(o, indent) + text[end:]


def last_child(text, parent):
    """The name of the last child of the object named `parent`."""
    start, end, _ = object_span(text, parent)
    return json.loads(text[start:end])["children"][-1]["name"]


def write():
    with open(SCENE, encoding="utf-8") as f:
        text = f.read()
    text = put(text, controls(), "Illusions")
    text = put(text, touch(), "Illusions", before=True)
    if not object_span(text, "motion"):
        text = put(text, motion_toggle(), last_child(text, "Options"))
    else:
        text = put(text, motion_toggle(), None)
    json.loads(text)  # still valid JSON
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(text)
    with open(TEXTS_RU, encoding="utf-8") as f:
        table = json.load(f)
    table.setdefault("texts", {}).update(T)
    with open(TEXTS_RU, "w", encoding="utf-8") as f:
        f.write(json.dumps(table, ensure_ascii=False, indent=2) + "\n")
    print("wrote", os.path.relpath(SCENE), "with the play screen's controls")


if __name__ == "__main__":
    write()
