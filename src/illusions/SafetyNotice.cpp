#include "illusions/SafetyNotice.h"

#include "kit/HButton.h"
#include "platform/store/Store.h"

bool SafetyNotice::Accepted() { return rt::Store::Current().GetInt(kAcceptKey) == 1; }

bool SafetyNotice::IsOpen() const {
  const rt::SceneObject* p = panel.Get();
  return p && p->ActiveInHierarchy();
}

void SafetyNotice::OnActivate() {
  if (rt::SceneObject* p = panel.Get()) p->SetActive(!Accepted());
  rt::Ref<SafetyNotice> self(this);
  HButton::onClick.AsObservable()
      .Filter([](const rt::Ref<HButton>& b) { return b && b->nameObject == kAcceptButton; })
      .Subscribe([self](const rt::Ref<HButton>&) {
        if (!self) return;
        rt::Store::Current().SetInt(kAcceptKey, 1);
        if (rt::SceneObject* p = self->panel.Get()) p->SetActive(false);
      })
      .UntilDeactivated(*this);
}

void SafetyNotice::OnDeactivate() {
  if (rt::SceneObject* p = panel.Get()) p->SetActive(false);
}
