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

BackendMinistryChat* ministryLinkOf(BackendMinistry& m, qint64 linkId) {
  for (BackendMinistryChat& link : m.chats) {
    if (link.id == linkId) return &link;
  }
  return nullptr;
}

bool ministryHasDefaultChat(const BackendMinistry& m) {
  return std::any_of(m.chats.begin(), m.chats.end(),
                     [](const BackendMinistryChat& c) { return c.isDefault; });
}

}  // namespace

std::optional<BackendReply> MinistriesRoutes::route(const BackendCall& call) {
  const QString& path = call.request().path;
  if (path != u"/api/v1/ministries" && !path.startsWith(u"/api/v1/ministries/")) return std::nullopt;
  if (call.workspaceId() == 0 || !state_.membership(call.userId(), call.workspaceId()))
    return state_.fail(403, u"USER.NO_WORKSPACE"_s, u"Join a workspace first"_s);
  if (store_.disabledWorkspaces.contains(call.workspaceId()))
    return state_.fail(403, u"MINISTRY.MODULE_DISABLED"_s,
                       u"Ministries are not enabled for this workspace"_s);

  if (call.match("GET", "ministries")) return list(call);
  if (call.match("POST", "ministries")) return store_.once(call, [&] { return create(call); });
  if (call.match("GET", "ministries/directory")) return directory(call);
  if (auto a = call.match("GET", "ministries/directory/#")) return card(call, a->id(0));
  if (auto a = call.match("POST", "ministries/#/contact-leader"))
    return store_.once(call, [&] { return contactLeader(call, a->id(0)); });
  if (auto a = call.match("GET", "ministries/#")) {
    BackendReply refusal;
    BackendMinistry* m = visible(call, a->id(0), refusal);
    if (!m) return refusal;
    return state_.ok(store_.ministryJson(*m, call.userId(), call.workspaceId()));
  }
  if (auto a = call.match("PATCH", "ministries/#")) return update(call, a->id(0));
  if (auto a = call.match("DELETE", "ministries/#")) return archive(call, a->id(0));
  if (auto a = call.match("POST", "ministries/#/pin")) return pin(call, a->id(0), true);
  if (auto a = call.match("DELETE", "ministries/#/pin")) return pin(call, a->id(0), false);
  if (auto a = call.match("PUT", "ministries/#/parent")) {
    const std::optional<qint64> parent = jsonInt(call.body().value_or(Json::object()), "parentId");
    if (!parent) return state_.fail(400, u"REQUEST.INVALID"_s, u"parentId is required"_s);
    return setParent(call, a->id(0), parent);
  }
  if (auto a = call.match("DELETE", "ministries/#/parent")) return setParent(call, a->id(0), std::nullopt);
  if (auto a = call.match("GET", "ministries/#/members")) return members(call, a->id(0));
  if (auto a = call.match("POST", "ministries/#/members")) return addMembers(call, a->id(0));
  if (auto a = call.match("DELETE", "ministries/#/members/#")) return removeMember(call, a->id(0), a->id(1));
  if (auto a = call.match("GET", "ministries/#/member-candidates")) return candidates(call, a->id(0));
  if (auto a = call.match("GET", "ministries/#/responsibles")) return responsibles(call, a->id(0));
  if (auto a = call.match("POST", "ministries/#/responsibles")) return addResponsible(call, a->id(0));
  if (auto a = call.match("DELETE", "ministries/#/responsibles/#"))
    return removeResponsible(call, a->id(0), a->id(1));
  if (auto a = call.match("POST", "ministries/#/leaders")) return addLeader(call, a->id(0));
  if (auto a = call.match("DELETE", "ministries/#/leaders/#")) return removeLeader(call, a->id(0), a->id(1));
  if (auto a = call.match("GET", "ministries/#/chats")) return listChats(call, a->id(0));
  if (auto a = call.match("POST", "ministries/#/chats"))
    return store_.once(call, [&] { return createChat(call, a->id(0)); });
  if (auto a = call.match("POST", "ministries/#/chats/bind")) return bindChat(call, a->id(0));
  if (auto a = call.match("DELETE", "ministries/#/chats/#"))
    return unbindChat(call, a->id(0), a->id(1), false);
  if (auto a = call.match("POST", "ministries/#/chats/#/delete"))
    return unbindChat(call, a->id(0), a->id(1), true);
  if (auto a = call.match("POST", "ministries/#/chats/#/default"))
    return defaultChat(call, a->id(0), a->id(1));
  return std::nullopt;
}

