#include "app/AnimationLoading.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void AnimationLoading::OnUpdate() {
  const double t = rt::Time::GameTime();
  for (std::size_t i = 0; i < images.size(); ++i) {
    const Oval& oval = images[i];
    rt::Image* image = oval.img.Get();
    if (!image) {
      if (!reportedMissing_)
        rt::Log::Error("AnimationLoading on \"{}\": field \"images\" entry {} has no image; it is skipped",
                       Owner().Name(), i);
      reportedMissing_ = true;
      continue;
    }
    rt::Transform& transform = image->GetTransform();
    const float p = transform.Position().x;
    transform.SetLocalPosition(
        {static_cast<float>(std::cos((t + 6) * oval.speed)) * sinCosV2.x, std::cos(p) * sinCosV2.y, 0});
    const float q = transform.Position().x;
    const float s = std::cos(q) * sizeCircle;
    transform.SetLocalScale({s, s, s});
  }
}
