// fetchCentrifugoToken: runs a token getter and sorts its outcome into a token, "give up" (the getter threw
// CentrifugoUnauthorizedError) or a failure to retry after the back-off, for the client and its
// subscriptions.
//
//   TokenFetch fetched = co_await fetchCentrifugoToken([self] { return self->config_.getToken(); });
//   if (fetched.unauthorized) … else if (fetched.failure) … else use(fetched.token);
//
// Never throws; the getter is called inside the guard, so a getter that throws before it suspends is caught
// too.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <exception>
#include <functional>

namespace halvoren::foundation {

struct TokenFetch {
  QString token;
  bool unauthorized = false;
  std::exception_ptr failure;
};

QCoro::Task<TokenFetch> fetchCentrifugoToken(std::function<QCoro::Task<QString>()> getter);

}  // namespace halvoren::foundation
