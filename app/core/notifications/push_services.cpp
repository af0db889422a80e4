#include "app/core/notifications/push_services.h"

namespace halvoren {

QCoro::Task<> firebaseMessagingBackgroundHandler(PushMessage message) {
  if (message.data.empty()) co_return;
  throw PushUnsupportedError(QStringLiteral("[push] the push service is not supported on this platform"));
}

}  // namespace halvoren
