#include "app/features/chat/data/chat_folders_store.h"

#include "app/core/storage/db/app_database.h"
#include "app/features/chat/data/chat_folder_op_queue.h"
#include "foundation/async/clock.h"

#include <QtCore/QStringList>

namespace halvoren {

using foundation::DateTime;
using foundation::SqlConnection;
using namespace Qt::StringLiterals;

namespace {

QString joinIds(const QList<qint64>& ids) {
  QStringList parts;
  parts.reserve(ids.size());
  for (qint64 id : ids) parts.append(QString::number(id));
  return parts.join(u',');
}

QList<qint64> splitIds(const QString& text) {
  QList<qint64> ids;
  if (text.isEmpty()) return ids;
  for (const QString& part : text.split(u',')) {
    bool ok = false;
    const qint64 id = part.trimmed().toLongLong(&ok);
    if (ok) ids.append(id);
  }
  return ids;
}

AppChatFoldersCompanion rowFor(const ChatFolderDef& f) {
  AppChatFoldersCompanion::InsertOptions options;
  options.title = foundation::ColumnValue<QString>::ofNullable(f.title);
  options.iconKey = foundation::ColumnValue<QString>::ofNullable(f.iconKey);
  options.alwaysChatIds = joinIds(f.alwaysChatIds);
  options.neverChatIds = joinIds(f.neverChatIds);
  return AppChatFoldersCompanion::insert(f.id, toWire(f.kind), f.position, f.rules.encode(), options);
}

ChatFolderDef folderFrom(const ChatFolderEntity& row) {
  ChatFolderDef f;
  f.id = row.id;
  f.kind = chatFolderKindFromWire(row.kind);
  f.title = row.title;
  f.iconKey = row.iconKey;
  f.position = int(row.position);
  f.rules = ChatFolderRules::decode(row.rules);
  f.alwaysChatIds = splitIds(row.alwaysChatIds);
  f.neverChatIds = splitIds(row.neverChatIds);
  return f;
}

QList<AppChatFoldersCompanion> rowsFor(const QList<ChatFolderDef>& folders) {
  QList<AppChatFoldersCompanion> rows;
  rows.reserve(folders.size());
  for (const ChatFolderDef& f : folders) rows.append(rowFor(f));
  return rows;
}

std::optional<DateTime> parseMark(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  std::optional<DateTime> parsed = DateTime::tryParse(*text);
  if (!parsed) return std::nullopt;
  return parsed->toUtc();
}

// Forward-only write of the set mark, inside the caller's transaction.
void advanceMark(const KvDao& kv, SqlConnection& c, const DateTime& mark, qint64 nowMs) {
  const std::optional<DateTime> stored = parseMark(kv.getStringSync(c, ChatFoldersStore::setMarkKey));
  if (stored && !mark.isAfter(*stored)) return;
  kv.setStringSync(c, ChatFoldersStore::setMarkKey, mark.toUtc().toIso8601String(), nowMs);
}

void writeQueue(const KvDao& kv, SqlConnection& c, const QList<ChatFolderOp>& queue, qint64 nowMs) {
  if (queue.isEmpty()) {
    kv.removeSync(c, kChatFolderQueueKey);
  } else {
    kv.setStringSync(c, kChatFolderQueueKey, encodeChatFolderOps(queue), nowMs);
  }
}

}  // namespace

ChatFoldersStore::ChatFoldersStore(std::shared_ptr<AppDatabase> database,
                                   std::shared_ptr<ChatFoldersDao> folders, std::shared_ptr<KvDao> kv,
                                   std::shared_ptr<foundation::Clock> clock)
    : database_(std::move(database)),
      folders_(std::move(folders)),
      kv_(std::move(kv)),
      clock_(std::move(clock)) {}

QCoro::Task<bool> ChatFoldersStore::guarded(ChatFoldersSession session,
                                            std::function<void(SqlConnection&)> write) {
  auto database = database_;
  auto job = [generation = generation_, session, write = std::move(write)](SqlConnection& c) {
    return c.transaction([&] {
      if (generation->load() != session.generation) return false;
      write(c);
      return true;
    });
  };
  co_return co_await database->run(job);
}

QCoro::Task<QList<ChatFolderDef>> ChatFoldersStore::load() {
  auto database = database_;
  auto read = [folders = folders_](SqlConnection& c) {
    QList<ChatFolderDef> list;
    for (const ChatFolderEntity& row : folders->getFoldersSync(c)) list.append(folderFrom(row));
    return list;
  };
  co_return co_await database->run(read);
}

QCoro::Task<bool> ChatFoldersStore::save(QList<ChatFolderDef> list, ChatFoldersSession session) {
  auto write = [folders = folders_, rows = rowsFor(list)](SqlConnection& c) {
    folders->replaceAllSync(c, rows);
  };
  co_return co_await guarded(session, write);
}

QCoro::Task<bool> ChatFoldersStore::savePulledSet(QList<ChatFolderDef> list, ChatFoldersSession session) {
  auto written = std::make_shared<bool>(false);
  auto write = [folders = folders_, kv = kv_, rows = rowsFor(list), written](SqlConnection& c) {
    // Edits queued meanwhile would be lost under the pulled set; the next push carries them instead.
    if (kv->getStringSync(c, kChatFolderQueueKey)) return;
    folders->replaceAllSync(c, rows);
    *written = true;
  };
  const bool current = co_await guarded(session, write);
  co_return current&&* written;
}

QCoro::Task<QList<ChatFolderOp>> ChatFoldersStore::loadPending() {
  auto kv = kv_;
  const std::optional<QString> text = co_await kv->getString(kChatFolderQueueKey);
  co_return decodeChatFolderOps(text);
}

QCoro::Task<bool> ChatFoldersStore::savePending(ChatFoldersSession session) {
  auto write = [kv = kv_](SqlConnection& c) { kv->removeSync(c, kChatFolderQueueKey); };
  co_return co_await guarded(session, write);
}

QCoro::Task<std::optional<QList<ChatFolderOp>>> ChatFoldersStore::enqueue(ChatFolderOp op,
                                                                          ChatFoldersSession session) {
  auto queue = std::make_shared<QList<ChatFolderOp>>();
  auto write = [kv = kv_, op = std::move(op), queue, now = clock_->nowMs()](SqlConnection& c) {
    *queue = enqueueChatFolderOp(decodeChatFolderOps(kv->getStringSync(c, kChatFolderQueueKey)), op);
    writeQueue(*kv, c, *queue, now);
  };
  const bool current = co_await guarded(session, write);
  if (!current) co_return std::nullopt;
  co_return *queue;
}

QCoro::Task<std::optional<QList<ChatFolderOp>>> ChatFoldersStore::removeSent(QSet<qint64> sent,
                                                                             ChatFoldersSession session) {
  auto queue = std::make_shared<QList<ChatFolderOp>>();
  auto write = [kv = kv_, sent = std::move(sent), queue, now = clock_->nowMs()](SqlConnection& c) {
    *queue = withoutSentChatFolderOps(decodeChatFolderOps(kv->getStringSync(c, kChatFolderQueueKey)), sent);
    writeQueue(*kv, c, *queue, now);
  };
  const bool current = co_await guarded(session, write);
  if (!current) co_return std::nullopt;
  co_return *queue;
}

QCoro::Task<std::optional<DateTime>> ChatFoldersStore::loadSetMark() {
  auto kv = kv_;
  co_return parseMark(co_await kv->getString(setMarkKey));
}

QCoro::Task<bool> ChatFoldersStore::saveSetMark(DateTime mark, ChatFoldersSession session) {
  auto write = [kv = kv_, mark, now = clock_->nowMs()](SqlConnection& c) { advanceMark(*kv, c, mark, now); };
  co_return co_await guarded(session, write);
}

QCoro::Task<bool> ChatFoldersStore::restoreServerSet(QList<ChatFolderDef> list, DateTime mark,
                                                     ChatFoldersSession session) {
  auto write = [folders = folders_, kv = kv_, rows = rowsFor(list), mark,
                now = clock_->nowMs()](SqlConnection& c) {
    kv->removeSync(c, kChatFolderQueueKey);
    folders->replaceAllSync(c, rows);
    advanceMark(*kv, c, mark, now);
  };
  co_return co_await guarded(session, write);
}

QCoro::Task<std::optional<QString>> ChatFoldersStore::loadSelectedFolderId() {
  auto kv = kv_;
  co_return co_await kv->getString(selectedKey);
}

QCoro::Task<bool> ChatFoldersStore::saveSelectedFolderId(std::optional<QString> id,
                                                         ChatFoldersSession session) {
  auto write = [kv = kv_, id = std::move(id), now = clock_->nowMs()](SqlConnection& c) {
    if (id) {
      kv->setStringSync(c, selectedKey, *id, now);
    } else {
      kv->removeSync(c, selectedKey);
    }
  };
  co_return co_await guarded(session, write);
}

QCoro::Task<bool> ChatFoldersStore::saveDisplayPrefs(KvDao::Changes entries, ChatFoldersSession session) {
  auto write = [kv = kv_, entries = std::move(entries), now = clock_->nowMs()](SqlConnection& c) {
    kv->applyManySync(c, entries, now);
  };
  co_return co_await guarded(session, write);
}

QCoro::Task<QMap<QString, QString>> ChatFoldersStore::readDisplayPrefs() const {
  auto kv = kv_;
  QSet<QString> keys = {displayCompactKey, displayUnreadCountersKey, displayUnreadFolderKey};
  co_return co_await kv->getMany(std::move(keys));
}

QCoro::Task<> ChatFoldersStore::clear() {
  generation_->fetch_add(1);
  auto database = database_;
  auto job = [folders = folders_, kv = kv_, now = clock_->nowMs()](SqlConnection& c) {
    c.transaction([&] {
      folders->clearAllSync(c);
      kv->applyManySync(
          c, {{kChatFolderQueueKey, std::nullopt}, {setMarkKey, std::nullopt}, {selectedKey, std::nullopt}},
          now);
    });
  };
  co_await database->run(job);
}

}  // namespace halvoren
