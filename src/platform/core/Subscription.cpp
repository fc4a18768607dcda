#include "platform/core/Subscription.h"

#include "platform/core/Component.h"

namespace rt {

namespace {
class FunctionNode final : public detail::DisposableNode {
 public:
  explicit FunctionNode(std::function<void()> f) : onDispose_(std::move(f)) {}
  void Dispose() override {
    if (auto f = std::move(onDispose_)) {
      onDispose_ = nullptr;
      f();
    }
  }

 private:
  std::function<void()> onDispose_;
};
}  // namespace

Subscription Subscription::FromFunction(std::function<void()> onDispose) {
  return Subscription(new FunctionNode(std::move(onDispose)));
}

void Subscription::AddTo(DisposableBag& bag) && { bag.Add(std::move(*this)); }
void Subscription::AddTo(Component& owner) && { owner.UntilDestroyedBag().Add(std::move(*this)); }
void Subscription::UntilDeactivated(Component& owner) && {
  owner.UntilDeactivatedBag().Add(std::move(*this));
}
void Subscription::Forever() && {
  if (node_) node_->Release();
  node_ = nullptr;
}

void DisposableBag::Add(Subscription subscription) {
  if (disposed_) {
    subscription.Dispose();
    return;
  }
  items_.push_back(std::move(subscription));
}

void DisposableBag::Clear() {
  // Swap out first: a disposal may add to or clear this same bag.
  std::vector<Subscription> items;
  items.swap(items_);
  for (auto& s : items) s.Dispose();
}

void DisposableBag::Dispose() {
  disposed_ = true;
  Clear();
}

}  // namespace rt
