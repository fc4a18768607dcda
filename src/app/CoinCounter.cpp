#include "app/CoinCounter.h"

#include <utility>

#include "kit/HTextValue.h"
#include "platform/core/Log.h"
#include "platform/device/Random.h"
#include "platform/tween/Tweens.h"
#include "pool/HPool.h"
#include "state/Setting.h"

void CoinCounter::OnActivate() {
  Setting* setting = Setting::Inst();
  if (!setting) {
    rt::Log::Error("CoinCounter on \"{}\": no Setting in the loaded scenes; no balance to show",
                   Owner().Name());
    return;
  }
  HTextValue* label = HTextValue::FindText(nameText);
  if (!label)
    rt::Log::Error("CoinCounter on \"{}\": no HTextValue named \"{}\"; the balance is not shown",
                   Owner().Name(), nameText);
  rt::Ref<HTextValue> labelRef(label);
  rt::Ref<CoinCounter> self(this);
  setting->coin.AsObservable()
      .Pairwise()
      .Subscribe([self](const std::pair<int, int>& change) {
        if (self && change.second > change.first) self->Burst();
      })
      .UntilDeactivated(*this);
  setting->coin
      .Subscribe([labelRef](int balance) {
        if (HTextValue* l = labelRef.Get()) l->value.Set(static_cast<float>(balance));
      })
      .UntilDeactivated(*this);
}

void CoinCounter::Burst() {
  rt::SceneObject* from = origin.Get();
  rt::SceneObject* to = target.Get();
  if (!from || !to) {
    rt::Log::Error("CoinCounter on \"{}\": field \"{}\" is not set; no burst", Owner().Name(),
                   from ? "target" : "origin");
    return;
  }
  const glm::vec3 start = from->GetTransform().Position();
  for (int i = 0; i < burstCount; ++i) {
    HPoolItem* coin = HPool::GetItem(namePool, true);
    if (!coin) {
      rt::Log::Error("CoinCounter on \"{}\": no coin from the pool \"{}\"", Owner().Name(), namePool);
      return;
    }
    rt::Transform& t = coin->GetTransform();
    t.SetPosition(start +
                  glm::vec3(rt::Random::Range(-spread, spread), rt::Random::Range(-spread, spread), 0));
    rt::Ref<rt::SceneObject> coinObject(coin->Owner());
    rt::Tweens::Move(t, to->GetTransform().Position(), rt::GameSeconds{flySeconds})
        .SetEase(rt::Ease::InQuad)
        .SetDelay(staggerSeconds * static_cast<float>(i))
        .OnComplete([coinObject] {
          if (rt::SceneObject* c = coinObject.Get()) c->SetActive(false);  // back to the pool
        });
  }
}
