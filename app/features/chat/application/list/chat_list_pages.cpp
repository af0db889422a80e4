#include "app/features/chat/application/list/chat_list_pages.h"

#include <QtCore/QSet>

namespace halvoren {

namespace {

QSet<qint64> chatIdsOf(const ChatRows& rows) {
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

ChatRows appendChatListPage(const ChatRows& rows, const ChatRows& page) {
  QSet<qint64> seen = chatIdsOf(rows);
  ChatRows next = rows;
  next.reserve(rows.size() + page.size());
  for (auto it = page.begin(); it != page.end(); ++it) {
    if (seen.contains(it->id)) continue;
    seen.insert(it->id);
    next.append(it.row());
  }
  return next;
}

ChatRows spliceChatsByRecency(const ChatRows& rows, const ChatRows& fetched) {
  ChatRows next = rows;
  QSet<qint64> seen = chatIdsOf(rows);
  qsizetype pinnedEnd = 0;
  while (pinnedEnd < next.size() && next[pinnedEnd].pinned()) ++pinnedEnd;
  for (auto it = fetched.begin(); it != fetched.end(); ++it) {
    if (seen.contains(it->id)) continue;
    seen.insert(it->id);
    qsizetype at = pinnedEnd;
    while (at < next.size() && !splicesBefore(*it, next[at])) ++at;
    next.insert(at, it.row());
  }
  return next;
}

}  // namespace halvoren
