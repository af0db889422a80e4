#include "app/core/storage/db/daos/seen/ideas_dao.h"
#include "app/core/storage/db/app_database.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;

IdeasDao::IdeasDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

void IdeasDao::upsertAllSync(SqlConnection& c, const QList<AppIdeasCompanion>& rows) const {
  if (rows.isEmpty()) return;
  c.transaction([&] {
    for (const AppIdeasCompanion& row : rows) c.upsert(database_->appIdeas(), row);
  });
}

QList<IdeaEntity> IdeasDao::getAllSync(SqlConnection& c) const {
  return c.selectRows(database_->appIdeas(), {}, u"\"created_at_ms\" DESC, \"id\" DESC"_s);
}

void IdeasDao::clearAllSync(SqlConnection& c) const { c.deleteWhere(database_->appIdeas()); }

QCoro::Task<bool> IdeasDao::upsertAll(QList<AppIdeasCompanion> rows, WriteTicket ticket) {
  if (rows.isEmpty()) co_return ticket.holds();
  auto job = [dao = *this, rows](SqlConnection& c) { dao.upsertAllSync(c, rows); };
  co_return co_await database_->runFor(ticket, job);
}

WriteTicket IdeasDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<> IdeasDao::clearAll() {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

foundation::Stream<QList<IdeaEntity>> IdeasDao::watchAll() {
  auto query = [dao = *this](SqlConnection& c) { return dao.getAllSync(c); };
  return database_->watch({database_->appIdeas().sqlName()}, query);
}

}  // namespace halvoren
