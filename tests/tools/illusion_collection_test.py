"""The collection's generator: the rules it holds every entry to (locks above all) and its check,
which must notice a generated file that no longer matches the source.
    python3 tests/tools/illusion_collection_test.py"""
import copy
import io
import json
import os
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import illusion_collection as col  # noqa: E402


def entry(i, lock="free", **extra):
    e = {"id": "ill%d" % i, "object": "Ill%d" % i, "name": {"en": "N", "ru": "Н"}, "hint": {"en": "H", "ru": "Х"},
         "picture": {"generator": "disc", "sprite": "spiral"}, "drivers": [], "fixation": None, "lock": lock,
         "card": {"thumb": "spiral"}, "docs": {}}
    e.update(extra)
    return e


def collection(*locks):
    return [entry(i, lock) for i, lock in enumerate(locks)]


class LockRules(unittest.TestCase):
    def refused(self, entries, message):
        with self.assertRaises(col.Bad) as caught:
            col.validate(entries, 50)
        self.assertIn(message, str(caught.exception))

    def test_a_collection_within_the_rules_passes(self):
        col.validate(collection("free", "free", "ad", 100), 50)

    def test_each_broken_rule_is_named(self):
        cases = [
            ("fewer than half free", collection("free", "ad", 100, 50), "1 of 4 illusions are free; at least half must be"),
            ("a price beyond two advertisements", collection("free", "free", "ad", 150),
             "a price of 150 coins is more than 2 rewarded advertisements (50 coins each)"),
            ("no card locked by an advertisement", collection("free", "free", 100), "no card is locked by ad"),
            ("no card with a price", collection("free", "free", "ad"), "no card is locked by coins"),
            ("a lock of no kind", collection("free", "free", "ad", "gold"), "\"lock\" must be \"free\", \"ad\" or a price"),
            ("a price of 0", collection("free", "free", "ad", 0), "\"lock\" must be \"free\", \"ad\" or a price"),
        ]
        for name, entries, message in cases:
            with self.subTest(name):
                self.refused(entries, message)


class EntryRules(unittest.TestCase):
    def test_each_bad_entry_is_refused_with_where_and_what(self):
        good = collection("free", "free", "ad", 100)
        cases = [
            ("a missing field", lambda es: es[1].pop("hint"), "illusions[1] (ill1): missing field \"hint\""),
            ("an unknown field", lambda es: es[2].update(hnit={}), "illusions[2] (ill2): unknown field \"hnit\""),
            ("an id used twice", lambda es: es[3].update(id="ill0"), "illusions[3] (ill0): id \"ill0\" is used twice"),
            ("a text without Russian", lambda es: es[0].update(name={"en": "N"}), "illusions[0] (ill0): name: expected"),
            ("an unknown picture", lambda es: es[0]["picture"].update(generator="nope"),
             "picture.generator \"nope\" is none of"),
            ("an unknown driver", lambda es: es[0].update(drivers=[{"type": "GSpin", "target": "Picture"}]),
             "drivers[0].type is none of"),
            ("a driver without a target", lambda es: es[0].update(drivers=[{"type": "GRotation"}]),
             "drivers[0] needs one of \"target\" or \"targets\""),
            ("a reserved text of the wrong form", lambda es: es[0].update(notice="Not everyone sees it"),
             "illusions[0] (ill0): notice: expected a text"),
        ]
        for name, spoil, message in cases:
            with self.subTest(name):
                entries = copy.deepcopy(good)
                spoil(entries)
                with self.assertRaises(col.Bad) as caught:
                    col.validate(entries, 50)
                self.assertIn(message, str(caught.exception))


class Check(unittest.TestCase):
    """The check on a copy of the repository's generated files and source."""

    def setUp(self):
        self.root = tempfile.mkdtemp()
        real = os.path.join(HERE, "..", "..")
        for rel in (col.SOURCE, col.SCENE, col.TEXTS_RU, col.DATABASE, col.TOUR, col.DOCS, col.TEST_LIST):
            os.makedirs(os.path.dirname(os.path.join(self.root, rel)), exist_ok=True)
            shutil.copy(os.path.join(real, rel), os.path.join(self.root, rel))
        shutil.copytree(os.path.join(real, col.TEMPLATES), os.path.join(self.root, col.TEMPLATES))
        self.saved, col.ROOT = col.ROOT, self.root

    def tearDown(self):
        col.ROOT = self.saved
        shutil.rmtree(self.root)

    def run_check(self):
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            code = col.main(["illusion_collection.py", "--check"])
        return code, err.getvalue()

    def test_current_files_pass_and_an_edited_source_makes_them_stale(self):
        self.assertEqual(self.run_check(), (0, ""))
        path = os.path.join(self.root, col.SOURCE)
        with open(path, encoding="utf-8") as f:
            source = json.load(f)
        source["illusions"][0]["hint"]["ru"] = "Другая подсказка"
        source["illusions"][2]["lock"] = 100  # the first locked card: now sold, not unlocked by an advertisement
        with open(path, "w", encoding="utf-8") as f:
            f.write(col.layout(source) + "\n")
        code, err = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("stale", err)
        self.assertIn(col.TEXTS_RU, err)
        self.assertIn(col.DATABASE, err)
        self.assertIn(col.TOUR, err)  # it tells which kind of lock it meets first
        self.assertNotIn(col.TEST_LIST, err)

    def test_a_source_out_of_its_layout_is_stale(self):
        path = os.path.join(self.root, col.SOURCE)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(json.loads(text), ensure_ascii=False))
        code, err = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn(col.SOURCE, err)


if __name__ == "__main__":
    unittest.main()
