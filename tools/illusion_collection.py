#!/usr/bin/env python3
"""The illusion collection's one source, assets/illusions/collection.json, and every file made
from it: the illusions, cards and illusionList in assets/scenes/main.json, their Russian in
assets/texts/ru.json, the lock list in assets/config/DataBase.json, the tour's visits in
assets/tours/main.txt, the collection's part of docs/illusions.md and the tests' list of
illusions (tests/illusions/Collection.h). The source
itself is kept in one canonical layout (one field a line), so that edits of different entries
merge line by line.

    tools/illusion_collection.py            # rewrite the generated files (and the source's layout)
    tools/illusion_collection.py --check    # exit 1, naming them, when any of them is stale
    tools/illusion_collection.py --flashes REPORT   # first record the photosafety test's figures
        (REPORT: the output of ILLUSIONS_FLASH_REPORT=1 unit_tests --gtest_filter='*Photosafety*')

Standard library only (the pictures are tools/make_illusions.py's, which calls this after drawing).
A bad entry stops the run with one line: the file, the entry and what is wrong.
"""
import json
import os
import re
import sys
import textwrap

import illusion_scene as scene

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SOURCE = "assets/illusions/collection.json"
SCENE = "assets/scenes/main.json"
TEMPLATES = "assets/templates"
TEXTS_RU = "assets/texts/ru.json"
DATABASE = "assets/config/DataBase.json"
TOUR = "assets/tours/main.txt"
DOCS = "docs/illusions.md"
TEST_LIST = "tests/illusions/Collection.h"

TEXT = {"en", "ru"}
REQUIRED = ("id", "object", "name", "hint", "picture", "drivers", "fixation", "lock", "card", "docs")
OPTIONAL = ("why", "mechanism", "reveal", "aftereffect", "notice")  # see docs/play-screen.md
DOC_FIELDS = ("see", "why", "construction", "driver", "judged", "flashes")
ADS_PER_LOCK = 2  # a locked card is at most this many rewarded advertisements away


class Bad(Exception):
    pass


