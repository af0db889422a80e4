#include "app/features/chat/data/chat_conversation_cache.h"

#include "foundation/async/clock.h"
#include "foundation/json/json.h"

namespace halvoren {

using foundation::Json;

namespace {

// The cached roster as participants; none when the payload is not a list or does not read.
std::optional<QList<ChatParticipantInfo>> rosterOf(const QString& payload) {
  try {
    const Json parsed = foundation::parseJson(payload.toUtf8());
    if (!parsed.is_array()) return std::nullopt;
    QList<ChatParticipantInfo> roster;
    for (const Json& item : parsed) {
      if (!item.is_object()) continue;
      roster.append(ChatParticipantInfo::fromParticipantDto(api::ChatParticipantResponse::fromJson(item)));
    }
    return roster;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

ChatConversationCache::ChatConversationCache(std::shared_ptr<ChatMetaDao> dao,
                                             std::shared_ptr<foundation::Clock> clock)
    : dao_(std::move(dao)), clock_(std::move(clock)) {}

QCoro::Task<> ChatConversationCache::writeMeta(api::ChatResponse chat, WriteTicket ticket) {
  auto self = shared_from_this();
  try {
    co_await dao_->upsertMeta(chat.id, QString::fromUtf8(foundation::dumpJson(chat.toJson())),
                              clock_->nowMs(), ticket);
  } catch (...) {
  }
}

QCoro::Task<> ChatConversationCache::writeParticipants(qint64 chatId,
                                                       QList<api::ChatParticipantResponse> participants,
                                                       WriteTicket ticket) {
  auto self = shared_from_this();
  try {
    Json list = Json::array();
    for (const api::ChatParticipantResponse& p : participants) list.push_back(p.toJson());
    co_await dao_->upsertParticipants(chatId, QString::fromUtf8(foundation::dumpJson(list)), clock_->nowMs(),
                                      ticket);
  } catch (...) {
  }
}

QCoro::Task<std::optional<ChatConversation>> ChatConversationCache::read(qint64 chatId,
                                                                         std::shared_ptr<ChatRowCache> rows) {
  auto self = shared_from_this();
  std::optional<ChatConversation> conversation;
  try {
    const std::optional<ChatMetaEntity> meta = co_await dao_->getMeta(chatId);
    if (meta) {
      Json payload = foundation::parseJson(meta->payload.toUtf8());
      // Rows written before the flag existed lack it.
      if (payload.is_object() && !payload.contains("historyVisibleToNewMembers")) {
        payload["historyVisibleToNewMembers"] = true;
      }
      conversation = ChatConversation::fromResponse(api::ChatResponse::fromJson(payload));
      const std::optional<ChatParticipantsEntity> roster = co_await dao_->getParticipants(chatId);
      if (roster) {
        const auto participants = rosterOf(roster->payload);
        if (participants && !participants->isEmpty() && conversation->type != api::ChatType::CHANNEL) {
          conversation = conversation->withParticipants(*participants);
        }
      }
    }
  } catch (...) {
    conversation.reset();
  }
  if (conversation || !rows) co_return conversation;
  const std::optional<api::ChatListItemResponse> row = co_await rows->entry(chatId);
  if (!row) co_return std::nullopt;
  co_return ChatConversation::fromListRow(*row);
}

}  // namespace halvoren
