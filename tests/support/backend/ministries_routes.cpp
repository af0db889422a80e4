#include "tests/support/backend/ministries_routes.h"

#include "foundation/async/clock.h"

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

constexpr int kMinistryMessageMin = 10;
constexpr int kMinistryMessageMax = 2000;

std::optional<QString> ministryText(const Json& body, const char* key) {
  const std::optional<QString> value = jsonText(body, key);
  if (!value) return std::nullopt;
  return value->trimmed();
}

}  // namespace

std::optional<BackendReply> MinistriesRoutes::route(const BackendCall& call) {
  if (!team_.owns(call)) return std::nullopt;
  if (auto refusal = team_.refuse(call)) return refusal;
  if (call.match("POST", "ministries")) return store_.once(call, [&] { return create(call); });
  if (call.match("GET", "ministries/directory")) return directory(call);
  if (auto a = call.match("GET", "ministries/directory/#")) return card(call, a->id(0));
  if (auto a = call.match("POST", "ministries/#/contact-leader"))
    return store_.once(call, [&] { return contactLeader(call, a->id(0)); });
  if (auto a = call.match("PATCH", "ministries/#")) return update(call, a->id(0));
  if (auto a = call.match("POST", "ministries/#/pin")) return pin(call, a->id(0), true);
  if (auto a = call.match("DELETE", "ministries/#/pin")) return pin(call, a->id(0), false);
  if (auto a = call.match("PUT", "ministries/#/parent")) {
    const std::optional<qint64> parent = jsonInt(call.body().value_or(Json::object()), "parentId");
    if (!parent) return state_.fail(400, u"REQUEST.INVALID"_s, u"parentId is required"_s);
    return setParent(call, a->id(0), parent);
  }
  if (auto a = call.match("DELETE", "ministries/#/parent")) return setParent(call, a->id(0), std::nullopt);
  if (auto a = call.match("POST", "ministries/#/responsibles")) return addResponsible(call, a->id(0));
  if (auto a = call.match("DELETE", "ministries/#/responsibles/#"))
    return removeResponsible(call, a->id(0), a->id(1));
  return team_.route(call);
}

std::optional<BackendReply> MinistriesRoutes::refuseParent(const BackendCall& call, const BackendMinistry* m,
                                                           qint64 parentId) {
  if (m && m->id == parentId)
    return state_.fail(400, u"MINISTRY.PARENT_SELF"_s, u"A ministry cannot be its own parent"_s);
  const BackendMinistry* parent = store_.find(parentId);
  if (!parent || parent->workspaceId != call.workspaceId())
    return state_.fail(404, u"MINISTRY.PARENT_NOT_FOUND"_s, u"The parent ministry does not exist"_s);
  if (parent->archivedAt)
    return state_.fail(409, u"MINISTRY.PARENT_ARCHIVED"_s, u"The parent ministry is archived"_s);
  if (m && store_.isAtOrBelow(*parent, m->id))
    return state_.fail(409, u"MINISTRY.PARENT_CYCLE"_s, u"A ministry cannot sit below itself"_s);
  const int below = m ? store_.deepestLevelUnder(*m) - store_.levelOf(*m) : 0;
  if (store_.levelOf(*parent) + 1 + below > MinistriesStore::maxDepth)
    return state_.fail(409, u"MINISTRY.TREE_TOO_DEEP"_s, u"The tree of ministries would be too deep"_s);
  return std::nullopt;
}

// --- Ministries -----------------------------------------------------------------------------------------

BackendReply MinistriesRoutes::create(const BackendCall& call) {
  if (!store_.isManager(call.userId(), call.workspaceId()))
    return state_.fail(403, u"MINISTRY.ACCESS_DENIED"_s, u"You may not create ministries"_s);
  const Json body = call.body().value_or(Json::object());
  const QString name = ministryText(body, "name").value_or(QString());
  if (name.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"name is required"_s);
  const std::optional<qint64> parentId = jsonInt(body, "parentId");
  if (parentId) {
    if (auto refusal = refuseParent(call, nullptr, *parentId)) return *refusal;
  }
  BackendMinistry m;
  m.id = store_.nextMinistryId++;
  m.workspaceId = call.workspaceId();
  m.name = name;
  if (const auto description = ministryText(body, "description"); description && !description->isEmpty())
    m.description = description;
  m.parentId = parentId;
  m.attendanceEnabled = jsonBool(body, "attendanceEnabled").value_or(false);
  m.listedInDirectory = jsonBool(body, "listedInDirectory").value_or(true);
  m.createdAt = state_.clock.now();
  return team_.add(call, body, std::move(m));
}

BackendReply MinistriesRoutes::update(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  BackendMinistry* m = team_.editable(call, ministryId, refusal);
  if (!m) return refusal;
  const Json body = call.body().value_or(Json::object());
  if (auto refused = team_.rename(*m, body)) return *refused;
  if (const auto description = ministryText(body, "description"))
    m->description = description->isEmpty() ? std::nullopt : description;
  if (const auto value = jsonBool(body, "attendanceEnabled")) m->attendanceEnabled = *value;
  if (const auto value = jsonBool(body, "listedInDirectory")) m->listedInDirectory = *value;
  return state_.ok(store_.ministryJson(*m, call.userId(), call.workspaceId()));
}

