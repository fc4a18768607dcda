/*
 * Turns JSON files under an asset folder into scene objects, templates and config values. A
 * request opens a session, parses the file with a reader that checks it on the way, builds the
 * objects with default-constructed components, then reads the component fields, and last resolves
 * the path references between objects. Fields may pull in further templates and config assets,
 * which load in the same session. New objects stay in a staging scene and new results in pending
 * lists until a commit moves them to the world and the shared caches. A failure at any step is
 * thrown as a located message, logged at the entry point, and leaves the caches as they were.
 */
#include "platform/scene/SceneFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/TypeRegistry.h"

namespace rt {

namespace detail {

// Thrown inside a load only; the entry points turn it into the one error line.
struct LoadFailure {
  // Already a complete line with file and place in it; NeededBy may still append to it while it
  // travels up.
  std::string message;
};

// The value is type-erased, so the type beside it is what ReadConfig compares before handing the
// pointer to a caller that will treat it as that type.
struct ConfigEntry {
  std::type_index type;
  std::shared_ptr<const void> value;
};

// Held through a shared pointer by SceneFiles and by each scene source that RegisterScenes makes,
// so the caches last as long as either of them. The world is a plain pointer and is not kept alive
// from here.
struct SceneFilesState {
  World* world = nullptr;
  std::filesystem::path assetDir;
  std::string displayRoot;  // the asset folder's own name, for file names in messages
  // An entry whose Ref tests false does not count as loaded: ReadTemplate reads the file again and
  // Commit replaces the entry.
  std::map<std::string, Ref<SceneObject>, std::less<>> templates;
  std::map<std::string, ConfigEntry, std::less<>> configs;
};

// One file being read. Paths resolve among its own roots once all its objects exist.
struct FileFrame {
  std::string display;  // "assets/scenes/demo.json"
  // Makes ReadReference refuse path strings, since a config file has no roots to search.
  bool isConfig = false;
  // Not owned: the objects belong to the staging scene until Commit moves them.
  std::vector<SceneObject*> roots;
  // A path reference met while fields were being read. The pointer is kept so that an error found
  // later still names the field that holds the path.
  struct Deferred {
    std::string pointer;
    std::string path;
    ReferenceTarget target;
    std::function<void(Object*)> assign;
  };
  std::vector<Deferred> deferred;
};

namespace {

// A location of more than kShownSegments names keeps its first and last few, so that an error in
// a deep tree stays a line one can read.
constexpr std::size_t kShownSegments = 12;

// With 15 names, the first 4 and the last 8 stay and the middle reads "…3 more…". Each name starts
// with a slash, so the text before the fifth slash holds exactly four of them.
std::string Shortened(const std::string& where) {
  std::vector<std::size_t> slashes;
  for (std::size_t i = 0; i < where.size(); ++i)
    if (where[i] == '/') slashes.push_back(i);
  if (slashes.size() <= kShownSegments) return where;
  const std::size_t head = 4, tail = kShownSegments - head;
  return fmt::format("{}/…{} more…{}", where.substr(0, slashes[head]), slashes.size() - head - tail,
                     where.substr(slashes[slashes.size() - tail]));
}

// An empty pointer means the file as a whole, so only the file name is shown.
std::string Where(const std::string& file, const std::string& pointer) {
  return pointer.empty() ? file : file + ": " + Shortened(pointer);
}

// JSON Pointer escaping: the key "a/b~c" becomes "a~1b~0c", so a slash inside a key cannot be
// taken for a step in the location.
std::string EscapePointerToken(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Far more than kMaxObjectDepth objects need (two levels each, plus their fields).
constexpr std::size_t kMaxJsonDepth = 4 * SceneFiles::kMaxObjectDepth;

// The error_code overload makes an unreadable or impossible path count as "no file" instead of
// throwing a filesystem exception.
bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// A plain file name under its folder: no separators, no leading dot (so no "..").
bool IsAssetName(std::string_view name) {
  // The NUL test matters because a string can carry one in the middle, where the system's file
  // calls would end the name and open a different file.
  return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Builds the document as nlohmann's own DOM parser does, checking on the way: duplicate keys
// (whose first value would be lost) and nesting past the limits (kMaxObjectDepth, which keeps every
// later walk of the tree short) fail, naming where. Unlike the library's callback parser, which
// scans the enclosing array after every object, it keeps a load linear in the file's width.
class CheckedJsonReader {
 public:
  using json = nlohmann::json;

  // `rootIsObject`: the file's top value is a scene object itself (a template).
  CheckedJsonReader(json& root, const std::string& display, bool rootIsObject)
      : dom_(root), display_(display), rootIsObject_(rootIsObject) {}

  // Each value handler first lets the DOM builder store the value, then passes the result through
  // Value, which steps the index of the enclosing array.
  bool null() { return Value(dom_.null()); }
  bool boolean(bool v) { return Value(dom_.boolean(v)); }
  bool number_integer(json::number_integer_t v) { return Value(dom_.number_integer(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return Value(dom_.number_unsigned(v)); }
  bool number_float(json::number_float_t v, const json::string_t& text) {
    return Value(dom_.number_float(v, text));
  }
  bool string(json::string_t& v) {
    // A scene object's name, once read, names where the reader is in messages.
    if (!levels_.empty() && levels_.back().isObject && levels_.back().key == "name") {
      // The path is that of the nearest enclosing object that has one, plus this name: "Gun"
      // inside "/Tank" gives "/Tank/Gun". Until the name is read, errors show the object by its
      // array index, so a "name" written first gives the clearest messages.
      Level& object = levels_.back();
      std::string parent;
      for (auto l = levels_.rbegin() + 1; l != levels_.rend() && parent.empty(); ++l) parent = l->path;
      object.path = parent + "/" + v;
    }
    return Value(dom_.string(v));
  }
  bool binary(json::binary_t& v) { return Value(dom_.binary(v)); }
  bool start_object(std::size_t n) {
    // Open runs before the DOM builder sees the object, so a nesting limit fails before anything
    // is stored for the new level.
    Open(false);
    return dom_.start_object(n);
  }
  bool key(json::string_t& k) {
    Level& top = levels_.back();
    // Set before the duplicate check, because Pointer reads it to name the offending key.
    top.key = k;
    if (!top.keys.insert(k).second)
      throw LoadFailure{Where(display_, Pointer()) + ": duplicate key; only one value per key"};
    return dom_.key(k);
  }
  bool end_object() { return Close(dom_.end_object()); }
  bool start_array(std::size_t n) {
    Open(true);
    return dom_.start_array(n);
  }
  bool end_array() { return Close(dom_.end_array()); }
  template <class Exception>
  bool parse_error(std::size_t, const std::string& token, const Exception& e) {
    // Decided at compile time from the exception type the parser passes. Both branches throw, so
    // this handler never returns to the parser.
    if constexpr (std::is_same_v<Exception, json::out_of_range>)  // the only one: a number too large
      throw LoadFailure{Where(display_, Pointer()) + fmt::format(": the number {} is out of range", token)};
    // The library's text starts with a bracketed tag; everything through the first "] " is cut,
    // leaving the plain description.
    std::string what = e.what();
    if (auto p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
    throw LoadFailure{display_ + ": malformed JSON: " + what};
  }

 private:
  // One open array or object. Open fills the first four members by position, so a new member must
  // go after isObject or that initialiser must change too.
  struct Level {
    bool isArray;
    bool children = false;  // the "children" array of an object
    bool objects = false;   // a scene file's "objects" array
    bool isObject = false;  // a scene object (an element of "objects" or "children", or a template)
    // The element being read, counted from 0. It moves on when an element is finished, so an error
    // inside the third element shows 2.
    std::size_t index = 0;
    std::string key;
    // The keys seen so far in this object, kept only to detect a repeated one.
    std::set<std::string> keys;
    std::string path;  // a scene object's path, once its name is read
  };

  // The innermost named object's path, then the JSON pointer below it.
  std::string Pointer() const {
    // A level with a path restarts the text, which drops the indices above it. For "objects",
    // element 0 named "Tank", key "components", element 1, the result is "/Tank/components/1" and
    // not "/objects/0/components/1".
    std::string out;
    for (const Level& l : levels_) {
      if (!l.path.empty()) out = l.path;
      out.append("/").append(l.isArray ? std::to_string(l.index) : EscapePointerToken(l.key));
    }
    return out;
  }
  // The tree's levels are objects inside "children" arrays; only a file far deeper than any real
  // scene gets near the limit on JSON levels.
  void Open(bool isArray) {
    // The flags come from the enclosing level, so they must be worked out before the new level is
    // pushed.
    const bool children =
        isArray && !levels_.empty() && !levels_.back().isArray && levels_.back().key == "children";
    // Only an array directly in the top value qualifies, hence the size of exactly 1; a field
    // called "objects" deeper down is ordinary data.
    const bool objects = isArray && levels_.size() == 1 && !rootIsObject_ && levels_.back().key == "objects";
    const bool isObject =
        !isArray && (levels_.empty() ? rootIsObject_ : levels_.back().children || levels_.back().objects);
    // Counted before the limits are checked; Close takes it back when the array ends.
    if (children) ++childLists_;
    // An object inside n "children" arrays is at depth n + 1.
    if (!isArray && !levels_.empty() && levels_.back().children && childLists_ >= SceneFiles::kMaxObjectDepth)
      throw LoadFailure{Where(display_, Pointer()) +
                        fmt::format(": objects nested deeper than {} levels", SceneFiles::kMaxObjectDepth)};
    // Tested before the push, so kMaxJsonDepth levels may be open at once and the next one fails.
    if (levels_.size() >= kMaxJsonDepth)
      throw LoadFailure{Where(display_, Pointer()) +
                        fmt::format(": nested deeper than {} levels", kMaxJsonDepth)};
    levels_.push_back({isArray, children, objects, isObject});
  }
  bool Close(bool ok) {
    // The flag has to be read before the pop. The pop in turn must come before Value, so that the
    // index stepped is that of the array around the closed value, not of the closed one.
    if (levels_.back().children) --childLists_;
    levels_.pop_back();
    return Value(ok);
  }
  bool Value(bool ok) {
    // Values inside an object are told apart by key, so only arrays count. The flag passes through
    // unchanged; a false would make the parser stop.
    if (!levels_.empty() && levels_.back().isArray) ++levels_.back().index;
    return ok;
  }

  // Writes into the json the caller passed in, which must outlive the reader, as must the display
  // name held by reference below.
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  const std::string& display_;
  const bool rootIsObject_;
  std::vector<Level> levels_;
  // Kept as a running count so that the depth check need not walk all open levels for each new
  // object.
  int childLists_ = 0;  // "children" arrays open around the current value
};

// The stream test catches a file that cannot be opened. An empty file leaves the input stream good
// and fails in the parser instead, as malformed JSON.
nlohmann::json ParseFile(const std::filesystem::path& path, const std::string& display, bool rootIsObject) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) throw LoadFailure{display + ": cannot be read"};
  nlohmann::json root;
  CheckedJsonReader reader(root, display, rootIsObject);
  // The result can be ignored because the reader reports malformed input by throwing, never by
  // returning false from parse_error.
  nlohmann::json::sax_parse(text.str(), &reader);
  return root;
}

// Joins the keys as "name, active, position" for messages; the separator is left out while the
// result is still empty.
template <std::size_t N>
std::string ListKeys(const std::array<std::string_view, N>& keys) {
  std::string out;
  for (auto k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

}  // namespace

class LoadSession {
 public:
  // One session serves one request. Templates and config assets it needs join its pending lists,
  // and unless Commit runs they are dropped with the session, so a half-read file never reaches
  // the caches.
  explicit LoadSession(SceneFilesState& state)
      : state_(state), staging_(*state.world, "", Scene::Kind::Staging) {}

  // ---- Entry points (each runs in a fresh session; Commit() makes the result visible)

  std::vector<SceneObject*> ReadScene(const std::string& name) {
    // The name is checked before it is joined to a path, which keeps the lookup inside the scenes
    // folder.
    if (!IsAssetName(name))
      throw LoadFailure{fmt::format("bad scene name \"{}\": a file name under scenes/", name)};
    const std::string display = state_.displayRoot + "/scenes/" + name + ".json";
    const auto path = state_.assetDir / "scenes" / (name + ".json");
    if (!IsFile(path)) throw LoadFailure{display + ": no such file"};
    FileFrame frame{display};
    FileScope scope(*this, frame);
    // Must stay alive until ReadComponents is done: the pending components point into this
    // document rather than holding copies.
    const nlohmann::json j = ParseFile(path, display, false);
    FieldReader top(*this, frame, "");
    if (!j.is_object()) top.Expected("an object with \"objects\"", j);
    // Unknown keys fail before the missing "objects" check, so a misspelled "object" is reported
    // as such and not as an absent array.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "objects") top.At(it.key()).Fail("unknown key; a scene file holds \"objects\"");
    if (!j.contains("objects")) top.Fail("a scene file needs \"objects\" (an array of objects)");
    const nlohmann::json& objects = j["objects"];
    const FieldReader objectsReader = top.At("objects");
    if (!objects.is_array()) objectsReader.Expected("an array of objects", objects);
    // Filled by BuildObject for all the roots before any field is read.
    std::vector<PendingComponent> components;
    for (std::size_t i = 0; i < objects.size(); ++i)
      frame.roots.push_back(&BuildObject(objects[i], objectsReader.At(i), nullptr, "", components));
    // Reading the fields is what queues path references in the frame, so Resolve has to come after
    // it.
    ReadComponents(components);
    Resolve(frame);
    return frame.roots;
  }

  SceneObject* ReadTemplate(const std::string& name, const FieldReader* from) {
    // Looks in three places in turn: the shared cache, this session's pending list, then the disk.
    // Problems with the request itself are reported at the referencing field; those inside the
    // file are reported there, with the referencing field appended.
    if (!IsAssetName(name))
      FailAt(from,
             fmt::format("bad template name \"{}\": a file name under templates/, without .json", name));
    if (auto it = state_.templates.find(name); it != state_.templates.end() && it->second)
      return it->second.Get();
    for (auto& [n, root] : pendingTemplates_)
      if (n == name) return root;  // being loaded in this session (a template may name itself)
    const std::string display = state_.displayRoot + "/templates/" + name + ".json";
    const auto path = state_.assetDir / "templates" / (name + ".json");
    if (!IsFile(path)) FailAt(from, fmt::format("no template \"{}\" ({} does not exist)", name, display));
    FileFrame frame{display};
    FileScope scope(*this, frame);
    try {
      const nlohmann::json j = ParseFile(path, display, true);
      std::vector<PendingComponent> components;
      SceneObject& root = BuildObject(j, FieldReader(*this, frame, ""), nullptr, "", components);
      // The root is the one place a path can start, so paths in a template begin with the root's
      // own name, as in "Turret/Barrel".
      frame.roots = {&root};
      // Has to happen before the fields are read. A field that names this template again, directly
      // or through another one, then finds the root in the pending list instead of loading the
      // file without end.
      pendingTemplates_.emplace_back(name, &root);
      ReadComponents(components);
      Resolve(frame);
      return &root;
    } catch (LoadFailure& failure) {
      // The failure was caught by reference, so the bare throw below carries the extended message
      // on. With nested templates each level adds its own note, innermost first.
      NeededBy(failure, from);
      throw;
    }
  }

  // The order is shared cache, chain of assets in progress, pending list, disk. Unlike a template,
  // an asset that is still being read cannot be handed out, so meeting it again is an error.
  std::shared_ptr<const void> ReadConfig(std::type_index type, const std::string& name,
                                         const FieldReader* from) {
    if (!IsAssetName(name))
      FailAt(from,
             fmt::format("bad config asset name \"{}\": a file name under config/, without .json", name));
    // Both caches go through this test, since the same name may be asked for under two different
    // types and the returned pointer no longer carries its type.
    auto checked = [&](const ConfigEntry& e) {
      if (e.type != type)
        FailAt(from,
               fmt::format("config asset \"{}\" is a {}, not a {}", name, TypeName(e.type), TypeName(type)));
      return e.value;
    };
    if (auto it = state_.configs.find(name); it != state_.configs.end()) return checked(it->second);
    // Shared pointers in a cycle would never be freed.
    if (auto at = std::find(configsInProgress_.begin(), configsInProgress_.end(), name);
        at != configsInProgress_.end()) {
      // If A names B and B names A, the chain holds A and B when A comes up again, and the message
      // shows "A -> B -> A". Assets before the first repeat are left out, as they are not part of
      // the cycle.
      std::string cycle;
      for (auto it = at; it != configsInProgress_.end(); ++it) cycle += *it + " -> ";
      FailAt(from, fmt::format("config assets name each other in a cycle ({}{})", cycle, name));
    }
    if (auto it = pendingConfigs_.find(name); it != pendingConfigs_.end()) return checked(it->second);
    const std::string display = state_.displayRoot + "/config/" + name + ".json";
    const auto path = state_.assetDir / "config" / (name + ".json");
    if (!IsFile(path)) FailAt(from, fmt::format("no config asset \"{}\" ({} does not exist)", name, display));
    // Marked as config, with no roots.
    FileFrame frame{display, true};
    FileScope scope(*this, frame);
    nlohmann::json j;
    const TypeDescription* description = nullptr;
    const FieldReader top(*this, frame, "");
    try {
      j = ParseFile(path, display, false);
      if (!j.is_object()) top.Expected("an object with \"type\" and fields", j);
      if (!j.contains("type")) top.Fail("a config asset needs a \"type\"");
      const nlohmann::json& t = j["type"];
      if (!t.is_string()) top.At("type").Expected("a string", t);
      description = TypeRegistry::Instance().FindByName(TypeKind::Config, t.get<std::string>());
      if (!description)
        top.At("type").Fail(fmt::format("unknown config asset type \"{}\"", t.get<std::string>()));
    } catch (LoadFailure& failure) {
      NeededBy(failure, from);
      throw;
    }
    // Outside the try blocks because the file itself is fine; it is the request that named the
    // wrong asset, so the error belongs to the referencing field alone.
    if (description->type != type)
      FailAt(from,
             fmt::format("config asset \"{}\" is a {}, not a {}", name, description->name, TypeName(type)));
    std::shared_ptr<void> value = description->createConfig();
    // The name must be on the chain while the fields are read, for that is when nested ReadConfig
    // calls happen and look for it.
    configsInProgress_.push_back(name);
    try {
      description->ReadFields(j, value.get(), top, true);
      Resolve(frame);
    } catch (LoadFailure& failure) {
      NeededBy(failure, from);
      throw;
    }
    configsInProgress_.pop_back();
    // Entered only once complete, so a pending config asset, unlike a pending template, has all
    // its fields.
    pendingConfigs_.emplace(name, ConfigEntry{type, value});
    return value;
  }

  // Makes everything read visible at once: templates into the world's template store, config
  // assets into the cache, then scene roots into `target` (when given). Nothing here can fail.
  void Commit(Scene* target, const std::vector<SceneObject*>& sceneRoots) {
    World& world = *state_.world;
    // Templates leave the staging scene before the scene roots do, so the objects arriving in the
    // target refer to templates already in their final scene.
    for (auto& [name, root] : pendingTemplates_) {
      world.MoveToScene(*root, world.TemplateScene());
      state_.templates.insert_or_assign(name, Ref<SceneObject>(root));
    }
    for (auto& [name, entry] : pendingConfigs_) state_.configs.insert_or_assign(name, entry);
    // Template and ConfigOf pass no target, since they have no scene roots to place.
    if (target) world.MoveToScene(sceneRoots, *target);
    pendingTemplates_.clear();
    pendingConfigs_.clear();
  }

  // ---- Services for FieldReader

  [[noreturn]] static void Fail(const FileFrame& file, const std::string& pointer, std::string_view message) {
    throw LoadFailure{Where(file.display, pointer) + ": " + std::string(message)};
  }

  const std::filesystem::path& AssetDir() const { return state_.assetDir; }

 private:
  // A component created in the first pass, with what the second pass needs to fill it. The json
  // pointer looks into the parsed document of the file being read, so it must not outlive that
  // document.
  struct PendingComponent {
    const nlohmann::json* json;
    Component* component;
    const TypeDescription* type;
    FieldReader reader;
  };

  class FileScope {
   public:
    FileScope(LoadSession& s, FileFrame& f) : s_(s) { s_.files_.push_back(&f); }
    ~FileScope() { s_.files_.pop_back(); }
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

   private:
    LoadSession& s_;
  };

  // A failure of the referencing field when there is one, else of the request itself.
  [[noreturn]] static void FailAt(const FieldReader* from, const std::string& message) {
    if (from) from->Fail(message);
    throw LoadFailure{message};
  }

  // Adds, for example, " (needed by assets/scenes/demo.json: /Tank:Turret/shell)". A request that
  // came from no field is left unchanged.
  static void NeededBy(LoadFailure& failure, const FieldReader* from) {
    if (from) failure.message += " (needed by " + Where(from->File(), from->Pointer()) + ")";
  }

  // First pass over one object tree: objects, transforms and components with their constructor
  // defaults. Fields are read in the second pass, once every object of the file exists. `at` names
  // the object by its place until its name is read; `parentPath` is its parent's path ("" for a root).
  SceneObject& BuildObject(const nlohmann::json& j, const FieldReader& at, SceneObject* parent,
                           const std::string& parentPath, std::vector<PendingComponent>& components) {
    // Any other key is refused below, so a misspelled "postion" is an error and not a silently
    // ignored setting.
    static constexpr std::array<std::string_view, 7> kKeys = {"name",  "active",     "position", "rotation",
                                                              "scale", "components", "children"};
    if (!j.is_object()) at.Expected("an object", j);
    if (!j.contains("name")) at.Fail("an object needs a \"name\"");
    std::string name;
    // The name is read first, with the reader that still shows the object by its place, because
    // the better location needs the name.
    FieldCodec<std::string>::Read(j["name"], name, at.At("name"));
    const std::string path = parentPath + "/" + name;
    const FieldReader r = at.Named(path);
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end())
        r.At(it.key()).Fail("unknown key of an object; expected " + ListKeys(kKeys));

    // The path above was built before this line, which moves the name away.
    SceneObject& o = parent ? parent->CreateChild(std::move(name)) : staging_.CreateRoot(std::move(name));
    if (auto it = j.find("active"); it != j.end()) {
      bool active = true;
      FieldCodec<bool>::Read(*it, active, r.At("active"));
      o.SetActive(active);  // a staging object: no hooks run
    }
    Transform& t = o.GetTransform();
    // An absent key leaves the transform's default. The number passed to ReadPose fills a missing
    // Z: 0 for a position, but 1 for a scale, so that [2, 2] does not flatten the object.
    if (auto it = j.find("position"); it != j.end())
      t.SetLocalPosition(ReadPose(*it, r.At("position"), 0, false));
    if (auto it = j.find("rotation"); it != j.end())
      t.SetLocalEulerAngles(ReadPose(*it, r.At("rotation"), 0, true));
    if (auto it = j.find("scale"); it != j.end()) t.SetLocalScale(ReadPose(*it, r.At("scale"), 1, false));

    if (auto it = j.find("components"); it != j.end()) {
      const FieldReader cr = r.At("components");
      if (!it->is_array()) cr.Expected("an array of components", *it);
      for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& c = (*it)[i];
        const FieldReader one = cr.At(i);
        if (!c.is_object()) one.Expected("a component (an object with \"type\")", c);
        if (!c.contains("type")) one.Fail("a component needs a \"type\"");
        const nlohmann::json& type = c["type"];
        if (!type.is_string()) one.At("type").Expected("a component type name", type);
        const TypeDescription* d =
            TypeRegistry::Instance().FindByName(TypeKind::Component, type.get<std::string>());
        if (!d) one.At("type").Fail(fmt::format("unknown component type \"{}\"", type.get<std::string>()));
        // A registered type without addTo can still be named in a reference, but no component can
        // be made from it.
        if (!d->addTo)
          one.At("type").Fail(fmt::format("{} is abstract; name a concrete component type", d->name));
        // The component is created here, so references and templates can find it before its fields
        // are set. Its reader shows the type as well, as in "/Tank/Gun:Turret/speed".
        components.push_back({&c, &d->addTo(o), d, r.Named(path + ":" + d->name)});
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      const FieldReader cr = r.At("children");
      if (!it->is_array()) cr.Expected("an array of objects", *it);
      // The recursion needs no depth check of its own: the reader has already refused files nested
      // past kMaxObjectDepth.
      for (std::size_t i = 0; i < it->size(); ++i) BuildObject((*it)[i], cr.At(i), &o, path, components);
    }
    return o;
  }

  // [x, y] or [x, y, z] (z = `z`); for rotations also a single number of degrees about Z.
  static glm::vec3 ReadPose(const nlohmann::json& v, const FieldReader& r, float z, bool rotation) {
    // A rotation of 45 gives (0, 0, 45).
    if (rotation && v.is_number()) {
      float degrees = 0;
      FieldCodec<float>::Read(v, degrees, r);
      return {0, 0, degrees};
    }
    const char* what = rotation ? "degrees about Z or [x, y, z] in degrees" : "[x, y] or [x, y, z]";
    // Two numbers are enough for positions and scales only. For a rotation they would leave open
    // which axes are meant, so it takes three or a single number.
    const bool sizeOk = v.is_array() && (v.size() == 3 || (!rotation && v.size() == 2));
    if (!sizeOk) r.Expected(what, v);
    // Z keeps the given default unless a third element overwrites it: [3, 4] with a default of 1
    // gives (3, 4, 1).
    glm::vec3 out{0, 0, z};
    for (std::size_t i = 0; i < v.size(); ++i)
      FieldCodec<float>::Read(v[i], out[static_cast<int>(i)], r.At(i));
    return out;
  }

  // Goes in file order, a parent's components before its children's. A field may load a template
  // in the middle of this loop; that load fills a list of its own, so the one walked here does not
  // change.
  void ReadComponents(const std::vector<PendingComponent>& components) {
    for (const PendingComponent& p : components)
      p.type->ReadFields(*p.json, p.type->fieldsOf(*p.component), p.reader, true);
  }

  void Resolve(FileFrame& frame) {
    // Each assign receives an object or component that already passed the target's checks, or
    // ResolvePath throws and the rest stay unassigned in a session that is then given up.
    for (FileFrame::Deferred& d : frame.deferred) d.assign(ResolvePath(frame, d));
    frame.deferred.clear();
  }

  // Splits "Tank/Gun:Turret" into the path "Tank/Gun" and the type "Turret", walks the names down
  // from the file's roots, then picks what the field can take. The result is never null: whatever
  // cannot be found throws.
  static Object* ResolvePath(const FileFrame& frame, const FileFrame::Deferred& d) {
    // Throws each time it is called; the code below relies on that and goes on as if the checked
    // condition held.
    auto fail = [&](const std::string& message) { Fail(frame, d.pointer, message); };
    std::string_view objectPath = d.path;
    std::string_view typeName;
    if (auto colon = objectPath.find(':'); colon != std::string_view::npos) {
      typeName = objectPath.substr(colon + 1);
      objectPath = objectPath.substr(0, colon);
      // Refuses "Tank:" and "Tank:A:B" alike.
      if (typeName.empty() || typeName.find(':') != std::string_view::npos)
        fail(fmt::format("bad reference \"{}\"; expected \"Path/To/Object\" or \"Path/To/Object:Type\"",
                         d.path));
    }
    SceneObject* at = nullptr;
    std::string walked;
    // The bound includes the size so that a trailing slash is seen: "Tank/" comes round with start
    // 5, equal to its size, and fails as an empty name. For "Tank" start becomes 5 past a size of
    // 4 and the loop ends. It runs at least once, so the object is set afterwards.
    for (std::size_t start = 0; start <= objectPath.size();) {
      std::size_t slash = objectPath.find('/', start);
      if (slash == std::string_view::npos) slash = objectPath.size();
      const std::string_view segment = objectPath.substr(start, slash - start);
      if (segment.empty()) fail(fmt::format("bad path \"{}\": an empty name between slashes", d.path));
      SceneObject* next = nullptr;
      int matches = 0;
      auto consider = [&](SceneObject& candidate) {
        // The first match is kept but all are counted, so siblings of the same name are reported
        // as ambiguous and not settled by their order.
        if (candidate.Name() == segment && matches++ == 0) next = &candidate;
      };
      if (at)
        for (auto& child : at->Children()) consider(*child);
      else
        for (SceneObject* root : frame.roots) consider(*root);
      const std::string where = at ? fmt::format("\"{}\" has", walked) : std::string("the file has");
      const char* what = at ? "child" : "top-level object";
      if (matches == 0)
        fail(fmt::format("no object at \"{}\": {} no {} \"{}\"", d.path, where, what, segment));
      if (matches > 1)
        fail(fmt::format("\"{}\" is ambiguous: {} {} {} named \"{}\"", d.path, where, matches,
                         at ? "children" : "top-level objects", segment));
      at = next;
      if (!walked.empty()) walked += '/';
      walked += segment;
      start = slash + 1;
    }
    const ReferenceTarget& target = d.target;
    // Fields that take an object and fields that take a component part here; a type suffix makes
    // sense only for the latter.
    if (target.wantsObject) {
      if (!typeName.empty())
        fail(fmt::format("this field takes an object; \"{}\" names a component (drop \":{}\")", d.path,
                         typeName));
      return at;
    }
    if (typeName.empty()) {
      // Without a suffix, the field's own type decides which component is meant.
      Component* c = target.firstOn(*at);
      if (!c) fail(fmt::format("\"{}\" has no {}", d.path, target.typeName));
      return c;
    }
    const TypeDescription* named = TypeRegistry::Instance().FindByName(TypeKind::Component, typeName);
    if (!named) fail(fmt::format("unknown component type \"{}\" in \"{}\"", typeName, d.path));
    Component* found = nullptr;
    // Tests by isInstance and takes the first that fits, in the object's own component order.
    for (auto& c : at->Components())
      if (named->isInstance(*c)) {
        found = c.get();
        break;
      }
    if (!found) fail(fmt::format("\"{}\" has no {}", objectPath, named->name));
    // The suffix may name any registered component type, so what was found must still be checked
    // against what the field can hold.
    if (!target.accepts(*found))
      fail(fmt::format("\"{}\" is a {}; this field takes a {}", d.path, named->name, target.typeName));
    return found;
  }

  SceneFilesState& state_;
  Scene staging_;  // everything is built here, invisible to the world, until Commit
  std::vector<FileFrame*> files_;
  // A vector in the order the loads began, so a template stands before those its fields pull in.
  std::vector<std::pair<std::string, SceneObject*>> pendingTemplates_;
  std::map<std::string, ConfigEntry, std::less<>> pendingConfigs_;
  std::vector<std::string> configsInProgress_;  // the chain of config assets being read
};

}  // namespace detail

// ---- FieldReader

FieldReader::FieldReader(detail::LoadSession& session, detail::FileFrame& file, std::string pointer)
    : session_(&session), file_(&file), pointer_(std::move(pointer)) {}

const std::string& FieldReader::File() const { return file_->display; }
const std::filesystem::path& FieldReader::AssetDir() const { return session_->AssetDir(); }

// Readers are small values: going deeper returns a new one and leaves this one usable for its own
// messages. They point to the session and the file frame, so none may be kept after the load.
FieldReader FieldReader::At(std::string_view key) const {
  return FieldReader(*session_, *file_, pointer_ + "/" + detail::EscapePointerToken(key));
}
FieldReader FieldReader::At(std::size_t index) const {
  return FieldReader(*session_, *file_, pointer_ + "/" + std::to_string(index));
}
// Replaces the whole location instead of extending it, which is how BuildObject switches from
// array indices to object names.
FieldReader FieldReader::Named(std::string where) const {
  return FieldReader(*session_, *file_, std::move(where));
}

// Does not return; callers go straight on without an else.
void FieldReader::Fail(std::string_view message) const {
  detail::LoadSession::Fail(*file_, pointer_, message);
}

// Gives messages such as "expected a string, got an array of 2 elements".
void FieldReader::Expected(std::string_view what, const nlohmann::json& got) const {
  Fail(fmt::format("expected {}, got {}", what, KindOf(got)));
}

std::string FieldReader::KindOf(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return fmt::format("an array of {} element{}", value.size(), value.size() == 1 ? "" : "s");
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    default:
      return "an unsupported value";
  }
}

// Null and template references are assigned during this call. A path is only queued, because its
// target may be an object whose own fields are still unread, or one not yet checked for ambiguity;
// Resolve assigns it once the fields are done.
void FieldReader::ReadReference(const nlohmann::json& value, ReferenceTarget target,
                                std::function<void(Object*)> assign) const {
  if (value.is_null()) {
    assign(nullptr);
    return;
  }
  if (value.is_object()) {
    if (value.size() != 1 || !value.contains("template"))
      Fail("a template reference is {\"template\": \"Name\"} and nothing else");
    const nlohmann::json& name = value["template"];
    if (!name.is_string()) At("template").Expected("a template name", name);
    // The root may belong to a template still being read, when templates name each other. Its
    // components exist by then, so firstOn below works, but their fields may not be set yet.
    SceneObject* root = session_->ReadTemplate(name.get<std::string>(), this);
    if (target.wantsObject) {
      assign(root);
      return;
    }
    Component* c = target.firstOn(*root);
    if (!c)
      Fail(fmt::format("template \"{}\" has no {} on its root object", name.get<std::string>(),
                       target.typeName));
    assign(c);
    return;
  }
  if (!value.is_string())
    Expected("a reference (\"Path/To/Object\", {\"template\": \"Name\"} or null)", value);
  if (file_->isConfig)
    Fail("a config asset has no objects to refer to by path; use {\"template\": \"Name\"} or null");
  const std::string& path = value.get_ref<const std::string&>();
  if (path.empty()) Fail("an empty path; use null for no reference");
  // The assign function runs after this call has returned, so whatever it captures by reference
  // must live until Resolve.
  file_->deferred.push_back({pointer_, path, std::move(target), std::move(assign)});
}

std::shared_ptr<const void> FieldReader::Config(std::type_index type, std::string_view name) const {
  return session_->ReadConfig(type, std::string(name), this);
}

// ---- SceneFiles

namespace {
// Reports success as a bool and logs the reason for a failure. The target receives its objects
// only in Commit, after the whole file has been read.
bool BuildSceneFrom(detail::SceneFilesState& state, const std::string& name, Scene& target) {
  if (target.GetKind() != Scene::Kind::Staging) {
    Log::Error("scene file \"{}\": it builds into a staging scene; load scenes with World::LoadScene", name);
    return false;
  }
  try {
    detail::LoadSession session(state);
    auto roots = session.ReadScene(name);
    session.Commit(&target, roots);
    return true;
  } catch (const detail::LoadFailure& failure) {
    // LoadFailure is not a std::exception, so it needs its own handler. Its message already names
    // the file; the handler below has to add that itself.
    Log::Error(failure.message);
  } catch (const std::exception& e) {
    Log::Error("{}/scenes/{}.json: {}", state.displayRoot, name, e.what());
  }
  return false;
}
}  // namespace

SceneFiles::SceneFiles(World& world, std::filesystem::path assetDir)
    : state_(std::make_shared<detail::SceneFilesState>()) {
  state_->world = &world;
  state_->assetDir = std::move(assetDir);
  // A folder given as "game/assets/" has an empty last part after normalising, so the parent step
  // is needed to arrive at "assets". An empty path yields no name at all and is shown as ".".
  std::filesystem::path normal = state_->assetDir.lexically_normal();
  if (normal.filename().empty()) normal = normal.parent_path();
  state_->displayRoot = normal.filename().string();
  if (state_->displayRoot.empty()) state_->displayRoot = ".";
}

const std::filesystem::path& SceneFiles::AssetDir() const { return state_->assetDir; }

// Registers names only; a scene file is opened when its source is run, so a broken one is reported
// then and does not hinder the others.
int SceneFiles::RegisterScenes() {
  const auto dir = state_->assetDir / "scenes";
  std::error_code ec;
  std::vector<std::string> names;
  for (auto it = std::filesystem::directory_iterator(dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file())
      names.push_back(it->path().stem().string());
  // An error during the listing, even partway through, registers nothing rather than a part of the
  // scenes.
  if (ec) {
    Log::Error("{}/scenes: cannot list scene files ({})", state_->displayRoot, ec.message());
    return 0;
  }
  // Directory order is unspecified; sorting makes the registration order the same on each machine.
  std::sort(names.begin(), names.end());
  // The source captures the shared state and a copy of the name, not this object, so it stays
  // usable after the SceneFiles is gone.
  for (const std::string& name : names)
    state_->world->RegisterScene(name, SceneSource{[state = state_, name](Scene& target) {
                                   return BuildSceneFrom(*state, name, target);
                                 }});
  return static_cast<int>(names.size());
}

bool SceneFiles::BuildScene(std::string_view name, Scene& target) {
  return BuildSceneFrom(*state_, std::string(name), target);
}

// Loads on first use; later calls find the cached root and commit nothing new. Returns null after
// logging when the load fails.
SceneObject* SceneFiles::Template(std::string_view name) {
  try {
    detail::LoadSession session(*state_);
    SceneObject* root = session.ReadTemplate(std::string(name), nullptr);
    session.Commit(nullptr, {});
    return root;
  } catch (const detail::LoadFailure& failure) {
    Log::Error(failure.message);
  } catch (const std::exception& e) {
    Log::Error("{}/templates/{}.json: {}", state_->displayRoot, name, e.what());
  }
  return nullptr;
}

std::shared_ptr<const void> SceneFiles::ConfigOf(std::type_index type, std::string_view name) {
  try {
    detail::LoadSession session(*state_);
    // No referencing field is passed, so an error in the request stands by itself, without a file
    // location. The value returned is shared with the cache.
    auto value = session.ReadConfig(type, std::string(name), nullptr);
    session.Commit(nullptr, {});
    return value;
  } catch (const detail::LoadFailure& failure) {
    Log::Error(failure.message);
  } catch (const std::exception& e) {
    Log::Error("{}/config/{}.json: {}", state_->displayRoot, name, e.what());
  }
  return nullptr;
}

}  // namespace rt
