#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tween/EaseCurves.h"

namespace rt {

// One tween or delayed call. Fields read on every update come first.
struct TweenManager::Record {
  enum class State : std::uint8_t { Free, Alive, Dead };

  State state = State::Free;
  bool paused = false;
  bool started = false;  // has taken part in an update: configuration is closed
  bool begun = false;    // delay over, start value read
  bool hasTarget = false;
  bool hasLink = false;
  bool relative = false;
  bool shortestAngles = false;
  bool hasFrom = false;
  TimeKind clock = TimeKind::Game;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  std::uint32_t generation = 1;
  float duration = 0;
  float delay = 0;
  double elapsed = 0;      // within the current cycle
  std::int64_t loops = 1;  // cycles in all; -1 forever
  std::int64_t loopsDone = 0;
  glm::vec4 from{0};
  glm::vec4 to{0};  // the end value; an offset from `from` until Begin when relative
  glm::vec4 change{0};
  Ref<Object> target;
  Ref<Object> link;
  detail::TweenSetter set;
  std::function<void()> onUpdate;

  detail::TweenGetter get;
  std::function<void()> onComplete;
  const std::string* id = nullptr;  // the key of its entry in byId_, or null
  std::uint32_t idPrev = kNone;
  std::uint32_t idNext = kNone;

  bool TiesAlive() const { return (!hasTarget || target.Get()) && (!hasLink || link.Get()); }
};

namespace {

// Live managers by serial, so a handle that outlives its manager reads as empty.
std::vector<std::pair<std::uint32_t, TweenManager*>>& Registry() {
  static std::vector<std::pair<std::uint32_t, TweenManager*>> managers;
  return managers;
}
std::uint32_t g_nextSerial = 1;

constexpr std::uint32_t kChunkSize = 1u << 8;

std::string Describe(const std::string* id) { return id ? fmt::format("\"{}\"", *id) : "(no id)"; }

}  // namespace

TweenManager::TweenManager() : serial_(g_nextSerial++) { Registry().emplace_back(serial_, this); }

TweenManager::~TweenManager() {
  auto& reg = Registry();
  std::erase_if(reg, [this](const auto& e) { return e.second == this; });
}

TweenManager* TweenManager::FromSerial(std::uint32_t serial) {
  if (serial == 0) return nullptr;
  for (auto& [s, m] : Registry())
    if (s == serial) return m;
  return nullptr;
}

TweenManager::Record& TweenManager::At(std::uint32_t slot) {
  return chunks_[slot >> kChunkShift][slot & (kChunkSize - 1)];
}

TweenManager::Record* TweenManager::Resolve(const Tween& handle) {
  if (handle.slot_ >= chunks_.size() * kChunkSize) return nullptr;
  Record& r = At(handle.slot_);
  return r.generation == handle.generation_ && r.state == Record::State::Alive ? &r : nullptr;
}

std::uint32_t TweenManager::Allocate() {
  if (free_.empty()) {
    const auto base = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
    chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
    for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(base + i);
  }
  const std::uint32_t slot = free_.back();
  free_.pop_back();
  return slot;
}

Tween TweenManager::Add(detail::TweenSpec spec) {
  if (!std::isfinite(spec.duration) || spec.duration < 0) {
    Log::Error("tween: duration {} s is refused (must be 0 or more); using 0", spec.duration);
    spec.duration = 0;
  }
  const std::uint32_t slot = Allocate();
  Record& r = At(slot);
  r.state = Record::State::Alive;
  r.get = std::move(spec.get);
  r.set = std::move(spec.set);
  if (spec.target) {
    r.target = Ref<Object>(spec.target);
    r.hasTarget = true;
  }
  r.from = spec.from;
  r.hasFrom = spec.hasFrom;
  r.to = spec.end;
  r.shortestAngles = spec.shortestAngles;
  r.duration = spec.duration;
  live_.push_back(slot);
  return Tween(serial_, slot, r.generation);
}

Tween TweenManager::DelayedCall(double seconds, std::function<void()> fn, TimeKind kind) {
  detail::TweenSpec spec;
  spec.duration = static_cast<float>(std::max(0.0, seconds));  // as timers do: a past delay runs next
  Tween handle = Add(std::move(spec));
  Record& r = At(handle.slot_);
  r.onComplete = std::move(fn);
  r.clock = kind;
  return handle;
}

void TweenManager::End(std::uint32_t slot) {
  Record& r = At(slot);
  if (r.state != Record::State::Alive) return;
  UnlinkId(slot);
  r.state = Record::State::Dead;
  ++deadCount_;
}

int TweenManager::Kill(std::string_view id) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return 0;
  int n = 0;
  for (std::uint32_t slot = it->second; slot != kNone;) {
    Record& r = At(slot);
    const std::uint32_t next = r.idNext;
    r.id = nullptr;
    r.idPrev = r.idNext = kNone;
    if (r.state == Record::State::Alive) {
      r.state = Record::State::Dead;
      ++deadCount_;
      ++n;
    }
    slot = next;
  }
  byId_.erase(it);
  return n;
}

