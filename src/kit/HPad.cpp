#include "kit/HPad.h"

#include "audio/HSound.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"

void HPad::FollowIsShow() {
  rt::Ref<HPad> self(this);
  isShow
      .Subscribe([self](bool shown) {
        if (!self) return;
        if (auto* rect = self->padRect.Get()) rect->Owner().SetActive(shown);
      })
      .UntilDeactivated(*this);
}

void HPad::OnActivateInScene() {
  FollowIsShow();
  if (isShowOnActivate)
    Show(0);
  else
    Hide(0);
}

void HPad::BtnShow(int type) {
  FollowIsShow();
  HSound::Play("popupOpen", false, true, true);
  Show(type == -1 ? showType : type);
}

void HPad::BtnHide(int type) {
  HSound::Play("popupClose", false, true, true);
  Hide(type == -1 ? hideType : type);
}

void HPad::PlaceAt(glm::vec3 position) {
  if (auto* rect = padRect.Get()) rect->SetAnchoredPosition({position.x, position.y});
}

rt::Tween HPad::SlideTo(glm::vec3 position) {
  rt::UiRect* rect = padRect.Get();
  if (!rect) return {};
  return rt::Tweens::To(*rect, &rt::UiRect::AnchoredPosition, &rt::UiRect::SetAnchoredPosition,
                        glm::vec2(position.x, position.y), rt::GameSeconds{timeAnima});
}

void HPad::Show(int type) {
  rt::Ref<HPad> self(this);
  switch (type) {
    case 1:
      if (isOpen.Value()) {
        Hide(1);
        return;
      }
      isShow.Set(true);
      showTween.Kill();
      showTween = SlideTo(showV3);
      showTween.OnComplete([self] {
        if (self) self->isOpen.Set(true);
      });
      return;
    case 0:
      isOpen.Set(true);
      isShow.Set(true);
      PlaceAt(showV3);
      return;
    default:
      return;
  }
}

void HPad::Hide(int type) {
  rt::Ref<HPad> self(this);
  switch (type) {
    case 1:
      hideTween.Kill();
      hideTween = SlideTo(hideV3);
      hideTween.OnComplete([self] {
        if (!self) return;
        self->isOpen.Set(false);
        self->isShow.Set(false);
      });
      return;
    case 0:
      PlaceAt(hideV3);
      isOpen.Set(false);
      isShow.Set(false);
      return;
    default:
      return;
  }
}
