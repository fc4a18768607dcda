#include "app/PolicyAccept.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

void PolicyAccept::OnFirstFrame() {
  if (rt::Store::Current().HasKey(kAcceptKey)) {
    Destroy();
    return;
  }
  const rt::SceneObject* original = policyTemplate.Get();
  if (!original) {
    rt::Log::Error(
        "PolicyAccept on \"{}\": field \"policyTemplate\" is not set; the policy cannot be accepted",
        Owner().Name());
    Destroy();
    return;
  }
  rt::SceneObject& parent = path ? *path : Owner();

  timeScaleTemp = rt::Time::TimeScale();
  rt::Time::SetTimeScale(0);
  rt::SceneObject& popup = GetWorld().Instantiate(*original, &parent.GetTransform());
  popup.GetTransform().SetLocalScale({1, 1, 1});
  popup.GetTransform().SetLocalPosition({0, 0, 0});
  popup.SetActive(true);

  yesBtn = popup.GetComponentInChildren<rt::Button>();
  toggleAccept = popup.GetComponentInChildren<rt::Toggle>();
  if (!yesBtn) return GiveUp(popup, "Button");
  if (!toggleAccept) return GiveUp(popup, "Toggle");
  rt::Button& yes = *yesBtn;
  rt::Toggle& tick = *toggleAccept;
  yes.Owner().SetActive(false);
  tick.SetIsOn(false, rt::Notify::No);

  rt::Ref<rt::SceneObject> yesObject(&yes.Owner());
  tick.OnValueChanged()
      .Subscribe([yesObject](bool on) {
        if (rt::SceneObject* o = yesObject.Get()) o->SetActive(on);
      })
      .AddTo(*this);
  rt::Ref<PolicyAccept> self(this);
  rt::Ref<rt::SceneObject> popupRef(&popup);
  yes.OnClick()
      .Subscribe([self, popupRef](rt::Unit) {
        if (PolicyAccept* gate = self.Get(); gate && popupRef) gate->Accept(*popupRef);
      })
      .AddTo(*this);
}

void PolicyAccept::Accept(rt::SceneObject& popup) {
  rt::Store::Current().SetInt(kAcceptKey, 1);
  rt::Time::SetTimeScale(timeScaleTemp);
  popup.Destroy();
  Destroy();
}

void PolicyAccept::GiveUp(rt::SceneObject& popup, const char* missing) {
  rt::Log::Error("PolicyAccept on \"{}\": the policy popup \"{}\" has no active {}; it cannot be accepted",
                 Owner().Name(), policyTemplate->Name(), missing);
  rt::Time::SetTimeScale(timeScaleTemp);
  popup.Destroy();
  Destroy();
}
