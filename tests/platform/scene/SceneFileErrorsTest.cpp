#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/scene/SceneFilesFixture.h"
#include "platform/scene/SceneTestTypes.h"

namespace scenetest {
namespace {

// A scene of a probe on "A" (with the given fields) and a plain "B" holding a TTarget.
std::string ProbeScene(const std::string& fields) {
  return R"({"objects": [{"name": "A", "components": [{"type": "TProbe", )" + fields +
         R"(}]}, {"name": "B", "components": [{"type": "TTarget"}]}]})";
}

const std::string kAt = "assets/scenes/bad.json: ";
const std::string kProbe = kAt + "/A:TProbe/";
const std::string kNeededBy = " (needed by assets/scenes/bad.json: /A:TProbe/";

struct BadFile {
  const char* name;
  std::string scene;
  std::string error;
};

const BadFile kBadFiles[] = {
    // The file itself
    {"malformed JSON", R"({"objects": [)",
     kAt + "malformed JSON: parse error at line 1, column 14: syntax error while parsing value - unexpected "
           "end "
           "of input; expected '[', '{', or a literal"},
    {"number out of range", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})",
     kAt + "/A/position/0: the number 1e400 is out of range"},
    {"duplicate key", R"({"objects": [{"name": "A", "name": "B"}]})",
     kAt + "/A/name: duplicate key; only one value per key"},
    {"not an object", R"([])", kAt + "expected an object with \"objects\", got an array of 0 elements"},
    {"unknown top-level key", R"({"objects": [], "extra": 1})",
     kAt + "/extra: unknown key; a scene file holds \"objects\""},
    {"object without a name", R"({"objects": [{}]})", kAt + "/objects/0: an object needs a \"name\""},
    {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
     kAt + "/A/colour: unknown key of an object; expected name, active, position, rotation, scale, "
           "components, children"},
    {"bad position", R"({"objects": [{"name": "A", "position": [1]}]})",
     kAt + "/A/position: expected [x, y] or [x, y, z], got an array of 1 element"},
    {"bad child", R"({"objects": [{"name": "A", "children": [{"name": 3}]}]})",
     kAt + "/A/children/0/name: expected a string, got a number"},
    // Component types and fields
    {"component without a type", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})",
     kAt + "/A/components/0: a component needs a \"type\""},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "TNope"}]}]})",
     kAt + "/A/components/0/type: unknown component type \"TNope\""},
    {"abstract component type", R"({"objects": [{"name": "A", "components": [{"type": "TAbstract"}]}]})",
     kAt + "/A/components/0/type: TAbstract is abstract; name a concrete component type"},
    {"unknown field", ProbeScene(R"("spede": 1)"),
     kProbe + "spede: unknown field of TProbe; its fields are flag, count, speed, precise, label, mode, v2, "
              "v3, v4, "
              "color, object, target, numbers, bits, names, objects, targets, item, items, settings"},
    {"unregistered member", ProbeScene(R"("unregistered": 1)"),
     kProbe + "unregistered: unknown field of TProbe; its fields are flag, count, speed, precise, label, "
              "mode, v2, "
              "v3, v4, color, object, target, numbers, bits, names, objects, targets, item, items, settings"},
    {"base field on the base's type",
     R"({"objects": [{"name": "A", "components": [{"type": "TTarget", "extra": 1}]}]})",
     kAt + "/A:TTarget/extra: unknown field of TTarget; its fields are value"},
    // A wrong value for each kind
    {"bool", ProbeScene(R"("flag": 1)"), kProbe + "flag: expected true or false, got a number"},
    {"int", ProbeScene(R"("count": "7")"), kProbe + "count: expected an integer, got a string"},
    {"int with a fraction", ProbeScene(R"("count": 1.5)"), kProbe + "count: expected an integer, got 1.5"},
    {"int out of range", ProbeScene(R"("count": 3000000000)"),
     kProbe + "count: 3000000000 is out of range for an integer"},
    {"float", ProbeScene(R"("speed": "fast")"), kProbe + "speed: expected a number, got a string"},
    {"float out of range", ProbeScene(R"("speed": 1e300)"),
     kProbe + "speed: 1e+300 is out of range for a float"},
    {"double", ProbeScene(R"("precise": [1])"),
     kProbe + "precise: expected a number, got an array of 1 element"},
    {"string", ProbeScene(R"("label": 5)"), kProbe + "label: expected a string, got a number"},
    {"enum", ProbeScene(R"("mode": 1)"), kProbe + "mode: expected a TMode name (Slow, Fast), got a number"},
    {"enum name", ProbeScene(R"("mode": "Medium")"),
     kProbe + "mode: unknown TMode value \"Medium\"; expected one of Slow, Fast"},
    {"vec2", ProbeScene(R"("v2": [1, 2, 3])"), kProbe + "v2: expected an array of 2 numbers, got 3 elements"},
    {"vec3 element", ProbeScene(R"("v3": [1, "2", 3])"), kProbe + "v3/1: expected a number, got a string"},
    {"vec4", ProbeScene(R"("v4": "1,2,3,4")"), kProbe + "v4: expected an array of 4 numbers, got a string"},
    {"colour text", ProbeScene(R"("color": "#12345")"),
     kProbe +
         "color: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1), got \"#12345\""},
    {"colour range", ProbeScene(R"("color": [1, 2, 0])"),
     kProbe + "color/1: colour components are 0..1, got 2"},
    {"reference", ProbeScene(R"("object": 5)"),
     kProbe +
         "object: expected a reference (\"Path/To/Object\", {\"template\": \"Name\"} or null), got a number"},
    {"vector", ProbeScene(R"("numbers": 5)"), kProbe + "numbers: expected an array, got a number"},
    {"vector element", ProbeScene(R"("names": ["a", 2])"),
     kProbe + "names/1: expected a string, got a number"},
    {"vector of bool element", ProbeScene(R"("bits": [true, 0])"),
     kProbe + "bits/1: expected true or false, got a number"},
    {"record", ProbeScene(R"("item": 5)"), kProbe + "item: expected an object (TItem), got a number"},
    {"record field", ProbeScene(R"("item": {"kee": "x"})"),
     kProbe + "item/kee: unknown field of TItem; its fields are key, count, link"},
    {"record in a vector", ProbeScene(R"("items": [{}, {"count": "x"}])"),
     kProbe + "items/1/count: expected an integer, got a string"},
    {"config asset", ProbeScene(R"("settings": 3)"),
     kProbe + "settings: expected the name of a config asset, got a number"},
    // References to nothing
    {"no such top-level object", ProbeScene(R"("object": "Nowhere")"),
     kProbe + "object: no object at \"Nowhere\": the file has no top-level object \"Nowhere\""},
    {"no such child", ProbeScene(R"("object": "A/Missing")"),
     kProbe + "object: no object at \"A/Missing\": \"A\" has no child \"Missing\""},
    {"empty path", ProbeScene(R"("object": "")"),
     kProbe + "object: an empty path; use null for no reference"},
    {"empty name in a path", ProbeScene(R"("object": "A//B")"),
     kProbe + "object: bad path \"A//B\": an empty name between slashes"},
    {"ambiguous path", R"({"objects": [{"name": "A", "components": [{"type": "TProbe", "object": "B"}]},
                                       {"name": "B"}, {"name": "B"}]})",
     kProbe + "object: \"B\" is ambiguous: the file has 2 top-level objects named \"B\""},
    {"no component of the field's type", ProbeScene(R"("target": "A")"),
     kProbe + "target: \"A\" has no TTarget"},
    {"named component missing", ProbeScene(R"("target": "A:TSpecialTarget")"),
     kProbe + "target: \"A\" has no TSpecialTarget"},
    {"named component of another type", ProbeScene(R"("target": "A:TProbe")"),
     kProbe + "target: \"A:TProbe\" is a TProbe; this field takes a TTarget"},
    {"unknown type in a path", ProbeScene(R"("target": "B:TNope")"),
     kProbe + "target: unknown component type \"TNope\" in \"B:TNope\""},
    {"component for an object field", ProbeScene(R"("object": "B:TTarget")"),
     kProbe + "object: this field takes an object; \"B:TTarget\" names a component (drop \":TTarget\")"},
    {"dangling reference in a record", ProbeScene(R"("item": {"link": "Nope"})"),
     kProbe + "item/link: no object at \"Nope\": the file has no top-level object \"Nope\""},
    {"dangling reference in a vector", ProbeScene(R"("targets": ["B", "A"])"),
     kProbe + "targets/1: \"A\" has no TTarget"},
    // Templates
    {"missing template", ProbeScene(R"("object": {"template": "Missing"})"),
     kProbe + "object: no template \"Missing\" (assets/templates/Missing.json does not exist)"},
    {"template name leaving its folder", ProbeScene(R"("object": {"template": "../scenes/good"})"),
     kProbe + "object: bad template name \"../scenes/good\": a file name under templates/, without .json"},
    {"malformed template reference", ProbeScene(R"("object": {"template": "Good", "at": 1})"),
     kProbe + "object: a template reference is {\"template\": \"Name\"} and nothing else"},
    {"template without the component", ProbeScene(R"("target": {"template": "Good"})"),
     kProbe + "target: template \"Good\" has no TTarget on its root object"},
    {"error inside a template", ProbeScene(R"("object": {"template": "Broken"})"),
     "assets/templates/Broken.json: /Broken:TProbe/count: expected an integer, got a string" + kNeededBy +
         "object)"},
    {"error after a good template", ProbeScene(R"("object": {"template": "Good"}, "count": "x")"),
     kProbe + "count: expected an integer, got a string"},
    // Config assets
    {"missing config asset", ProbeScene(R"("settings": "Missing")"),
     kProbe + "settings: no config asset \"Missing\" (assets/config/Missing.json does not exist)"},
    {"config asset of another type", ProbeScene(R"("settings": "Other")"),
     kProbe + "settings: config asset \"Other\" is a TOtherSettings, not a TSettings"},
    {"error inside a config asset", ProbeScene(R"("settings": "Broken")"),
     "assets/config/Broken.json: /title: expected a string, got a number" + kNeededBy + "settings)"},
    {"unknown config asset type", ProbeScene(R"("settings": "Untyped")"),
     "assets/config/Untyped.json: /type: unknown config asset type \"TNope\"" + kNeededBy + "settings)"},
    {"path in a config asset", ProbeScene(R"("settings": "WithPath")"),
     "assets/config/WithPath.json: /items/0/link: a config asset has no objects to refer to by path; use "
     "{\"template\": \"Name\"} or null" +
         kNeededBy + "settings)"},
    {"config assets in a cycle", ProbeScene(R"("settings": "Loop")"),
     "assets/config/Loop.json: /fallback: config assets name each other in a cycle (Loop -> Loop)" +
         kNeededBy + "settings)"},
};

