#pragma once
// Shortcuts from a number of seconds to the reactive library's timer streams. They run on the main
// thread in scaled game time: the global time scale stretches them, and at 0 stops them.

#include "platform/core/Component.h"
#include "platform/rx/Observable.h"

// The empty value a timer emits.
struct Unit {
  friend constexpr bool operator==(Unit, Unit) { return true; }
};

namespace Rx {

// One value `dueTime` seconds after subscription, then the stream ends.
rt::Observable<Unit> Timer(double dueTime);
// As above, but ends without a value when `mb`'s object is deactivated (or destroyed) first.
rt::Observable<Unit> Timer(double dueTime, rt::Component& mb);
// One value every `period` seconds, the first `period` seconds after subscription; never ends.
rt::Observable<Unit> Interval(double period);

}  // namespace Rx
