#include "illusions/PlayNavigation.h"

#include "illusions/GameMode.h"
#include "illusions/HRoundChooser.h"
#include "illusions/PictureGestures.h"
#include "kit/HButton.h"
#include "kit/HButtonLock.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "state/Setting.h"
#include "util/HLab.h"

void PlayNavigation::OnActivate() {
  if (rt::SceneObject* plate = lockPlate.Get()) plate->SetActive(false);
  rt::Ref<PlayNavigation> self(this);
  HButton::onClick.AsObservable()
      .Filter([](const rt::Ref<HButton>& b) {
        return b && (b->nameObject == kNext || b->nameObject == kPrevious);
      })
      .Subscribe([self](const rt::Ref<HButton>& b) {
        if (self && b) self->Step(b->nameObject == kNext ? 1 : -1);
      })
      .UntilDeactivated(*this);
  HButtonLock::onClickLockButton.AsObservable()
      .Filter([](const rt::Ref<HButtonLock>& b) { return b && b->nameObject == kUnlock; })
      .Subscribe([self](const rt::Ref<HButtonLock>&) {
        if (Setting* setting = Setting::Inst(); self && setting) self->Go(setting->choose);
      })
      .UntilDeactivated(*this);
  if (PictureGestures* g = gestures.Get())
    g->onSwipe.AsObservable()
        .Subscribe([self](int step) {
          if (self) self->Step(step);
        })
        .UntilDeactivated(*this);
}

void PlayNavigation::OnDeactivate() {
  if (rt::SceneObject* plate = lockPlate.Get()) plate->SetActive(false);
}

void PlayNavigation::Step(int step) {
  GameMode* game = GameMode::Inst();
  Setting* setting = Setting::Inst();
  if (!game || !setting || game->illusionList.empty()) return;
  const int n = static_cast<int>(game->illusionList.size());
  Go(((setting->choose + step) % n + n) % n);
}

void PlayNavigation::Go(int index) {
  GameMode* game = GameMode::Inst();
  Setting* setting = Setting::Inst();
  if (!game || !setting) return;
  HRoundChooser* chooser = HRoundChooser::Inst();
  if (chooser && index < static_cast<int>(chooser->elements.size())) chooser->CenterOn(index);
  setting->choose = index;
  HButtonLock* card = CardLock(index);
  rt::SceneObject* plate = lockPlate.Get();
  if (card && card->IsLockedNow() && plate) {
    game->ShowNothing();
    if (HButtonLock* offer = lockButton.Get()) {
      offer->GuardSameItemAs(*card);
      offer->Owner().SetActive(false);  // re-reads the key, the price and the lock
      offer->Owner().SetActive(true);
    }
    const rt::SceneObject* cardName = CardPart(index, "Name");
    if (const rt::Text* from = cardName ? cardName->GetComponent<rt::Text>() : nullptr; from && lockName)
      lockName->SetText(from->GetText());
    const rt::SceneObject* cardThumb = CardPart(index, "Thumb");
    if (const rt::Image* from = cardThumb ? cardThumb->GetComponent<rt::Image>() : nullptr; from && lockThumb)
      lockThumb->sprite = from->sprite;
    plate->SetActive(true);
    return;
  }
  if (plate) plate->SetActive(false);
  if (chooser)
    game->Restart();
  else
    rt::Log::Error("PlayNavigation on \"{}\": no carousel; illusion {} cannot be shown", Owner().Name(),
                   index);
}

HButtonLock* PlayNavigation::CardLock(int index) const {
  const HRoundChooser* chooser = HRoundChooser::Inst();
  if (!chooser || index < 0 || index >= static_cast<int>(chooser->elements.size())) return nullptr;
  const rt::UiRect* card = chooser->elements[index].rect.Get();
  if (!card) return nullptr;
  const auto locks = card->Owner().GetComponentsInChildren<HButtonLock>(rt::SceneObject::Inactive::Include);
  return locks.empty() ? nullptr : locks.front();
}

rt::SceneObject* PlayNavigation::CardPart(int index, const char* name) const {
  const HRoundChooser* chooser = HRoundChooser::Inst();
  if (!chooser || index < 0 || index >= static_cast<int>(chooser->elements.size())) return nullptr;
  rt::UiRect* card = chooser->elements[index].rect.Get();
  return card ? HLab::FindChildObj(card->GetTransform(), name) : nullptr;
}