class SceneFileErrorsTest : public SceneFilesFixture {};

// Each bad file gives exactly its one error (and the world's note that the scene stays), and
// nothing of it survives: not an object, not a component, not a template or config asset it
// loaded first.
TEST_F(SceneFileErrorsTest, EachBadFileGivesOneClearErrorAndLeavesNothingBehind) {
  Write("templates/Good.json", R"({"name": "Good", "components": [{"type": "TProbe"}]})");
  Write("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "TProbe", "count": "x"}]})");
  Write("config/Other.json", R"({"type": "TOtherSettings"})");
  Write("config/Broken.json", R"({"type": "TSettings", "title": 1})");
  Write("config/Untyped.json", R"({"type": "TNope"})");
  Write("config/WithPath.json", R"({"type": "TSettings", "items": [{"link": "A"}]})");
  Write("config/Loop.json", R"({"type": "TSettings", "fallback": "Loop"})");
  Write("scenes/good.json", R"({"objects": [{"name": "Kept", "components": [{"type": "TProbe"}]}]})");
  Write("scenes/bad.json", "{}");
  ASSERT_TRUE(Load("good"));
  rt::Scene* kept = world().LoadedScenes().front();
  const int probes = TProbe::live;

  for (const BadFile& row : kBadFiles) {
    SCOPED_TRACE(row.name);
    Write("scenes/bad.json", row.scene);
    EXPECT_FALSE(world().LoadScene("bad"));
    EXPECT_TRUE(TakeExactError(row.error)) << "expected: " << row.error << "\ngot:" << Errors();
    EXPECT_TRUE(log.TakeError("scene \"bad\" failed to build; the current scene stays"));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0) << Errors();
    log.Clear();

    EXPECT_EQ(TProbe::live, probes);
    ASSERT_EQ(world().LoadedScenes().size(), 1u);
    EXPECT_EQ(world().LoadedScenes().front(), kept);
    EXPECT_EQ(kept->Roots().size(), 1u);
    EXPECT_TRUE(world().TemplateScene().Roots().empty());
  }
  // What a failing load had read first loads cleanly on its own.
  EXPECT_NE(files().Template("Good"), nullptr);
}