BackendMinistry* MinistriesRoutes::visible(const BackendCall& call, qint64 ministryId,
                                           BackendReply& refusal) {
  BackendMinistry* m = store_.find(ministryId);
  if (!m || !store_.sees(*m, call.userId(), call.workspaceId())) {
    refusal = state_.fail(404, u"MINISTRY.NOT_FOUND"_s, u"Ministry not found"_s);
    return nullptr;
  }
  return m;
}

BackendMinistry* MinistriesRoutes::editable(const BackendCall& call, qint64 ministryId,
                                            BackendReply& refusal) {
  BackendMinistry* m = store_.find(ministryId);
  if (!m || m->workspaceId != call.workspaceId() ||
      (!store_.sees(*m, call.userId(), call.workspaceId()) &&
       !store_.isManager(call.userId(), call.workspaceId()))) {
    refusal = state_.fail(404, u"MINISTRY.NOT_FOUND"_s, u"Ministry not found"_s);
    return nullptr;
  }
  if (!store_.edits(*m, call.userId(), call.workspaceId())) {
    refusal = state_.fail(403, u"MINISTRY.ACCESS_DENIED"_s, u"Only the ministry's leaders may change it"_s);
    return nullptr;
  }
  return m;
}

bool MinistriesRoutes::managesRoster(const BackendCall& call, const BackendMinistry& m) const {
  if (store_.isManager(call.userId(), call.workspaceId())) return true;
  return store_.managesMembers(call.userId(), call.workspaceId()) &&
         (m.leaderUserIds.contains(call.userId()) || m.responsibleUserIds.contains(call.userId()));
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

BackendReply MinistriesRoutes::list(const BackendCall& call) {
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(pageLimit), 1, pageLimit);
  const qint64 offset = std::max<qint64>(0, call.queryInt(u"cursor"_s).value_or(0));
  QList<const BackendMinistry*> mine;
  for (const auto& [id, m] : store_.ministries) {
    if (store_.sees(m, call.userId(), call.workspaceId())) mine.append(&m);
  }
  Json items = Json::array();
  for (qint64 i = offset; i < mine.size() && i < offset + size; ++i)
    items.push_back(store_.ministryJson(*mine[i], call.userId(), call.workspaceId()));
  const bool hasMore = offset + size < mine.size();
  const qint64 total = mine.size();
  BackendReply reply =
      state_.page(items, hasMore ? std::optional(QString::number(offset + size)) : std::nullopt, hasMore);
  Json body = foundation::parseJson(reply.body);
  body["pagination"]["page"] = offset / size;
  body["pagination"]["size"] = size;
  body["pagination"]["totalElements"] = total;
  body["pagination"]["totalPages"] = (total + size - 1) / size;
  reply.body = foundation::dumpJson(body);
  return reply;
}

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
  QList<qint64> leaders = jsonIntList(body, "leaderUserIds").value_or(QList<qint64>());
  leaders.removeIf([&](qint64 id) { return !state_.membership(id, call.workspaceId()); });
  if (leaders.isEmpty()) leaders.append(call.userId());
  m.leaderUserIds = leaders;
  store_.addMembers(m, leaders);
  const qint64 id = m.id;
  BackendMinistry& added = store_.ministries.emplace(id, std::move(m)).first->second;
  if (jsonBool(body, "autoCreateChat").value_or(false)) {
    added.chats.append(BackendMinistryChat{.id = store_.nextLinkId++,
                                           .title = added.name,
                                           .isDefault = true,
                                           .createdAt = state_.clock.now(),
                                           .notReadyReads = MinistriesStore::notReadyReads});
  }
  return state_.ok(store_.ministryJson(added, call.userId(), call.workspaceId()));
}

BackendReply MinistriesRoutes::update(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  BackendMinistry* m = editable(call, ministryId, refusal);
  if (!m) return refusal;
  const Json body = call.body().value_or(Json::object());
  if (const auto name = ministryText(body, "name")) {
    if (name->isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"name must not be empty"_s);
    m->name = *name;
  }
  if (const auto description = ministryText(body, "description"))
    m->description = description->isEmpty() ? std::nullopt : description;
  if (const auto value = jsonBool(body, "attendanceEnabled")) m->attendanceEnabled = *value;
  if (const auto value = jsonBool(body, "listedInDirectory")) m->listedInDirectory = *value;
  return state_.ok(store_.ministryJson(*m, call.userId(), call.workspaceId()));
}

