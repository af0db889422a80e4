#include "app/features/chat/data/chat_row_cache.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"

#include "foundation/async/clock.h"
#include "foundation/json/json.h"
#include "foundation/json/json_limits.h"
#include "halvoren_api/src/deserialize/deserialize.h"

#include <QtCore/QSet>

#include <algorithm>
#include <future>
#include <vector>

namespace halvoren {

using foundation::Json;
using namespace Qt::StringLiterals;

namespace {

std::optional<Json> objectOf(const QString& payload) {
  try {
    Json parsed = foundation::parseJson(payload.toUtf8());
    if (parsed.is_object()) return parsed;
  } catch (const foundation::JsonParseError&) {
  }
  return std::nullopt;
}

// The same row with a new payload; its sort and sync times unchanged.
AppChatsCompanion rewritten(const ChatListEntity& row, const Json& payload) {
  return AppChatsCompanion::insert(
      QString::fromUtf8(foundation::dumpJson(payload)),
      {.id = row.id,
       .lastMessageAtMs = foundation::ColumnValue<qint64>::ofNullable(row.lastMessageAtMs),
       .syncedAtMs = row.syncedAtMs});
}

Json textOrNull(const std::optional<QString>& text) {
  return text ? foundation::toJson(*text) : Json(nullptr);
}

bool sameText(const Json& value, const std::optional<QString>& text) {
  if (!text) return value.is_null();
  return value.is_string() && foundation::jsonString(value) == *text;
}

// A row's entry as it was written: read straight from its text (several times faster than through a
// parsed tree; the same value or error). Throws on a payload that does not decode.
api::ChatListItemResponse entryOf(const ChatListEntity& row) {
  return api::deserializeText<api::ChatListItemResponse>(row.payload.toUtf8(), u"ChatListItemResponse"_s);
}

// The listable entries of rows[begin, end), in their order; a row that does not decode is skipped, its
// neighbours still show. Any thread (isListable is a pure test of the row).
QList<api::ChatListItemResponse> decodeRange(const QList<ChatListEntity>& rows, qsizetype begin,
                                             qsizetype end, const ChatRowListable& isListable) {
  QList<api::ChatListItemResponse> entries;
  entries.reserve(end - begin);
  for (qsizetype i = begin; i < end; ++i) {
    std::optional<api::ChatListItemResponse> entry;
    try {
      entry = entryOf(rows[i]);
    } catch (...) {
      continue;
    }
    if (isListable && !isListable(*entry)) continue;
    entries.append(std::move(*entry));
  }
  return entries;
}

// Decoding is most of a read of a long list (some 20 us a row), and the first screen waits for it: a long list
// is decoded in a few slices side by side, this thread taking the first, and joined in order.
QList<api::ChatListItemResponse> decodeRows(const QList<ChatListEntity>& rows,
                                            const ChatRowListable& isListable) {
  constexpr qsizetype kRowsPerSlice = 128;
  constexpr qsizetype kMaxSlices = 4;
  const qsizetype slices = std::clamp<qsizetype>(rows.size() / kRowsPerSlice, 1, kMaxSlices);
  if (slices == 1) return decodeRange(rows, 0, rows.size(), isListable);
  const qsizetype step = (rows.size() + slices - 1) / slices;
  std::vector<std::future<QList<api::ChatListItemResponse>>> others;
  for (qsizetype begin = step; begin < rows.size(); begin += step) {
    const qsizetype end = std::min(rows.size(), begin + step);
    others.push_back(std::async(std::launch::async, [&rows, begin, end, &isListable] {
      return decodeRange(rows, begin, end, isListable);
    }));
  }
  QList<api::ChatListItemResponse> entries = decodeRange(rows, 0, step, isListable);
  entries.reserve(rows.size());
  for (auto& slice : others) entries.append(slice.get());
  return entries;
}

Json fieldOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? Json(nullptr) : *found;
}

}  // namespace

ChatRowCache::ChatRowCache(std::shared_ptr<ChatsDao> dao, std::shared_ptr<foundation::Clock> clock)
    : dao_(std::move(dao)), clock_(std::move(clock)) {}

WriteTicket ChatRowCache::ticket() const { return dao_->ticket(); }

QCoro::Task<> ChatRowCache::writeFirstPage(QList<api::ChatListItemResponse> entries, WriteTicket ticket) {
  auto self = shared_from_this();
  try {
    const qint64 now = clock_->nowMs();
    QList<AppChatsCompanion> rows;
    rows.reserve(entries.size());
    for (const api::ChatListItemResponse& entry : entries) {
      const foundation::DateTime sortTime = entry.lastMessage ? entry.lastMessage->sentAt : entry.createdAt;
      rows.append(AppChatsCompanion::insert(
          QString::fromUtf8(foundation::dumpJson(entry.toJson())),
          {.id = entry.id, .lastMessageAtMs = sortTime.millisecondsSinceEpoch(), .syncedAtMs = now}));
    }
    co_await dao_->reconcile(std::move(rows), ticket);
  } catch (...) {
    // The list on screen came from the server; the cache stays one page older.
  }
}

