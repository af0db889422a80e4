#include "tests/support/backend/team_routes.h"

#include "tests/support/backend/chat_store.h"
#include "tests/support/backend/groups_routes.h"
#include "tests/support/backend/ministries_routes.h"

#include "foundation/async/clock.h"

#include <algorithm>
#include <tuple>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

template <class Kind>
bool TeamRoutes<Kind>::owns(const BackendCall& call) const {
  const QString root = u"/api/v1/"_s + QString::fromLatin1(Kind::path);
  const QString& path = call.request().path;
  return path == root || path.startsWith(root + u'/');
}

template <class Kind>
std::optional<BackendReply> TeamRoutes<Kind>::refuse(const BackendCall& call) const {
  if (call.workspaceId() == 0 || !state_.membership(call.userId(), call.workspaceId()))
    return state_.fail(403, u"USER.NO_WORKSPACE"_s, u"Join a workspace first"_s);
  if (store_.disabledWorkspaces.contains(call.workspaceId()))
    return fail(403, "MODULE_DISABLED", QString::fromLatin1(Kind::moduleOff));
  return std::nullopt;
}

template <class Kind>
std::optional<BackendReply> TeamRoutes<Kind>::route(const BackendCall& call) {
  const auto at = [&](const char* method, const char* rest) {
    return call.match(method, (QByteArray(Kind::path) + rest).constData());
  };
  if (at("GET", "")) return list(call);
  if (auto a = at("GET", "/#")) {
    BackendReply refusal;
    const Team* team = visible(call, a->id(0), refusal);
    return team ? state_.ok(Kind::json(store_, *team, call)) : refusal;
  }
  if (auto a = at("DELETE", "/#")) return archive(call, a->id(0));
  if (auto a = at("GET", "/#/members")) return members(call, a->id(0));
  if (auto a = at("POST", "/#/members")) return addMembers(call, a->id(0));
  if (auto a = at("DELETE", "/#/members/#")) return removeMember(call, a->id(0), a->id(1));
  if (auto a = at("GET", "/#/member-candidates")) return candidates(call, a->id(0));
  if (auto a = at("GET", "/#/responsibles")) return responsibles(call, a->id(0));
  if (auto a = at("POST", "/#/leaders")) return addLeader(call, a->id(0));
  if (auto a = at("DELETE", "/#/leaders/#")) return removeLeader(call, a->id(0), a->id(1));
  if (auto a = at("GET", "/#/chats")) return listChats(call, a->id(0));
  if (auto a = at("POST", "/#/chats")) return store_.once(call, [&] { return createChat(call, a->id(0)); });
  if (auto a = at("POST", "/#/chats/bind")) return bindChat(call, a->id(0));
  if (auto a = at("DELETE", "/#/chats/#")) return unbindChat(call, a->id(0), a->id(1), false);
  if (auto a = at("POST", "/#/chats/#/delete")) return unbindChat(call, a->id(0), a->id(1), true);
  if (auto a = at("POST", "/#/chats/#/default")) return defaultChat(call, a->id(0), a->id(1));
  return std::nullopt;
}

template <class Kind>
BackendReply TeamRoutes<Kind>::fail(int status, const char* code, const QString& message) const {
  return state_.fail(status, QString::fromLatin1(Kind::code) + u"."_s + QString::fromLatin1(code), message);
}

template <class Kind>
typename TeamRoutes<Kind>::Team* TeamRoutes<Kind>::visible(const BackendCall& call, qint64 teamId,
                                                           BackendReply& refusal) {
  Team* team = store_.find(teamId);
  if (!team || !store_.sees(*team, call.userId(), call.workspaceId())) {
    refusal = notFound();
    return nullptr;
  }
  return team;
}

template <class Kind>
typename TeamRoutes<Kind>::Team* TeamRoutes<Kind>::editable(const BackendCall& call, qint64 teamId,
                                                            BackendReply& refusal) {
  Team* team = store_.find(teamId);
  if (!team || !Kind::reaches(store_, *team, call)) {
    refusal = notFound();
    return nullptr;
  }
  if (!store_.edits(*team, call.userId(), call.workspaceId())) {
    refusal = fail(403, "ACCESS_DENIED", u"Only the "_s + noun() + u"'s leaders may change it"_s);
    return nullptr;
  }
  return team;
}

