#include "app/ShareLoop.h"

#include "illusions/GameMode.h"
#include "kit/HButton.h"
#include "kit/HToast.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "util/LanguageController.h"

namespace {

// The illusion the play screen shows, or null (none shown: a locked neighbour's offer, say).
rt::SceneObject* ShownIllusion() {
  GameMode* game = GameMode::Inst();
  const int shown = game ? game->Shown() : -1;
  if (shown < 0 || shown >= static_cast<int>(game->illusionList.size())) return nullptr;
  return game->illusionList[static_cast<std::size_t>(shown)].Get();
}

// The name the illusion shows (the text of its "Name" object, in the device's language), else its
// object's name.
std::string TitleOf(const rt::SceneObject& illusion) {
  for (const rt::Text* text : illusion.GetComponentsInChildren<rt::Text>(rt::SceneObject::Inactive::Include))
    if (text->Owner().Name() == "Name" && !text->GetText().empty()) return text->GetText();
  return illusion.Name();
}

}  // namespace

void ShareLoop::OnActivate() {
  rt::Ref<ShareLoop> self(this);
  HButton::Taps(kButton)
      .Subscribe([self](const rt::Ref<HButton>&) {
        if (self) self->Share();
      })
      .UntilDeactivated(*this);
}

void ShareLoop::Share() {
  if (job_) return;
  const rt::SceneObject* illusion = ShownIllusion();
  if (!illusion) return;  // the button is there only while one is
  HToast::Show(LanguageController::GetString("share_saving"));
  job_ = rt::Device::SaveLoop(illusion->Name(), TitleOf(*illusion));
}

void ShareLoop::OnUpdate() {
  if (!job_) return;
  const std::optional<rt::Device::LoopResult> result = job_->Poll();
  if (!result) return;
  job_.reset();
  HToast::Show(result->saved ? LanguageController::Format("share_saved", fmt::arg("where", result->where))
                             : LanguageController::GetString("share_failed"));
}