QCoro::Task<QList<ChatListItem>> ChatRowCache::read(std::optional<qint64> currentUserId,
                                                    ChatRowListable isListable) {
  auto self = shared_from_this();
  // The payloads are decoded where they are read, on the database's worker: the first screen waits for these
  // rows while the UI thread builds it. The list items themselves are made here (they belong to this thread).
  auto read = [dao = *dao_, isListable](foundation::SqlConnection& c) {
    const QList<ChatListEntity> rows = dao.getAllSync(c);
    return decodeRows(rows, isListable);
  };
  const QList<api::ChatListItemResponse> entries = co_await dao_->database()->run(read);
  QList<ChatListItem> items;
  items.reserve(entries.size());
  for (const api::ChatListItemResponse& entry : entries)
    items.append(ChatListItem::fromResponse(entry, currentUserId));
  co_return items;
}

QCoro::Task<ChatRowsPart> ChatRowCache::readFirst(qsizetype count, QList<qint64> alsoIds,
                                                  std::optional<qint64> currentUserId,
                                                  ChatRowListable isListable) {
  auto self = shared_from_this();
  struct Read {
    QList<api::ChatListItemResponse> entries;
    QSet<qint64> laterIds;
    bool complete = true;
  };
  auto read = [dao = *dao_, count, alsoIds, isListable](foundation::SqlConnection& c) {
    const QList<ChatListEntity> rows = dao.getFirstSync(c, count, alsoIds);
    Read out;
    out.complete = rows.size() < count;
    for (qsizetype i = count; i < rows.size(); ++i) out.laterIds.insert(rows[i].id);
    out.entries = decodeRange(rows, 0, rows.size(), isListable);
    return out;
  };
  const Read got = co_await dao_->database()->run(read);
  ChatRowsPart part;
  part.complete = got.complete && got.laterIds.isEmpty();
  part.items.reserve(got.entries.size());
  for (const api::ChatListItemResponse& entry : got.entries) {
    part.items.append(ChatListItem::fromResponse(entry, currentUserId));
    if (got.laterIds.contains(entry.id)) part.laterIds.append(entry.id);
  }
  co_return part;
}

QCoro::Task<std::optional<api::ChatListItemResponse>> ChatRowCache::entry(qint64 chatId) {
  auto self = shared_from_this();
  try {
    const QList<ChatListEntity> rows = co_await dao_->getAll();
    for (const ChatListEntity& row : rows) {
      if (row.id == chatId) {
        co_return entryOf(row);
      }
    }
  } catch (...) {
  }
  co_return std::nullopt;
}

QCoro::Task<> ChatRowCache::patchUnread(qint64 chatId) {
  auto self = shared_from_this();
  const WriteTicket ticket = dao_->ticket();  // a sign-out while the rows are read drops the patch
  try {
    const QList<ChatListEntity> rows = co_await dao_->getAll();
    for (const ChatListEntity& row : rows) {
      if (row.id != chatId) continue;
      std::optional<Json> payload = objectOf(row.payload);
      if (!payload) co_return;
      const auto unread = payload->find("unreadCount");
      if (unread != payload->end() && foundation::jsonInteger(*unread) == 0) co_return;
      (*payload)["unreadCount"] = 0;
      QList<AppChatsCompanion> changed;
      changed.append(rewritten(row, *payload));
      co_await dao_->upsertAll(std::move(changed), ticket);
      co_return;
    }
  } catch (...) {
  }
}

QCoro::Task<> ChatRowCache::patchPeerAvatar(qint64 userId, std::optional<QString> avatarUrl,
                                            std::optional<QString> firstName, std::optional<QString> lastName,
                                            std::optional<QString> username) {
  auto self = shared_from_this();
  const WriteTicket ticket = dao_->ticket();
  try {
    const QList<ChatListEntity> rows = co_await dao_->getAll();
    QList<AppChatsCompanion> changedRows;
    for (const ChatListEntity& row : rows) {
      std::optional<Json> payload = objectOf(row.payload);
      if (!payload) continue;
      const auto participants = payload->find("participants");
      if (participants == payload->end() || !participants->is_array()) continue;
      bool changed = false;
      for (Json& participant : *participants) {
        if (!participant.is_object() || foundation::jsonInteger(fieldOf(participant, "id")) != userId)
          continue;
        if (!sameText(fieldOf(participant, "avatarUrl"), avatarUrl)) {
          participant["avatarUrl"] = textOrNull(avatarUrl);
          changed = true;
        }
        if (firstName && !(sameText(fieldOf(participant, "firstName"), firstName) &&
                           sameText(fieldOf(participant, "lastName"), lastName) &&
                           sameText(fieldOf(participant, "username"), username))) {
          participant["firstName"] = foundation::toJson(*firstName);
          participant["lastName"] = textOrNull(lastName);
          participant["username"] = textOrNull(username);
          changed = true;
        }
      }
      if (changed) changedRows.append(rewritten(row, *payload));
    }
    if (!changedRows.isEmpty()) co_await dao_->upsertAll(std::move(changedRows), ticket);
  } catch (...) {
  }
}

std::optional<QString> cachedChatTitle(const QString& entry, std::optional<qint64> currentUserId) {
  std::optional<api::ChatListItemResponse> decoded;
  try {
    decoded = api::deserializeText<api::ChatListItemResponse>(entry.toUtf8(), u"ChatListItemResponse"_s);
  } catch (...) {
    return std::nullopt;
  }
  const QString title = ChatListItem::fromResponse(*decoded, currentUserId).title();
  if (title.trimmed().isEmpty()) return std::nullopt;
  return title;
}

}  // namespace halvoren
