#include "kit/HAnimator.h"

#include "platform/core/Log.h"
#include "platform/device/Random.h"
#include "platform/rx/Rx.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

void HAnimator::OnActivate() {
  dis.Clear();  // a fresh bag: nothing pending from an earlier activation
  if (!image) image = GetComponent<rt::Image>();
  currentFrame = 0;
  currentLoopCount = 0;
  if (rt::Image* img = image.Get()) img->color = rt::Color::White();
  if (CanPlay()) PlayAnima();
}

bool HAnimator::CanPlay() const {
  const std::string& name = Owner().Name();
  if (!image) {
    rt::Log::Error("HAnimator on \"{}\": field \"image\" is not set and the object has no Image; not playing",
                   name);
    return false;
  }
  if (frameList.empty()) {
    rt::Log::Error("HAnimator on \"{}\": field \"frameList\" is empty; not playing", name);
    return false;
  }
  for (std::size_t i = 0; i < frameList.size(); ++i)
    if (!(frameList[i].timeMin <= frameList[i].timeMax)) {
      rt::Log::Error(
          "HAnimator on \"{}\": field \"frameList\"[{}] has timeMin {} above timeMax {}; not playing", name,
          i, frameList[i].timeMin, frameList[i].timeMax);
      return false;
    }
  return true;
}

void HAnimator::PlayAnima() {
  rt::Image* img = image.Get();
  if (!img || currentFrame < 0 || static_cast<std::size_t>(currentFrame) >= frameList.size()) return;
  const Frame& frame = frameList[static_cast<std::size_t>(currentFrame)];
  img->sprite = frame.sprite;
  if (isBadCutSize) img->SetNativeSize();
  const double seconds = rt::Random::Range(frame.timeMin, frame.timeMax);
  rt::Ref<HAnimator> self(this);
  rt::Rx::Timer(rt::GameSeconds{seconds})
      .Subscribe([self](long) {
        if (self) self->Advance();
      })
      .AddTo(dis);
}

void HAnimator::StopAnima() { dis.Clear(); }

void HAnimator::Advance() {
  if (++currentFrame < static_cast<int>(frameList.size())) return PlayAnima();
  currentFrame = 0;
  ++currentLoopCount;
  if (loopCount != 0 && currentLoopCount >= loopCount) {
    // The last frame stays on show while it fades.
    if (rt::Image* img = image.Get()) rt::Tweens::Fade(*img, 0, rt::GameSeconds{kFadeSeconds});
    rt::Ref<HAnimator> self(this);
    rt::Rx::Timer(rt::GameSeconds{kFadeSeconds})
        .Subscribe([self](long) {
          if (self) self->Owner().SetActive(false);
        })
        .Forever();
    return;
  }
  PlayAnima();
}
