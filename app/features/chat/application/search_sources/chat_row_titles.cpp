#include "app/features/chat/application/search_sources/chat_row_titles.h"

#include "app/features/chat/data/chat_repository.h"

namespace halvoren {

QString chatRowDisplayTitle(const ChatListItem& row, const ChatSearchTitles& titles) {
  if (row.savedSelf()) return titles.savedMessages;
  if (row.serviceChat()) return titles.serviceChat;
  return row.title();
}

QString ChatRowTitleIndex::titleFor(qint64 chatId, const std::optional<QString>& wireName) const {
  if (wireName && !wireName->trimmed().isEmpty()) return wireName->trimmed();
  const auto it = rows.constFind(chatId);
  if (it != rows.cend()) {
    const QString shown = chatRowDisplayTitle(*it, titles);
    if (!shown.isEmpty()) return shown;
  }
  return titles.fallback;
}

std::optional<QString> ChatRowTitleIndex::avatarFor(qint64 chatId,
                                                    const std::optional<QString>& wireAvatarUrl) const {
  if (wireAvatarUrl) return wireAvatarUrl;
  const auto it = rows.constFind(chatId);
  return it != rows.cend() ? it->avatarUrl() : std::nullopt;
}

QCoro::Task<ChatRowTitleIndex> ChatRowTitles::load() const {
  auto repo = repo_;
  ChatRowTitleIndex index;
  index.titles = titles_;
  const QList<ChatListItem> cached = co_await repo->readCachedChats(userId_);
  for (const ChatListItem& row : cached) index.rows.insert(row.id, row);
  co_return index;
}

}  // namespace halvoren