int TweenManager::KillTarget(const Object& object) {
  int n = 0;
  for (std::size_t i = 0; i < live_.size(); ++i) {
    const std::uint32_t slot = live_[i];
    Record& r = At(slot);
    if (r.state != Record::State::Alive) continue;
    if ((r.hasTarget && r.target.Get() == &object) || (r.hasLink && r.link.Get() == &object)) {
      End(slot);
      ++n;
    }
  }
  return n;
}

std::size_t TweenManager::LiveCount() const { return live_.size() - deadCount_; }

void TweenManager::LinkId(std::uint32_t slot, std::string id) {
  UnlinkId(slot);
  if (id.empty()) return;
  Record& r = At(slot);
  auto [it, inserted] = byId_.try_emplace(std::move(id), slot);
  r.id = &it->first;
  if (!inserted) {
    r.idNext = it->second;
    At(it->second).idPrev = slot;
    it->second = slot;
  }
}

void TweenManager::UnlinkId(std::uint32_t slot) {
  Record& r = At(slot);
  if (!r.id) return;
  if (r.idPrev != kNone) {
    At(r.idPrev).idNext = r.idNext;
  } else {
    auto it = byId_.find(*r.id);
    if (r.idNext == kNone)
      byId_.erase(it);
    else
      it->second = r.idNext;
  }
  if (r.idNext != kNone) At(r.idNext).idPrev = r.idPrev;
  r.id = nullptr;
  r.idPrev = r.idNext = kNone;
}

void TweenManager::Update(double gameDelta, double realDelta) {
  if (updating_) {
    Log::Error("tween: TweenManager::Update called from inside a tween callback; ignored");
    return;
  }
  updating_ = true;
  const std::size_t count = live_.size();  // tweens created from callbacks wait for the next update
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t slot = live_[i];
    Record& r = At(slot);
    if (r.state != Record::State::Alive || r.paused) continue;
    Step(slot, r, r.clock == TimeKind::Game ? gameDelta : realDelta);
  }
  if (deadCount_ > 0) Compact();
  updating_ = false;
}

void TweenManager::Begin(Record& r, Object* target) {
  if (!r.hasFrom && r.get) r.from = r.get(target);
  if (r.relative) r.to = r.from + r.to;
  r.change = r.to - r.from;
  if (r.shortestAngles && !r.relative)
    for (int i = 0; i < 4; ++i) {
      float c = std::fmod(r.change[i], 360.0f);
      if (c > 180) c -= 360;
      if (c < -180) c += 360;
      r.change[i] = c;
    }
  r.begun = true;
}

void TweenManager::Step(std::uint32_t slot, Record& r, double dt) {
  r.started = true;
  if (!r.TiesAlive()) return End(slot);  // target destroyed: ends quietly
  Object* target = r.target.Get();
  if (!r.begun) {
    if (r.delay > 0) {
      r.delay -= static_cast<float>(dt);
      if (r.delay > kTimeEpsilon) return;
      dt = std::max(0.0, -static_cast<double>(r.delay));
      r.delay = 0;
    }
    Begin(r, target);
    if (r.state != Record::State::Alive) return;  // the getter ended it
  } else if (dt <= 0) {
    return;  // no time passed on its clock: it stands still
  }

  r.elapsed += dt;
  bool done = false;
  if (r.elapsed + kTimeEpsilon >= r.duration) {
    std::int64_t wraps;
    if (r.duration <= 0) {
      wraps = r.loops < 0 ? 1 : r.loops - r.loopsDone;
      r.elapsed = 0;
    } else {
      wraps = std::max<std::int64_t>(1, static_cast<std::int64_t>((r.elapsed + kTimeEpsilon) / r.duration));
      if (r.loops >= 0) wraps = std::min(wraps, r.loops - r.loopsDone);
      r.elapsed = std::max(0.0, r.elapsed - static_cast<double>(wraps) * r.duration);
    }
    r.loopsDone += wraps;
    done = r.loops >= 0 && r.loopsDone >= r.loops;
  }

  glm::vec4 value;
  const bool incremental = r.loopType == LoopType::Incremental;
  if (done) {
    value = incremental ? r.from + r.change * static_cast<float>(r.loops) : r.to;
  } else if (r.duration <= 0) {
    value = incremental ? r.from + r.change * static_cast<float>(r.loopsDone) : r.to;
  } else {
    const float t = std::clamp(static_cast<float>(r.elapsed / r.duration), 0.0f, 1.0f);
    const glm::vec4 base = incremental ? r.from + r.change * static_cast<float>(r.loopsDone) : r.from;
    value = base + r.change * detail::EvaluateEase(r.ease, t);
  }

  if (r.set) {
    r.set(target, value);
    if (r.state != Record::State::Alive) return;
  }
  if (r.onUpdate) {
    r.onUpdate();
    if (r.state != Record::State::Alive) return;
  }
  if (done) {
    End(slot);  // ended before its callback runs: the callback sees an empty handle
    if (r.onComplete) r.onComplete();
  }
}

