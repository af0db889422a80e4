#include "app/features/chat/domain/chat_search_results.h"

#include "halvoren_api/model/messages_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString stripHighlightMarkers(const QString& headline) {
  QString plain = headline;
  plain.remove(u"<mark>"_s);
  plain.remove(u"</mark>"_s);
  return plain;
}

MessageMatch MessageMatch::fromHit(const api::MessageSearchHit& hit) {
  return MessageMatch{hit.messageId, hit.chatId, hit.sentAt, hit.headline, std::nullopt, std::nullopt};
}

MessageMatch MessageMatch::fromGlobalHit(const api::GlobalMessageSearchHit& hit) {
  return MessageMatch{hit.messageId, hit.chatId, hit.sentAt, hit.headline, hit.chatName, hit.chatAvatarUrl};
}

QString MessageMatch::toString() const {
  return u"MessageMatch(#"_s + QString::number(messageId) + u" in chat "_s + QString::number(chatId) + u')';
}

}  // namespace halvoren