BackendReply MinistriesRoutes::archive(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  BackendMinistry* m = editable(call, ministryId, refusal);
  if (!m) return refusal;
  if (!m->archivedAt) m->archivedAt = state_.clock.now();
  return state_.ok(Json::object());
}

BackendReply MinistriesRoutes::pin(const BackendCall& call, qint64 ministryId, bool pinned) {
  BackendReply refusal;
  BackendMinistry* m = visible(call, ministryId, refusal);
  if (!m) return refusal;
  const QString role = store_.viewerRole(*m, call.userId(), call.workspaceId());
  if (role != u"ADMIN" && role != u"RESPONSIBLE")
    return state_.fail(403, u"MINISTRY.ACCESS_DENIED"_s, u"Only admins and responsibles pin ministries"_s);
  if (pinned) {
    m->pinnedBy.insert(call.userId());
  } else {
    m->pinnedBy.remove(call.userId());
  }
  return state_.ok(Json::object());
}

BackendReply MinistriesRoutes::setParent(const BackendCall& call, qint64 ministryId,
                                         std::optional<qint64> parentId) {
  BackendReply refusal;
  BackendMinistry* m = editable(call, ministryId, refusal);
  if (!m) return refusal;
  if (parentId) {
    if (auto refused = refuseParent(call, m, *parentId)) return *refused;
  }
  m->parentId = parentId;
  return state_.ok(store_.ministryJson(*m, call.userId(), call.workspaceId()));
}

// --- People ---------------------------------------------------------------------------------------------

BackendReply MinistriesRoutes::members(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  const BackendMinistry* m = visible(call, ministryId, refusal);
  if (!m) return refusal;
  QList<qint64> ids = m->memberUserIds;
  const auto key = [&](qint64 id) {
    const BackendUser* user = state_.userById(id);
    return std::make_tuple(!m->leaderUserIds.contains(id), user ? user->firstName.toLower() : QString(),
                           user ? user->lastName.toLower() : QString(), id);
  };
  std::sort(ids.begin(), ids.end(), [&](qint64 a, qint64 b) { return key(a) < key(b); });
  Json items = Json::array();
  for (qint64 id : ids) items.push_back(store_.memberJson(*m, id));
  return state_.ok(items);
}

BackendReply MinistriesRoutes::addMembers(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  BackendMinistry* m = visible(call, ministryId, refusal);
  if (!m) return refusal;
  if (!managesRoster(call, *m))
    return state_.fail(403, u"MINISTRY.ACCESS_DENIED"_s, u"You may not change this ministry's members"_s);
  const QList<qint64> ids =
      jsonIntList(call.body().value_or(Json::object()), "userIds").value_or(QList<qint64>());
  for (qint64 id : ids) {
    if (!state_.membership(id, m->workspaceId))
      return state_.fail(400, u"MINISTRY.MEMBER_NOT_IN_WORKSPACE"_s,
                         u"This person is not in the workspace"_s);
  }
  const QList<qint64> added = store_.addMembers(*m, ids);
  Json out = Json::array();
  for (qint64 id : added) out.push_back(id);
  return state_.ok(Json{{"addedUserIds", out}});
}

BackendReply MinistriesRoutes::removeMember(const BackendCall& call, qint64 ministryId, qint64 userId) {
  BackendReply refusal;
  BackendMinistry* m = visible(call, ministryId, refusal);
  if (!m) return refusal;
  if (!managesRoster(call, *m))
    return state_.fail(403, u"MINISTRY.ACCESS_DENIED"_s, u"You may not change this ministry's members"_s);
  if (!m->memberUserIds.contains(userId))
    return state_.fail(404, u"MINISTRY.MEMBER_NOT_FOUND"_s, u"This person is not in the ministry"_s);
  if (m->leaderUserIds.contains(userId))
    return state_.fail(409, u"MINISTRY.MEMBER_IS_LEADER"_s, u"Remove the person from the leaders first"_s);
  store_.removeMember(*m, userId);
  return state_.ok(Json::object());
}

BackendReply MinistriesRoutes::candidates(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  const BackendMinistry* m = visible(call, ministryId, refusal);
  if (!m) return refusal;
  const qint64 limit = std::clamp<qint64>(call.queryInt(u"limit"_s).value_or(50), 1, 200);
  return state_.ok(state_.memberCandidates(m->workspaceId, m->memberUserIds,
                                           call.query(u"query"_s).value_or(QString()), limit));
}