// A chain of `depth` objects, each the only child of the one before, with a TProbe at the bottom.
std::string Chain(int depth) {
  std::string text = R"({"objects": [)";
  for (int i = 1; i <= depth; ++i)
    text += fmt::format(R"({{"name": "L{}"{})", i,
                        i < depth ? R"(, "children": [)" : R"(, "components": [{"type": "TProbe"}])");
  text += "}";
  for (int i = 1; i < depth; ++i) text += "]}";
  return text + "]}";
}

TEST_F(SceneFileErrorsTest, ObjectsNestUpToTheDepthLimit) {
  const int depth = rt::SceneFiles::kMaxObjectDepth;
  Write("scenes/deep.json", Chain(depth));
  ASSERT_TRUE(Load("deep")) << Errors();
  std::string path = "L1";
  for (int i = 2; i <= depth; ++i) path += fmt::format("/L{}", i);
  rt::SceneObject* bottom = Object(path);
  ASSERT_NE(bottom, nullptr);
  EXPECT_TRUE(bottom->ActiveInHierarchy());
  ASSERT_NE(bottom->GetComponent<TProbe>(), nullptr);
  EXPECT_TRUE(bottom->GetComponent<TProbe>()->IsActive());

  // Deactivating the top deactivates the bottom.
  Object("L1")->SetActive(false);
  EXPECT_FALSE(bottom->ActiveInHierarchy());
  EXPECT_FALSE(bottom->GetComponent<TProbe>()->IsActive());
}