def read(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        return f.read()


# ---------------------------------------------------------------- the source

def check_text(where, value):
    if not isinstance(value, dict) or set(value) != TEXT or not all(isinstance(v, str) and v for v in value.values()):
        raise Bad('%s: expected a text {"en": "...", "ru": "..."}' % where)


def validate(entries, coin_for_ads):
    if not isinstance(entries, list) or not entries:
        raise Bad("%s: expected {\"illusions\": [...]} with at least one entry" % SOURCE)
    seen = set()
    for i, e in enumerate(entries):
        where = "%s: illusions[%d]" % (SOURCE, i)
        if not isinstance(e, dict):
            raise Bad(where + ": expected an object")
        where += " (%s)" % e.get("id", "?")
        for key in REQUIRED:
            if key not in e:
                raise Bad("%s: missing field \"%s\"" % (where, key))
        unknown = set(e) - set(REQUIRED) - set(OPTIONAL)
        if unknown:
            raise Bad("%s: unknown field \"%s\" (known: %s)" % (where, sorted(unknown)[0],
                                                                ", ".join(REQUIRED + OPTIONAL)))
        for key in ("id", "object"):
            if not isinstance(e[key], str) or not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", e[key]):
                raise Bad("%s: \"%s\" must be a name of letters and digits" % (where, key))
            if (key, e[key]) in seen:
                raise Bad("%s: %s \"%s\" is used twice" % (where, key, e[key]))
            seen.add((key, e[key]))
        for key in ("name", "hint") + tuple(k for k in ("why", "mechanism", "notice") if k in e):
            check_text("%s: %s" % (where, key), e[key])
        if "aftereffect" in e and not isinstance(e["aftereffect"], bool):
            raise Bad(where + ": \"aftereffect\" must be true or false")
        generator = e["picture"].get("generator") if isinstance(e["picture"], dict) else None
        if generator not in scene.LAYOUTS:
            raise Bad("%s: picture.generator \"%s\" is none of %s" % (where, generator, ", ".join(sorted(scene.LAYOUTS))))
        if not isinstance(e["drivers"], list):
            raise Bad(where + ": \"drivers\" must be a list (empty for a still picture)")
        for k, d in enumerate(e["drivers"]):
            if not isinstance(d, dict) or d.get("type") not in scene.DRIVER_FIELDS:
                raise Bad("%s: drivers[%d].type is none of %s" % (where, k, ", ".join(sorted(scene.DRIVER_FIELDS))))
            if ("target" in d) == ("targets" in d):
                raise Bad("%s: drivers[%d] needs one of \"target\" or \"targets\"" % (where, k))
        fix = e["fixation"]
        if fix is not None and (not isinstance(fix, dict) or fix.get("mark") not in ("dot", "cross")):
            raise Bad(where + ": \"fixation\" must be null or {\"mark\": \"dot\" or \"cross\", ...}")
        lock = e["lock"]
        if lock not in ("free", "ad") and not (isinstance(lock, int) and not isinstance(lock, bool) and lock > 0):
            raise Bad(where + ": \"lock\" must be \"free\", \"ad\" or a price in coins above 0")
        if isinstance(lock, int) and lock > ADS_PER_LOCK * coin_for_ads:
            raise Bad("%s: a price of %d coins is more than %d rewarded advertisements (%d coins each)"
                      % (where, lock, ADS_PER_LOCK, coin_for_ads))
        if not isinstance(e["card"], dict) or not isinstance(e["card"].get("thumb"), str):
            raise Bad(where + ": \"card\" must be {\"thumb\": NAME}")
        if not isinstance(e["docs"], dict) or set(e["docs"]) - set(DOC_FIELDS):
            raise Bad("%s: \"docs\" holds only %s" % (where, ", ".join(DOC_FIELDS)))
    free = sum(1 for e in entries if e["lock"] == "free")
    if 2 * free < len(entries):
        raise Bad("%s: %d of %d illusions are free; at least half must be" % (SOURCE, free, len(entries)))
    kinds = {"free": free, "ad": 0, "coins": 0}
    for e in entries:
        if e["lock"] == "ad":
            kinds["ad"] += 1
        elif e["lock"] != "free":
            kinds["coins"] += 1
    missing = [k for k, n in kinds.items() if n == 0]
    if missing:
        raise Bad("%s: no card is locked by %s; every kind of lock is kept on some card" % (SOURCE, missing[0]))


def layout(value, indent=0):
    """The canonical layout: objects one field a line, lists of plain values on one line."""
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, dict):
        if not value:
            return "{}"
        fields = [inner + json.dumps(k, ensure_ascii=False) + ": " + layout(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(fields) + "\n" + pad + "}"
    if isinstance(value, list) and any(isinstance(v, (dict, list)) for v in value):
        return "[\n" + ",\n".join(inner + layout(v, indent + 2) for v in value) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def load():
    text = read(SOURCE)
    try:
        source = json.loads(text)
    except json.JSONDecodeError as err:
        raise Bad("%s:%d: %s" % (SOURCE, err.lineno, err.msg))
    database = json.loads(read(DATABASE))
    entries = source.get("illusions") if isinstance(source, dict) else None
    validate(entries, database.get("coinForAds", 50))
    return source, entries


# ---------------------------------------------------------------- the scene file

def inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": ")).replace("\\\n", "\n")


def format_object(o, indent):
    pad, inner = " " * indent, " " * (indent + 2)
    fields = []
    for key, value in o.items():
        if key == "components":
            comps = ",\n".join(inner + "  " + inline(c) for c in value)
            fields.append(inner + '"components": [\n' + comps + "\n" + inner + "]")
        elif key == "children":
            kids = ",\n".join(format_object(c, indent + 4) for c in value)
            fields.append(inner + '"children": [\n' + kids + "\n" + inner + "]")
        else:
            fields.append(inner + json.dumps(key) + ": " + inline(value))
    return pad + "{\n" + ",\n".join(fields) + "\n" + pad + "}"


def children_span(text, object_name):
    """The span of the children array's contents of the object named `object_name` (unique)."""
    hits = [m.start() for m in re.finditer(r'"name": %s' % re.escape(json.dumps(object_name)), text)]
    if len(hits) != 1:
        raise Bad("%s: expected one object named %s, found %d" % (SCENE, object_name, len(hits)))
    open_at = text.index('"children": [', hits[0]) + len('"children": [')
    depth, i, in_string = 1, open_at, False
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


def scene_text(entries, illusions, translations):
    text = read(SCENE)
    text = replace_children(text, "Illusions", illusions)
    text = replace_children(text, "Content", [scene.card_object(k, e, translations) for k, e in enumerate(entries)])
    listing = inline(scene.illusion_list(entries))
    text, n = re.subn(r'"illusionList": \[[^\]]*\]', lambda m: '"illusionList": ' + listing, text)
    if n != 1:
        raise Bad("%s: expected one illusionList, found %d" % (SCENE, n))
    json.loads(text)  # still valid JSON
    return text


# ---------------------------------------------------------------- the Russian texts

