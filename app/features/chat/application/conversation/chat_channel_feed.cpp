#include "app/features/chat/application/conversation/chat_channel_feed.h"

namespace halvoren {

foundation::Stream<foundation::CentrifugoPublication> buildChatChannelPublications(foundation::Ref& ref,
                                                                                   qint64 chatId) {
  const QString channel = QStringLiteral("chat:") + QString::number(chatId);
  ref.read(activeSubscriptionsProvider.notifier())->touch(channel);
  return ref.read(channelSubscriptionProvider(channel))->publication();
}

const foundation::ProviderFamily<foundation::Stream<foundation::CentrifugoPublication>, qint64>
    chatChannelPublicationsProvider =
        foundation::ProviderFamily<foundation::Stream<foundation::CentrifugoPublication>,
                                   qint64>::autoDispose(QStringLiteral("chatChannelPublicationsProvider"),
                                                        buildChatChannelPublications);

}  // namespace halvoren
