#include "kit/HToast.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/rx/Rx.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiTweens.h"

void HToast::Show(const std::string& message) {
  for (HToast* toast : rt::World::Current().FindAll<HToast>(rt::World::Inactive::Include))
    if (toast->Owner().BelongsToLoadedScene()) {
      toast->ShowToast(message);
      return;
    }
  rt::Log::Error("Не могу найти toast");
}

void HToast::SetStart() {
  if (!canvasGroup) canvasGroup = GetComponent<rt::UiGroup>();
  if (!disTimer) disTimer = std::make_unique<rt::DisposableBag>();
  if (!uiText) uiText = Owner().GetComponentInChildren<rt::Text>(rt::SceneObject::Inactive::Include);
  if (rt::UiGroup* group = canvasGroup.Get()) group->SetAlpha(0);
}

void HToast::ShowToast(const std::string& msg) {
  Owner().SetActive(true);
  SetStart();
  disTimer->Clear();
  if (rt::Text* label = uiText.Get()) label->SetText(msg);
  Fade(1);
  rt::Ref<HToast> self(this);
  rt::Rx::Timer(rt::GameSeconds{showTime})
      .TakeUntilDeactivated(*this)
      .Subscribe([self](long) {
        if (HToast* toast = self.Get()) toast->Fade(0);
      })
      .AddTo(*disTimer);
}

void HToast::OnFirstFrame() {
  if (!disTimer) Owner().SetActive(false);
}

void HToast::Fade(float alpha) {
  rt::UiGroup* group = canvasGroup.Get();
  if (!group) return;
  rt::Tweens::Fade(*group, alpha, rt::RealSeconds{animaTime});
}