template <class Kind>
BackendReply TeamRoutes<Kind>::add(const BackendCall& call, const Json& body, Team team) {
  QList<qint64> leaders = jsonIntList(body, "leaderUserIds").value_or(QList<qint64>());
  leaders.removeIf([&](qint64 id) { return !state_.membership(id, call.workspaceId()); });
  if (leaders.isEmpty()) leaders.append(call.userId());
  team.leaderUserIds = leaders;
  store_.addMembers(team, leaders);
  const qint64 id = team.id;
  Team& added = Kind::teams(store_).emplace(id, std::move(team)).first->second;
  if (jsonBool(body, "autoCreateChat").value_or(false)) {
    added.chats.append(Link{.id = store_.nextLinkId++,
                            .title = added.name,
                            .isDefault = true,
                            .createdAt = state_.clock.now(),
                            .notReadyReads = Store::notReadyReads});
  }
  return state_.ok(Kind::json(store_, added, call));
}

template <class Kind>
std::optional<BackendReply> TeamRoutes<Kind>::rename(Team& team, const Json& body) const {
  const std::optional<QString> name = jsonText(body, "name");
  if (!name) return std::nullopt;
  if (name->trimmed().isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"name must not be empty"_s);
  team.name = name->trimmed();
  return std::nullopt;
}

template <class Kind>
BackendReply TeamRoutes<Kind>::setPinned(BackendState& state, Team& team, qint64 userId, bool pinned) {
  if (pinned) {
    team.pinnedBy.insert(userId);
  } else {
    team.pinnedBy.remove(userId);
  }
  return state.ok(Json::object());
}

template <class Kind>
BackendReply TeamRoutes<Kind>::notFound() const {
  QString title = noun();
  title[0] = title[0].toUpper();
  return fail(404, "NOT_FOUND", title + u" not found"_s);
}

template <class Kind>
BackendReply TeamRoutes<Kind>::list(const BackendCall& call) {
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(pageLimit), 1, pageLimit);
  const qint64 offset = std::max<qint64>(0, call.queryInt(u"cursor"_s).value_or(0));
  QList<const Team*> mine;
  for (const auto& [id, team] : Kind::teams(store_)) {
    if (store_.sees(team, call.userId(), call.workspaceId())) mine.append(&team);
  }
  Json items = Json::array();
  for (qint64 i = offset; i < mine.size() && i < offset + size; ++i)
    items.push_back(Kind::json(store_, *mine[i], call));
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

template <class Kind>
BackendReply TeamRoutes<Kind>::archive(const BackendCall& call, qint64 teamId) {
  BackendReply refusal;
  Team* team = editable(call, teamId, refusal);
  if (!team) return refusal;
  if (!team->archivedAt) team->archivedAt = state_.clock.now();
  return state_.ok(Json::object());
}

template <class Kind>
BackendReply TeamRoutes<Kind>::members(const BackendCall& call, qint64 teamId) {
  BackendReply refusal;
  const Team* team = visible(call, teamId, refusal);
  if (!team) return refusal;
  // Leaders first, then the others by name.
  QList<qint64> ids = team->memberUserIds;
  const auto key = [&](qint64 id) {
    const BackendUser* user = state_.userById(id);
    return std::make_tuple(!team->leaderUserIds.contains(id), user ? user->firstName.toLower() : QString(),
                           user ? user->lastName.toLower() : QString(), id);
  };
  std::sort(ids.begin(), ids.end(), [&](qint64 a, qint64 b) { return key(a) < key(b); });
  Json items = Json::array();
  for (qint64 id : ids) items.push_back(store_.memberJson(*team, id));
  return state_.ok(items);
}

template <class Kind>
typename TeamRoutes<Kind>::Team* TeamRoutes<Kind>::roster(const BackendCall& call, qint64 teamId,
                                                          BackendReply& refusal) {
  Team* team = visible(call, teamId, refusal);
  if (team && !Kind::managesRoster(store_, *team, call)) {
    refusal = fail(403, "ACCESS_DENIED", u"You may not change this "_s + noun() + u"'s members"_s);
    return nullptr;
  }
  return team;
}

template <class Kind>
BackendReply TeamRoutes<Kind>::addMembers(const BackendCall& call, qint64 teamId) {
  BackendReply refusal;
  Team* team = roster(call, teamId, refusal);
  if (!team) return refusal;
  const QList<qint64> ids =
      jsonIntList(call.body().value_or(Json::object()), "userIds").value_or(QList<qint64>());
  for (qint64 id : ids) {
    if (!state_.membership(id, team->workspaceId)) return notInWorkspace();
  }
  const QList<qint64> added = store_.addMembers(*team, ids);
  Json out = Json::array();
  for (qint64 id : added) out.push_back(id);
  return state_.ok(Json{{"addedUserIds", out}});
}