def texts_in(value):
    """Every Text's English in a scene or template file's objects."""
    found = set()
    if isinstance(value, dict):
        if value.get("type") == "Text" and isinstance(value.get("text"), str):
            found.add(value["text"])
        for v in value.values():
            found |= texts_in(v)
    elif isinstance(value, list):
        for v in value:
            found |= texts_in(v)
    return found


def generated_texts(scene_json):
    """The English of the collection's objects and cards in a scene file's text."""
    def find(o, name):
        if isinstance(o, dict):
            if o.get("name") == name and "children" in o:
                return o
            for v in o.values():
                hit = find(v, name)
                if hit:
                    return hit
        elif isinstance(o, list):
            for v in o:
                hit = find(v, name)
                if hit:
                    return hit
        return None
    data = json.loads(scene_json)
    return texts_in(find(data, "Illusions")) | texts_in(find(data, "Content"))


def russian_text(old_scene, new_scene, translations):
    """The Russian table with the collection's texts current: the translations of its texts set, and
    those of texts it no longer writes (a hint reworded) dropped unless some other text uses them."""
    table = json.loads(read(TEXTS_RU))
    texts = table.setdefault("texts", {})
    still_used = texts_in(json.loads(new_scene))
    folder = os.path.join(ROOT, TEMPLATES)
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            still_used |= texts_in(json.loads(read(os.path.join(TEMPLATES, name))))
    for english in generated_texts(old_scene) - still_used:
        texts.pop(english, None)
    texts.update(translations)
    return json.dumps(table, ensure_ascii=False, indent=2) + "\n"


# ---------------------------------------------------------------- the lock list

def lock_key(index):
    return "0_0_%d" % index  # the cards' lock buttons are openAllChoose: chooseNum 0, typeNum 0, id = index


def cost(lock):
    return {"free": 0, "ad": -1}.get(lock, lock)


def database_text(entries):
    text = read(DATABASE)
    rows = ",\n".join('    {"idLockItem": "%s", "cost": %d}' % (lock_key(k), cost(e["lock"]))
                      for k, e in enumerate(entries))
    text, n = re.subn(r'"lockIdList": \[[^\]]*\]', lambda m: '"lockIdList": [\n' + rows + "\n  ]", text)
    if n != 1:
        raise Bad("%s: expected one lockIdList, found %d" % (DATABASE, n))
    return text


# ---------------------------------------------------------------- the tour

TOUR_BEGIN = "# The illusions in carousel order (written by tools/illusion_collection.py):"
TOUR_END = "# (end of the illusions)"
NEXT_CARD = """drag 800 550 to 344 550 over 1.5
wait 0.6
"""
BACK_TO_CHOOSE = """back
wait 0.6
dismiss AdClose
wait 0.3
expect active Choose
expect inactive Play
"""


def visit(index, entry, first):
    shot = "illusion-%02d-%s.png" % (index, entry["object"].lower())
    lines = ["tap 540 1230", "wait 1", "dismiss AdClose", "wait 0.3"]
    if first:
        lines += ["expect active Play", "expect inactive Choose"]
    lines += ["expect active " + entry["object"]]
    if first:
        lines += ["screenshot play.png"]
    lines += ["screenshot " + shot]
    return "\n".join(lines) + "\n"


def locked_card(index, entry):
    key = lock_key(index)
    kind = ("unlocked by an advertisement" if entry["lock"] == "ad" else "sold for %d coins" % entry["lock"])
    return """# A card %s: its button offers the unlock instead of the illusion; declined.
expect store %s 1
screenshot locked.png
tap 540 1230
wait 0.5
expect active AdsPopup
expect inactive Play
screenshot popup.png
tap ads_no
wait 0.3
expect inactive AdsPopup
expect active Choose
expect store %s 1
# The hidden unlock: holding the start screen's top-left corner for 5 s opens every card for this run.
back
wait 1
dismiss AdClose
wait 0.3
expect active Start
drag 110 110 to 110 110 over 5.5
wait 0.5
tap play
wait 1
dismiss AdClose
wait 0.3
expect active Choose
""" % (kind, key, key)


def tour_visits(entries):
    """Every card in carousel order: the free ones open; the first locked one offers its unlock,
    which is declined; the hidden unlock then opens it and every card after it."""
    out = [TOUR_BEGIN + "\n# a slow drag brings the next card to the centre (a slow one, so the fling after it stays\n"
           "# short of a second card), then its button (only the centred card takes taps) opens it.\n"]
    unlocked = False
    for k, e in enumerate(entries):
        if k:
            out.append(NEXT_CARD)
        if e["lock"] != "free" and not unlocked:
            out.append(locked_card(k, e))
            out.append(visit(k, e, k == 0))
            out.append("# open for this run only: the store still holds the lock\nexpect store %s 1\n" % lock_key(k))
            unlocked = True
        else:
            out.append(visit(k, e, k == 0))
        out.append(BACK_TO_CHOOSE)
    out.append(TOUR_END + "\n")
    return "".join(out)


