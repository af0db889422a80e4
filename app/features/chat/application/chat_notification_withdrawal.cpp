#include "app/features/chat/application/chat_notification_withdrawal.h"

#include "app/core/notifications/notification_providers.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

void withdrawChatNotifications(foundation::ProviderContainer& container, qint64 chatId,
                               std::optional<qint64> upTo, const QString& area) {
  try {
    foundation::spawn(container.read(localNotificationsServiceProvider)->cancelForChat(chatId, upTo), area);
  } catch (const std::exception& e) {
    // Without the notification service there is nothing on screen to withdraw; reading goes on.
    foundation::debugPrint(area + QStringLiteral(" notifications unavailable: ") +
                           QString::fromUtf8(e.what()));
  }
}

}  // namespace halvoren
