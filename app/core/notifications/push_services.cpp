#include "app/core/notifications/push_services.h"

namespace halvoren {

QCoro::Task<> firebaseMessagingBackgroundHandler(PushMessage message) {
  if (message.data.empty()) co_return;
  throw PushUnsupportedError(QStringLiteral("[push] the push service is not supported on this platform"));
}

const foundation::Provider<std::shared_ptr<PushTokenController>> pushTokenControllerProvider =
    foundation::Provider<std::shared_ptr<PushTokenController>>::keepAlive(
        QStringLiteral("pushTokenControllerProvider"),
        [](foundation::Ref&) { return std::make_shared<PushTokenController>(); });

const foundation::Provider<std::shared_ptr<PushMessaging>> pushMessagingProvider =
    foundation::Provider<std::shared_ptr<PushMessaging>>::keepAlive(
        QStringLiteral("pushMessagingProvider"),
        [](foundation::Ref&) { return std::make_shared<PushMessaging>(); });

}  // namespace halvoren
