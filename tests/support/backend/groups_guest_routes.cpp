#include "tests/support/backend/groups_guest_routes.h"

#include "foundation/async/clock.h"

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

constexpr int kJoinMessageMin = 10;
constexpr int kJoinMessageMax = 2000;

}  // namespace

std::optional<BackendReply> GroupsGuestRoutes::publicRoute(const BackendRequest& request, qint64 callerId) {
  const BackendCall call(request, callerId, 0);
  if (auto a = call.match("POST", "public/workspaces/*/groups/#/join-request"))
    return store_.once(call, [&] { return requestJoin(call, a->text(0), a->id(1)); });
  return std::nullopt;
}

BackendReply GroupsGuestRoutes::rateLimited(const QString& kind, int retryAfterSeconds,
                                            const QString& message) {
  BackendReply reply = state_.fail(429, u"GROUP_JOIN_REQUEST.RATE_LIMIT"_s, message);
  Json envelope = foundation::parseJson(reply.body);
  envelope["error"]["payload"] = Json{{"kind", wireText(kind)}};
  reply.body = foundation::dumpJson(envelope);
  reply.headers.append(
      std::pair<QByteArray, QByteArray>("Retry-After", QByteArray::number(retryAfterSeconds)));
  return reply;
}

BackendReply GroupsGuestRoutes::requestJoin(const BackendCall& call, const QString& slug, qint64 groupId) {
  const qint64 sender = call.userId();
  if (sender == 0) return state_.fail(401, u"AUTH.UNAUTHORIZED"_s, u"Authentication required"_s);
  const BackendWorkspace* workspace = joins_.workspaceBySlug(slug);
  if (!workspace) return state_.fail(404, u"WORKSPACE.NOT_FOUND"_s, u"Workspace not found"_s);
  const qint64 workspaceId = workspace->id;
  if (store_.privateShowcases.contains(workspaceId) || store_.disabledWorkspaces.contains(workspaceId))
    return state_.fail(403, u"WORKSPACE.NOT_PUBLIC"_s, u"This organization's groups aren't public"_s);
  const BackendGroup* group = store_.find(groupId);
  if (!group || group->archivedAt || group->workspaceId != workspaceId || !group->showInShowcase)
    return state_.fail(404, u"GROUP.NOT_FOUND"_s, u"Group not found"_s);
  const Json body = call.body().value_or(Json::object());
  const QString message = jsonText(body, "message").value_or(QString()).trimmed();
  if (message.size() < kJoinMessageMin || message.size() > kJoinMessageMax)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"The message must hold 10 to 2000 characters"_s);
  if (group->leaderUserIds.isEmpty())
    return state_.fail(409, u"GROUP.NO_LEADER"_s, u"This group has no leader yet"_s);
  if (group->leaderUserIds.contains(sender))
    return state_.fail(409, u"GROUP.SELF_LEADER"_s, u"You lead this group"_s);
  if (group->memberUserIds.contains(sender))
    return state_.fail(409, u"GROUP.ALREADY_MEMBER"_s, u"You are in this group already"_s);
  if (asked_.contains({sender, groupId}))
    return rateLimited(u"pair"_s, pairRetrySeconds, u"You have asked to join this group already"_s);
  const foundation::DateTime now = state_.clock.now();
  QList<foundation::DateTime>& times = sent_[sender];
  times.removeIf([&](const foundation::DateTime& at) { return !(now - std::chrono::hours(1)).isBefore(at); });
  if (times.size() >= callerLimit)
    return rateLimited(u"caller"_s, callerRetrySeconds, u"Too many join requests"_s);
  if (auto refusal = joins_.takeConsents(sender, workspaceId, body)) return *refusal;

  asked_.insert({sender, groupId});
  times.append(now);
  const bool hadPlace = state_.membership(sender, workspaceId) != nullptr;
  if (!hadPlace) joins_.enroll(sender, workspaceId, u"GUEST"_s, u"Guest"_s);
  BackendChat& chat = store_.leaderChat(*group, sender);
  BackendMessage posted;
  posted.senderId = sender;
  posted.content = message;
  posted.sentAt = now;
  const BackendMessage& added = store_.chats().post(chat, std::move(posted));
  taken_.push_back(
      Json{{"userId", sender}, {"groupId", groupId}, {"chatId", chat.id}, {"message", wireText(message)}});
  return state_.ok(Json{{"chatId", chat.id},
                        {"membershipStatus", hadPlace ? "EXISTING" : "CREATED"},
                        {"message", store_.chats().messageJson(chat, added, sender)}});
}

}  // namespace halvoren::testing
