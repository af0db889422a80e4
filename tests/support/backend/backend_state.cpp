#include "tests/support/backend/backend_state.h"

#include <algorithm>
#include <tuple>

namespace halvoren::testing {

using foundation::Json;

const BackendUser* BackendState::userById(qint64 id) const {
  for (const BackendUser& user : users) {
    if (user.id == id) return &user;
  }
  return nullptr;
}

const BackendUser* BackendState::userByPhone(const QString& phone) const {
  for (const BackendUser& user : users) {
    if (user.phone == phone) return &user;
  }
  return nullptr;
}

const BackendMembership* BackendState::membership(qint64 userId, qint64 workspaceId) const {
  for (const BackendMembership& m : memberships) {
    if (m.userId == userId && m.workspaceId == workspaceId) return &m;
  }
  return nullptr;
}

Json BackendState::memberCandidates(qint64 workspaceId, const QList<qint64>& excluded, const QString& query,
                                    qint64 limit) const {
  const QString needle = query.trimmed().toLower();
  QList<const BackendUser*> hits;
  for (const BackendMembership& m : memberships) {
    if (m.workspaceId != workspaceId || excluded.contains(m.userId)) continue;
    const BackendUser* user = userById(m.userId);
    if (!user) continue;
    const QString haystack = (user->firstName + u' ' + user->lastName + u' ' + user->username).toLower();
    if (!needle.isEmpty() && !haystack.contains(needle)) continue;
    hits.append(user);
  }
  std::sort(hits.begin(), hits.end(), [](const BackendUser* a, const BackendUser* b) {
    return std::make_tuple(a->firstName.toLower(), a->lastName.toLower(), a->id) <
           std::make_tuple(b->firstName.toLower(), b->lastName.toLower(), b->id);
  });
  Json items = Json::array();
  for (const BackendUser* user : hits.mid(0, limit)) {
    Json item{{"userId", user->id}, {"firstName", wireText(user->firstName)}};
    if (!user->lastName.isEmpty()) item["lastName"] = wireText(user->lastName);
    if (!user->avatarUrl.isEmpty()) item["avatarUrl"] = wireText(user->avatarUrl);
    item["membershipStatus"] = wireText(membership(user->id, workspaceId)->status);
    items.push_back(item);
  }
  return items;
}

BackendReply BackendState::envelope(int status, Json body) {
  const QString requestId = QStringLiteral("req-%1").arg(nextSerial());
  body["meta"] = Json::object();
  body["meta"]["requestId"] = requestId.toStdString();
  return BackendReply{
      .status = status,
      .headers = {{"Content-Type", "application/json"}, {"x-request-id", requestId.toLatin1()}},
      .body = foundation::dumpJson(body)};
}

BackendReply BackendState::ok(const Json& data) {
  Json body = Json::object();
  body["success"] = true;
  body["data"] = data;
  body["error"] = nullptr;
  return envelope(200, std::move(body));
}

BackendReply BackendState::page(const Json& items, const std::optional<QString>& cursor, bool hasMore) {
  Json body = Json::object();
  body["success"] = true;
  body["data"] = items;
  body["error"] = nullptr;
  Json pagination = Json::object();
  if (cursor) pagination["cursor"] = cursor->toStdString();
  pagination["hasMore"] = hasMore;
  body["pagination"] = pagination;
  return envelope(200, std::move(body));
}

BackendReply BackendState::numberedPage(const Json& items, qint64 page, qint64 size, qint64 total) {
  Json body = Json::object();
  body["success"] = true;
  body["data"] = items;
  body["error"] = nullptr;
  body["pagination"] = Json{{"page", page},
                            {"size", size},
                            {"totalElements", total},
                            {"totalPages", size > 0 ? (total + size - 1) / size : 0}};
  return envelope(200, std::move(body));
}

BackendReply BackendState::fail(int status, const QString& code, const QString& message) {
  Json body = Json::object();
  body["success"] = false;
  body["data"] = nullptr;
  Json error = Json::object();
  error["code"] = code.toStdString();
  error["message"] = message.toStdString();
  body["error"] = error;
  return envelope(status, std::move(body));
}

BackendReply BackendState::raw(const QByteArray& contentType, const QByteArray& body) {
  return BackendReply{.status = 200, .headers = {{"Content-Type", contentType}}, .body = body};
}

}  // namespace halvoren::testing
