#include "app/features/calendar/domain/event_delete_scope.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toWire(EventDeleteScope scope) {
  switch (scope) {
    case EventDeleteScope::occurrence:
      return u"OCCURRENCE"_s;
    case EventDeleteScope::thisAndFuture:
      return u"THIS_AND_FUTURE"_s;
    case EventDeleteScope::series:
      break;
  }
  return u"SERIES"_s;
}

QString toString(EventDeleteScope scope) {
  switch (scope) {
    case EventDeleteScope::occurrence:
      return u"EventDeleteScope.occurrence"_s;
    case EventDeleteScope::thisAndFuture:
      return u"EventDeleteScope.thisAndFuture"_s;
    case EventDeleteScope::series:
      break;
  }
  return u"EventDeleteScope.series"_s;
}

}  // namespace halvoren
