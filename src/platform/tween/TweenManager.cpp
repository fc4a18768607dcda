#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tween/EaseCurves.h"

namespace rt {

// One tween or delayed call. The first cache line and the setter are what an update in mid-cycle
// reads; the rest is read at the start, at cycle ends, at completion and by configuration.
struct TweenManager::Record {
  enum Flag : std::uint8_t { kAlive = 1, kPaused = 2, kBegun = 4, kTies = 8 };

  std::uint8_t flags = 0;  // kBegun: delay over, start value read; kTies: a target or link to watch
  Ease ease = kDefaultEase;
  std::uint8_t clock = 0;  // 0 game, 1 real
  bool started = false;    // has taken part in an update: configuration is closed
  std::uint32_t generation = 1;
  double elapsed = 0;      // within the current cycle
  double rate = 1;         // how fast its clock runs for it (SetRate); 0 holds it where it is
  double cycleEnd = 0;     // duration minus the time tolerance: mid-cycle while elapsed is below it
  double invDuration = 0;  // 1 / duration, or 0 for a zero duration
  glm::vec4 base{0};       // the value at the start of the current cycle
  glm::vec4 change{0};     // per cycle
  detail::TweenSetter set;
  std::function<void()> onUpdate;
  Ref<Object> target;
  Ref<Object> link;

  bool hasTarget = false;
  bool hasLink = false;
  bool relative = false;
  bool shortestAngles = false;
  bool hasFrom = false;
  LoopType loopType = LoopType::Restart;
  std::uint32_t slot = 0;
  float duration = 0;
  float delay = 0;
  std::int64_t loops = 1;  // cycles in all; -1 forever
  std::int64_t loopsDone = 0;
  glm::vec4 from{0};
  glm::vec4 to{0};  // the end value; an offset from `from` until Begin when relative
  detail::TweenGetter get;
  std::function<void()> onComplete;
  std::uint32_t id = 0;  // interned; 0: none
  Record* idPrev = nullptr;
  Record* idNext = nullptr;

  bool Alive() const { return flags & kAlive; }
  // Back to the state of a fresh record, under a new generation, once the callbacks and handles are
  // gone. Fields that Add or Begin always set are left as they are.
  void ResetForReuse() {
    flags = 0;
    ease = kDefaultEase;
    clock = 0;
    started = false;
    generation = generation + 1 == 0 ? 1 : generation + 1;
    elapsed = 0;
    rate = 1;
    hasTarget = hasLink = relative = false;
    loopType = LoopType::Restart;
    delay = 0;
    loops = 1;
    loopsDone = 0;
  }
  bool TiesAlive() const { return (!hasTarget || target.Get()) && (!hasLink || link.Get()); }
};

namespace {

// Live managers by serial, so a handle that outlives its manager reads as empty. Constant-initialised,
// so it exists before any manager and outlives them all.
std::vector<std::pair<std::uint32_t, TweenManager*>> g_managers;
std::uint32_t g_nextSerial = 1;

constexpr std::uint32_t kChunkSize = 1u << 8;

// FNV-1a with a final mix: cheap for the short ids tweens use, and well spread in the low bits.
std::uint32_t HashId(std::string_view id) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
  h ^= h >> 32;
  h *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::uint32_t>(h >> 32);
}

}  // namespace

TweenManager::TweenManager() : serial_(g_nextSerial++) { g_managers.emplace_back(serial_, this); }

TweenManager::~TweenManager() {
  std::erase_if(g_managers, [this](const auto& e) { return e.second == this; });
}

TweenManager* TweenManager::FromSerial(std::uint32_t serial) {
  if (serial == 0) return nullptr;
  for (auto& [s, m] : g_managers)
    if (s == serial) return m;
  return nullptr;
}

TweenManager::Record& TweenManager::At(std::uint32_t slot) {
  return chunks_[slot >> kChunkShift][slot & (kChunkSize - 1)];
}

TweenManager::Record* TweenManager::Resolve(const Tween& handle) {
  if (handle.slot_ >= chunks_.size() * kChunkSize) return nullptr;
  Record& r = At(handle.slot_);
  return r.generation == handle.generation_ && r.Alive() ? &r : nullptr;
}

