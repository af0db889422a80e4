#include "tests/support/backend/groups_directory_routes.h"

#include "foundation/async/clock.h"

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

constexpr int minMessageLength = 10;
constexpr int maxMessageLength = 2000;

std::optional<double> queryReal(const BackendCall& call, const QString& key) {
  const std::optional<QString> value = call.query(key);
  if (!value) return std::nullopt;
  bool isNumber = false;
  const double number = value->toDouble(&isNumber);
  return isNumber ? std::optional(number) : std::nullopt;
}

}  // namespace

std::optional<BackendReply> GroupsDirectoryRoutes::publicRoute(const BackendRequest& request,
                                                               qint64 callerId) {
  const BackendCall call(request, callerId, 0);
  if (auto a = call.match("GET", "public/workspaces/*/groups")) return publicList(call, a->text(0));
  return std::nullopt;
}

std::optional<BackendReply> GroupsDirectoryRoutes::route(const BackendCall& call) {
  const auto directory = call.match("GET", "groups/directory");
  const auto one = call.match("GET", "groups/directory/#");
  const auto contact = call.match("POST", "groups/#/contact-leader");
  if (!directory && !one && !contact) return std::nullopt;
  if (call.workspaceId() == 0 || !state_.membership(call.userId(), call.workspaceId()))
    return state_.fail(403, u"USER.NO_WORKSPACE"_s, u"Join a workspace first"_s);
  if (store_.disabledWorkspaces.contains(call.workspaceId()))
    return state_.fail(403, u"GROUP.MODULE_DISABLED"_s, u"Small groups are not enabled for this workspace"_s);
  if (directory) return list(call);
  if (one) return card(call, one->id(0));
  return store_.once(call, [&] { return contactLeader(call, contact->id(0)); });
}

BackendReply GroupsDirectoryRoutes::cards(const BackendCall& call,
                                          const std::function<bool(const BackendGroup&)>& keep) {
  const std::optional<qint64> district = call.queryInt(u"districtId"_s);
  const std::optional<qint64> station = call.queryInt(u"metroStationId"_s);
  const std::optional<double> lat = queryReal(call, u"lat"_s);
  const std::optional<double> lng = queryReal(call, u"lng"_s);
  const std::optional<qint64> radius = call.queryInt(u"radiusKm"_s);
  const qint64 limit = std::clamp<qint64>(call.queryInt(u"limit"_s).value_or(pageLimit), 1, pageLimit);
  const qint64 offset = std::max<qint64>(0, call.queryInt(u"cursor"_s).value_or(0));
  std::optional<std::pair<double, double>> from;
  if (lat && lng) from = std::pair(*lat, *lng);
  QList<const BackendGroup*> hits;
  for (const auto& [id, group] : store_.groups) {
    if (group.archivedAt || !keep(group)) continue;
    if (district && group.districtId != district) continue;
    if (station && group.stationId != station) continue;
    if (from && radius) {
      if (!group.latitude || !group.longitude ||
          GroupsStore::distanceKm(from->first, from->second, *group.latitude, *group.longitude) >
              double(*radius))
        continue;
    }
    hits.append(&group);
  }
  Json items = Json::array();
  for (qint64 i = offset; i < hits.size() && i < offset + limit; ++i)
    items.push_back(store_.cardJson(*hits[i], call.userId(), from));
  const bool hasMore = offset + limit < hits.size();
  return state_.page(items, hasMore ? std::optional(QString::number(offset + limit)) : std::nullopt, hasMore);
}

BackendReply GroupsDirectoryRoutes::list(const BackendCall& call) {
  const qint64 workspaceId = call.workspaceId();
  return cards(call, [workspaceId](const BackendGroup& g) {
    return g.workspaceId == workspaceId && g.listedInDirectory;
  });
}

BackendReply GroupsDirectoryRoutes::card(const BackendCall& call, qint64 groupId) {
  const BackendGroup* group = store_.find(groupId);
  if (!group || group->archivedAt || group->workspaceId != call.workspaceId() ||
      (!group->listedInDirectory && !group->memberUserIds.contains(call.userId())))
    return state_.fail(404, u"GROUP.NOT_IN_DIRECTORY"_s, u"This group is not in the catalog"_s);
  const std::optional<double> lat = queryReal(call, u"lat"_s);
  const std::optional<double> lng = queryReal(call, u"lng"_s);
  std::optional<std::pair<double, double>> from;
  if (lat && lng) from = std::pair(*lat, *lng);
  return state_.ok(store_.cardJson(*group, call.userId(), from));
}

BackendReply GroupsDirectoryRoutes::contactLeader(const BackendCall& call, qint64 groupId) {
  const BackendGroup* group = store_.find(groupId);
  if (!group || group->archivedAt || group->workspaceId != call.workspaceId() ||
      (!group->listedInDirectory && !group->memberUserIds.contains(call.userId())))
    return state_.fail(404, u"GROUP.NOT_IN_DIRECTORY"_s, u"This group is not in the catalog"_s);
  const QString message =
      jsonText(call.body().value_or(Json::object()), "message").value_or(QString()).trimmed();
  if (message.size() < minMessageLength || message.size() > maxMessageLength)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"The message must hold 10 to 2000 characters"_s);
  if (group->leaderUserIds.isEmpty())
    return state_.fail(409, u"GROUP.NO_LEADER"_s, u"This group has no leader yet"_s);
  if (group->leaderUserIds.contains(call.userId()))
    return state_.fail(409, u"GROUP.SELF_LEADER"_s, u"You lead this group"_s);
  const foundation::DateTime now = state_.clock.now();
  QList<foundation::DateTime>& times = sent_[{call.userId(), groupId}];
  times.removeIf([&](const foundation::DateTime& at) { return !(now - std::chrono::hours(1)).isBefore(at); });
  if (times.size() >= contactLimit)
    return state_.fail(429, u"CONTACT_LEADER.RATE_LIMIT"_s, u"Too many messages to this group's leaders"_s);
  times.append(now);
  BackendChat& chat = store_.leaderChat(*group, call.userId());
  BackendMessage posted;
  posted.senderId = call.userId();
  posted.content = message;
  posted.sentAt = now;
  const BackendMessage& added = store_.chats().post(chat, std::move(posted));
  return state_.ok(
      Json{{"chatId", chat.id}, {"message", store_.chats().messageJson(chat, added, call.userId())}});
}

BackendReply GroupsDirectoryRoutes::publicList(const BackendCall& call, const QString& slug) {
  const BackendWorkspace* workspace = nullptr;
  for (const BackendWorkspace& w : state_.workspaces) {
    if (w.slug == slug) workspace = &w;
  }
  if (!workspace) return state_.fail(404, u"WORKSPACE.NOT_FOUND"_s, u"Workspace not found"_s);
  if (store_.privateShowcases.contains(workspace->id) || store_.disabledWorkspaces.contains(workspace->id))
    return state_.fail(403, u"WORKSPACE.NOT_PUBLIC"_s, u"This organization's groups aren't public"_s);
  const qint64 workspaceId = workspace->id;
  return cards(call, [workspaceId](const BackendGroup& g) {
    return g.workspaceId == workspaceId && g.showInShowcase;
  });
}

}  // namespace halvoren::testing
