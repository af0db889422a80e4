#include "app/features/chat/application/read_watermarks.h"

namespace halvoren {

void ChatReadWatermarks::mark(qint64 chatId, qint64 messageId) {
  qint64 highest = messageId;
  for (qsizetype i = 0; i < order_.size(); ++i) {
    if (order_[i].first == chatId) {
      highest = std::max(highest, order_[i].second);
      order_.removeAt(i);
      break;
    }
  }
  order_.append({chatId, highest});
  while (order_.size() > kCapacity) order_.removeFirst();
}

std::optional<qint64> ChatReadWatermarks::watermarkOf(qint64 chatId) const {
  for (const auto& [chat, messageId] : order_) {
    if (chat == chatId) return messageId;
  }
  return std::nullopt;
}

QHash<qint64, qint64> ChatReadWatermarks::entries() const {
  QHash<qint64, qint64> map;
  map.reserve(order_.size());
  for (const auto& [chat, messageId] : order_) map.insert(chat, messageId);
  return map;
}

ChatRows ChatReadWatermarks::applyTo(const ChatRows& rows) const {
  if (order_.isEmpty()) return rows;
  const QHash<qint64, qint64> marks = entries();
  ChatRows result = rows;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const ChatListItem& row = rows[i];
    const auto mark = marks.constFind(row.id);
    const bool stale =
        row.unreadCount >= 1 && row.lastMessageId && mark != marks.constEnd() && *mark >= *row.lastMessageId;
    if (stale) result.edit(i).unreadCount = 0;
  }
  return result;
}

void ChatReadWatermarks::clear() { order_.clear(); }

const foundation::Provider<std::shared_ptr<ChatReadWatermarks>> chatReadWatermarksProvider =
    foundation::Provider<std::shared_ptr<ChatReadWatermarks>>::keepAlive(
        QStringLiteral("chatReadWatermarksProvider"),
        [](foundation::Ref&) { return std::make_shared<ChatReadWatermarks>(); });

}  // namespace halvoren
