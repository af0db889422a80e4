#include "tests/support/backend/groups_store.h"

#include "foundation/async/clock.h"

#include <cmath>
#include <numbers>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

void putText(Json& out, const char* key, const std::optional<QString>& value) {
  if (value) out[key] = wireText(*value);
}

}  // namespace

BackendGroup* GroupsStore::find(qint64 groupId) {
  const auto it = groups.find(groupId);
  return it == groups.end() ? nullptr : &it->second;
}

bool GroupsStore::sees(const BackendGroup& group, qint64 userId, qint64 workspaceId) const {
  if (group.archivedAt || group.workspaceId != workspaceId) return false;
  return group.memberUserIds.contains(userId) || group.leaderUserIds.contains(userId) ||
         group.responsibleUserIds.contains(userId) || isManager(userId, workspaceId);
}

bool GroupsStore::edits(const BackendGroup& group, qint64 userId, qint64 workspaceId) const {
  return sees(group, userId, workspaceId) && leadsOrManages(group, userId, workspaceId);
}

QString GroupsStore::viewerRole(const BackendGroup& group, qint64 userId, qint64 workspaceId) const {
  return leadingRole(group, userId, workspaceId).value_or(u"MEMBER"_s);
}

BackendChat& GroupsStore::leaderChat(const BackendGroup& group, qint64 senderId) {
  if (group.leaderUserIds.size() != 1) return TeamStore::leaderChat(group, senderId);
  const qint64 leader = group.leaderUserIds.first();
  for (auto& [id, existing] : chats_.chats) {
    if (existing.type == u"PERSONAL" && !existing.savedSelf && existing.members.size() == 2 &&
        ChatStore::member(existing, senderId) && ChatStore::member(existing, leader))
      return existing;
  }
  const foundation::DateTime now = state_.clock.now();
  BackendChat chat;
  chat.type = u"PERSONAL"_s;
  chat.members = {BackendChatMember{.userId = senderId, .role = u"MEMBER"_s, .joinedAt = now},
                  BackendChatMember{.userId = leader, .role = u"MEMBER"_s, .joinedAt = now}};
  return chats_.addChat(std::move(chat));
}

void GroupsStore::announceSurvey(BackendGroup& group, BackendGroupMeeting& meeting, const QString& reason) {
  meeting.announced = true;
  const Json event{{"event", "group.survey_available"},
                   {"groupId", group.id},
                   {"meetingId", meeting.id},
                   {"scheduledDate", wireText(wireDate(meeting.date))},
                   {"reason", wireText(reason)}};
  for (qint64 userId : group.memberUserIds) chats_.publishUser(userId, event);
}

Json GroupsStore::groupJson(const BackendGroup& g, qint64 viewer, qint64 workspaceId) const {
  Json out = Json::object();
  out["id"] = g.id;
  out["workspaceId"] = g.workspaceId;
  out["name"] = wireText(g.name);
  putText(out, "description", g.description);
  putText(out, "address", g.address);
  if (g.latitude) out["latitude"] = *g.latitude;
  if (g.longitude) out["longitude"] = *g.longitude;
  putText(out, "nearestMetro", g.nearestMetro);
  if (g.stationId && stations.contains(*g.stationId)) {
    out["nearestStationId"] = *g.stationId;
    out["nearestStationName"] = wireText(stations.value(*g.stationId));
  }
  if (g.dayOfWeek) out["dayOfWeek"] = *g.dayOfWeek;
  putText(out, "meetingTime", g.meetingTime);
  out["timezone"] = "Europe/Moscow";
  out["attendanceEnabled"] = g.attendanceEnabled;
  out["showInShowcase"] = g.showInShowcase;
  out["listedInDirectory"] = g.listedInDirectory;
  out["isCrossChurch"] = false;
  out["status"] = g.archivedAt ? "ARCHIVED" : "ACTIVE";
  out["createdAt"] = wireTime(g.createdAt);
  if (g.archivedAt) out["archivedAt"] = wireTime(*g.archivedAt);
  putPeople(out, g);
  for (const BackendDistrict& d : districts) {
    if (g.districtId && d.id == *g.districtId)
      out["district"] = Json{{"id", d.id}, {"name", wireText(d.name)}};
  }
  out["viewerRole"] = wireText(viewerRole(g, viewer, workspaceId));
  out["viewerIsMember"] = g.memberUserIds.contains(viewer);
  out["reminderOffsetMinutes"] = g.reminderOffsetMinutes;
  out["reminderEnabled"] = g.reminderEnabled;
  if (g.reminderDayOfWeek) out["reminderDayOfWeek"] = *g.reminderDayOfWeek;
  putText(out, "reminderTime", g.reminderTime);
  putViewerCounts(out, g, viewer);
  return out;
}

Json GroupsStore::memberJson(const BackendGroup& group, qint64 userId) const {
  Json out = Json::object();
  out["userId"] = userId;
  putMembership(out, group, userId);
  const Json person = personJson(userId);
  for (const auto& [key, value] : person.items()) {
    if (key != "userId") out[key] = value;
  }
  return out;
}

Json GroupsStore::chatLinkJson(const BackendGroup& group, const BackendTeamChat& link, qint64 viewer) const {
  Json out = chatLinkHead(group, link, "groupId");
  if (const auto it = link.chatId ? chats_.chats.find(*link.chatId) : chats_.chats.end();
      it != chats_.chats.end()) {
    out["chatName"] = wireText(it->second.name);
    out["participantCount"] = it->second.members.size();
    out["viewerIsParticipant"] = ChatStore::member(it->second, viewer) != nullptr;
  } else {
    out["viewerIsParticipant"] = false;
  }
  out["isCrossChurch"] = false;
  return out;
}