BackendReply MinistriesRoutes::pin(const BackendCall& call, qint64 ministryId, bool pinned) {
  BackendReply refusal;
  BackendMinistry* m = team_.visible(call, ministryId, refusal);
  if (!m) return refusal;
  const QString role = store_.viewerRole(*m, call.userId(), call.workspaceId());
  if (role != u"ADMIN" && role != u"RESPONSIBLE")
    return state_.fail(403, u"MINISTRY.ACCESS_DENIED"_s, u"Only admins and responsibles pin ministries"_s);
  return TeamRoutes<MinistryTeam>::setPinned(state_, *m, call.userId(), pinned);
}

BackendReply MinistriesRoutes::setParent(const BackendCall& call, qint64 ministryId,
                                         std::optional<qint64> parentId) {
  BackendReply refusal;
  BackendMinistry* m = team_.editable(call, ministryId, refusal);
  if (!m) return refusal;
  if (parentId) {
    if (auto refused = refuseParent(call, m, *parentId)) return *refused;
  }
  m->parentId = parentId;
  return state_.ok(store_.ministryJson(*m, call.userId(), call.workspaceId()));
}

// --- People ---------------------------------------------------------------------------------------------

BackendReply MinistriesRoutes::addResponsible(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  BackendMinistry* m = team_.editable(call, ministryId, refusal);
  if (!m) return refusal;
  if (!store_.isManager(call.userId(), call.workspaceId()))
    return state_.fail(403, u"MINISTRY.ACCESS_DENIED"_s, u"Only admins appoint responsible ministers"_s);
  const std::optional<qint64> userId = jsonInt(call.body().value_or(Json::object()), "userId");
  if (!userId) return state_.fail(400, u"REQUEST.INVALID"_s, u"userId is required"_s);
  if (!state_.membership(*userId, m->workspaceId))
    return state_.fail(400, u"MINISTRY.MEMBER_NOT_IN_WORKSPACE"_s, u"This person is not in the workspace"_s);
  if (!m->responsibleUserIds.contains(*userId)) m->responsibleUserIds.append(*userId);
  return state_.ok(Json{{"userId", *userId}, {"assignedAt", wireTime(state_.clock.now())}});
}

BackendReply MinistriesRoutes::removeResponsible(const BackendCall& call, qint64 ministryId, qint64 userId) {
  BackendReply refusal;
  BackendMinistry* m = team_.editable(call, ministryId, refusal);
  if (!m) return refusal;
  if (!store_.isManager(call.userId(), call.workspaceId()))
    return state_.fail(403, u"MINISTRY.ACCESS_DENIED"_s, u"Only admins appoint responsible ministers"_s);
  if (!m->responsibleUserIds.removeAll(userId))
    return state_.fail(404, u"MINISTRY.NOT_FOUND"_s, u"This person is not responsible for the ministry"_s);
  return state_.ok(Json::object());
}

// --- Directory ------------------------------------------------------------------------------------------

BackendReply MinistriesRoutes::directory(const BackendCall& call) {
  const qint64 limit = std::clamp<qint64>(call.queryInt(u"limit"_s).value_or(pageLimit), 1, pageLimit);
  const qint64 offset = std::max<qint64>(0, call.queryInt(u"cursor"_s).value_or(0));
  QList<const BackendMinistry*> listed;
  for (const auto& [id, m] : store_.ministries) {
    if (m.workspaceId == call.workspaceId() && !m.archivedAt && m.listedInDirectory) listed.append(&m);
  }
  Json items = Json::array();
  for (qint64 i = offset; i < listed.size() && i < offset + limit; ++i)
    items.push_back(store_.cardJson(*listed[i], call.userId(), call.workspaceId()));
  const bool hasMore = offset + limit < listed.size();
  return state_.page(items, hasMore ? std::optional(QString::number(offset + limit)) : std::nullopt, hasMore);
}

BackendReply MinistriesRoutes::card(const BackendCall& call, qint64 ministryId) {
  const BackendMinistry* m = store_.find(ministryId);
  if (!m || m->archivedAt || m->workspaceId != call.workspaceId() ||
      (!m->listedInDirectory && !MinistriesStore::involves(*m, call.userId())))
    return state_.fail(404, u"MINISTRY.NOT_IN_DIRECTORY"_s, u"This ministry is not in the catalog"_s);
  return state_.ok(store_.cardJson(*m, call.userId(), call.workspaceId()));
}

BackendReply MinistriesRoutes::contactLeader(const BackendCall& call, qint64 ministryId) {
  const BackendMinistry* m = store_.find(ministryId);
  if (!m || m->archivedAt || m->workspaceId != call.workspaceId() ||
      (!m->listedInDirectory && !MinistriesStore::involves(*m, call.userId())))
    return state_.fail(404, u"MINISTRY.NOT_IN_DIRECTORY"_s, u"This ministry is not in the catalog"_s);
  const QString message =
      jsonText(call.body().value_or(Json::object()), "message").value_or(QString()).trimmed();
  if (message.size() < kMinistryMessageMin || message.size() > kMinistryMessageMax)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"The message must hold 10 to 2000 characters"_s);
  if (m->leaderUserIds.isEmpty())
    return state_.fail(409, u"MINISTRY.NO_LEADER"_s, u"This ministry has no leader yet"_s);
  if (m->leaderUserIds.contains(call.userId()))
    return state_.fail(409, u"MINISTRY.SELF_LEADER"_s, u"You lead this ministry"_s);
  BackendChat& chat = store_.leaderChat(*m, call.userId());
  BackendMessage posted;
  posted.senderId = call.userId();
  posted.content = message;
  posted.sentAt = state_.clock.now();
  const BackendMessage& added = store_.chats().post(chat, std::move(posted));
  return state_.ok(
      Json{{"chatId", chat.id}, {"message", store_.chats().messageJson(chat, added, call.userId())}});
}

}  // namespace halvoren::testing
