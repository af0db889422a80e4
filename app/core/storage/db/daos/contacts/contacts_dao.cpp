#include "app/core/storage/db/daos/contacts/contacts_dao.h"

#include "foundation/sql/sql_list_param.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/search_query.h"

#include "foundation/json/json.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

namespace {

const QString kTable = u"contacts"_s;
const QString kLiveOrder = u"is_favorite DESC, lower(first_name) ASC, lower(last_name) ASC, local_key ASC"_s;
const SqlExpr kLive(u"is_deleted = 0"_s);

// The searched columns with "ё"/"Ё" folded to "е"/"Е", as the tokens are: a name stored with "ё" is then
// found by a query typed with either letter.
QStringList searchedColumns() {
  QStringList columns;
  for (const QString& name :
       {u"first_name"_s, u"last_name"_s, u"middle_name"_s, u"phone"_s, u"username"_s, u"title"_s}) {
    columns.append(u"replace(replace(%1, 'ё', 'е'), 'Ё', 'Е')"_s.arg(name));
  }
  return columns;
}

QString personalKey(qint64 serverId) { return u"p:"_s + QString::number(serverId); }

}  // namespace

ContactsDao::ContactsDao(AppDatabase& database, SearchQueryTokens searchQueryTokens)
    : database_(&database), searchQueryTokens_(std::move(searchQueryTokens)) {}

// ---- statements ----

QList<ContactEntity> ContactsDao::getAllSync(SqlConnection& c) const {
  return c.selectRows(database_->appContacts(), kLive, kLiveOrder);
}

QList<ContactEntity> ContactsDao::searchContactsSync(SqlConnection& c, const QString& query,
                                                     int limit) const {
  return searchTokensSync(c, searchQueryTokens_(query), limit);
}

QList<ContactEntity> ContactsDao::searchTokensSync(SqlConnection& c, const QStringList& tokens,
                                                   int limit) const {
  if (tokens.isEmpty()) return {};
  return c.selectRows(database_->appContacts(), kLive && searchContainsAllTokens(searchedColumns(), tokens),
                      kLiveOrder, limit);
}