TweenManager::Record& TweenManager::Allocate() {
  if (free_.empty()) {
    const auto first = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
    auto chunk = std::make_unique<Record[]>(kChunkSize);
    for (std::uint32_t i = kChunkSize; i-- > 0;) {
      chunk[i].slot = first + i;
      free_.push_back(&chunk[i]);
    }
    chunks_.push_back(std::move(chunk));
  }
  Record* r = free_.back();
  free_.pop_back();
  return *r;
}

Tween TweenManager::Add(detail::TweenParams&& params) {
  double seconds = params.duration.seconds;
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::Error("tween: duration {} s is refused (must be 0 or more); using 0", seconds);
    seconds = 0;
  }
  Record& r = Allocate();
  r.flags = Record::kAlive;
  r.clock = params.duration.clock == TimeKind::Game ? 0 : 1;
  r.get = std::move(params.get);
  r.set = std::move(params.set);
  if (params.target) {
    r.target = Ref<Object>(params.target);
    r.hasTarget = true;
    r.flags |= Record::kTies;
  }
  r.from = params.from;
  r.hasFrom = params.hasFrom;
  r.to = params.end;
  r.shortestAngles = params.shortestAngles;
  r.duration = static_cast<float>(std::min(seconds, static_cast<double>(std::numeric_limits<float>::max())));
  live_.push_back(&r);
  return Tween(serial_, r.slot, r.generation);
}

Tween TweenManager::DelayedCall(TweenDuration delay, std::function<void()> fn) {
  detail::TweenParams params;
  // As timers do, a negative (or NaN) delay runs at the next update; an endless one never does.
  delay.seconds = std::clamp(std::isnan(delay.seconds) ? 0.0 : delay.seconds, 0.0,
                             static_cast<double>(std::numeric_limits<float>::max()));
  params.duration = delay;
  Tween handle = Add(std::move(params));
  At(handle.slot_).onComplete = std::move(fn);
  return handle;
}

void TweenManager::End(Record& r) {
  if (!r.Alive()) return;
  UnlinkId(r);
  r.flags &= ~Record::kAlive;
  ++deadCount_;
}

int TweenManager::Kill(std::string_view id) {
  const std::uint32_t interned = FindId(id, HashId(id));
  if (!interned) return 0;
  int n = 0;
  for (Record* r = std::exchange(idHeads_[interned - 1], nullptr); r;) {
    Record* next = r->idNext;
    r->id = 0;
    r->idPrev = r->idNext = nullptr;
    if (r->Alive()) {
      r->flags &= ~Record::kAlive;
      ++deadCount_;
      ++n;
    }
    r = next;
  }
  return n;
}

int TweenManager::SetRate(std::string_view id, double rate) {
  if (!std::isfinite(rate) || rate < 0) {
    Log::Error("tween: SetRate({}) for \"{}\": a rate must be a finite number of 0 or more; ignored", rate,
               id);
    return 0;
  }
  const std::uint32_t interned = FindId(id, HashId(id));
  if (!interned) return 0;
  int n = 0;
  for (Record* r = idHeads_[interned - 1]; r; r = r->idNext)
    if (r->Alive()) {
      r->rate = rate;
      ++n;
    }
  return n;
}

int TweenManager::KillTarget(const Object& object) {
  int n = 0;
  for (std::size_t i = 0; i < live_.size(); ++i) {
    Record& r = *live_[i];
    if (!r.Alive()) continue;
    if ((r.hasTarget && r.target.Get() == &object) || (r.hasLink && r.link.Get() == &object)) {
      End(r);
      ++n;
    }
  }
  return n;
}

std::size_t TweenManager::LiveCount() const { return live_.size() - deadCount_; }

void TweenManager::LinkId(Record& r, std::string_view id) {
  UnlinkId(r);
  if (id.empty()) return;
  r.id = Intern(id);
  Record*& head = idHeads_[r.id - 1];
  r.idNext = head;
  if (head) head->idPrev = &r;
  head = &r;
}