// Deeper files are one located error, however deep: the limit is checked while the file is read,
// before anything is built.
TEST_F(SceneFileErrorsTest, NestingPastTheLimitIsOneLocatedError) {
  const int limit = rt::SceneFiles::kMaxObjectDepth;
  // The object path, shortened to its first four and last eight names (of 258: L1..L256, then the
  // place of the 257th object in its parent).
  const std::string tooDeep =
      kAt +
      fmt::format("/L1/L2/L3/L4/…{} more…/L{}/L{}/L{}/L{}/L{}/L{}/children/0", limit - 10, limit - 5,
                  limit - 4, limit - 3, limit - 2, limit - 1, limit) +
      fmt::format(": objects nested deeper than {} levels", limit);
  // Arrays in a field, past the limit on JSON levels (the field's own array is the sixth level).
  const int jsonLimit = 4 * limit;
  std::string deepArray(jsonLimit, '[');
  const std::string deepArrayPointer =
      kAt + fmt::format("/A/components/0/numbers/…{} more…/0/0/0/0/0/0/0/0", jsonLimit - 5 - 8);
  struct Row {
    const char* name;
    std::string scene;
    std::string error;
  } rows[] = {
      {"one level too deep", Chain(limit + 1), tooDeep},
      {"twenty thousand levels", Chain(20000), tooDeep},
      {"a field nested past the JSON limit", ProbeScene(R"("numbers": )" + deepArray),
       deepArrayPointer + fmt::format(": nested deeper than {} levels", jsonLimit)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Write("scenes/bad.json", row.scene);
    EXPECT_FALSE(Load("bad"));
    EXPECT_TRUE(TakeExactError(row.error)) << "got:" << Errors().substr(0, 400);
    EXPECT_TRUE(log.TakeError("scene \"bad\" failed to build"));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0) << Errors().substr(0, 400);
    EXPECT_EQ(TProbe::live, 0);
  }
}

TEST_F(SceneFileErrorsTest, AMissingSceneFileIsOneError) {
  rt::Scene staging(world(), "absent", rt::Scene::Kind::Staging);
  EXPECT_FALSE(files().BuildScene("absent", staging));
  EXPECT_TRUE(TakeExactError("assets/scenes/absent.json: no such file")) << Errors();
  EXPECT_EQ(files().Template("Nope"), nullptr);
  EXPECT_TRUE(TakeExactError("no template \"Nope\" (assets/templates/Nope.json does not exist)")) << Errors();
}

}  // namespace
}  // namespace scenetest
