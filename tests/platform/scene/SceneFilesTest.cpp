/*
 * Checks what loading good files produces: scenes, templates and config assets written as JSON
 * into a temporary folder, read through SceneFiles and looked at in the world. The usual path is
 * to write the files, call Load, which registers and then loads a scene, and fetch objects by
 * path. Many tests compare addresses as well as values, since the point is whether a reference
 * leads to the same object, to a copy's own part or to a shared asset. Copies made with
 * Instantiate are held to the same rules as loaded objects.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/scene/SceneFilesFixture.h"
#include "platform/scene/SceneTestTypes.h"

namespace scenetest {
namespace {

class SceneFilesTest : public SceneFilesFixture {};

// The file names four of the probe's fields, each of a different shape: a number, a vector, a
// record and a vector of records. The rest must come out as the constructor left them. Vectors and
// records differ here: a vector is replaced as a whole, while a record is changed member by
// member.
TEST_F(SceneFilesTest, FieldsNotInTheFileKeepTheirConstructorDefaults) {
  Write("scenes/s.json", R"({"objects": [{"name": "A", "components": [{"type": "TProbe",
      "count": 9, "numbers": [4], "item": {"count": 3}, "items": [{"key": "x"}]}]}]})");
  ASSERT_TRUE(Load("s"));
  auto* p = Get<TProbe>("A");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 9);
  EXPECT_EQ(p->speed, 1.5f);
  EXPECT_EQ(p->label, "default");
  EXPECT_EQ(p->v3, glm::vec3(1, 2, 3));
  EXPECT_EQ(p->numbers, std::vector<int>{4});  // an authored vector replaces the default one
  EXPECT_EQ(p->item.count, 3);
  EXPECT_EQ(p->item.key, "k");  // a record keeps the members the file does not name
  // Asserted before the element is read, as indexing past the end would be undefined behaviour.
  ASSERT_EQ(p->items.size(), 1u);
  EXPECT_EQ(p->items[0].key, "x");
  EXPECT_EQ(p->items[0].count, 2);  // new elements start from the record's defaults
  EXPECT_EQ(Object("A")->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
}

// Every field kind authored with a non-default value, then the object copied with Instantiate:
// the copy holds the same values, with references into the copied tree pointing at the copy.
TEST_F(SceneFilesTest, EveryFieldKindLoadsAndCopies) {
  // The scene names this asset in its "settings" field, so the file has to be in place before Load
  // runs.
  Write("config/Settings.json", R"({"type": "TSettings", "title": "shared"})");
  // The transform is given in several forms: a position of two numbers leaves z at 0, a single
  // rotation number turns about z, and [0, 0, 30] gives all three angles. The label is not ASCII,
  // so its UTF-8 bytes must come through unchanged. "Root/Inside" is a path from a top-level
  // object, even when the field sits on Root itself.
  Write("scenes/s.json", R"({"objects": [
    {"name": "Root", "position": [1, 2], "rotation": 90, "scale": [2, 3, 4], "components": [{"type": "TProbe",
      "flag": false, "count": -3, "speed": 2.25, "precise": 0.125, "label": "привет", "mode": "Fast",
      "v2": [5, 6], "v3": [7, 8, 9], "v4": [1, 0, 1, 0], "color": [0.25, 0.5, 0.75, 0.5],
      "object": "Root/Inside", "target": "Outside",
      "numbers": [], "bits": [true, false, true], "names": ["a", "b"],
      "objects": ["Root", "Outside", null], "targets": ["Root/Inside:TTarget", "Outside:TSpecialTarget"],
      "item": {"key": "in", "count": 4, "link": "Root/Inside"},
      "items": [{"link": "Outside"}, {"key": "two"}],
      "settings": "Settings"}],
     "children": [{"name": "Inside", "active": false, "rotation": [0, 0, 30],
                   "components": [{"type": "TTarget", "value": 3}]}]},
    {"name": "Outside", "components": [{"type": "TSpecialTarget", "value": 4, "extra": 5}]}
  ]})");
  ASSERT_TRUE(Load("s"));
  rt::SceneObject* root = Object("Root");
  rt::SceneObject* inside = Object("Root/Inside");
  auto* outside = Get<TSpecialTarget>("Outside");
  ASSERT_TRUE(root && inside && outside);
  EXPECT_EQ(outside->value, 4);  // a base's registered field
  EXPECT_EQ(outside->extra, 5);
  EXPECT_FALSE(inside->ActiveSelf());
  EXPECT_NEAR(inside->GetTransform().LocalEulerAngles().z, 30, 1e-3);
  EXPECT_EQ(root->GetTransform().LocalPosition(), glm::vec3(1, 2, 0));
  EXPECT_NEAR(root->GetTransform().LocalEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(root->GetTransform().LocalScale(), glm::vec3(2, 3, 4));
  // This member is not registered, so copying does not carry it over. The original is set to 99
  // here and the copy is later expected to hold 5; a copy holding 99 would mean that members are
  // copied without regard to registration.
  root->GetComponent<TProbe>()->unregistered = 99;

  // Runs the same expectations on the loaded tree and on its copy. `in` is looked up from `top`,
  // so inner references are judged against the tree being checked, while `outside` is the one
  // object both trees must share. The ASSERT lines leave only this lambda, not the whole test.
  auto check = [&](rt::SceneObject& top, const char* which) {
    SCOPED_TRACE(which);
    auto* p = top.GetComponent<TProbe>();
    ASSERT_NE(p, nullptr);
    rt::SceneObject* in = &top.GetTransform().Child(0).Owner();
    auto* inTarget = in->GetComponent<TTarget>();
    EXPECT_FALSE(p->flag);
    EXPECT_EQ(p->count, -3);
    EXPECT_EQ(p->speed, 2.25f);
    EXPECT_EQ(p->precise, 0.125);
    EXPECT_EQ(p->label, "привет");
    EXPECT_EQ(p->mode, TMode::Fast);
    EXPECT_EQ(p->v2, glm::vec2(5, 6));
    EXPECT_EQ(p->v3, glm::vec3(7, 8, 9));
    EXPECT_EQ(p->v4, glm::vec4(1, 0, 1, 0));
    EXPECT_EQ(p->color, rt::Color(0.25f, 0.5f, 0.75f, 0.5f));
    EXPECT_TRUE(p->numbers.empty());
    EXPECT_EQ(p->bits, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->object.Get(), in);
    EXPECT_EQ(p->target.Get(), outside);  // without ":Type", the first component of the field's type
    ASSERT_EQ(p->objects.size(), 3u);
    EXPECT_EQ(p->objects[0].Get(), &top);
    EXPECT_EQ(p->objects[1].Get(), &outside->Owner());
    EXPECT_FALSE(p->objects[2]);
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0].Get(), inTarget);
    EXPECT_EQ(p->targets[1].Get(), outside);
    EXPECT_EQ(p->item.key, "in");
    EXPECT_EQ(p->item.count, 4);
    EXPECT_EQ(p->item.link.Get(), in);
    ASSERT_EQ(p->items.size(), 2u);
    EXPECT_EQ(p->items[0].link.Get(), &outside->Owner());
    EXPECT_EQ(p->items[1].key, "two");
    ASSERT_TRUE(p->settings);
    EXPECT_EQ(p->settings->title, "shared");
    EXPECT_EQ(inTarget->value, 3);
    EXPECT_FALSE(in->ActiveSelf());
    EXPECT_EQ(top.GetTransform().LocalScale(), glm::vec3(2, 3, 4));
  };
  check(*root, "loaded");

  // Instantiate has to redirect references that point inside the copied tree, such as
  // "Root/Inside", and leave those to Outside as they are. The second call of `check` tells the
  // two cases apart.
  rt::SceneObject& copy = world().Instantiate(*root, nullptr);
  check(copy, "copy");
  EXPECT_NE(copy.GetComponent<TProbe>()->object.Get(), inside);
  // Compares the references themselves, not the contents: a config asset is shared between
  // original and copy, not duplicated.
  EXPECT_EQ(copy.GetComponent<TProbe>()->settings, root->GetComponent<TProbe>()->settings);
  EXPECT_EQ(copy.GetComponent<TProbe>()->unregistered, 5);

  // Copies a component of a derived type. `value` is registered on TTarget and `extra` on
  // TSpecialTarget, so getting both 4 and 5 shows that copying covers the base's fields too.
  rt::SceneObject& outsideCopy = world().Instantiate(outside->Owner(), nullptr);
  EXPECT_EQ(outsideCopy.GetComponent<TSpecialTarget>()->value, 4);
  EXPECT_EQ(outsideCopy.GetComponent<TSpecialTarget>()->extra, 5);
}

// The count is written as 3.0, which is accepted because it has no fraction; 1.5 for the same
// field is an error. A null reference is valid and leaves the field empty.
TEST_F(SceneFilesTest, AcceptsTheAlternativeFormsOfValues) {
  Write("scenes/s.json", R"({"objects": [{"name": "A", "components": [{"type": "TProbe",
      "count": 3.0, "color": "#FF000080", "object": null, "target": "A/B:TTarget"}],
      "children": [{"name": "B", "components": [{"type": "TSpecialTarget"}, {"type": "TTarget", "value": 1}]}]}]})");
  ASSERT_TRUE(Load("s"));
  auto* p = Get<TProbe>("A");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 3);
  // Each pair of hex digits is divided by 255: FF is 255 and gives 1, 00 gives 0, and the alpha
  // pair 80 is 128, giving about 0.502.
  EXPECT_EQ(p->color, rt::Color(1, 0, 0, 128 / 255.0f));
  EXPECT_FALSE(p->object);
  // ":TTarget" takes the first component that is a TTarget, derived types included.
  EXPECT_EQ(p->target.Get(), Get<TSpecialTarget>("A/B"));
}

// References are resolved once the whole file is built, so a field may name a later object, and
// the creation hooks (which run once the scene is active) already see it.
TEST_F(SceneFilesTest, ReferencesToLaterObjectsAreInPlaceBeforeTheCreationHooks) {
  // The target is both later in the file and a child of another object, so it can be found only
  // when the whole tree stands.
  Write("scenes/s.json", R"({"objects": [
    {"name": "First", "components": [{"type": "TProbe", "target": "Later/Deep:TTarget"}]},
    {"name": "Later", "children": [{"name": "Deep", "components": [{"type": "TTarget", "value": 42}]}]}
  ]})");
  ASSERT_TRUE(Load("s"));
  auto* p = Get<TProbe>("First");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->target.Get(), Get<TTarget>("Later/Deep"));
  // The probe notes its target's value when it is created. Reading 42 here proves that the
  // reference was already set by then; checking `target` alone would also pass if it had been
  // filled in after the hook.
  EXPECT_EQ(p->targetValueAtCreate, 42);
}

TEST_F(SceneFilesTest, ScenesRegisterByFileNameAndLoadAsynchronously) {
  Write("scenes/first.json", R"({"objects": [{"name": "One"}]})");
  Write("scenes/second.json", R"({"objects": [{"name": "Two", "components": [{"type": "TProbe"}]}]})");
  Write("scenes/notes.txt", "not a scene");
  // Three files were written and two are counted: only the .json files become scenes, under their
  // names without the extension.
  EXPECT_EQ(files().RegisterScenes(), 2);
  EXPECT_TRUE(world().HasScene("first"));
  EXPECT_FALSE(world().HasScene("notes"));

  // The request must not show anything in the world by itself. The search that follows includes
  // inactive objects, so a probe that was merely switched off would be found as well.
  auto load = world().LoadSceneAsync("second");
  EXPECT_FALSE(load->Failed());
  EXPECT_EQ(world().FindFirst<TProbe>(rt::World::Inactive::Include), nullptr);  // not before activation
  // One frame is enough to finish the load and activate the scene; after it the probe exists and
  // its creation hook has run.
  Step(1.0 / 60);
  EXPECT_TRUE(load->IsDone());
  auto* p = Get<TProbe>("Two");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsCreated());
  EXPECT_EQ(world().LoadedScenes().front()->Name(), "second");
}

// The file itself is valid, so the refusal can only be about the scene handed in. The scene must
// also still be empty, which shows that the check comes before any object is built.
TEST_F(SceneFilesTest, BuildsOnlyIntoAStagingScene) {
  Write("scenes/s.json", R"({"objects": [{"name": "A"}]})");
  EXPECT_FALSE(files().BuildScene("s", scene()));
  EXPECT_TRUE(log.TakeError("scene file \"s\": it builds into a staging scene"));
  EXPECT_TRUE(scene().Roots().empty());
}

// ---- Templates

class TemplateTest : public SceneFilesFixture {
 protected:
  // Only writes the files; a template is read when something first names it. Paths in a template
  // start at its own root, so "Ship/Gun" means the child of this Ship and not an object of the
  // scene that uses it.
  TemplateTest() {
    // Ship refers to its own parts (internal), to itself, and to Bullet (external), which refers back.
    Write("templates/Ship.json", R"({"name": "Ship", "components": [{"type": "TProbe",
        "object": "Ship/Gun", "target": "Ship/Hull:TTarget", "item": {"link": "Ship/Gun"},
        "objects": [{"template": "Ship"}, {"template": "Bullet"}]}],
      "children": [{"name": "Gun"}, {"name": "Hull", "components": [{"type": "TTarget", "value": 8}]}]})");
    // With this reference the two templates form a loop, Ship -> Bullet -> Ship. That is allowed
    // for templates, whereas config assets that name each other in a loop are an error.
    Write("templates/Bullet.json", R"({"name": "Bullet", "components": [{"type": "TProbe",
        "object": {"template": "Ship"}}]})");
  }
};

// Ship is named by the scene twice, by itself and by Bullet, yet all of these must lead to one
// object. The store therefore ends up with two roots, Ship and Bullet.
TEST_F(TemplateTest, TemplatesLoadOnceIntoTheTemplateStoreAndRunNoHooks) {
  Write("scenes/s.json", R"({"objects": [{"name": "Dock", "components": [{"type": "TProbe",
      "object": {"template": "Ship"}, "objects": [{"template": "Ship"}, {"template": "Bullet"}]}]}]})");
  ASSERT_TRUE(Load("s")) << Errors();
  auto* dock = Get<TProbe>("Dock");
  // Asking again after the load returns the object already in the store, so its address can be
  // compared with what the fields hold.
  rt::SceneObject* ship = files().Template("Ship");
  rt::SceneObject* bullet = files().Template("Bullet");
  ASSERT_TRUE(dock && ship && bullet);
  EXPECT_EQ(dock->object.Get(), ship);
  EXPECT_EQ(dock->objects[0].Get(), ship);
  EXPECT_EQ(dock->objects[1].Get(), bullet);
  EXPECT_EQ(world().TemplateScene().Roots().size(), 2u);
  EXPECT_EQ(&ship->GetScene(), &world().TemplateScene());
  EXPECT_FALSE(ship->BelongsToLoadedScene());

  auto* shipProbe = ship->GetComponent<TProbe>();
  // Components in the store are data to copy from, and their creation hook has not run.
  EXPECT_FALSE(shipProbe->IsCreated());
  EXPECT_EQ(shipProbe->object.Get(), &ship->GetTransform().Child(0).Owner());
  EXPECT_EQ(shipProbe->objects[0].Get(), ship);                   // a template may name itself
  EXPECT_EQ(bullet->GetComponent<TProbe>()->object.Get(), ship);  // and templates may name each other
  // By default a search passes over templates, even with inactive objects included: it finds the
  // probe on Dock alone. With templates included it finds three, on Dock, Ship and Bullet.
  EXPECT_EQ(world().FindAll<TProbe>(rt::World::Inactive::Include).size(), 1u);
  EXPECT_EQ(world().FindAll<TProbe>(rt::World::Inactive::Include, rt::World::Templates::Include).size(), 3u);
}

TEST_F(TemplateTest, ACopyPointsAtItsOwnPartsAndKeepsOutsideTargets) {
  // Two requests for one name give one object. Equal null pointers would pass this line as well,
  // so both templates are checked for null below.
  ASSERT_EQ(files().Template("Bullet"), files().Template("Bullet"));
  Write("scenes/s.json", R"({"objects": [{"name": "Dock"}]})");
  ASSERT_TRUE(Load("s"));
  rt::SceneObject* ship = files().Template("Ship");
  rt::SceneObject* bullet = files().Template("Bullet");
  ASSERT_TRUE(ship && bullet);

  // Dock serves as a parent in a loaded scene, so the copy belongs to that scene and its hooks
  // run, unlike those of the template.
  rt::SceneObject& copy = world().Instantiate(*ship, &Object("Dock")->GetTransform());
  auto* p = copy.GetComponent<TProbe>();
  ASSERT_NE(p, nullptr);
  rt::SceneObject* gun = &copy.GetTransform().Child(0).Owner();
  rt::SceneObject* hull = &copy.GetTransform().Child(1).Owner();
  EXPECT_EQ(p->object.Get(), gun);
  EXPECT_EQ(p->target.Get(), hull->GetComponent<TTarget>());
  EXPECT_EQ(p->item.link.Get(), gun);
  EXPECT_EQ(p->objects[0].Get(), &copy);   // the template's own root: the copy
  EXPECT_EQ(p->objects[1].Get(), bullet);  // another template: kept
  EXPECT_EQ(hull->GetComponent<TTarget>()->value, 8);
  EXPECT_TRUE(p->IsCreated());
  // The creation hook read 8 from the copy's target, so the references were in place before the
  // hook ran, as they are for a loaded scene.
  EXPECT_EQ(p->targetValueAtCreate, 8);
  EXPECT_TRUE(copy.BelongsToLoadedScene());

  // Making a copy must leave the template as it was: still pointing at its own Gun and still not
  // created, ready for the next copy.
  auto* original = ship->GetComponent<TProbe>();
  EXPECT_EQ(original->object.Get(), &ship->GetTransform().Child(0).Owner());
  EXPECT_FALSE(original->IsCreated());
}

// ---- Config assets

class ConfigTest : public SceneFilesFixture {
 protected:
  // Main leans on two other files, Base as its fallback and the template Part through an item's
  // link, so loading it has to bring in both. Base has no fallback, which ends the chain.
  ConfigTest() {
    Write("config/Main.json", R"({"type": "TSettings", "title": "main", "fallback": "Base",
        "items": [{"key": "a", "link": {"template": "Part"}}]})");
    Write("config/Base.json", R"({"type": "TSettings", "title": "base"})");
    Write("config/Other.json", R"({"type": "TOtherSettings", "level": 3})");
    Write("templates/Part.json", R"({"name": "Part"})");
  }
};

TEST_F(ConfigTest, AConfigAssetIsSharedByEveryFieldThatNamesIt) {
  Write("scenes/s.json", R"({"objects": [
    {"name": "A", "components": [{"type": "TProbe", "settings": "Main"}]},
    {"name": "B", "components": [{"type": "TProbe", "settings": "Main"}]}]})");
  ASSERT_TRUE(Load("s")) << Errors();
  auto* a = Get<TProbe>("A");
  auto* b = Get<TProbe>("B");
  ASSERT_TRUE(a && b && a->settings);
  EXPECT_EQ(a->settings, b->settings);
  // A request from code and a field in a scene file must reach the same instance, so the pointers
  // are compared, not the titles.
  EXPECT_EQ(a->settings, files().Config<TSettings>("Main"));
  EXPECT_EQ(a->settings->title, "main");
  ASSERT_EQ(a->settings->items.size(), 1u);
  EXPECT_EQ(a->settings->items[0].key, "a");
  EXPECT_EQ(a->settings->items[0].link.Get(), files().Template("Part"));
  ASSERT_TRUE(a->settings->fallback);
  EXPECT_EQ(a->settings->fallback, files().Config<TSettings>("Base"));
  EXPECT_EQ(a->settings->fallback->title, "base");
  EXPECT_EQ(world().Instantiate(a->Owner(), nullptr).GetComponent<TProbe>()->settings, a->settings);
}

// First asks for Other as what it is, to show that the file is good. Asking for the same name as a
// TSettings must then give null and an error naming both types, not a pointer of the wrong type.
TEST_F(ConfigTest, AskingForTheWrongTypeGivesNothing) {
  ASSERT_NE(files().Config<TOtherSettings>("Other"), nullptr);
  EXPECT_EQ(files().Config<TOtherSettings>("Other")->level, 3);
  EXPECT_EQ(files().Config<TSettings>("Other"), nullptr);
  EXPECT_TRUE(TakeExactError("config asset \"Other\" is a TOtherSettings, not a TSettings")) << Errors();
  // A name without a file also gives null, but with an error of its own, so the two causes can be
  // told apart in the log.
  EXPECT_EQ(files().Config<TSettings>("Missing"), nullptr);
  EXPECT_TRUE(TakeExactError("no config asset \"Missing\" (assets/config/Missing.json does not exist)"))
      << Errors();
}

}  // namespace
}  // namespace scenetest
