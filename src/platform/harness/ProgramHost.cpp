/*
 * Carries out a script's or a soak's actions on the running app and answers their questions about
 * it. Pointer positions come in canvas coordinates and are turned into screen ones for Input.
 * Objects are found by name or path through FindNamed, and where one object is wanted an active
 * one is preferred. Queries with an `error` parameter return nothing and set it when they cannot
 * answer. BeforeFrame has to run ahead of each frame's actions, because PressBack leaves the key
 * down until then.
 */
#include "platform/harness/ProgramHost.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/app/RunLog.h"
#include "platform/app/ScreenshotWriter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/StdCompat.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/OpenUrl.h"
#include "platform/harness/FieldProbe.h"
#include "platform/store/Store.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace rt {

namespace {

// The objects a script names: "Name"; "Parent/Name", the objects whose nearest ancestors bear the
// names before the last; "/Root/.../Name", the whole path from a top-level object. A path tells
// apart objects of one name (each card's "choose").
std::vector<SceneObject*> FindNamed(const World& world, std::string_view name) {
  const bool fromTop = name.starts_with('/');
  if (fromTop) name.remove_prefix(1);
  std::vector<std::string_view> segments;
  // Splits at each slash: "/Root/Card/choose" gives Root, Card, choose once the leading slash is
  // gone. A name without slashes gives one segment, so back() below is always valid.
  for (std::size_t start = 0;;) {
    const std::size_t slash = name.find('/', start);
    segments.push_back(
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  std::vector<SceneObject*> found = world.FindObjectsNamed(std::string(segments.back()));
  if (segments.size() == 1 && !fromTop) return found;
  // Compares the segments from the last but one upwards while `o`, a copy of the pointer, climbs
  // one parent at a time. For "Card/choose" a "choose" whose direct parent is not "Card" is
  // dropped; levels cannot be skipped.
  std::erase_if(found, [&](SceneObject* o) {
    for (auto segment = segments.rbegin() + 1; segment != segments.rend(); ++segment) {
      o = o->Parent();
      if (!o || o->Name() != *segment) return true;
    }
    // Here `o` stands on the object matching the first segment, or on the found object itself for
    // a path like "/Root". A path from the top requires that it has no parent.
    return fromTop && o->Parent() != nullptr;
  });
  return found;
}

// The first active object a script names, else the first inactive one, else nullptr.
SceneObject* FindByName(const World& world, const std::string& name) {
  const std::vector<SceneObject*> named = FindNamed(world, name);
  for (SceneObject* o : named)
    if (o->ActiveInHierarchy()) return o;
  return named.empty() ? nullptr : named.front();
}

std::string NoObject(const std::string& name) { return fmt::format("no object named \"{}\"", name); }

// The whole text has to be used up: "12" passes, "12px" and an empty text do not.
bool ParsesAs(const std::string& text, auto& value) {
  auto [end, ec] = FromChars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

ProgramHost::ProgramHost(World& world, RunLog& log, ScreenshotWriter& screenshots)
    : world_(world), log_(log), screenshots_(screenshots) {}

// Releases a Back pressed since the last call, so one press lasts until the next frame's start and
// the app has a frame in which to see it held.
void ProgramHost::BeforeFrame() {
  if (backHeld_) Input::KeyUp(Key::Back);
  backHeld_ = false;
}

void ProgramHost::PointerDown(glm::vec2 p) { Input::PointerDown(Screen::CanvasToScreen(p)); }
void ProgramHost::PointerMove(glm::vec2 p) { Input::PointerMove(Screen::CanvasToScreen(p)); }
void ProgramHost::PointerUp(glm::vec2 p) { Input::PointerUp(Screen::CanvasToScreen(p)); }

void ProgramHost::PressBack() {
  Input::KeyDown(Key::Back);
  backHeld_ = true;
}

void ProgramHost::SetFocus(bool hasFocus) { world_.SetFocus(hasFocus); }

bool ProgramHost::Screenshot(const std::string& file, std::string& error) {
  return screenshots_.Write(screenshots_.ForScript(file), error);
}

std::optional<glm::vec2> ProgramHost::ObjectCentre(const std::string& name, std::string& error) {
  SceneObject* o = FindByName(world_, name);
  if (!o) {
    error = NoObject(name);
    return std::nullopt;
  }
  // FindByName gives an inactive object only if no object of that name is active, so this error
  // speaks for all of them.
  if (!o->ActiveInHierarchy()) {
    error = fmt::format("\"{}\" is not active", name);
    return std::nullopt;
  }
  auto centre = CanvasCentreOf(*o);
  if (!centre) error = fmt::format("no active camera shows \"{}\"", name);
  return centre;
}

std::optional<glm::vec2> ProgramHost::CanvasCentreOf(const SceneObject& object) {
  Camera* camera = Camera::Main();
  if (!camera) return std::nullopt;
  glm::vec3 centre = object.GetTransform().Position();
  if (auto* rect = object.GetComponent<UiRect>()) {
    auto corners = rect->WorldCorners();
    // Corners 0 and 2 are opposite ends of a diagonal, so their midpoint is the middle of the
    // rectangle: (0, 0) and (100, 40) give (50, 20). Objects without a UiRect keep the transform's
    // position.
    centre = (corners[0] + corners[2]) * 0.5f;
  }
  const glm::vec3 screen = camera->WorldToScreenPoint(centre);
  return Screen::ScreenToCanvas({screen.x, screen.y});
}

std::optional<bool> ProgramHost::IsObjectActive(const std::string& name, std::string& error) {
  SceneObject* o = FindByName(world_, name);
  if (!o) {
    error = NoObject(name);
    return std::nullopt;
  }
  return o->ActiveInHierarchy();
}

std::optional<std::string> ProgramHost::TextOf(const std::string& name, std::string& error) {
  const std::vector<SceneObject*> named = FindNamed(world_, name);
  Text* found = nullptr;
  for (SceneObject* o : named) {
    auto* text = o->GetComponent<Text>();
    // Keeps the first Text found, but lets an active object's replace an inactive one's. With A
    // inactive and B and C active, B's text is returned. Objects of that name without a Text are
    // passed over, so they cannot hide one that has it.
    if (text && (!found || (o->ActiveInHierarchy() && !found->Owner().ActiveInHierarchy()))) found = text;
  }
  if (!found) {
    error = named.empty() ? NoObject(name) : fmt::format("\"{}\" has no Text", name);
    return std::nullopt;
  }
  return found->GetText();
}

std::optional<bool> ProgramHost::StoreEquals(const std::string& key, const std::string& expected,
                                             std::string& actual) {
  KeyValueStore& store = Store::Current();
  const std::optional<StoreType> type = store.TypeOf(key);
  // A missing key is told apart from a differing value: nothing is returned and `actual` is left
  // as it was.
  if (!type) return std::nullopt;
  switch (*type) {
    case StoreType::Int: {
      const int i = store.GetInt(key);
      actual = std::to_string(i);
      int want = 0;
      // Compared as numbers, so "007" equals a stored 7, while "7.0" fails because part of it is
      // left unread.
      return ParsesAs(expected, want) && want == i;
    }
    case StoreType::Float: {
      const float f = store.GetFloat(key);
      actual = fmt::format("{}", f);
      float want = 0;
      if (!ParsesAs(expected, want)) return false;
      // No tolerance is needed for "0.1" against a stored 0.1f, since the text is read as a float
      // too. NaN never equals itself, hence the second test.
      return want == f || (std::isnan(want) && std::isnan(f));
    }
    case StoreType::String:
      break;
  }
  const std::string s = store.GetString(key);
  // The quotes are for display only, telling the string "7" from the number 7; the comparison uses
  // the bare text.
  actual = fmt::format("\"{}\"", s);
  return s == expected;
}

bool ProgramHost::LogHas(const std::string& fragment) { return log_.Has(fragment); }

std::optional<nlohmann::json> ProgramHost::FieldOf(const std::string& name, const std::string& path,
                                                   std::string& error) {
  SceneObject* o = FindByName(world_, name);
  if (!o || !o->ActiveInHierarchy()) {
    error = o ? fmt::format("\"{}\" is not active", name) : NoObject(name);
    return std::nullopt;
  }
  // Cut at the first dot, so any later dot stays in the field's name. Without a dot, npos + 1
  // wraps to 0 and the whole path is passed as both component and field.
  const std::size_t dot = path.find('.');
  return FieldProbe::Read(*o, path.substr(0, dot), path.substr(dot + 1), error);
}

float ProgramHost::TimeScale() { return Time::TimeScale(); }

// An unknown name counts as 0 rather than as an error.
int ProgramHost::CountActive(const std::string& name) {
  int n = 0;
  for (SceneObject* o : FindNamed(world_, name)) n += o->ActiveInHierarchy() ? 1 : 0;
  return n;
}

bool ProgramHost::IsSoundPlaying(const std::string& clip) {
  // Sources on inactive objects are searched too, and IsPlaying alone decides whether they count.
  // The clip is tested first because a source may have none.
  for (AudioSource* s : world_.FindAll<AudioSource>(World::Inactive::Include))
    if (s->Clip() && s->Clip()->Name() == clip && s->IsPlaying()) return true;
  return false;
}

std::optional<std::string> ProgramHost::LastUrl() {
  const std::vector<std::string> urls = Device::RecordedUrls();
  // back() on an empty vector is undefined, so having no recorded address is answered here.
  if (urls.empty()) return std::nullopt;
  return urls.back();
}

}  // namespace rt
