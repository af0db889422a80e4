#include "app/features/chat/application/conversation/own_message_sent.h"

namespace halvoren {

const foundation::Provider<OwnMessageSent> ownMessageSentProvider =
    foundation::Provider<OwnMessageSent>::keepAlive(
        QStringLiteral("ownMessageSentProvider"),
        [](foundation::Ref&) { return OwnMessageSent([](qint64, const QString&, const QString&) {}); });

const foundation::Provider<ChatReadLocally> chatReadLocallyProvider =
    foundation::Provider<ChatReadLocally>::keepAlive(
        QStringLiteral("chatReadLocallyProvider"),
        [](foundation::Ref&) { return ChatReadLocally([](qint64) {}); });

}  // namespace halvoren
