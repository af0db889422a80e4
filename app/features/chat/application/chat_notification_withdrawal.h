// withdrawChatNotifications: takes the chat's shown desktop notifications off the screen once the user has
// read it, in an open chat or as the chats list learns of it, up to the newest read message (all of them
// without one). Started, not awaited; without a notification service there is nothing to withdraw.
//
//   withdrawChatNotifications(container, chatId, newestReadId, u"[Chat]"_s);
//
// UI thread only.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren::foundation {
class ProviderContainer;
}

namespace halvoren {

void withdrawChatNotifications(foundation::ProviderContainer& container, qint64 chatId,
                               std::optional<qint64> upTo, const QString& area);

}  // namespace halvoren
