#include "audio/HSound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "state/HPreferences.h"

std::vector<HSound::Record> HSound::clips;

namespace {
const rt::StaticReset resetClips([] { HSound::clips.clear(); });

// Where `new` objects go: the first loaded scene, or the persistent one when none is loaded.
rt::Scene& TopLevelScene() {
  rt::World& world = rt::World::Current();
  auto loaded = world.LoadedScenes();
  return loaded.empty() ? world.PersistentScene() : *loaded.front();
}

// "sound/ui/tap" -> "tap": the asset's own name.
std::string AssetName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

HSound::HAudioSource::HAudioSource(std::string clipName_, rt::AudioClipPtr clip_,
                                   rt::Ref<rt::AudioSource> source_, bool destroy_, int id_, bool isMusic_,
                                   rt::Ref<rt::SceneObject> obj_)
    : id(id_),
      clipName(std::move(clipName_)),
      clip(std::move(clip_)),
      source(std::move(source_)),
      destroy(destroy_),
      isMusic(isMusic_),
      obj(std::move(obj_)) {}

void HSound::Click() { Play(std::string(TAP_CLIP_NAME), false, true, true); }

void HSound::ClickBack() { Play(std::string(TAP_BACK_CLIP_NAME), false, true, true); }

int HSound::FreeId() {
  // The smallest of 1..count that no record holds; 0 when all of them are taken (or none exist),
  // which then no record can hold either.
  const int count = static_cast<int>(clips.size());
  for (int i = 1; i <= count; ++i)
    if (std::none_of(clips.begin(), clips.end(), [i](const Record& r) { return r->id == i; })) return i;
  return 0;
}

HSound::Record HSound::AddSound(const std::string& clipName, bool destroy) {
  rt::AudioClipPtr clip = rt::AudioClips::Load(std::string(RESOURCES_SOUND_PATH) + "/" + clipName);
  if (!clip) return nullptr;  // the loader has said why

  rt::SceneObject& obj = TopLevelScene().CreateRoot(AssetName(clip->Name()));
  auto& source = obj.AddComponent<rt::AudioSource>();
  auto& sound = obj.AddComponent<HSound>();
  source.SetClip(clip);
  source.playOnActivate = false;

  const int id = FreeId();
  sound.ID = id;
  auto record = std::make_shared<HAudioSource>(clipName, std::move(clip), rt::Ref<rt::AudioSource>(source),
                                               destroy, id, false, rt::Ref<rt::SceneObject>(obj));
  clips.push_back(record);
  return record;
}

HSound::Record HSound::Play(const std::string& clipName, bool isLoop, bool isUnique, bool destroy) {
  for (const Record& r : clips) {
    rt::AudioSource* source = r->source.Get();
    if (!source || r->clipName != clipName) continue;
    if (isUnique || !source->IsPlaying()) {
      source->Play();
      return r;
    }
  }
  Record made = AddSound(clipName, destroy);
  if (!made) return nullptr;
  rt::AudioSource& source = *made->source;
  source.SetLoop(source.Loop() || isLoop);
  source.Play();
  return made;
}

bool HSound::IsPlaying(const std::string& clipName) {
  return std::any_of(clips.begin(), clips.end(), [&](const Record& r) {
    return r->clipName == clipName && r->source && r->source->IsPlaying();
  });
}

namespace {
template <class Action>
void ForNamed(const std::vector<HSound::Record>& records, const std::string& clipName, bool isAll,
              Action action) {
  // A snapshot: an action must not see the registry change under it.
  const std::vector<HSound::Record> snapshot = records;
  for (const HSound::Record& r : snapshot) {
    if (r->clipName != clipName) continue;
    if (auto* source = r->source.Get()) action(*source);
    if (!isAll) return;
  }
}

// Every record but the tap sound's, through the same kind of snapshot.
template <class Action>
void ForAllButTap(const std::vector<HSound::Record>& records, Action action) {
  const std::vector<HSound::Record> snapshot = records;
  for (const HSound::Record& r : snapshot)
    if (r->clipName != HSound::TAP_CLIP_NAME)
      if (auto* source = r->source.Get()) action(*source);
}
}  // namespace

void HSound::Stop(const std::string& clipName, bool isAll) {
  ForNamed(clips, clipName, isAll, [](rt::AudioSource& s) { s.Stop(); });
}

void HSound::Pause(const std::string& clipName, bool isAll) {
  ForNamed(clips, clipName, isAll, [](rt::AudioSource& s) { s.Pause(); });
}

void HSound::VolumeFade(const std::string& clipName, float time, float start, float end) {
  Record r = FindHAudioSource(clipName);
  if (!r) return;
  rt::AudioSource* source = r->source.Get();
  if (!source) return;
  // The source is the tween's target: its destruction ends the fade quietly.
  rt::Tweens::FromTo(*source, start, end, rt::GameSeconds{time}, [](rt::AudioSource& s, float v) {
    s.SetVolume(v);
  }).SetEase(rt::Ease::Linear);
}

void HSound::StopAllSounds() {
  ForAllButTap(clips, [](rt::AudioSource& s) { s.Stop(); });
}

void HSound::PauseAllSounds() {
  ForAllButTap(clips, [](rt::AudioSource& s) { s.Pause(); });
}

void HSound::DestroyAllSounds() {
  std::vector<Record> doomed;
  std::copy_if(clips.begin(), clips.end(), std::back_inserter(doomed),
               [](const Record& r) { return r->destroy; });
  for (const Record& r : doomed) {
    clips.erase(std::find(clips.begin(), clips.end(), r));
    if (auto* source = r->source.Get()) source->Owner().Destroy();
  }
}

HSound::Record HSound::FindHAudioSource(const std::string& clipName) {
  auto it =
      std::find_if(clips.begin(), clips.end(), [&](const Record& r) { return r->clipName == clipName; });
  return it != clips.end() ? *it : nullptr;
}

void HSound::OnFirstFrame() {
  rt::Ref<HSound> self(this);
  // Sound records follow the sound preference, music records the music one; this manager makes
  // only sound records, so the second binding finds nothing to mute.
  auto bind = [self](bool music) {
    return [self, music](bool enabled) {
      if (!self) return;
      for (const Record& r : clips)
        if (r->id == self->ID && r->isMusic == music) {
          if (auto* source = r->source.Get()) source->SetMute(!enabled);
          return;
        }
    };
  };
  HPreferences::soundEnabled().Subscribe(bind(false)).AddTo(*this);
  HPreferences::musicEnabled().Subscribe(bind(true)).AddTo(*this);
  GetWorld().DontDestroyOnLoad(Owner());
}

void HSound::OnDestroyed() {
  auto it =
      std::find_if(clips.begin(), clips.end(), [this](const Record& r) { return r->obj.Get() == &Owner(); });
  if (it != clips.end()) clips.erase(it);
}
