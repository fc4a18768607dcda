/*
 * Plays a parsed script against the host as a small state machine that is advanced once before
 * each frame. BeforeFrame keeps calling Step while commands complete at once and stops when one
 * has to wait for a frame, fails, or was the last. The position is held in next_ and, within a
 * command, in phase_, so a tap or drag resumes where the previous frame left it. Expectations go
 * to Check, which compares what the host reports with the command and records the first mismatch
 * through Fail. A failure is final: later calls only return the status.
 */
#include "platform/harness/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/harness/FieldProbe.h"

namespace rt {

// The script is taken over, but the host is kept by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Script script, ScriptHost& host) : script_(std::move(script)), host_(host) {}

// Commands that need no frame run back to back in one call, so a row of expectations all looks at
// the same state.
ScriptRunner::Status ScriptRunner::BeforeFrame(double now) {
  while (status_ == Status::Running) {
    if (next_ >= script_.Commands().size()) {
      status_ = Status::Done;
      break;
    }
    const ScriptCommand& c = script_.Commands()[next_];
    // After a failure next_ stays on the failed command.
    if (!Step(c, now)) break;  // waits for a frame (or failed)
    if (status_ != Status::Running) break;
    ++next_;
    // Must go back to 0 with every advance, or the next command would skip its first step and keep
    // the old start time.
    phase_ = 0;
  }
  return status_;
}

void ScriptRunner::EndedEarly(const std::string& why) {
  // Keeps an earlier result, so the end of the run cannot replace the first failure's message.
  if (status_ != Status::Running) return;
  // A command whose input has all been given counts as done: a Back that quits the app is complete.
  if (next_ < script_.Commands().size() && InputGiven(script_.Commands()[next_])) {
    ++next_;
    phase_ = 0;
  }
  // If the script's last command is a Back already pressed, the advance above brings us here and
  // the run is Done. With an expectation still after it, that expectation is the one reported.
  if (next_ >= script_.Commands().size()) {
    status_ = Status::Done;
    return;
  }
  Fail(script_.Commands()[next_], fmt::format("not completed: {}", why));
}

// The thresholds are the phases Step sets right after its last input call, so they must change
// together with Step: 2 after a tap's release, 3 after a drag's, 1 after the Back press. A wait is
// not input and never counts as given.
bool ScriptRunner::InputGiven(const ScriptCommand& c) const {
  using K = ScriptCommand::Kind;
  switch (c.kind) {
    case K::TapObject:
    case K::TapPoint:
    case K::Dismiss:
      return phase_ >= 2;
    case K::Drag:
      return phase_ >= 3;
    case K::Back:
      return phase_ >= 1;
    default:
      return false;
  }
}

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
  status_ = Status::Failed;
  failure_ = fmt::format("{}: {}", script_.Where(c), message);
}

bool ScriptRunner::Step(const ScriptCommand& c, double now) {
  using K = ScriptCommand::Kind;
  // Taken only in phase 0, so drags and waits measure from their first step however many frames
  // they last.
  if (phase_ == 0) startedAt_ = now;
  switch (c.kind) {
    case K::Dismiss:
    case K::TapObject:
    case K::TapPoint:
      if (phase_ == 0) {
        if (c.kind == K::Dismiss) {
          std::string error;
          auto active = host_.IsObjectActive(c.name, error);
          if (!active) {
            Fail(c, fmt::format("dismiss: {}", error));
            return false;
          }
          // An inactive object completes the command without input, and the next one runs in this
          // same call. An object that cannot be found is a failure instead.
          if (!*active) return true;
        }
        glm::vec2 p = c.from;
        if (c.kind != K::TapPoint) {
          std::string error;
          auto centre = host_.ObjectCentre(c.name, error);
          if (!centre) {
            Fail(c, fmt::format("{}: {}", c.kind == K::Dismiss ? "dismiss" : "tap", error));
            return false;
          }
          p = *centre;
        }
        // Remembered so that the release lands where the press did, even if the object moves or
        // disappears in between.
        pointer_ = p;
        host_.PointerDown(p);
        phase_ = 1;
        return false;
      }
      if (phase_ == 1) {
        host_.PointerUp(pointer_);
        phase_ = 2;
        // Not complete yet: the release needs a frame to take effect. The next call returns true,
        // so an expectation after the tap sees its result.
        return false;
      }
      return true;

    case K::Drag:
      if (phase_ == 0) {
        pointer_ = c.from;
        host_.PointerDown(c.from);
        phase_ = 1;
        return false;
      }
      if (phase_ == 1) {
        // The zero test avoids a division by zero and jumps straight to the end. For 0.4 seconds,
        // a call 0.1 seconds after the start gives t = 0.25, so a drag from x 200 to 900 is at
        // 375.
        const double t = c.seconds <= 0 ? 1.0 : std::min(1.0, (now - startedAt_) / c.seconds);
        // The last move uses the target itself, free of rounding, and so matches the point of the
        // release.
        pointer_ = t >= 1.0 ? c.to : c.from + (c.to - c.from) * float(t);
        host_.PointerMove(pointer_);
        // The release waits for the following frame, so the final move gets a frame of its own.
        if (t >= 1.0) phase_ = 2;
        return false;
      }
      if (phase_ == 2) {
        host_.PointerUp(c.to);
        phase_ = 3;
        return false;
      }
      return true;

    case K::Back:
      if (phase_ == 0) {
        host_.PressBack();
        phase_ = 1;
        return false;
      }
      return true;

    case K::Wait:
      // Leaving phase 0 keeps the start time from being taken anew on each call, which would make
      // the wait endless.
      phase_ = 1;
      // The small tolerance keeps rounding in the summed time from costing an extra frame.
      return now - startedAt_ >= c.seconds - kTimeEpsilon;

    case K::Screenshot: {
      std::string error;
      if (!host_.Screenshot(c.name, error)) {
        Fail(c, fmt::format("screenshot: {}", error));
        return false;
      }
      // Listed only once the host reports success, so a failed screenshot does not appear in
      // Screenshots().
      screenshots_.push_back(c.name);
      return true;
    }

    case K::Focus:
      host_.SetFocus(c.flag);
      return true;

    default:
      return Check(c);
  }
}