BackendReply MinistriesRoutes::responsibles(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  const BackendMinistry* m = visible(call, ministryId, refusal);
  if (!m) return refusal;
  Json items = Json::array();
  for (qint64 id : m->responsibleUserIds) {
    Json item = store_.personJson(id);
    item["assignedAt"] = wireTime(m->createdAt);
    items.push_back(item);
  }
  return state_.ok(items);
}

BackendReply MinistriesRoutes::addResponsible(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  BackendMinistry* m = editable(call, ministryId, refusal);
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
  BackendMinistry* m = editable(call, ministryId, refusal);
  if (!m) return refusal;
  if (!store_.isManager(call.userId(), call.workspaceId()))
    return state_.fail(403, u"MINISTRY.ACCESS_DENIED"_s, u"Only admins appoint responsible ministers"_s);
  if (!m->responsibleUserIds.removeAll(userId))
    return state_.fail(404, u"MINISTRY.NOT_FOUND"_s, u"This person is not responsible for the ministry"_s);
  return state_.ok(Json::object());
}

BackendReply MinistriesRoutes::addLeader(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  BackendMinistry* m = editable(call, ministryId, refusal);
  if (!m) return refusal;
  const std::optional<qint64> userId = jsonInt(call.body().value_or(Json::object()), "userId");
  if (!userId) return state_.fail(400, u"REQUEST.INVALID"_s, u"userId is required"_s);
  if (!state_.membership(*userId, m->workspaceId))
    return state_.fail(400, u"MINISTRY.MEMBER_NOT_IN_WORKSPACE"_s, u"This person is not in the workspace"_s);
  store_.addMembers(*m, {*userId});
  if (!m->leaderUserIds.contains(*userId)) {
    m->leaderUserIds.append(*userId);
    for (const BackendMinistryChat& link : m->chats) {
      BackendChat* chat = link.chatId ? store_.chats().find(*link.chatId) : nullptr;
      BackendChatMember* member = chat ? ChatStore::member(*chat, *userId) : nullptr;
      if (member && member->role == u"MEMBER") member->role = u"ADMIN"_s;
    }
  }
  return state_.ok(Json{{"userId", *userId}, {"addedAt", wireTime(state_.clock.now())}});
}

BackendReply MinistriesRoutes::removeLeader(const BackendCall& call, qint64 ministryId, qint64 userId) {
  BackendReply refusal;
  BackendMinistry* m = editable(call, ministryId, refusal);
  if (!m) return refusal;
  if (!m->leaderUserIds.contains(userId))
    return state_.fail(404, u"MINISTRY.NOT_FOUND"_s, u"This person does not lead the ministry"_s);
  if (m->leaderUserIds.size() == 1)
    return state_.fail(409, u"MINISTRY.LAST_LEADER"_s, u"The last leader of a ministry cannot be removed"_s);
  m->leaderUserIds.removeAll(userId);
  return state_.ok(Json::object());
}

// --- Chats ----------------------------------------------------------------------------------------------

BackendReply MinistriesRoutes::listChats(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  BackendMinistry* m = visible(call, ministryId, refusal);
  if (!m) return refusal;
  Json items = Json::array();
  for (const BackendMinistryChat& link : m->chats)
    items.push_back(store_.chatLinkJson(*m, link, call.userId()));
  store_.readChats(*m);
  return state_.ok(items);
}

BackendReply MinistriesRoutes::createChat(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  BackendMinistry* m = editable(call, ministryId, refusal);
  if (!m) return refusal;
  const Json body = call.body().value_or(Json::object());
  const QString title = ministryText(body, "title").value_or(QString());
  if (title.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"title is required"_s);
  BackendMinistryChat link{.id = store_.nextLinkId++,
                           .title = title,
                           .isDefault = !ministryHasDefaultChat(*m),
                           .createdAt = state_.clock.now(),
                           .notReadyReads = MinistriesStore::notReadyReads};
  if (const auto ids = jsonIntList(body, "participantUserIds")) {
    for (qint64 id : *ids) {
      if (!m->memberUserIds.contains(id))
        return state_.fail(400, u"CHAT.PARTICIPANT_NOT_ELIGIBLE"_s,
                           u"Only the ministry's members can take part"_s);
      if (!link.participants.contains(id)) link.participants.append(id);
    }
    if (jsonBool(body, "includeSelf").value_or(true) && !link.participants.contains(call.userId()))
      link.participants.prepend(call.userId());
  }
  m->chats.append(link);
  return state_.ok(store_.chatLinkJson(*m, m->chats.last(), call.userId()));
}