void TweenManager::Compact() {
  released_.clear();
  std::size_t w = 0;
  for (std::size_t i = 0; i < live_.size(); ++i) {
    const std::uint32_t slot = live_[i];
    if (At(slot).state == Record::State::Dead)
      released_.push_back(slot);
    else
      live_[w++] = slot;
  }
  live_.resize(w);
  deadCount_ = 0;
  // Callbacks are destroyed only now that the lists are consistent: their captures' destructors may
  // start or kill tweens.
  for (std::size_t i = 0; i < released_.size(); ++i) {
    const std::uint32_t slot = released_[i];
    Record& r = At(slot);
    Record old = std::move(r);
    r = Record{};
    r.generation = old.generation + 1 == 0 ? 1 : old.generation + 1;
    free_.push_back(slot);
  }
}

bool TweenManager::RefuseAfterStart(const Record& r, std::string_view what) const {
  if (!r.started) return false;
  Log::Error("tween {}: {} after the tween started is refused; configure a tween in the call that creates it",
             Describe(r.id), what);
  return true;
}

// ---- Tween handle

bool Tween::IsActive() const {
  TweenManager* m = TweenManager::FromSerial(manager_);
  return m && m->Resolve(*this);
}

bool Tween::IsPlaying() const {
  TweenManager* m = TweenManager::FromSerial(manager_);
  auto* r = m ? m->Resolve(*this) : nullptr;
  return r && !r->paused;
}

bool Tween::HasStarted() const {
  TweenManager* m = TweenManager::FromSerial(manager_);
  auto* r = m ? m->Resolve(*this) : nullptr;
  return r && r->started;
}

Tween& Tween::SetEase(Ease ease) {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr; r && !m->RefuseAfterStart(*r, "SetEase")) r->ease = ease;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr; r && !m->RefuseAfterStart(*r, "SetRelative"))
    r->relative = relative;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  TweenManager* m = TweenManager::FromSerial(manager_);
  auto* r = m ? m->Resolve(*this) : nullptr;
  if (!r || m->RefuseAfterStart(*r, "SetLoops")) return *this;
  if (count == 0 || count < -1) {
    Log::Error("tween {}: SetLoops({}) is refused; use -1 (forever) or a count of 1 or more", Describe(r->id),
               count);
    return *this;
  }
  r->loops = count;
  r->loopType = type;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr; r && !m->RefuseAfterStart(*r, "OnUpdate"))
    r->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr; r && !m->RefuseAfterStart(*r, "OnComplete"))
    r->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::SetId(std::string id) {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr; r && !m->RefuseAfterStart(*r, "SetId"))
    m->LinkId(slot_, std::move(id));
  return *this;
}

Tween& Tween::SetUpdate(TimeKind kind) {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr; r && !m->RefuseAfterStart(*r, "SetUpdate")) r->clock = kind;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenManager* m = TweenManager::FromSerial(manager_);
  auto* r = m ? m->Resolve(*this) : nullptr;
  if (!r || m->RefuseAfterStart(*r, "SetDelay")) return *this;
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::Error("tween {}: SetDelay({}) is refused; a delay is 0 s or more", Describe(r->id), seconds);
    return *this;
  }
  r->delay = seconds;
  return *this;
}

Tween& Tween::SetLink(Object& object) {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr; r && !m->RefuseAfterStart(*r, "SetLink")) {
    r->link = Ref<Object>(object);
    r->hasLink = true;
  }
  return *this;
}

void Tween::Pause() {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr) r->paused = true;
}

void Tween::Play() {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr) r->paused = false;
}

void Tween::Kill() {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (m && m->Resolve(*this)) m->End(slot_);
}

}  // namespace rt