template <class Kind>
BackendReply TeamRoutes<Kind>::removeMember(const BackendCall& call, qint64 teamId, qint64 userId) {
  BackendReply refusal;
  Team* team = roster(call, teamId, refusal);
  if (!team) return refusal;
  if (!team->memberUserIds.contains(userId))
    return fail(404, "MEMBER_NOT_FOUND", u"This person is not in the "_s + noun());
  if (team->leaderUserIds.contains(userId))
    return fail(409, "MEMBER_IS_LEADER", u"Remove the person from the leaders first"_s);
  store_.removeMember(*team, userId);
  return state_.ok(Json::object());
}

template <class Kind>
BackendReply TeamRoutes<Kind>::notInWorkspace() const {
  return fail(400, "MEMBER_NOT_IN_WORKSPACE", u"This person is not in the workspace"_s);
}

template <class Kind>
BackendReply TeamRoutes<Kind>::candidates(const BackendCall& call, qint64 teamId) {
  BackendReply refusal;
  const Team* team = visible(call, teamId, refusal);
  if (!team) return refusal;
  const qint64 limit = std::clamp<qint64>(call.queryInt(u"limit"_s).value_or(50), 1, 200);
  return state_.ok(state_.memberCandidates(team->workspaceId, team->memberUserIds,
                                           call.query(u"query"_s).value_or(QString()), limit));
}

template <class Kind>
BackendReply TeamRoutes<Kind>::responsibles(const BackendCall& call, qint64 teamId) {
  BackendReply refusal;
  const Team* team = visible(call, teamId, refusal);
  if (!team) return refusal;
  Json items = Json::array();
  for (qint64 id : team->responsibleUserIds) {
    Json item = store_.personJson(id);
    item["assignedAt"] = wireTime(team->createdAt);
    items.push_back(item);
  }
  return state_.ok(items);
}

template <class Kind>
BackendReply TeamRoutes<Kind>::addLeader(const BackendCall& call, qint64 teamId) {
  BackendReply refusal;
  Team* team = editable(call, teamId, refusal);
  if (!team) return refusal;
  const std::optional<qint64> userId = jsonInt(call.body().value_or(Json::object()), "userId");
  if (!userId) return state_.fail(400, u"REQUEST.INVALID"_s, u"userId is required"_s);
  if (!state_.membership(*userId, team->workspaceId)) return notInWorkspace();
  store_.addMembers(*team, {*userId});
  if (!team->leaderUserIds.contains(*userId)) {
    team->leaderUserIds.append(*userId);
    // A new leader administers the team's chats.
    for (const Link& link : team->chats) {
      BackendChat* chat = link.chatId ? store_.chats().find(*link.chatId) : nullptr;
      BackendChatMember* member = chat ? ChatStore::member(*chat, *userId) : nullptr;
      if (member && member->role == u"MEMBER") member->role = u"ADMIN"_s;
    }
  }
  return state_.ok(Json{{"userId", *userId}, {"addedAt", wireTime(state_.clock.now())}});
}

template <class Kind>
BackendReply TeamRoutes<Kind>::removeLeader(const BackendCall& call, qint64 teamId, qint64 userId) {
  BackendReply refusal;
  Team* team = editable(call, teamId, refusal);
  if (!team) return refusal;
  if (!team->leaderUserIds.contains(userId))
    return fail(404, Kind::leaderNotFound, u"This person does not lead the "_s + noun());
  if (team->leaderUserIds.size() == 1)
    return fail(409, "LAST_LEADER", u"The last leader of a "_s + noun() + u" cannot be removed"_s);
  team->leaderUserIds.removeAll(userId);
  return state_.ok(Json::object());
}

template <class Kind>
bool TeamRoutes<Kind>::hasDefaultChat(const Team& team) {
  return std::any_of(team.chats.begin(), team.chats.end(), [](const Link& c) { return c.isDefault; });
}

template <class Kind>
BackendReply TeamRoutes<Kind>::listChats(const BackendCall& call, qint64 teamId) {
  BackendReply refusal;
  Team* team = visible(call, teamId, refusal);
  if (!team) return refusal;
  Json items = Json::array();
  for (const Link& link : team->chats) items.push_back(store_.chatLinkJson(*team, link, call.userId()));
  // What was read without its chat is one read nearer to having it.
  store_.readChats(*team);
  return state_.ok(items);
}

