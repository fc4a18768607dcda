#include "illusions/IllusionsTypes.h"

#include "illusions/GMove.h"
#include "illusions/GRotation.h"
#include "illusions/GScale.h"
#include "illusions/GStep.h"
#include "illusions/GSwing.h"
#include "illusions/GameMode.h"
#include "illusions/HRoundChooser.h"
#include "kit/KitTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFields.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTypes.h"
#include "state/StateTypes.h"

void RegisterIllusionsTypes() {
  rt::RegisterUiTypes();
  RegisterStateTypes();
  RegisterKitTypes();
  rt::RegisterOnce([] {
    rt::RegisterRecord<GMove::MoveSet>("GMove.MoveSet")
        .Field("img", &GMove::MoveSet::img)
        .Field("direct", &GMove::MoveSet::direct)
        .Field("speedK", &GMove::MoveSet::speedK)
        .Field("offset", &GMove::MoveSet::offset);
    rt::RegisterComponent<GMove>("GMove").Field("moves", &GMove::moves);
    // startRot is recorded at every activation, so it is not an authored field.
    rt::RegisterRecord<GRotation::RotateSet>("GRotation.RotateSet")
        .Field("rect", &GRotation::RotateSet::rect)
        .Field("isRight", &GRotation::RotateSet::isRight)
        .Field("speedK", &GRotation::RotateSet::speedK)
        .Field("offset", &GRotation::RotateSet::offset);
    rt::RegisterComponent<GRotation>("GRotation").Field("rotats", &GRotation::rotats);
    // startScale is recorded at every activation, so it is not an authored field.
    rt::RegisterRecord<GScale::ScaleSet>("GScale.ScaleSet")
        .Field("rect", &GScale::ScaleSet::rect)
        .Field("isUp", &GScale::ScaleSet::isUp)
        .Field("speedK", &GScale::ScaleSet::speedK)
        .Field("offset", &GScale::ScaleSet::offset)
        .Field("selfSimilar", &GScale::ScaleSet::selfSimilar);
    rt::RegisterComponent<GScale>("GScale").Field("scale", &GScale::scale);
    // The start poses are recorded at every activation, so they are not authored fields.
    rt::RegisterRecord<GSwing::SwingSet>("GSwing.SwingSet")
        .Field("rect", &GSwing::SwingSet::rect)
        .Field("move", &GSwing::SwingSet::move)
        .Field("angle", &GSwing::SwingSet::angle)
        .Field("scale", &GSwing::SwingSet::scale)
        .Field("speedK", &GSwing::SwingSet::speedK)
        .Field("phase", &GSwing::SwingSet::phase);
    rt::RegisterComponent<GSwing>("GSwing").Field("swings", &GSwing::swings);
    // The start poses and the step reached are kept at run time, so they are not authored fields.
    rt::RegisterRecord<GStep::StepSet>("GStep.StepSet")
        .Field("rect", &GStep::StepSet::rect)
        .Field("move", &GStep::StepSet::move)
        .Field("angle", &GStep::StepSet::angle)
        .Field("count", &GStep::StepSet::count)
        .Field("frames", &GStep::StepSet::frames)
        .Field("seconds", &GStep::StepSet::seconds)
        .Field("speedK", &GStep::StepSet::speedK)
        .Field("fixedRate", &GStep::StepSet::fixedRate);
    rt::RegisterComponent<GStep>("GStep").Field("steps", &GStep::steps);
    rt::RegisterComponent<GameMode>("GameMode")
        .Field("illusionList", &GameMode::illusionList)
        .Field("timerText", &GameMode::timerText);
    rt::RegisterComponent<HRoundChooser>("HRoundChooser")
        .Field("contentTrans", &HRoundChooser::contentTrans)
        .Field("mainViewRect", &HRoundChooser::mainViewRect)
        .Field("img", &HRoundChooser::img)
        .Field("wk", &HRoundChooser::wk)
        .Field("offset", &HRoundChooser::offset);
  });
}
