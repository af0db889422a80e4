// BackendCall: one authenticated request as a route family of the local test backend sees it: who sends it,
// in which workspace, and helpers to match its path and read its query and JSON body.
//
//   if (auto args = call.match("GET", "chats/#/messages/#/readers")) {
//     const qint64 chatId = args->id(0), messageId = args->id(1);
//     const std::optional<QString> cursor = call.query("cursor");
//   }
//
// A pattern is matched against the path after "/api/v1/": "#" takes one segment of decimal digits, "*" any
// one non-empty segment; every other segment must be equal. Test equipment; a value, UI thread.
#pragma once

#include "foundation/json/json.h"
#include "tests/support/backend_http_server.h"

#include <QtCore/QStringList>
#include <QtCore/QUrlQuery>

#include <optional>

namespace halvoren::testing {

// The segments a pattern captured, in order.
struct RouteArgs {
  QStringList parts;
  qint64 id(int index) const { return parts.value(index).toLongLong(); }
  QString text(int index) const { return parts.value(index); }
};

class BackendCall {
 public:
  BackendCall(const BackendRequest& request, qint64 userId, qint64 workspaceId);

  const BackendRequest& request() const { return request_; }
  qint64 userId() const { return userId_; }
  qint64 workspaceId() const { return workspaceId_; }

  std::optional<RouteArgs> match(const char* method, const char* pattern) const;

  // A query value decoded, or none when the key is absent.
  std::optional<QString> query(const QString& key) const;
  // Every value of a key given once per element (ids=5&ids=9), in order.
  QStringList queryAll(const QString& key) const;
  // An integer query value; none when absent or no integer.
  std::optional<qint64> queryInt(const QString& key) const;
  // The body when it is a JSON object.
  std::optional<foundation::Json> body() const;
  std::optional<QString> header(const QByteArray& name) const;

 private:
  const BackendRequest& request_;
  qint64 userId_;
  qint64 workspaceId_;
  QStringList segments_;
  QUrlQuery query_;
};

// Readers of a JSON body that tolerate a missing or mistyped key.
std::optional<QString> jsonText(const foundation::Json& object, const char* key);
std::optional<qint64> jsonInt(const foundation::Json& object, const char* key);
std::optional<bool> jsonBool(const foundation::Json& object, const char* key);
// The integer elements of an array under `key`, in order; none when the key is absent or no array.
std::optional<QList<qint64>> jsonIntList(const foundation::Json& object, const char* key);

}  // namespace halvoren::testing
