#include "util/Rx.h"

#include "platform/rx/Rx.h"

namespace rt::Rx {

Observable<Unit> Timer(double dueTime) {
  return Timer(GameSeconds{dueTime}).Select([](long) { return Unit{}; });
}

Observable<Unit> Timer(double dueTime, Component& mb) { return Timer(dueTime).TakeUntilDeactivated(mb); }

Observable<Unit> Interval(double period) {
  return Interval(GameSeconds{period}).Select([](long) { return Unit{}; });
}

}  // namespace rt::Rx