template <class Kind>
BackendReply TeamRoutes<Kind>::createChat(const BackendCall& call, qint64 teamId) {
  BackendReply refusal;
  Team* team = editable(call, teamId, refusal);
  if (!team) return refusal;
  const Json body = call.body().value_or(Json::object());
  const QString title = jsonText(body, "title").value_or(QString()).trimmed();
  if (title.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"title is required"_s);
  Link link{.id = store_.nextLinkId++,
            .title = title,
            .isDefault = !hasDefaultChat(*team),
            .createdAt = state_.clock.now(),
            .notReadyReads = Store::notReadyReads};
  if (const auto ids = jsonIntList(body, "participantUserIds")) {
    for (qint64 id : *ids) {
      if (!team->memberUserIds.contains(id))
        return state_.fail(400, u"CHAT.PARTICIPANT_NOT_ELIGIBLE"_s,
                           u"Only the "_s + noun() + u"'s members can take part"_s);
      if (!link.participants.contains(id)) link.participants.append(id);
    }
    if (jsonBool(body, "includeSelf").value_or(true) && !link.participants.contains(call.userId()))
      link.participants.prepend(call.userId());
  }
  team->chats.append(link);
  return state_.ok(store_.chatLinkJson(*team, team->chats.last(), call.userId()));
}

template <class Kind>
BackendReply TeamRoutes<Kind>::bindChat(const BackendCall& call, qint64 teamId) {
  BackendReply refusal;
  Team* team = editable(call, teamId, refusal);
  if (!team) return refusal;
  const std::optional<qint64> chatId = jsonInt(call.body().value_or(Json::object()), "chatId");
  BackendChat* chat = chatId ? store_.chats().find(*chatId) : nullptr;
  if (!chat) return fail(404, "CHAT_NOT_FOUND", u"Chat not found"_s);
  const BackendChatMember* me = ChatStore::member(*chat, call.userId());
  if (chat->type != u"PERSONAL" &&
      std::none_of(chat->members.begin(), chat->members.end(),
                   [](const BackendChatMember& m) { return m.role == u"OWNER"; }))
    return fail(409, "CHAT_NO_OWNER", u"The chat has no owner to hand it over"_s);
  if (chat->type == u"PERSONAL" || !me || !ChatStore::isAdmin(*me))
    return fail(403, "CHAT_BIND_FORBIDDEN", u"Only the chat's admins can link it"_s);
  for (const auto& [id, other] : Kind::teams(store_)) {
    for (const Link& link : other.chats) {
      if (link.chatId == chatId)
        return fail(409, "CHAT_ALREADY_BOUND", u"The chat is linked to a "_s + noun() + u" already"_s);
    }
  }
  for (const BackendChatMember& m : chat->members) {
    if (!state_.membership(m.userId, team->workspaceId))
      return fail(400, "CHAT_BIND_OUTSIDER", u"The chat has people from outside"_s);
  }
  team->chats.append(Link{.id = store_.nextLinkId++,
                          .chatId = chat->id,
                          .title = chat->name,
                          .isDefault = !hasDefaultChat(*team),
                          .createdAt = state_.clock.now()});
  return state_.ok(store_.chatLinkJson(*team, team->chats.last(), call.userId()));
}

template <class Kind>
BackendReply TeamRoutes<Kind>::unbindChat(const BackendCall& call, qint64 teamId, qint64 linkId,
                                          bool deleteChat) {
  BackendReply refusal;
  Team* team = editable(call, teamId, refusal);
  if (!team) return refusal;
  const auto it = std::find_if(team->chats.begin(), team->chats.end(),
                               [linkId](const Link& c) { return c.id == linkId; });
  if (it == team->chats.end()) return fail(404, "CHAT_NOT_FOUND", u"Chat not found"_s);
  const Link link = *it;
  team->chats.erase(it);
  if (link.isDefault && !team->chats.isEmpty()) team->chats.first().isDefault = true;
  if (deleteChat && link.chatId) {
    if (BackendChat* chat = store_.chats().find(*link.chatId)) {
      for (const BackendChatMember& m : chat->members)
        store_.chats().publishUser(
            m.userId, Json{{"event", "chat.removed"}, {"chatId", chat->id}, {"reason", "DELETED"}});
      store_.chats().chats.erase(chat->id);
    }
  }
  return state_.ok(Json::object());
}

template <class Kind>
BackendReply TeamRoutes<Kind>::defaultChat(const BackendCall& call, qint64 teamId, qint64 linkId) {
  BackendReply refusal;
  Team* team = editable(call, teamId, refusal);
  if (!team) return refusal;
  Link* chosen = nullptr;
  for (Link& link : team->chats) {
    if (link.id == linkId) chosen = &link;
  }
  if (!chosen) return fail(404, "CHAT_NOT_FOUND", u"Chat not found"_s);
  if (!chosen->chatId) return fail(404, "CHAT_NOT_READY", u"The chat is still being created"_s);
  for (Link& link : team->chats) link.isDefault = link.id == linkId;
  return state_.ok(store_.chatLinkJson(*team, *chosen, call.userId()));
}

template class TeamRoutes<GroupTeam>;
template class TeamRoutes<MinistryTeam>;

}  // namespace halvoren::testing