void TweenManager::UnlinkId(Record& r) {
  if (!r.id) return;
  if (r.idPrev)
    r.idPrev->idNext = r.idNext;
  else
    idHeads_[r.id - 1] = r.idNext;
  if (r.idNext) r.idNext->idPrev = r.idPrev;
  r.id = 0;
  r.idPrev = r.idNext = nullptr;
}

std::uint32_t TweenManager::FindId(std::string_view id, std::uint32_t hash) const {
  if (ids_.empty()) return 0;
  const std::size_t mask = ids_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const IdEntry& e = ids_[i];
    if (!e.id) return 0;
    if (e.hash == hash && idNames_[e.id - 1] == id) return e.id;
  }
}

std::uint32_t TweenManager::Intern(std::string_view id) {
  const std::uint32_t hash = HashId(id);
  if (const std::uint32_t found = FindId(id, hash)) return found;
  if ((idNames_.size() + 1) * 2 > ids_.size()) GrowIdIndex();
  idNames_.emplace_back(id);
  idHeads_.push_back(nullptr);
  const auto interned = static_cast<std::uint32_t>(idNames_.size());
  const std::size_t mask = ids_.size() - 1;
  std::size_t i = hash & mask;
  while (ids_[i].id) i = (i + 1) & mask;
  ids_[i] = {hash, interned};
  return interned;
}

void TweenManager::GrowIdIndex() {
  std::vector<IdEntry> old =
      std::exchange(ids_, std::vector<IdEntry>(std::max<std::size_t>(16, ids_.size() * 2)));
  const std::size_t mask = ids_.size() - 1;
  for (const IdEntry& e : old) {
    if (!e.id) continue;
    std::size_t i = e.hash & mask;
    while (ids_[i].id) i = (i + 1) & mask;
    ids_[i] = e;
  }
}

std::string TweenManager::Describe(std::uint32_t id) const {
  return id ? fmt::format("\"{}\"", idNames_[id - 1]) : "(no id)";
}

void TweenManager::Update(double gameDelta, double realDelta) {
  if (updating_) {
    Log::Error("tween: TweenManager::Update called from inside a tween callback; ignored");
    return;
  }
  updating_ = true;
  const double deltas[2] = {std::max(0.0, gameDelta), std::max(0.0, realDelta)};  // NaN reads as 0
  constexpr std::uint8_t kRunMask = Record::kAlive | TweenManager::Record::kPaused | Record::kBegun;
  constexpr std::uint8_t kRunning = Record::kAlive | Record::kBegun;
  const std::size_t count = live_.size();  // tweens created from callbacks wait for the next update
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = *live_[i];
    const std::uint8_t flags = r.flags;
    if ((flags & (Record::kAlive | TweenManager::Record::kPaused)) != Record::kAlive) continue;
    const double dt = deltas[r.clock] * r.rate;
    // Mid-cycle, the common case: started, time has passed, and the cycle does not end here.
    if (const double e = r.elapsed + dt; (flags & kRunMask) == kRunning && dt > 0 && e < r.cycleEnd) {
      Object* target = nullptr;
      if (flags & Record::kTies) {
        if (!r.TiesAlive()) {
          End(r);  // target destroyed: ends quietly
          continue;
        }
        target = r.target.Get();
      }
      r.elapsed = e;
      const auto t = static_cast<float>(e * r.invDuration);
      Write(r, target, r.base + r.change * (r.ease == Ease::Linear ? t : detail::EvaluateEase(r.ease, t)));
      continue;
    }
    Step(r, dt);
  }
  if (deadCount_ > 0) Compact();
  updating_ = false;
}

bool TweenManager::Write(Record& r, Object* target, const glm::vec4& value) {
  if (r.set) {
    r.set(target, value);
    if (!r.Alive()) return false;
  }
  if (r.onUpdate) {
    r.onUpdate();
    if (!r.Alive()) return false;
  }
  return true;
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
  r.base = r.from;
  r.cycleEnd = r.duration - kTimeEpsilon;
  r.invDuration = r.duration > 0 ? 1.0 / r.duration : 0;
  r.flags |= Record::kBegun;
}