BackendReply MinistriesRoutes::bindChat(const BackendCall& call, qint64 ministryId) {
  BackendReply refusal;
  BackendMinistry* m = editable(call, ministryId, refusal);
  if (!m) return refusal;
  const std::optional<qint64> chatId = jsonInt(call.body().value_or(Json::object()), "chatId");
  BackendChat* chat = chatId ? store_.chats().find(*chatId) : nullptr;
  if (!chat) return state_.fail(404, u"MINISTRY.CHAT_NOT_FOUND"_s, u"Chat not found"_s);
  const BackendChatMember* me = ChatStore::member(*chat, call.userId());
  if (chat->type != u"PERSONAL" &&
      std::none_of(chat->members.begin(), chat->members.end(),
                   [](const BackendChatMember& c) { return c.role == u"OWNER"; }))
    return state_.fail(409, u"MINISTRY.CHAT_NO_OWNER"_s, u"The chat has no owner to hand it over"_s);
  if (chat->type == u"PERSONAL" || !me || !ChatStore::isAdmin(*me))
    return state_.fail(403, u"MINISTRY.CHAT_BIND_FORBIDDEN"_s, u"Only the chat's admins can link it"_s);
  for (const auto& [id, other] : store_.ministries) {
    for (const BackendMinistryChat& link : other.chats) {
      if (link.chatId == chatId)
        return state_.fail(409, u"MINISTRY.CHAT_ALREADY_BOUND"_s,
                           u"The chat is linked to a ministry already"_s);
    }
  }
  for (const BackendChatMember& member : chat->members) {
    if (!state_.membership(member.userId, m->workspaceId))
      return state_.fail(400, u"MINISTRY.CHAT_BIND_OUTSIDER"_s, u"The chat has people from outside"_s);
  }
  m->chats.append(BackendMinistryChat{.id = store_.nextLinkId++,
                                      .chatId = chat->id,
                                      .title = chat->name,
                                      .isDefault = !ministryHasDefaultChat(*m),
                                      .createdAt = state_.clock.now()});
  return state_.ok(store_.chatLinkJson(*m, m->chats.last(), call.userId()));
}

BackendReply MinistriesRoutes::unbindChat(const BackendCall& call, qint64 ministryId, qint64 linkId,
                                          bool deleteChat) {
  BackendReply refusal;
  BackendMinistry* m = editable(call, ministryId, refusal);
  if (!m) return refusal;
  const auto it = std::find_if(m->chats.begin(), m->chats.end(),
                               [linkId](const BackendMinistryChat& c) { return c.id == linkId; });
  if (it == m->chats.end()) return state_.fail(404, u"MINISTRY.CHAT_NOT_FOUND"_s, u"Chat not found"_s);
  const BackendMinistryChat link = *it;
  m->chats.erase(it);
  if (link.isDefault && !m->chats.isEmpty()) m->chats.first().isDefault = true;
  if (deleteChat && link.chatId) {
    if (BackendChat* chat = store_.chats().find(*link.chatId)) {
      for (const BackendChatMember& member : chat->members)
        store_.chats().publishUser(
            member.userId, Json{{"event", "chat.removed"}, {"chatId", chat->id}, {"reason", "DELETED"}});
      store_.chats().chats.erase(chat->id);
    }
  }
  return state_.ok(Json::object());
}

BackendReply MinistriesRoutes::defaultChat(const BackendCall& call, qint64 ministryId, qint64 linkId) {
  BackendReply refusal;
  BackendMinistry* m = editable(call, ministryId, refusal);
  if (!m) return refusal;
  BackendMinistryChat* chosen = ministryLinkOf(*m, linkId);
  if (!chosen) return state_.fail(404, u"MINISTRY.CHAT_NOT_FOUND"_s, u"Chat not found"_s);
  if (!chosen->chatId)
    return state_.fail(404, u"MINISTRY.CHAT_NOT_READY"_s, u"The chat is still being created"_s);
  for (BackendMinistryChat& link : m->chats) link.isDefault = link.id == linkId;
  return state_.ok(store_.chatLinkJson(*m, *chosen, call.userId()));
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
