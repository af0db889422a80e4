#include "app/features/chat/data/chat_unread_snapshot.h"

namespace halvoren {

qint64 serverSideVisibleUnread(const QList<ChatListItem>& visibleRows, const ServerUnreadSnapshot& snapshot,
                               const QHash<qint64, qint64>& readWatermarks) {
  qint64 sum = 0;
  for (const ChatListItem& row : visibleRows) {
    if (row.muted()) continue;
    if (row.unreadCount >= 1) {
      sum += row.unreadCount;
      continue;
    }
    const auto watermark = readWatermarks.constFind(row.id);
    if (row.lastMessageId && watermark != readWatermarks.constEnd() && *watermark >= *row.lastMessageId) {
      sum += snapshot.countFor(row.id);
    }
  }
  return sum;
}

const foundation::Provider<std::shared_ptr<ServerUnreadSnapshot>> serverUnreadSnapshotProvider =
    foundation::Provider<std::shared_ptr<ServerUnreadSnapshot>>::keepAlive(
        QStringLiteral("serverUnreadSnapshotProvider"),
        [](foundation::Ref&) { return std::make_shared<ServerUnreadSnapshot>(); });

}  // namespace halvoren
