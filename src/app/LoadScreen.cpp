#include "app/LoadScreen.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "util/Inst.h"

rt::Ref<LoadScreen> LoadScreen::inst;
const rt::StaticReset LoadScreen::reset_([] { inst = nullptr; });

LoadScreen* LoadScreen::Inst() { return inst::InLoadedScene(inst); }

void LoadScreen::Load(const std::string& scene, float timeLoad) {
  sceneLoadName = scene;
  timeLoading = timeLoad;
  Owner().SetActive(true);
  Show();
}

void LoadScreen::Show() {
  rt::Ref<LoadScreen> self(this);
  if (rt::Image* bar = loadProgressImage.Get()) {
    bar->SetFillAmount(0);
    rt::Tweens::To(*bar, &rt::Image::FillAmount, &rt::Image::SetFillAmount, 1.0f,
                   rt::GameSeconds{timeLoading})
        .SetEase(rt::Ease::Linear)
        .OnComplete([self] {
          if (LoadScreen* s = self.Get()) s->isCanLoad = true;
        });
  } else {
    // Without a bar the fill still takes its time, so the gate opens as it would.
    rt::Log::Error("LoadScreen on \"{}\": field \"loadProgressImage\" is not set; no progress is shown",
                   Owner().Name());
    rt::Tweens::DelayedCall(rt::GameSeconds{timeLoading}, [self] {
      if (LoadScreen* s = self.Get()) s->isCanLoad = true;
    });
  }
  isCanLoad = false;
  if (sceneLoadName.empty()) {
    endLoadingAction = [self] {
      if (LoadScreen* s = self.Get()) s->Owner().SetActive(false);
    };
    rt::Tweens::DelayedCall(rt::GameSeconds{timeLoading}, [self] {
      if (LoadScreen* s = self.Get(); s && s->endLoadingAction) s->endLoadingAction();
    });
  } else {
    StartRoutine(AsyncLoadScene());
  }
}

rt::TimedRoutine LoadScreen::AsyncLoadScene() {
  co_await rt::NextFrame();
  std::shared_ptr<rt::SceneLoad> load = GetWorld().LoadSceneAsync(sceneLoadName);
  load->allowSceneActivation = false;
  while (!load->IsDone()) {
    if (load->Progress() >= 0.9f) load->allowSceneActivation = isCanLoad;
    co_await rt::NextFrame();
  }
}
