#include "app/features/chat/list/chat_list_pages.h"

#include <QtCore/QSet>

namespace halvoren {

namespace {

QSet<qint64> chatIdsOf(const QList<ChatListItem>& rows) {
  QSet<qint64> ids;
  ids.reserve(rows.size());
  for (const ChatListItem& row : rows) ids.insert(row.id);
  return ids;
}

// Whether `row` goes before `other` among unpinned rows ordered newest first.
bool splicesBefore(const ChatListItem& row, const ChatListItem& other) {
  if (!other.lastMessageAt) return true;
  if (!row.lastMessageAt) return false;
  if (*other.lastMessageAt < *row.lastMessageAt) return true;
  return *other.lastMessageAt == *row.lastMessageAt && other.id < row.id;
}

}  // namespace

QList<ChatListItem> appendChatListPage(const QList<ChatListItem>& rows, const QList<ChatListItem>& page) {
  QSet<qint64> seen = chatIdsOf(rows);
  QList<ChatListItem> next = rows;
  next.reserve(rows.size() + page.size());
  for (const ChatListItem& row : page) {
    if (seen.contains(row.id)) continue;
    seen.insert(row.id);
    next.append(row);
  }
  return next;
}

QList<ChatListItem> spliceChatsByRecency(const QList<ChatListItem>& rows,
                                         const QList<ChatListItem>& fetched) {
  QList<ChatListItem> next = rows;
  QSet<qint64> seen = chatIdsOf(rows);
  qsizetype pinnedEnd = 0;
  while (pinnedEnd < next.size() && next[pinnedEnd].pinned) ++pinnedEnd;
  for (const ChatListItem& row : fetched) {
    if (seen.contains(row.id)) continue;
    seen.insert(row.id);
    qsizetype at = pinnedEnd;
    while (at < next.size() && !splicesBefore(row, next[at])) ++at;
    next.insert(at, row);
  }
  return next;
}

}  // namespace halvoren
