#include "app/features/membership/data/workspace_name_store.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/json/json.h"

namespace halvoren {
namespace {

using foundation::Json;

void printFailure(const QString& what, std::exception_ptr failure) {
  foundation::debugPrint(QStringLiteral("[workspace] ") + what + QStringLiteral(": ") +
                         foundation::describeException(failure));
}

// The member of the stored object for the id; none for a missing row or a value that is no object.
QCoro::Task<std::optional<Json>> memberOf(std::shared_ptr<KvDao> kv, QString key, qint64 workspaceId) {
  const std::optional<QString> row = co_await kv->getString(std::move(key));
  if (!row) co_return std::nullopt;
  const Json object = foundation::parseJson(row->toUtf8());
  if (!object.is_object()) co_return std::nullopt;
  const auto it = object.find(QString::number(workspaceId).toStdString());
  if (it == object.end()) co_return std::nullopt;
  co_return *it;
}

}  // namespace

QCoro::Task<> WorkspaceNameStore::remember(QList<api::WorkspaceListItemResponse> workspaces,
                                           WriteTicket ticket) {
  auto kv = kv_;
  Json names = Json::object();
  Json kinds = Json::object();
  for (const api::WorkspaceListItemResponse& w : workspaces) {
    const std::string id = QString::number(w.id).toStdString();
    names[id] = w.name.toStdString();
    if (const auto kind = WorkspaceKindView::fromApi(w.kind)) kinds[id] = kind->toJson();
  }
  std::exception_ptr failure;
  try {
    QString namesRow = QString::fromUtf8(foundation::dumpJson(names));
    QString kindsRow = QString::fromUtf8(foundation::dumpJson(kinds));
    if (!co_await kv->setStringFor(kNamesKey, std::move(namesRow), ticket)) co_return;
    co_await kv->setStringFor(kKindsKey, std::move(kindsRow), ticket);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  printFailure(QStringLiteral("name mirror write failed"), failure);
}

QCoro::Task<std::optional<QString>> WorkspaceNameStore::nameOf(qint64 workspaceId) {
  auto kv = kv_;
  std::exception_ptr failure;
  try {
    const std::optional<Json> member = co_await memberOf(kv, kNamesKey, workspaceId);
    if (!member || !member->is_string()) co_return std::nullopt;
    const QString name = QString::fromStdString(member->get<std::string>()).trimmed();
    if (name.isEmpty()) co_return std::nullopt;
    co_return name;
  } catch (...) {
    failure = std::current_exception();
  }
  printFailure(QStringLiteral("name mirror read failed"), failure);
  co_return std::nullopt;
}

QCoro::Task<std::optional<WorkspaceKindView>> WorkspaceNameStore::kindOf(qint64 workspaceId) {
  auto kv = kv_;
  std::exception_ptr failure;
  try {
    const std::optional<Json> member = co_await memberOf(kv, kKindsKey, workspaceId);
    if (!member) co_return std::nullopt;
    co_return WorkspaceKindView::fromJson(*member);
  } catch (...) {
    failure = std::current_exception();
  }
  printFailure(QStringLiteral("kind mirror read failed"), failure);
  co_return std::nullopt;
}

}  // namespace halvoren