// The general update: start, delay, standing still, cycle ends and completion.
void TweenManager::Step(Record& r, double dt) {
  r.started = true;
  if (!r.TiesAlive()) return End(r);  // target destroyed: ends quietly
  Object* target = r.target.Get();
  if (!(r.flags & Record::kBegun)) {
    if (r.delay > 0) {
      r.delay -= static_cast<float>(dt);
      if (r.delay > kTimeEpsilon) return;
      dt = std::max(0.0, -static_cast<double>(r.delay));
      r.delay = 0;
    }
    Begin(r, target);
    if (!r.Alive()) return;  // the getter ended it
  } else if (dt <= 0) {
    return;  // no time passed on its clock: it stands still
  }

  r.elapsed += dt;
  bool done = false;
  if (r.elapsed >= r.cycleEnd) {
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
    if (r.loopType == LoopType::Incremental) r.base = r.from + r.change * static_cast<float>(r.loopsDone);
  }

  glm::vec4 value;
  if (done || r.duration <= 0) {  // a zero-length cycle ends as soon as it begins
    value = r.loopType == LoopType::Incremental ? r.base : r.to;
  } else {
    const float t = std::clamp(static_cast<float>(r.elapsed * r.invDuration), 0.0f, 1.0f);
    value = r.base + r.change * detail::EvaluateEase(r.ease, t);
  }
  if (!Write(r, target, value)) return;
  if (done) {
    End(r);  // ended before its callback runs: the callback sees an empty handle
    if (r.onComplete) r.onComplete();
  }
}

void TweenManager::Compact() {
  released_.clear();
  std::size_t w = 0;
  for (std::size_t i = 0; i < live_.size(); ++i) {
    Record* r = live_[i];
    if (r->Alive())
      live_[w++] = r;
    else
      released_.push_back(r);
  }
  live_.resize(w);
  deadCount_ = 0;
  // Callbacks are destroyed only now that the lists are consistent: their captures' destructors may
  // start or kill tweens.
  for (std::size_t i = 0; i < released_.size(); ++i) Release(*released_[i]);
}

void TweenManager::Release(Record& r) {
  r.set.Reset();
  r.onUpdate = nullptr;
  r.get.Reset();
  r.onComplete = nullptr;
  r.target = nullptr;
  r.link = nullptr;
  r.ResetForReuse();
  free_.push_back(&r);
}

bool TweenManager::RefuseAfterStart(const Record& r, std::string_view what) const {
  if (!r.started) [[likely]]
    return false;
  LogRefusal(r.id, what);
  return true;
}

void TweenManager::LogRefusal(std::uint32_t id, std::string_view what) const {
  Log::Error("tween {}: {} after the tween started is refused; configure a tween in the call that creates it",
             Describe(id), what);
}

// ---- Tween handle

bool Tween::IsActive() const {
  TweenManager* m = TweenManager::FromSerial(manager_);
  return m && m->Resolve(*this);
}

bool Tween::IsPlaying() const {
  TweenManager* m = TweenManager::FromSerial(manager_);
  auto* r = m ? m->Resolve(*this) : nullptr;
  return r && !(r->flags & TweenManager::Record::kPaused);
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
    Log::Error("tween {}: SetLoops({}) is refused; use -1 (forever) or a count of 1 or more",
               m->Describe(r->id), count);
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

Tween& Tween::SetId(std::string_view id) {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr; r && !m->RefuseAfterStart(*r, "SetId")) m->LinkId(*r, id);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenManager* m = TweenManager::FromSerial(manager_);
  auto* r = m ? m->Resolve(*this) : nullptr;
  if (!r || m->RefuseAfterStart(*r, "SetDelay")) return *this;
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::Error("tween {}: SetDelay({}) is refused; a delay is 0 s or more", m->Describe(r->id), seconds);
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
    r->flags |= TweenManager::Record::kTies;
  }
  return *this;
}

void Tween::Pause() {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr) r->flags |= TweenManager::Record::kPaused;
}

void Tween::Play() {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr) r->flags &= ~TweenManager::Record::kPaused;
}

void Tween::Kill() {
  TweenManager* m = TweenManager::FromSerial(manager_);
  if (auto* r = m ? m->Resolve(*this) : nullptr) m->End(*r);
}

}  // namespace rt