def region(text, begin, end, body, rel):
    """`text` with the lines from `begin` to `end` (both included) replaced by `body`."""
    a = text.find(begin)
    b = text.find(end, a)
    if a < 0 or b < 0:
        raise Bad("%s: the generated part's markers are missing (%s ... %s)" % (rel, begin, end))
    return text[:a] + body + text[b + len(end) + 1:]


def tour_text(entries):
    return region(read(TOUR), TOUR_BEGIN, TOUR_END, tour_visits(entries), TOUR)


# ---------------------------------------------------------------- the docs

DOCS_BEGIN = "<!-- The collection, written by tools/illusion_collection.py from assets/illusions/collection.json -->"
DOCS_END = "<!-- (end of the collection) -->"


def find_rect(objects, name):
    for o in objects:
        if o["name"] == name:
            return next(c for c in o["components"] if c["type"] == "UiRect")
        found = find_rect(o.get("children", []), name)
        if found:
            return found
    return None


def number(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def driver_summary(entry, illusion):
    """What each driver does at speed 1, from its fields (see docs/play-screen.md's drivers)."""
    parts = []
    for d in entry["drivers"]:
        k = d.get("speedK", 1)
        what = d["targets"][0] if "targets" in d else d["target"]
        if d["type"] == "GRotation":
            parts.append("turns %s°/s %s" % (number(30 / k), "clockwise" if d.get("isRight") else "counter-clockwise"))
        elif d["type"] == "GMove":
            size = find_rect(illusion.get("children", []), what)["sizeDelta"]
            offset = d.get("offset", [0, 0])
            dx, dy = d["direct"][0] * (size[0] + offset[0]), d["direct"][1] * (size[1] + offset[1])
            parts.append("slides %s units/s" % number((dx * dx + dy * dy) ** 0.5 / (4 * k)))
        elif d["type"] == "GScale":
            factor = (1 + 0.02 * k) ** 60 if d.get("isUp") else 1 / (1 - 0.02 * k) ** 60
            parts.append("zooms %s x %s/s" % ("in" if d.get("isUp") else "out", number(factor)))
        elif d["type"] == "GSwing":
            swing = [w for w, f in (("moves", "move"), ("turns", "angle"), ("scales", "scale")) if d.get(f)]
            parts.append("%s back and forth every %s s" % (" and ".join(swing) or "swings", number(2 * k)))
        elif d["type"] == "GStep":
            secs = d.get("seconds", 0.1) * k
            rate = 1 / secs if secs > 0 else 0
            when = "1/%d" % round(rate) if rate > 10 and abs(rate - round(rate)) < 0.01 else "%.3g" % secs
            every = "every %s s%s" % (when, " at any speed" if d.get("fixedRate") else "")
            does = [w for w, f in (("moves", "move"), ("turns %s°" % number(abs(d.get("angle", 0))), "angle"),
                                   ("swaps pictures", "frames")) if d.get(f)]
            parts.append("%s %s" % (" and ".join(does) or "steps", every))
    if entry["fixation"] and entry["fixation"].get("blink"):
        b = entry["fixation"]["blink"]
        parts.append("the mark blinks at %s Hz" % number(1 / (b["on"] + b["off"])))
    return "; ".join(dict.fromkeys(parts)) or "still"


def lock_words(lock):
    return {"free": "free", "ad": "one advertisement"}.get(lock, "%s coins" % lock)


def bullet(label, value):
    return textwrap.fill("- %s: %s" % (label, value), width=100, subsequent_indent="  ",
                         break_long_words=False, break_on_hyphens=False)


def one_line(t):
    return t.replace("\n", " ")


def docs_part(entries, illusions):
    rows = ["| # | illusion | driver at speed 1 | lock | flashes / s at a point (red) | worst square |",
            "|---|---|---|---|---|---|"]
    for k, (e, ill) in enumerate(zip(entries, illusions)):
        fl = e["docs"].get("flashes", {})
        rows.append("| %d | %s (`%s`) | %s | %s | %s | %s |" % (
            k, e["name"]["en"], e["object"], driver_summary(e, ill), lock_words(e["lock"]),
            fl.get("point", "not measured"), fl.get("square", "not measured")))
    out = [DOCS_BEGIN, "", "\n".join(rows), "", "## The illusions", "",
           "Driver parameters are the scene's (`speedK` as in `docs/play-screen.md`); \"speed\" is the options'",
           "`speedMain`, 1 by default, 0.25 to 2.", ""]
    for k, e in enumerate(entries):
        d = e["docs"]
        out.append("### %d. %s (`%s`)" % (k, e["name"]["en"], e["object"]))
        out.append(bullet("Do", '"%s".' % one_line(e["hint"]["en"])))
        for label, key in (("See", "see"), ("Why", "why"), ("Construction", "construction"), ("Driver", "driver"),
                           ("Judged", "judged")):
            if d.get(key):
                out.append(bullet(label, d[key]))
        out.append(bullet("Lock", lock_words(e["lock"]) + "."))
        out.append(bullet("Russian", "«%s» — «%s»." % (e["name"]["ru"], one_line(e["hint"]["ru"]))))
        out.append("")
    out.append(DOCS_END)
    return "\n".join(out) + "\n"


def docs_text(entries, illusions):
    return region(read(DOCS), DOCS_BEGIN, DOCS_END, docs_part(entries, illusions), DOCS)


# ---------------------------------------------------------------- the tests' list

def test_list_text(entries):
    names = "".join('    "%s",\n' % e["object"] for e in entries)
    return ("// The illusions of the collection in carousel order, by object name. Written by\n"
            "// tools/illusion_collection.py from assets/illusions/collection.json: edit that file instead.\n"
            "#pragma once\n\n#include <array>\n#include <string_view>\n\nnamespace test {\n\n"
            "// clang-format off\n"
            "inline constexpr std::array<std::string_view, %d> kCollection = {\n%s};\n"
            "// clang-format on\n\n}  // namespace test\n"
            % (len(entries), names))


# ---------------------------------------------------------------- the measured flash figures

FLASH_LINE = re.compile(r"^(\w+): \d+ frames; at most ([\d.]+) flashes \(red ([\d.]+)\) a second at a point; "
                        r"worst square ([\d.]+) % \(red ([\d.]+) %\)")


def record_flashes(report_path):
    """Writes the figures of a photosafety report into the entries' docs.flashes."""
    figures = {}
    with open(report_path, encoding="utf-8") as f:
        for line in f:
            m = FLASH_LINE.match(line)
            if m:
                figures[m.group(1)] = m.groups()[1:]
    source = json.loads(read(SOURCE))
    missing = [e["object"] for e in source["illusions"] if e["object"] not in figures]
    if missing:
        raise Bad("%s: no figures for %s" % (report_path, ", ".join(missing)))
    for e in source["illusions"]:
        point, red, square, red_square = (float(v) for v in figures[e["object"]])
        e["docs"]["flashes"] = {"point": "%s (%s)" % (number(point), number(red)),
                                "square": "%s %%" % number(max(square, red_square))}
    with open(os.path.join(ROOT, SOURCE), "w", encoding="utf-8") as f:
        f.write(layout(source) + "\n")


# ---------------------------------------------------------------- writing and checking

def outputs():
    source, entries = load()
    translations = {}
    illusions = [scene.illusion_object(e, translations) for e in entries]
    new_scene = scene_text(entries, illusions, translations)
    return {
        SOURCE: layout(source) + "\n",
        SCENE: new_scene,
        TEXTS_RU: russian_text(read(SCENE), new_scene, translations),
        DATABASE: database_text(entries),
        TOUR: tour_text(entries),
        DOCS: docs_text(entries, illusions),
        TEST_LIST: test_list_text(entries),
    }, len(entries)


def main(argv):
    check = "--check" in argv[1:]
    try:
        if "--flashes" in argv[1:-1]:
            record_flashes(argv[argv.index("--flashes") + 1])
        files, count = outputs()
    except Bad as err:
        print("illusion_collection: %s" % err, file=sys.stderr)
        return 2
    stale = []
    for rel, text in files.items():
        old = read(rel) if os.path.exists(os.path.join(ROOT, rel)) else None
        if old == text:
            continue
        stale.append(rel)
        if not check:
            with open(os.path.join(ROOT, rel), "w", encoding="utf-8") as f:
                f.write(text)
    if check:
        if stale:
            print("illusion_collection: stale, not made from %s: %s (run tools/illusion_collection.py)"
                  % (SOURCE, ", ".join(stale)), file=sys.stderr)
            return 1
        print("illusion_collection: %d illusions; every generated file is current" % count)
        return 0
    print("illusion_collection: %d illusions; rewrote %s" % (count, ", ".join(stale) or "nothing"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
