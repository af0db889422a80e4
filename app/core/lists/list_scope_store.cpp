#include "app/core/lists/list_scope_store.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

const QString kChatsCacheTagKey = u"lists.scope.chats.cache"_s;

void printFailure(const QString& what, std::exception_ptr failure) {
  foundation::debugPrint(u"[list-scope] "_s + what + u": "_s + foundation::describeException(failure));
}

// The row under `key`, or none when it is missing or the read failed (printed as "[list-scope] <what>: …").
QCoro::Task<std::optional<QString>> readRow(std::shared_ptr<KvDao> kv, QString key, QString what) {
  std::exception_ptr failure;
  try {
    co_return co_await kv->getString(std::move(key));
  } catch (...) {
    failure = std::current_exception();
  }
  printFailure(what, failure);
  co_return std::nullopt;
}

}  // namespace

QString ListScopeStore::choiceKey(ScopedList list, qint64 workspaceId) {
  return u"lists.scope."_s + scopedListKey(list) + u'.' + QString::number(workspaceId);
}

QString ListScopeStore::defaultKey(ScopedList list, qint64 workspaceId) {
  return u"lists.scope."_s + scopedListKey(list) + u".default."_s + QString::number(workspaceId);
}

QString ListScopeStore::cacheTag(std::optional<qint64> workspaceId, ListScope scope) {
  return (workspaceId ? QString::number(*workspaceId) : u"-"_s) + u':' + toWire(scope);
}

QCoro::Task<std::optional<ListScope>> ListScopeStore::readChoice(ScopedList list, qint64 workspaceId) {
  const std::optional<QString> row =
      co_await readRow(kv_, choiceKey(list, workspaceId), u"choice read failed"_s);
  if (!row) co_return std::nullopt;
  co_return listScopeFromWire(*row);
}

QCoro::Task<std::optional<bool>> ListScopeStore::readDefault(ScopedList list, qint64 workspaceId) {
  const std::optional<QString> row =
      co_await readRow(kv_, defaultKey(list, workspaceId), u"default read failed"_s);
  if (row == u"true"_s) co_return true;
  if (row == u"false"_s) co_return false;
  co_return std::nullopt;
}

QCoro::Task<> ListScopeStore::rememberDefaults(QList<WorkspaceScopeDefaults> workspaces) {
  if (workspaces.isEmpty()) co_return;
  KvDao::Changes rows;
  for (const WorkspaceScopeDefaults& w : workspaces) {
    rows.insert(defaultKey(ScopedList::chats, w.workspaceId),
                w.chatsOwnWorkspaceOnly.value_or(false) ? u"true"_s : u"false"_s);
    rows.insert(defaultKey(ScopedList::contacts, w.workspaceId),
                w.contactsOwnWorkspaceOnly.value_or(false) ? u"true"_s : u"false"_s);
  }
  auto kv = kv_;
  std::exception_ptr failure;
  try {
    co_await kv->applyMany(std::move(rows));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  printFailure(u"defaults mirror write failed"_s, failure);
}

QCoro::Task<std::optional<QString>> ListScopeStore::readChatsCacheTag() {
  return readRow(kv_, kChatsCacheTagKey, u"cache tag read failed"_s);
}

QCoro::Task<> ListScopeStore::saveChatsCacheTag(QString tag) {
  auto kv = kv_;
  std::exception_ptr failure;
  try {
    co_await kv->setString(kChatsCacheTagKey, std::move(tag));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  printFailure(u"cache tag write failed"_s, failure);
}

QCoro::Task<> ListScopeStore::saveChoice(ScopedList list, qint64 workspaceId, ListScope scope) {
  auto kv = kv_;
  std::exception_ptr failure;
  try {
    co_await kv->setString(choiceKey(list, workspaceId), toWire(scope));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  printFailure(u"choice write failed"_s, failure);
}

const foundation::Provider<std::shared_ptr<ListScopeStore>> listScopeStoreProvider =
    foundation::Provider<std::shared_ptr<ListScopeStore>>::autoDispose(
        QStringLiteral("listScopeStoreProvider"),
        [](foundation::Ref& ref) { return std::make_shared<ListScopeStore>(ref.watch(kvDaoProvider)); });

}  // namespace halvoren
