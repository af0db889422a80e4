#include "app/core/notifications/workspace_logo_store.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/json/json.h"

namespace halvoren {
namespace {

// Text that is not JSON throws: a write must not replace a record it could not read.
QMap<QString, QString> decode(const std::optional<QString>& stored) {
  QMap<QString, QString> entries;
  if (!stored) return entries;
  const foundation::Json decoded = foundation::parseJson(stored->toUtf8());
  if (!decoded.is_object()) return entries;
  for (auto it = decoded.begin(); it != decoded.end(); ++it) {
    if (it.value().is_string())
      entries.insert(QString::fromStdString(it.key()), foundation::jsonString(it.value()));
  }
  return entries;
}

QString encode(const QMap<QString, QString>& entries) {
  foundation::Json object = foundation::Json::object();
  for (auto it = entries.cbegin(); it != entries.cend(); ++it)
    object[it.key().toStdString()] = foundation::toJson(it.value());
  return QString::fromUtf8(foundation::dumpJson(object));
}

}  // namespace

QCoro::Task<QMap<QString, QString>> WorkspaceLogoStore::read() {
  auto kv = kv_;
  try {
    co_return decode(co_await kv->getString(workspaceLogosKey));
  } catch (...) {
  }
  co_return {};
}

QCoro::Task<> WorkspaceLogoStore::remember(qint64 workspaceId, QString path, WriteTicket ticket) {
  auto kv = kv_;
  std::exception_ptr failure;
  try {
    auto entries = decode(co_await kv->getString(workspaceLogosKey));
    entries.insert(QString::number(workspaceId), path);
    co_await kv->setStringFor(workspaceLogosKey, encode(entries), ticket);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    foundation::debugPrint(QStringLiteral("[workspace] logo mirror write failed: ") +
                           foundation::describeException(failure));
  }
}

QCoro::Task<> WorkspaceLogoStore::forget(qint64 workspaceId, WriteTicket ticket) {
  auto kv = kv_;
  std::exception_ptr failure;
  try {
    auto entries = decode(co_await kv->getString(workspaceLogosKey));
    if (entries.remove(QString::number(workspaceId)) > 0)
      co_await kv->setStringFor(workspaceLogosKey, encode(entries), ticket);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    foundation::debugPrint(QStringLiteral("[workspace] logo mirror forget failed: ") +
                           foundation::describeException(failure));
  }
}

}  // namespace halvoren
