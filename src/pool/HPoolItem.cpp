#include "pool/HPoolItem.h"

#include "platform/core/Time.h"

rt::EventStream<rt::Ref<HPoolItem>> HPoolItem::destroyHPoolItemEvent;
const rt::StaticReset HPoolItem::reset_([] { destroyHPoolItemEvent = {}; });

void HPoolItem::OnCreate() {
  isActive
      .Subscribe([this](bool) {
        if (!isNotDestroy) lastUseTime = static_cast<float>(rt::Time::GameTime());
      })
      .AddTo(*this);
}

void HPoolItem::DestroyItem() {
  destroyHPoolItemEvent.Publish(rt::Ref<HPoolItem>(this));
  Destroy();
}