std::optional<ContactEntity> ContactsDao::rowByLocalKeySync(SqlConnection& c, const QString& localKey) const {
  const auto rows = c.selectRows(database_->appContacts(), SqlExpr(u"local_key = ?"_s, {localKey}), {}, 1);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

void ContactsDao::guardedUpsertSync(SqlConnection& c, AppContactsCompanion row) const {
  row.isDeleted = false;
  row.syncedAtMs = 0;
  // excluded.updated_at_ms is the column default 0 when the row supplies none.
  c.upsert(database_->appContacts(), row,
           {.where = SqlExpr(u"\"contacts\".\"synced_at_ms\" <= excluded.\"updated_at_ms\""_s)});
}

void ContactsDao::reconcileSync(SqlConnection& c, const QList<AppContactsCompanion>& rows,
                                const QStringList& keep) const {
  c.transaction([&] {
    QStringList keys = keep;
    keys.reserve(keep.size() + rows.size());
    for (const AppContactsCompanion& row : rows) {
      if (const auto& key = row.localKey.value()) keys.append(*key);
    }
    for (const AppContactsCompanion& row : rows) guardedUpsertSync(c, row);
    SqlExpr stale(u"is_deleted = 0 AND synced_at_ms = 0"_s);
    if (!keys.isEmpty())
      stale = stale &&
              SqlExpr(u"local_key NOT IN (SELECT value FROM json_each(?))"_s, {foundation::listParam(keys)});
    c.deleteWhere(database_->appContacts(), stale);
  });
}

void ContactsDao::applyDeltaPageSync(SqlConnection& c, const QList<AppContactsCompanion>& rows,
                                     const QStringList& removedLocalKeys) const {
  c.transaction([&] {
    for (const AppContactsCompanion& row : rows) guardedUpsertSync(c, row);
    if (!removedLocalKeys.isEmpty()) {
      c.deleteWhere(database_->appContacts(), SqlExpr(u"local_key IN (SELECT value FROM json_each(?))"_s,
                                                      {foundation::listParam(removedLocalKeys)}));
    }
  });
}

bool ContactsDao::hasUnknownWorkspaceProvenanceSync(SqlConnection& c) const {
  return !c.select(u"SELECT 1 FROM contacts WHERE workspace_ids_csv IS NULL LIMIT 1"_s).isEmpty();
}

qint64 ContactsDao::softDeleteOptimisticSync(SqlConnection& c, qint64 serverId, qint64 nowMs) const {
  return c.update(database_->appContacts(), AppContactsCompanion{.isDeleted = true, .syncedAtMs = nowMs},
                  SqlExpr(u"local_key = ?"_s, {personalKey(serverId)}));
}

qint64 ContactsDao::setFavoriteOptimisticSync(SqlConnection& c, qint64 serverId, bool isFavorite,
                                              qint64 nowMs) const {
  return c.update(database_->appContacts(),
                  AppContactsCompanion{.isFavorite = isFavorite, .syncedAtMs = nowMs},
                  SqlExpr(u"local_key = ?"_s, {personalKey(serverId)}));
}

qint64 ContactsDao::removeByLocalKeySync(SqlConnection& c, const QString& localKey) const {
  return c.deleteWhere(database_->appContacts(), SqlExpr(u"local_key = ?"_s, {localKey}));
}

qint64 ContactsDao::restoreDeletedSync(SqlConnection& c, const QString& localKey) const {
  return c.update(database_->appContacts(), AppContactsCompanion{.isDeleted = false, .syncedAtMs = 0},
                  SqlExpr(u"local_key = ?"_s, {localKey}));
}

qint64 ContactsDao::updateNameForCoMemberSync(SqlConnection& c, qint64 userId, const QString& firstName,
                                              const std::optional<QString>& lastName) const {
  AppContactsCompanion names;
  names.firstName = firstName;
  names.lastName = foundation::ColumnValue<QString>::ofNullable(lastName);
  return c.update(database_->appContacts(), names, SqlExpr(u"user_id = ? AND is_synthetic = 1"_s, {userId}));
}

qint64 ContactsDao::updateAvatarForUserSync(SqlConnection& c, qint64 userId,
                                            const std::optional<QString>& avatarUrl) const {
  AppContactsCompanion avatar;
  avatar.avatarUrl = foundation::ColumnValue<QString>::ofNullable(avatarUrl);
  return c.update(database_->appContacts(), avatar, SqlExpr(u"user_id = ?"_s, {userId}));
}

qint64 ContactsDao::clearAllSync(SqlConnection& c) const { return c.deleteWhere(database_->appContacts()); }

// ---- awaitable forms: each job holds a copy of this value, never a pointer to it ----

foundation::Stream<QList<ContactEntity>> ContactsDao::watchAll() const {
  auto query = [dao = *this](SqlConnection& c) { return dao.getAllSync(c); };
  return database_->watch({kTable}, query);
}

QCoro::Task<QList<ContactEntity>> ContactsDao::getAll() const {
  auto job = [dao = *this](SqlConnection& c) { return dao.getAllSync(c); };
  co_return co_await database_->run(job);
}

QCoro::Task<QList<ContactEntity>> ContactsDao::searchContacts(QString query, int limit) const {
  const QStringList tokens = searchQueryTokens_(query);
  if (tokens.isEmpty()) co_return QList<ContactEntity>();
  auto job = [dao = *this, tokens, limit](SqlConnection& c) {
    return dao.searchTokensSync(c, tokens, limit);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<std::optional<ContactEntity>> ContactsDao::rowByLocalKey(QString localKey) const {
  auto job = [dao = *this, localKey](SqlConnection& c) { return dao.rowByLocalKeySync(c, localKey); };
  co_return co_await database_->run(job);
}

QCoro::Task<bool> ContactsDao::reconcile(QList<AppContactsCompanion> rows, WriteTicket ticket,
                                         QStringList keep) const {
  auto job = [dao = *this, rows = std::move(rows), keep = std::move(keep)](SqlConnection& c) {
    dao.reconcileSync(c, rows, keep);
  };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> ContactsDao::applyDeltaPage(QList<AppContactsCompanion> rows, QStringList removedLocalKeys,
                                              WriteTicket ticket) const {
  auto job = [dao = *this, rows = std::move(rows), removed = std::move(removedLocalKeys)](SqlConnection& c) {
    dao.applyDeltaPageSync(c, rows, removed);
  };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> ContactsDao::hasUnknownWorkspaceProvenance() const {
  auto job = [dao = *this](SqlConnection& c) { return dao.hasUnknownWorkspaceProvenanceSync(c); };
  co_return co_await database_->run(job);
}

QCoro::Task<qint64> ContactsDao::softDeleteOptimistic(qint64 serverId, qint64 nowMs) const {
  auto job = [dao = *this, serverId, nowMs](SqlConnection& c) {
    return dao.softDeleteOptimisticSync(c, serverId, nowMs);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<qint64> ContactsDao::setFavoriteOptimistic(qint64 serverId, bool isFavorite, qint64 nowMs) const {
  auto job = [dao = *this, serverId, isFavorite, nowMs](SqlConnection& c) {
    return dao.setFavoriteOptimisticSync(c, serverId, isFavorite, nowMs);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<qint64> ContactsDao::removeByLocalKey(QString localKey) const {
  auto job = [dao = *this, localKey](SqlConnection& c) { return dao.removeByLocalKeySync(c, localKey); };
  co_return co_await database_->run(job);
}

QCoro::Task<qint64> ContactsDao::restoreDeleted(QString localKey) const {
  auto job = [dao = *this, localKey](SqlConnection& c) { return dao.restoreDeletedSync(c, localKey); };
  co_return co_await database_->run(job);
}

QCoro::Task<qint64> ContactsDao::updateNameForCoMember(qint64 userId, QString firstName,
                                                       std::optional<QString> lastName) const {
  auto job = [dao = *this, userId, firstName, lastName](SqlConnection& c) {
    return dao.updateNameForCoMemberSync(c, userId, firstName, lastName);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<qint64> ContactsDao::updateAvatarForUser(qint64 userId, std::optional<QString> avatarUrl) const {
  auto job = [dao = *this, userId, avatarUrl](SqlConnection& c) {
    return dao.updateAvatarForUserSync(c, userId, avatarUrl);
  };
  co_return co_await database_->run(job);
}

WriteTicket ContactsDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<qint64> ContactsDao::clearAll() const {
  auto job = [dao = *this](SqlConnection& c) { return dao.clearAllSync(c); };
  co_return co_await database_->run(job);
}

}  // namespace halvoren
