// CentrifugoUnauthorizedError: thrown by a token getter to make the realtime client give up.
//
// A connection token getter that throws it moves the client to disconnected (code "unauthorized") and stops
// reconnecting; a subscription token getter that throws it moves that subscription to unsubscribed and stops
// resubscribing. Any other exception from a getter is retried after the back-off delay.
//
//   config.getToken = []() -> QCoro::Task<QString> { throw CentrifugoUnauthorizedError(); };
//
// A value type.
#pragma once

#include "foundation/async/error.h"

namespace halvoren::foundation {

class CentrifugoUnauthorizedError : public Error {
 public:
  explicit CentrifugoUnauthorizedError(QString message = QStringLiteral("unauthorized"))
      : Error(std::move(message)) {}
};

}  // namespace halvoren::foundation
