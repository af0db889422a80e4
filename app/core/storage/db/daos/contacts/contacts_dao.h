// ContactsDao: the local mirror of the user's address book (table "contacts"), kept in step with the server
// by snapshots and delta pages and changed optimistically before the server confirms a favourite or a
// deletion.
//
// A row changed locally and not yet confirmed (synced_at_ms ≠ 0) is protected: a server row older than that
// change does not overwrite it, and a snapshot that lacks it does not delete it. Soft-deleted rows leave
// every list at once but stay readable with rowByLocalKey until the server confirms the deletion.
//
//   ContactsDao dao(*db, searchQueryTokens);
//   co_await dao.reconcile(snapshotRows);                      // one transaction
//   Subscription s = dao.watchAll().listen([](const QList<ContactEntity>& rows) { … });
//   auto hits = co_await dao.searchContacts(u"анна петрова"_s, 20);
//
// Each operation has a `…Sync` form taking the worker's SqlConnection, for callers that compose several
// writes in one transaction (`db.run([dao](SqlConnection& c) { c.transaction([&] { … }); })`). The DAO is a
// small copyable value (the database by pointer and the tokenizer); it keeps no state and catches nothing. UI
// thread only for the awaitable forms; the Sync forms run on the database worker. The database must outlive
// it.
#pragma once

#include "app/core/storage/db/tables/app_contacts.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"
#include "foundation/sql/sql_connection.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

class AppDatabase;

class ContactsDao {
 public:
  // The search tokens of a query: trimmed, lower-cased, "ё" folded to "е", split on white space, at most the
  // first 3; empty for a blank query. Provided by the app shell's search; must be a pure function (it may be
  // called on the database worker).
  using SearchQueryTokens = std::function<QStringList(const QString& query)>;

  ContactsDao(AppDatabase& database, SearchQueryTokens searchQueryTokens);

  foundation::Stream<QList<ContactEntity>> watchAll() const;
  QCoro::Task<QList<ContactEntity>> getAll() const;
  QCoro::Task<QList<ContactEntity>> searchContacts(QString query, int limit) const;
  QCoro::Task<std::optional<ContactEntity>> rowByLocalKey(QString localKey) const;
  // `keep`: the keys an earlier pass of the same snapshot listed; their rows stay too.
  // The writes cache what the server answered: each takes the ticket its work began with and writes nothing
  // (false) once that session has ended (AppDatabase::runFor).
  QCoro::Task<bool> reconcile(QList<AppContactsCompanion> rows, WriteTicket ticket,
                              QStringList keep = {}) const;
  QCoro::Task<bool> applyDeltaPage(QList<AppContactsCompanion> rows, QStringList removedLocalKeys,
                                   WriteTicket ticket) const;
  QCoro::Task<bool> hasUnknownWorkspaceProvenance() const;
  QCoro::Task<qint64> softDeleteOptimistic(qint64 serverId, qint64 nowMs) const;
  QCoro::Task<qint64> setFavoriteOptimistic(qint64 serverId, bool isFavorite, qint64 nowMs) const;
  QCoro::Task<qint64> removeByLocalKey(QString localKey) const;
  // Undoes softDeleteOptimistic: listed again, nothing pending.
  QCoro::Task<qint64> restoreDeleted(QString localKey) const;
  QCoro::Task<qint64> updateNameForCoMember(qint64 userId, QString firstName,
                                            std::optional<QString> lastName) const;
  QCoro::Task<qint64> updateAvatarForUser(qint64 userId, std::optional<QString> avatarUrl) const;
  QCoro::Task<qint64> clearAll() const;

  // The ticket of work beginning now.
  WriteTicket ticket() const;

  // Live order: undeleted rows, favourites first, then lower(first_name), lower(last_name), local_key.
  QList<ContactEntity> getAllSync(foundation::SqlConnection& c) const;
  // At most `limit` rows in live order in which every token occurs in one of the searched columns.
  QList<ContactEntity> searchContactsSync(foundation::SqlConnection& c, const QString& query,
                                          int limit) const;
  QList<ContactEntity> searchTokensSync(foundation::SqlConnection& c, const QStringList& tokens,
                                        int limit) const;
  std::optional<ContactEntity> rowByLocalKeySync(foundation::SqlConnection& c, const QString& localKey) const;
  // Rows come from server answers: each is written with is_deleted false and synced_at_ms 0.
  void reconcileSync(foundation::SqlConnection& c, const QList<AppContactsCompanion>& rows,
                     const QStringList& keep = {}) const;
  void applyDeltaPageSync(foundation::SqlConnection& c, const QList<AppContactsCompanion>& rows,
                          const QStringList& removedLocalKeys) const;
  bool hasUnknownWorkspaceProvenanceSync(foundation::SqlConnection& c) const;
  qint64 softDeleteOptimisticSync(foundation::SqlConnection& c, qint64 serverId, qint64 nowMs) const;
  qint64 setFavoriteOptimisticSync(foundation::SqlConnection& c, qint64 serverId, bool isFavorite,
                                   qint64 nowMs) const;
  qint64 removeByLocalKeySync(foundation::SqlConnection& c, const QString& localKey) const;
  qint64 restoreDeletedSync(foundation::SqlConnection& c, const QString& localKey) const;
  qint64 updateNameForCoMemberSync(foundation::SqlConnection& c, qint64 userId, const QString& firstName,
                                   const std::optional<QString>& lastName) const;
  qint64 updateAvatarForUserSync(foundation::SqlConnection& c, qint64 userId,
                                 const std::optional<QString>& avatarUrl) const;
  qint64 clearAllSync(foundation::SqlConnection& c) const;

 private:
  // Insert, or overwrite the supplied columns unless the stored row carries a newer local change.
  void guardedUpsertSync(foundation::SqlConnection& c, AppContactsCompanion row) const;

  AppDatabase* database_;
  SearchQueryTokens searchQueryTokens_;
};

}  // namespace halvoren
