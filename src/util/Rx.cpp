#include "util/Rx.h"

#include "platform/rx/Rx.h"

namespace Rx {

rt::Observable<Unit> Timer(double dueTime) {
  return rt::Rx::Timer(rt::GameSeconds{dueTime}).Select([](long) { return Unit{}; });
}

rt::Observable<Unit> Timer(double dueTime, rt::Component& mb) { return Timer(dueTime).TakeUntilDeactivated(mb); }

rt::Observable<Unit> Interval(double period) {
  return rt::Rx::Interval(rt::GameSeconds{period}).Select([](long) { return Unit{}; });
}

}  // namespace Rx
