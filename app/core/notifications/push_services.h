// The push services: the push token and push message handling. The desktop builds have no push service, so
// both are inert — created at start-up (steps "pushToken" and "pushMessaging"), doing nothing, and
// deleteToken() (called by the session reset) completes at once.
//
//   co_await container.read(pushTokenControllerProvider)->deleteToken();
//
// UI thread only.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/json/json.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

class PushTokenController {
 public:
  QCoro::Task<> deleteToken() { co_return; }
};

class PushMessaging {};

// A push message as the push service hands it over: its "data" object (empty for a message without data).
struct PushMessage {
  foundation::Json data = foundation::Json::object();
};

class PushUnsupportedError : public Error {
 public:
  using Error::Error;
};

// The background push handler; registered by start-up only when push is available, which it never is on the
// desktop. A message without data returns at once; otherwise starting the push service fails here with
// PushUnsupportedError.
QCoro::Task<> firebaseMessagingBackgroundHandler(PushMessage message);

extern const foundation::Provider<std::shared_ptr<PushTokenController>> pushTokenControllerProvider;

extern const foundation::Provider<std::shared_ptr<PushMessaging>> pushMessagingProvider;

}  // namespace halvoren
