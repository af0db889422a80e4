#include "app/core/storage/db/daos/chat/chat_folders_dao.h"
#include "app/core/storage/db/app_database.h"

#include "foundation/sql/sql_list_param.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::InsertMode;
using foundation::SqlConnection;

ChatFoldersDao::ChatFoldersDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

QList<ChatFolderEntity> ChatFoldersDao::getFoldersSync(SqlConnection& c) const {
  return c.selectRows(database_->appChatFolders(), {}, u"\"position\" ASC, \"id\" ASC"_s);
}

void ChatFoldersDao::replaceAllSync(SqlConnection& c, const QList<AppChatFoldersCompanion>& rows) const {
  QList<QString> ids;
  for (const AppChatFoldersCompanion& row : rows) {
    if (row.id.value()) ids.append(*row.id.value());
  }
  c.transaction([&] {
    c.deleteWhere(database_->appChatFolders(),
                  rows.isEmpty() ? foundation::SqlExpr() : foundation::notInList(u"\"id\""_s, ids));
    for (const AppChatFoldersCompanion& row : rows)
      c.insert(database_->appChatFolders(), row, InsertMode::orReplace);
  });
}

void ChatFoldersDao::clearAllSync(SqlConnection& c) const { c.deleteWhere(database_->appChatFolders()); }

QCoro::Task<QList<ChatFolderEntity>> ChatFoldersDao::getFolders() {
  auto job = [dao = *this](SqlConnection& c) { return dao.getFoldersSync(c); };
  co_return co_await database_->run(job);
}

QCoro::Task<> ChatFoldersDao::replaceAll(QList<AppChatFoldersCompanion> rows) {
  auto job = [dao = *this, rows](SqlConnection& c) { dao.replaceAllSync(c, rows); };
  co_await database_->run(job);
}

QCoro::Task<> ChatFoldersDao::clearAll() {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

}  // namespace halvoren
