#include "tests/support/backend/backend_call.h"

namespace halvoren::testing {

using foundation::Json;

namespace {

bool isDecimal(const QString& text) {
  if (text.isEmpty() || text.size() > 18) return false;
  for (const QChar c : text) {
    if (!c.isDigit()) return false;
  }
  return true;
}

}  // namespace

BackendCall::BackendCall(const BackendRequest& request, qint64 userId, qint64 workspaceId)
    : request_(request), userId_(userId), workspaceId_(workspaceId), query_(request.query) {
  static const QString prefix = QStringLiteral("/api/v1/");
  if (request.path.startsWith(prefix)) {
    segments_ = request.path.mid(prefix.size()).split(u'/');
  }
}

std::optional<RouteArgs> BackendCall::match(const char* method, const char* pattern) const {
  if (request_.method != QLatin1String(method)) return std::nullopt;
  const QStringList want = QString::fromLatin1(pattern).split(u'/');
  if (want.size() != segments_.size()) return std::nullopt;
  RouteArgs args;
  for (qsizetype i = 0; i < want.size(); ++i) {
    const QString& segment = segments_[i];
    if (want[i] == u"#") {
      if (!isDecimal(segment)) return std::nullopt;
      args.parts.append(segment);
    } else if (want[i] == u"*") {
      if (segment.isEmpty()) return std::nullopt;
      args.parts.append(segment);
    } else if (want[i] != segment) {
      return std::nullopt;
    }
  }
  return args;
}

std::optional<QString> BackendCall::query(const QString& key) const {
  if (!query_.hasQueryItem(key)) return std::nullopt;
  return query_.queryItemValue(key, QUrl::FullyDecoded);
}

QStringList BackendCall::queryAll(const QString& key) const {
  return query_.allQueryItemValues(key, QUrl::FullyDecoded);
}

std::optional<qint64> BackendCall::queryInt(const QString& key) const {
  const std::optional<QString> value = query(key);
  if (!value) return std::nullopt;
  bool isNumber = false;
  const qint64 number = value->toLongLong(&isNumber);
  return isNumber ? std::optional(number) : std::nullopt;
}

std::optional<Json> BackendCall::body() const {
  try {
    Json body = foundation::parseJson(request_.body);
    if (body.is_object()) return body;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::optional<QString> BackendCall::header(const QByteArray& name) const {
  const std::optional<QByteArray> value = request_.header(name);
  if (!value) return std::nullopt;
  return QString::fromUtf8(*value);
}

std::optional<QString> jsonText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return foundation::jsonString(*it);
}

std::optional<qint64> jsonInt(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<qint64>();
}

std::optional<bool> jsonBool(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<QList<qint64>> jsonIntList(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return std::nullopt;
  QList<qint64> ids;
  for (const Json& element : *it) {
    if (element.is_number_integer()) ids.append(element.get<qint64>());
  }
  return ids;
}

}  // namespace halvoren::testing
