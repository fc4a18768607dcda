#include "kit/HButton.h"

#include "audio/HSound.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiGroup.h"

rt::EventStream<rt::Ref<HButton>> HButton::onClick;
std::vector<rt::Ref<HButton>> HButton::listObject;

namespace {
const rt::StaticReset resetBus([] {
  HButton::onClick = {};
  HButton::listObject.clear();
});
}  // namespace

void HButton::SetOnActivate() {
  if (!image) {
    image = GetComponent<rt::Image>();
    if (!image) btn = GetComponent<rt::Button>();
  }
  rt::Ref<HButton> self(this);
  if (rt::Image* img = image.Get()) {
    state
        .Subscribe([self](int x) {
          if (!self) return;
          rt::Image* shown = self->image.Get();
          if (shown && x >= 0 && static_cast<std::size_t>(x) < self->sprites.size())
            shown->sprite = self->sprites[static_cast<std::size_t>(x)];
        })
        .UntilDeactivated(*this);
    rt::PointerEvents::Click(*img)
        .Subscribe([self](const rt::PointerEvent&) {
          if (self) self->ImageTap();
        })
        .UntilDeactivated(*this);
  } else if (rt::Button* button = btn.Get()) {
    button->OnClick()
        .Subscribe([self](rt::Unit) {
          if (self) self->PlainTap();
        })
        .UntilDeactivated(*this);
  }
}

void HButton::PlayTapSound() const {
  const int s = state.Value();
  if (s < 0 || static_cast<std::size_t>(s) >= soundNames.size()) return;
  const std::string& clip = soundNames[static_cast<std::size_t>(s)];
  if (clip == "-") return;
  HSound::Play(clip.empty() ? std::string(HSound::TAP_CLIP_NAME) : clip, false, true, true);
}

void HButton::ImageTap() {
  // As the platform's own controls do: a screen in transition is not interactable, and a second
  // change of screen started from it could leave no screen shown.
  if (!rt::UiGroup::EffectiveInteractable(Owner())) return;
  PlayTapSound();
  if (isAutoChangeState)
    NextState();
  else
    onClick.Publish(rt::Ref<HButton>(this));
}

void HButton::PlainTap() {
  PlayTapSound();
  onClick.Publish(rt::Ref<HButton>(this));
}

void HButton::NextState() {
  // Signed and wide: a negative state counts up towards 0, and the largest state wraps to 0.
  const int v = state.Value();
  long long next = static_cast<long long>(v) + 1;
  if (v != 0 && next >= static_cast<long long>(sprites.size())) next = 0;
  state.Set(static_cast<int>(next));
}

HButton* HButton::GetButton(const std::string& nameObject) {
  // Destroyed buttons are never returned; dropping them keeps the cache as small as the live ones.
  std::erase_if(listObject, [](const rt::Ref<HButton>& cached) { return !cached; });
  for (const rt::Ref<HButton>& cached : listObject)
    if (HButton* b = cached.Get(); b && b->nameObject == nameObject) return b;
  for (HButton* b :
       rt::World::Current().FindAll<HButton>(rt::World::Inactive::Include, rt::World::Templates::Include))
    if (b->nameObject == nameObject) {
      listObject.emplace_back(b);
      return b;
    }
  rt::Log::Error("Кнопки с именем <b>{}</b> не существует", nameObject);
  return nullptr;
}

rt::Observable<rt::Ref<HButton>> HButton::Taps(std::string name) {
  return onClick.AsObservable().Filter(
      [name = std::move(name)](const rt::Ref<HButton>& b) { return b && b->nameObject == name; });
}

void HButton::AsObservable(const std::string& name, std::function<void(HButton&)> action) {
  Taps(name)
      .Subscribe([action = std::move(action)](const rt::Ref<HButton>& b) {
        if (HButton* button = b.Get()) action(*button);
      })
      .Forever();
}