Json GroupsStore::meetingJson(const BackendGroup& group, const BackendGroupMeeting& m) const {
  Json out = Json::object();
  out["id"] = m.id;
  out["groupId"] = group.id;
  out["scheduledDate"] = wireText(wireDate(m.date));
  if (m.didMeet) out["didMeet"] = *m.didMeet;
  putText(out, "studyNote", m.studyNote);
  out["guestCount"] = m.guestCount;
  out["status"] = wireText(m.status);
  if (m.submittedBy) out["submittedBy"] = *m.submittedBy;
  if (m.submittedAt) out["submittedAt"] = wireTime(*m.submittedAt);
  if (m.status == u"SUBMITTED") {
    Json attendance = Json::array();
    for (const auto& [userId, status] : m.marks) {
      attendance.push_back(Json{{"userId", userId},
                                {"status", wireText(status)},
                                {"present", status == u"PRESENT" || status == u"LATE"}});
    }
    out["attendance"] = attendance;
  }
  return out;
}

Json GroupsStore::cardJson(const BackendGroup& g, qint64 viewer,
                           std::optional<std::pair<double, double>> from) const {
  Json out = Json::object();
  out["id"] = g.id;
  out["name"] = wireText(g.name);
  putText(out, "description", g.description);
  putText(out, "address", g.address);
  if (g.latitude) out["latitude"] = *g.latitude;
  if (g.longitude) out["longitude"] = *g.longitude;
  putText(out, "nearestMetro", g.nearestMetro);
  if (g.stationId && stations.contains(*g.stationId)) {
    out["nearestStationId"] = *g.stationId;
    out["nearestStationName"] = wireText(stations.value(*g.stationId));
  }
  for (const BackendDistrict& d : districts) {
    if (g.districtId && d.id == *g.districtId) {
      out["districtId"] = d.id;
      out["districtName"] = wireText(d.name);
    }
  }
  if (g.dayOfWeek) out["dayOfWeek"] = *g.dayOfWeek;
  putText(out, "meetingTime", g.meetingTime);
  out["timezone"] = "Europe/Moscow";
  Json firstNames = Json::array();
  Json leaders = Json::array();
  for (qint64 id : g.leaderUserIds) {
    Json leader = cardLeaderJson(id);
    firstNames.push_back(leader["firstName"]);
    leaders.push_back(std::move(leader));
  }
  out["leaderFirstNames"] = firstNames;
  out["leaders"] = leaders;
  if (from && g.latitude && g.longitude) {
    out["distanceKm"] =
        std::round(distanceKm(from->first, from->second, *g.latitude, *g.longitude) * 10) / 10;
  }
  if (viewer != 0) {
    out["viewerRole"] =
        g.memberUserIds.contains(viewer) ? wireText(viewerRole(g, viewer, g.workspaceId)) : Json("NONE");
    out["viewerIsMember"] = g.memberUserIds.contains(viewer);
    out["viewerIsLeader"] = g.leaderUserIds.contains(viewer);
  }
  return out;
}

Json GroupsStore::inspect() const {
  Json out = Json::array();
  for (const auto& [id, g] : groups) {
    Json item{{"id", g.id}, {"workspaceId", g.workspaceId}, {"name", wireText(g.name)}};
    item["districtId"] = g.districtId ? Json(*g.districtId) : Json(nullptr);
    item["dayOfWeek"] = g.dayOfWeek ? Json(*g.dayOfWeek) : Json(nullptr);
    item["meetingTime"] = g.meetingTime ? wireText(*g.meetingTime) : Json(nullptr);
    item["reminderOffsetMinutes"] = g.reminderOffsetMinutes;
    item["reminderEnabled"] = g.reminderEnabled;
    item["reminderDayOfWeek"] = g.reminderDayOfWeek ? Json(*g.reminderDayOfWeek) : Json(nullptr);
    item["reminderTime"] = g.reminderTime ? wireText(*g.reminderTime) : Json(nullptr);
    item["archived"] = g.archivedAt.has_value();
    item["leaderUserIds"] = idList(g.leaderUserIds);
    item["memberUserIds"] = idList(g.memberUserIds);
    Json links = Json::array();
    for (const BackendTeamChat& link : g.chats)
      links.push_back(Json{{"id", link.id}, {"chatId", link.chatId ? Json(*link.chatId) : Json(nullptr)}});
    item["chats"] = links;
    Json meetings = Json::array();
    for (const BackendGroupMeeting& m : g.meetings) {
      Json marks = Json::object();
      for (const auto& [userId, status] : m.marks)
        marks[QString::number(userId).toStdString()] = wireText(status);
      meetings.push_back(Json{{"id", m.id},
                              {"date", wireText(wireDate(m.date))},
                              {"status", wireText(m.status)},
                              {"didMeet", m.didMeet ? Json(*m.didMeet) : Json(nullptr)},
                              {"marks", marks}});
    }
    item["meetings"] = meetings;
    out.push_back(item);
  }
  return out;
}

double GroupsStore::distanceKm(double lat1, double lng1, double lat2, double lng2) {
  constexpr double earthKm = 6371.0;
  const auto rad = [](double degrees) { return degrees * std::numbers::pi / 180.0; };
  const double dLat = rad(lat2 - lat1);
  const double dLng = rad(lng2 - lng1);
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(rad(lat1)) * std::cos(rad(lat2)) * std::sin(dLng / 2) * std::sin(dLng / 2);
  return 2 * earthKm * std::asin(std::sqrt(a));
}

}  // namespace halvoren::testing
