#include "tests/support/backend/upload_routes.h"

#include "tests/support/backend/settings_profile_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QUrlQuery>

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

std::optional<BackendReply> UploadRoutes::contentRoute(const BackendRequest& request) {
  static const QString prefix = u"/content/uploads/"_s;
  if (!request.path.startsWith(prefix)) return std::nullopt;
  bool isNumber = false;
  const qint64 id = request.path.mid(prefix.size()).toLongLong(&isNumber);
  if (!isNumber || request.method != u"PUT")
    return state_.fail(404, u"ROUTE.NOT_FOUND"_s, u"No such route"_s);
  return put(request, id);
}

std::optional<BackendReply> UploadRoutes::route(const BackendCall& call) {
  if (call.match("POST", "uploads/init")) return init(call);
  if (call.match("POST", "uploads/confirm")) return confirm(call);
  if (call.match("POST", "user/avatar/finalize")) return finalizeAvatar(call);
  return std::nullopt;
}

Json UploadRoutes::slotJson(const BackendUploadSlot& slot) const {
  QUrlQuery query;
  query.addQueryItem(u"signature"_s, slot.signature);
  const QString url =
      QStringLiteral("%1/content/uploads/%2?%3").arg(state_.baseUrl).arg(slot.id).arg(query.toString());
  return Json{{"mediaUploadId", slot.id},
              {"kind", wireText(slot.kind)},
              {"status", slot.confirmed ? "READY" : "PENDING"},
              {"presignedUrl", wireText(url)},
              {"s3Key", wireText(QStringLiteral("uploads/%1").arg(slot.id))},
              {"contentType", slot.contentType.toStdString()},
              {"size", slot.size},
              {"expiresAt", wireTime(state_.clock.now().addMicroseconds(qint64(3600) * 1000 * 1000))}};
}

BackendReply UploadRoutes::init(const BackendCall& call) {
  const std::optional<Json> body = call.body();
  if (!body || !body->contains("uploads") || !(*body)["uploads"].is_array() || (*body)["uploads"].size() != 1)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"Exactly one upload is expected"_s);
  const Json& descriptor = (*body)["uploads"][0];
  const std::optional<QString> kind = jsonText(descriptor, "kind");
  const std::optional<QString> type = jsonText(descriptor, "contentType");
  const std::optional<qint64> size = jsonInt(descriptor, "size");
  if (!kind || !type || !size || *size < 0)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"kind, contentType and size are required"_s);
  const std::optional<QString> key = call.header("Idempotency-Key");
  const QString idempotencyKey = key ? QStringLiteral("%1:%2").arg(call.userId()).arg(*key) : QString();
  if (key) {
    if (auto it = idempotency_.constFind(idempotencyKey); it != idempotency_.constEnd())
      return state_.ok(Json{{"uploads", Json::array({slotJson(slots_.value(*it))})}});
  }
  BackendUploadSlot slot{.id = store_.nextRecordId++,
                         .userId = call.userId(),
                         .kind = *kind,
                         .contentType = type->toUtf8(),
                         .size = *size,
                         .signature = QString::number(QRandomGenerator::global()->generate64(), 16)};
  slots_.insert(slot.id, slot);
  if (key) idempotency_.insert(idempotencyKey, slot.id);
  return state_.ok(Json{{"uploads", Json::array({slotJson(slot)})}});
}

BackendReply UploadRoutes::put(const BackendRequest& request, qint64 id) {
  auto it = slots_.find(id);
  const QString signature = QUrlQuery(request.query).queryItemValue(u"signature"_s);
  if (it == slots_.end() || signature.isEmpty() || signature != it->signature)
    return BackendReply{.status = 403, .body = "<Error><Code>AccessDenied</Code></Error>"};
  if (request.body.size() != it->size)
    return BackendReply{.status = 400, .body = "<Error><Code>IncompleteBody</Code></Error>"};
  it->bytes = request.body;
  return BackendReply{.status = 200};
}

BackendReply UploadRoutes::confirm(const BackendCall& call) {
  const std::optional<Json> body = call.body();
  const std::optional<QList<qint64>> ids = body ? jsonIntList(*body, "mediaUploadIds") : std::nullopt;
  if (!ids || ids->isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"mediaUploadIds is required"_s);
  Json items = Json::array();
  for (qint64 id : *ids) {
    auto it = slots_.find(id);
    if (it == slots_.end() || it->userId != call.userId())
      return state_.fail(404, u"UPLOADS.NOT_FOUND"_s, QStringLiteral("Unknown upload %1").arg(id));
    if (!it->bytes) return state_.fail(409, u"UPLOADS.NOT_UPLOADED"_s, u"The file has not arrived"_s);
    it->confirmed = true;
    store_.media.insert(id,
                        BackendMedia{.contentType = it->contentType, .bytes = *it->bytes, .kind = it->kind});
    items.push_back(Json{{"mediaUploadId", id}, {"status", "READY"}});
  }
  return state_.ok(Json{{"uploads", items}});
}

BackendReply UploadRoutes::finalizeAvatar(const BackendCall& call) {
  const std::optional<Json> body = call.body();
  const std::optional<qint64> id = body ? jsonInt(*body, "mediaUploadId") : std::nullopt;
  const auto it = id ? slots_.constFind(*id) : slots_.constEnd();
  if (it == slots_.constEnd() || it->userId != call.userId() || !it->confirmed)
    return state_.fail(400, u"UPLOADS.NOT_READY"_s, u"The upload is not confirmed"_s);
  auto user = std::find_if(state_.users.begin(), state_.users.end(),
                           [&](const BackendUser& u) { return u.id == call.userId(); });
  if (user == state_.users.end()) return state_.fail(404, u"USER.NOT_FOUND"_s, u"User not found"_s);
  // The profile keeps its photo: later reads of the profile show it too.
  // A key like any avatar's: clients ask the media proxy for it with their media token.
  user->avatarUrl = QStringLiteral("avatars/%1/upload-%2.png").arg(user->id).arg(*id);
  if (avatarChanged_) avatarChanged_(*user);
  return state_.ok(backendProfileJson(*user));
}

}  // namespace halvoren::testing
