#pragma once
// The sound manager: plays the app's short clips by name ("click", "back", "popupOpen"...).
//
//   HSound::Click();                                  // the tap sound
//   HSound::Play("popupOpen", false, true, true);     // what every caller of the app uses
//
// Every operation is static. The registry `clips` holds one record per audio source the manager has
// made, in creation order; every search takes the first match, names compared exactly. The first
// play of a name loads sound/<name> from the packaged assets and makes a root object carrying an
// AudioSource and an HSound component; later plays re-use that record:
//  - isUnique true: the first record of the name restarts (one record per name);
//  - isUnique false: the first idle record of the name restarts (stopped, paused or finished), or a
//    new one is made when all are sounding, so the sound can overlap itself.
//
// Each sound object's HSound component, from its first frame on, mutes its record while the sound
// preference (HPreferences::soundEnabled) is off, and keeps the object across scene loads. A new
// record therefore sounds unmuted until its object's first frame. Destroying a sound object removes
// its record; DestroyAllSounds removes the records made with destroy = true and their objects.
//
// Traps:
//  - A name without a clip under sound/ registers nothing: Play returns null, after the clip
//    loader's error line.
//  - A record whose audio source alone has been destroyed stays registered until its object goes;
//    the operations that drive sources pass over it, and Play makes a new record instead.
//  - Records are shared: a returned record stays readable after it left the registry.
//  - Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class AudioSource;
}

class HSound : public rt::Component {
 public:
  static constexpr std::string_view RESOURCES_SOUND_PATH = "sound";  // asset folder of the clips
  static constexpr std::string_view TAP_CLIP_NAME = "click";  // spared by StopAllSounds / PauseAllSounds
  static constexpr std::string_view TAP_BACK_CLIP_NAME = "back";

  // One audio source made by the manager (plain record).
  struct HAudioSource {
    int id;                // unique among the records in `clips`
    std::string clipName;  // the name it was played under
    rt::AudioClipPtr clip;
    rt::Ref<rt::AudioSource> source;  // on `obj`
    bool destroy;                     // goes with DestroyAllSounds
    bool isMusic;                     // follows the music preference; never set by this manager
    rt::Ref<rt::SceneObject> obj;     // carries `source` and the record's HSound component

    HAudioSource(std::string clipName, rt::AudioClipPtr clip, rt::Ref<rt::AudioSource> source, bool destroy,
                 int id, bool isMusic, rt::Ref<rt::SceneObject> obj);
  };
  using Record = std::shared_ptr<HAudioSource>;

  // The registry, in creation order; process-wide (reset between tests).
  static std::vector<Record> clips;

  int ID = 0;  // the id of the record whose object this component sits on

  HSound() = default;

  static void Click();      // Play(TAP_CLIP_NAME, false, true, true)
  static void ClickBack();  // Play(TAP_BACK_CLIP_NAME, false, true, true)
  // Starts the record of that name (see the class comment) and returns it; null when the clip is
  // missing. A re-used record keeps its loop and destroy flags; a new one loops when `isLoop`.
  static Record Play(const std::string& clipName, bool isLoop, bool isUnique, bool destroy);
  static bool IsPlaying(const std::string& clipName);  // any record of that name sounding
  // The first record of that name, or all of them with `isAll`.
  static void Stop(const std::string& clipName, bool isAll);
  static void Pause(const std::string& clipName, bool isAll);
  // Tweens the first record's volume from `start` to `end` over `time` seconds of game time,
  // linearly. Earlier fades of the same record are not cancelled.
  static void VolumeFade(const std::string& clipName, float time, float start, float end);
  static void StopAllSounds();   // every record except TAP_CLIP_NAME ones
  static void PauseAllSounds();  // every record except TAP_CLIP_NAME ones
  // Removes every record made with destroy = true from the registry, then destroys its object (at
  // the end of the frame). Records made with destroy = false stay.
  static void DestroyAllSounds();
  static Record FindHAudioSource(const std::string& clipName);  // the first of that name, or null

 protected:
  void OnFirstFrame() override;  // binds the mute state to the preferences; survives scene loads
  void OnDestroyed() override;   // removes the record of its object

 private:
  static Record AddSound(const std::string& clipName, bool destroy);
  static int FreeId();
};
