#include "app/features/chat/application/conversation/chat_channel_resubscriptions.h"

#include "app/core/realtime/realtime_providers.h"

namespace halvoren {

foundation::Stream<foundation::CentrifugoSubscribedEvent> buildChatChannelResubscriptions(
    foundation::Ref& ref, qint64 chatId) {
  const QString channel = QStringLiteral("chat:") + QString::number(chatId);
  return ref.read(channelSubscriptionProvider(channel))->subscribed();
}

const foundation::ProviderFamily<foundation::Stream<foundation::CentrifugoSubscribedEvent>, qint64>
    chatChannelResubscriptionsProvider =
        foundation::ProviderFamily<foundation::Stream<foundation::CentrifugoSubscribedEvent>,
                                   qint64>::autoDispose(QStringLiteral("chatChannelResubscriptionsProvider"),
                                                        buildChatChannelResubscriptions);

}  // namespace halvoren
