#pragma once
// The app's shortcuts from a number of seconds to the reactive library's timer streams, in the
// library's own namespace: `rt::Rx::Timer(2)`. They run on the main thread in scaled game time (the
// global time scale stretches them, and at 0 stops them) and deliver the empty value rt::Unit. The
// typed forms (`rt::Rx::Timer(rt::RealSeconds{2})`, platform/rx/Rx.h) choose the clock and count
// their values.

#include "platform/core/Component.h"
#include "platform/rx/Observable.h"

namespace rt::Rx {

// One value `dueTime` seconds after subscription, then the stream ends.
Observable<Unit> Timer(double dueTime);
// As above, but ends without a value when `mb`'s object is deactivated (or destroyed) first.
Observable<Unit> Timer(double dueTime, Component& mb);
// One value every `period` seconds, the first `period` seconds after subscription; never ends.
Observable<Unit> Interval(double period);

}  // namespace rt::Rx
