#include "tests/support/backend/invite_routes.h"

#include "foundation/async/clock.h"

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

bool isGuestMembershipStatus(const QString& status) {
  return status == u"GUEST" || status == u"EXTERNAL_GUEST";
}

}  // namespace

void InviteRoutes::load(const Json& seed) {
  const foundation::DateTime now = state_.clock.now();
  for (const Json& i : seed.value("invites", Json::array())) {
    BackendWorkspaceInvite invite;
    invite.token = jsonText(i, "token").value_or(QString());
    invite.workspaceId = jsonInt(i, "workspaceId").value_or(0);
    invite.roleName = jsonText(i, "roleName").value_or(u"Member"_s);
    invite.enrollAs = jsonText(i, "enrollAs").value_or(u"MEMBER"_s);
    invite.expiresAt = now + std::chrono::hours(24 * jsonInt(i, "expiresInDays").value_or(30));
    invite.maxUses = int(jsonInt(i, "maxUses").value_or(1));
    invite.uses = int(jsonInt(i, "uses").value_or(0));
    invite.revoked = jsonBool(i, "revoked").value_or(false);
    invite.recipients = jsonIntList(i, "recipients").value_or(QList<qint64>());
    invites_.append(invite);
  }
}

BackendWorkspaceInvite* InviteRoutes::find(const QString& token) {
  for (BackendWorkspaceInvite& invite : invites_) {
    if (invite.token == token) return &invite;
  }
  return nullptr;
}

QString InviteRoutes::statusOf(const BackendWorkspaceInvite& invite) const {
  if (invite.revoked) return u"REVOKED"_s;
  if (!state_.clock.now().isBefore(invite.expiresAt)) return u"EXPIRED"_s;
  if (invite.uses >= invite.maxUses) return u"EXHAUSTED"_s;
  return u"ACTIVE"_s;
}

// A guest invited as a member is not yet what the invite makes them.
bool InviteRoutes::alreadyMember(qint64 userId, const BackendWorkspaceInvite& invite) const {
  const BackendMembership* m = state_.membership(userId, invite.workspaceId);
  if (!m) return false;
  return invite.enrollAs == u"GUEST" || !isGuestMembershipStatus(m->status);
}

std::optional<BackendReply> InviteRoutes::publicRoute(const BackendRequest& request, qint64 callerId) {
  static const QString prefix = u"/api/v1/public/workspace-invites/"_s;
  if (request.method != u"GET" || !request.path.startsWith(prefix)) return std::nullopt;
  const QString token = request.path.mid(prefix.size());
  if (token.isEmpty() || token.contains(u'/')) return std::nullopt;
  return preview(token, callerId);
}

std::optional<BackendReply> InviteRoutes::route(const BackendCall& call) {
  if (call.match("GET", "users/me/workspace-invites")) return mine(call);
  if (auto a = call.match("POST", "workspace/invites/*/accept")) return accept(call, a->text(0));
  return std::nullopt;
}

BackendReply InviteRoutes::preview(const QString& token, qint64 callerId) {
  const BackendWorkspaceInvite* invite = find(token);
  if (!invite) return state_.fail(404, u"WORKSPACE.INVITE_NOT_FOUND"_s, u"Invite not found"_s);
  Json data{{"status", wireText(statusOf(*invite))}};
  for (const BackendWorkspace& w : state_.workspaces) {
    if (w.id != invite->workspaceId) continue;
    data["workspaceName"] = wireText(w.name);
    data["workspaceSlug"] = wireText(w.slug);
  }
  data["roleName"] = wireText(invite->roleName);
  data["expiresAt"] = wireTime(invite->expiresAt);
  if (callerId != 0) data["alreadyMember"] = alreadyMember(callerId, *invite);
  return state_.ok(data);
}

BackendReply InviteRoutes::accept(const BackendCall& call, const QString& token) {
  BackendWorkspaceInvite* invite = find(token);
  if (!invite) return state_.fail(404, u"WORKSPACE.INVITE_NOT_FOUND"_s, u"Invite not found"_s);
  const qint64 userId = call.userId();
  const bool repeat = invite->acceptedBy.contains(userId);
  if (!repeat) {
    const QString status = statusOf(*invite);
    if (status == u"REVOKED") return state_.fail(410, u"WORKSPACE.INVITE_REVOKED"_s, u"Invite revoked"_s);
    if (status == u"EXPIRED") return state_.fail(410, u"WORKSPACE.INVITE_EXPIRED"_s, u"Invite expired"_s);
    if (status == u"EXHAUSTED") return state_.fail(410, u"WORKSPACE.INVITE_EXHAUSTED"_s, u"Invite used up"_s);
    const Json body = call.body().value_or(Json::object());
    if (auto refusal = joins_.takeConsents(userId, invite->workspaceId, body)) return *refusal;
    joins_.enroll(userId, invite->workspaceId, invite->enrollAs, invite->roleName);
    invite->acceptedBy.insert(userId);
    ++invite->uses;
    invite->recipients.removeAll(userId);
  }
  Json workspace = Json::object();
  for (const BackendWorkspace& w : state_.workspaces) {
    if (w.id == invite->workspaceId)
      workspace = Json{{"id", w.id}, {"name", wireText(w.name)}, {"slug", wireText(w.slug)}};
  }
  const Json role{{"id", invite->enrollAs == u"GUEST" ? 3 : 2},
                  {"name", wireText(invite->roleName)},
                  {"system", true},
                  {"permissionCodes", Json::array()},
                  {"memberCount", 0},
                  {"createdAt", "2025-09-01T00:00:00.000Z"}};
  return state_.ok(Json{{"workspace", workspace}, {"role", role}});
}

BackendReply InviteRoutes::mine(const BackendCall& call) {
  Json list = Json::array();
  for (const BackendWorkspaceInvite& invite : invites_) {
    if (!invite.recipients.contains(call.userId()) || statusOf(invite) != u"ACTIVE") continue;
    for (const BackendWorkspace& w : state_.workspaces) {
      if (w.id != invite.workspaceId) continue;
      list.push_back(Json{{"recipientId", call.userId()},
                          {"token", wireText(invite.token)},
                          {"workspaceId", w.id},
                          {"workspaceSlug", wireText(w.slug)},
                          {"workspaceName", wireText(w.name)},
                          {"roleName", wireText(invite.roleName)},
                          {"enrollAs", wireText(invite.enrollAs)},
                          {"expiresAt", wireTime(invite.expiresAt)}});
    }
  }
  return state_.ok(Json{{"invites", list}});
}

}  // namespace halvoren::testing
