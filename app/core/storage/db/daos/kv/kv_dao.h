// KvDao: the only reader and writer of the key-value table `app_kv` — one text value per text key, with the
// time of its last write. It knows nothing of what the values mean; each store owns its keys and encodings.
//
//   auto kv = container.read(kvDaoProvider);
//   co_await kv->setString(u"settings.locale"_s, u"ru"_s);
//   QMap<QString, QString> boot = co_await kv->getMany({u"settings.locale"_s, u"settings.theme_mode"_s});
//   co_await kv->applyMany({{u"a"_s, u"1"_s}, {u"b"_s, std::nullopt}});   // b is deleted, a written
//   Subscription s = kv->watchString(u"settings.locale"_s).listen([](const std::optional<QString>& v) { … });
//
// The *Sync members run on the database worker inside a caller's closure, so that several stores' writes
// share one transaction:
//
//   auto job = [kv = kv.get(), folders = folders.get(), now](SqlConnection& c) {
//     c.transaction([&] { folders->clearAllSync(c); kv->applyManySync(c, {{u"x"_s, std::nullopt}}, now); });
//   };
//   co_await db->run(job);
//
// A value that caches what a server answered (a sync token, where a listing stopped) is written with
// setStringFor and the ticket its work took before the request, so that an answer landing after a sign-out
// or a switch cannot put it back once the session reset has cleared the table; setString and applyMany are
// for what the member chose on this device.
//
//   const WriteTicket ticket = kv->ticket();                  // before the request goes
//   co_await kv->setStringFor(u"contacts:sync_token"_s, reply.token, ticket);
//
// Stateless apart from the database and the clock; catches nothing (a database failure reaches the caller).
// The awaitable members are UI-thread only and read "now" from the clock there; the object must outlive the
// calls it serves (providers keep it for the process).
#pragma once

#include "app/core/appearance/kv_string_writer.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/reactive/stream.h"
#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

class AppDatabase;

class KvDao : public KvStringWriter {
 public:
  // Key to value, or to nullopt for a key to delete.
  using Changes = QMap<QString, std::optional<QString>>;

  KvDao(std::shared_ptr<AppDatabase> database, std::shared_ptr<foundation::Clock> clock);

  // ---- on the database worker ----
  std::optional<QString> getStringSync(foundation::SqlConnection& c, const QString& key) const;
  void setStringSync(foundation::SqlConnection& c, const QString& key, const QString& value,
                     qint64 nowMs) const;
  void removeSync(foundation::SqlConnection& c, const QString& key) const;
  // The present keys with their values; absent keys are missing. An empty set runs no query.
  QMap<QString, QString> getManySync(foundation::SqlConnection& c, const QSet<QString>& keys) const;
  // One transaction (a savepoint inside the caller's): the upserts, all stamped `nowMs`, then one delete of
  // the keys mapped to nullopt. An empty map writes nothing.
  void applyManySync(foundation::SqlConnection& c, const Changes& changes, qint64 nowMs) const;
  void clearAllSync(foundation::SqlConnection& c) const;
  // Deletes the keys that start with `prefix` (compared exactly, case included). An empty prefix deletes
  // nothing.
  void removeByPrefixSync(foundation::SqlConnection& c, const QString& prefix) const;

  // ---- awaitable, UI thread ----
  QCoro::Task<std::optional<QString>> getString(QString key);
  QCoro::Task<> setString(QString key, QString value) override;
  // Writes nothing (false) once the session the ticket was taken in has ended (AppDatabase::runFor).
  QCoro::Task<bool> setStringFor(QString key, QString value, WriteTicket ticket);
  QCoro::Task<> remove(QString key) override;
  QCoro::Task<QMap<QString, QString>> getMany(QSet<QString> keys);
  QCoro::Task<> applyMany(Changes changes);
  QCoro::Task<> clearAll();
  QCoro::Task<> removeByPrefix(QString prefix);
  // The key's value (nullopt when absent) on listen and after every committed write to the table; a write to
  // another key may repeat the previous value. One listener per stream.
  foundation::Stream<std::optional<QString>> watchString(QString key);

  // The ticket of work beginning now.
  WriteTicket ticket() const;

  AppDatabase& database() const { return *database_; }

 private:
  std::shared_ptr<AppDatabase> database_;
  std::shared_ptr<foundation::Clock> clock_;
};

}  // namespace halvoren