bool ScriptRunner::Check(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  std::string error;
  switch (c.kind) {
    case K::ExpectActive:
    case K::ExpectInactive: {
      // No value means the object was not found, which fails both forms: expecting inactive does
      // not accept a missing object.
      auto active = host_.IsObjectActive(c.name, error);
      if (!active) {
        Fail(c, fmt::format("expectation failed: {}", error));
        return false;
      }
      const bool want = c.kind == K::ExpectActive;
      if (*active != want) {
        Fail(c, fmt::format("expectation failed: \"{}\" is {}, expected {}", c.name,
                            *active ? "active" : "inactive", want ? "active" : "inactive"));
        return false;
      }
      return true;
    }
    case K::ExpectText: {
      auto text = host_.TextOf(c.name, error);
      if (!text) {
        Fail(c, fmt::format("expectation failed: {}", error));
        return false;
      }
      if (*text != c.value) {
        Fail(c, fmt::format("expectation failed: text of \"{}\" is \"{}\", expected \"{}\"", c.name, *text,
                            c.value));
        return false;
      }
      return true;
    }
    case K::ExpectStore:
    case K::ExpectUnset: {
      std::string actual;
      auto equal = host_.StoreEquals(c.name, c.value, actual);
      // Only the key's presence matters here; whether the comparison came out equal is ignored,
      // and actual serves the message.
      if (c.kind == K::ExpectUnset) {
        if (!equal) return true;
        Fail(c, fmt::format("expectation failed: store key \"{}\" holds {}, expected no such key", c.name,
                            actual));
        return false;
      }
      if (!equal) {
        Fail(c, fmt::format("expectation failed: store has no key \"{}\", expected {}", c.name, c.value));
        return false;
      }
      if (!*equal) {
        Fail(c, fmt::format("expectation failed: store key \"{}\" holds {}, expected {}", c.name, actual,
                            c.value));
        return false;
      }
      return true;
    }
    case K::ExpectLog:
      if (host_.LogHas(c.value)) return true;
      Fail(c, fmt::format("expectation failed: no log line contains \"{}\"", c.value));
      return false;
    case K::ExpectField: {
      auto actual = host_.FieldOf(c.name, c.field, error);
      if (!actual) {
        Fail(c, fmt::format("expectation failed: {}", error));
        return false;
      }
      if (FieldProbe::Matches(*actual, c.value)) return true;
      Fail(c, fmt::format("expectation failed: {} of \"{}\" is {}, expected {}", c.field, c.name,
                          actual->dump(), c.value));
      return false;
    }
    case K::ExpectTimeScale: {
      const float scale = host_.TimeScale();
      // The host gives a float and the script a double, so 0.3 differs slightly between them; the
      // tolerance absorbs that.
      if (std::abs(scale - c.seconds) <= 1e-4) return true;
      Fail(c, fmt::format("expectation failed: time scale is {}, expected {}", scale, c.seconds));
      return false;
    }
    case K::ExpectCount: {
      const int n = host_.CountActive(c.name);
      if (n == c.count) return true;
      Fail(c, fmt::format("expectation failed: {} active object{} named \"{}\", expected {}", n,
                          n == 1 ? "" : "s", c.name, c.count));
      return false;
    }
    case K::ExpectSound: {
      const bool playing = host_.IsSoundPlaying(c.name);
      if (playing == c.flag) return true;
      Fail(c, fmt::format("expectation failed: sound \"{}\" is {}, expected {}", c.name,
                          playing ? "playing" : "stopped", c.flag ? "playing" : "stopped"));
      return false;
    }
    case K::ExpectUrl: {
      auto url = host_.LastUrl();
      // Having opened no address fails as well, with a message of its own.
      if (url && url->starts_with(c.value)) return true;
      Fail(c,
           url ? fmt::format("expectation failed: the last address opened is \"{}\", expected one starting "
                             "with \"{}\"",
                             *url, c.value)
               : fmt::format("expectation failed: no address was opened, expected one starting with \"{}\"",
                             c.value));
      return false;
    }
    default:
      return true;
  }
}

}  // namespace rt
