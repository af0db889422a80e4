#include "tests/support/backend/groups_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QSet>

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

const QSet<QString> kMarks{u"PRESENT"_s, u"LATE"_s, u"EXCUSED"_s, u"ABSENT"_s};

bool isTime(const QString& text) {
  const QStringList parts = text.split(u':');
  if (parts.size() != 2 || parts[0].size() != 2 || parts[1].size() != 2) return false;
  bool h = false;
  bool m = false;
  const int hours = parts[0].toInt(&h);
  const int minutes = parts[1].toInt(&m);
  return h && m && hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60;
}

std::optional<QString> trimmedText(const Json& body, const char* key) {
  const std::optional<QString> value = jsonText(body, key);
  if (!value) return std::nullopt;
  return value->trimmed();
}

// An empty text clears an optional text field.
void setText(std::optional<QString>& field, const Json& body, const char* key) {
  if (const std::optional<QString> value = trimmedText(body, key)) {
    field = value->isEmpty() ? std::nullopt : value;
  }
}

}  // namespace

std::optional<BackendReply> GroupsRoutes::route(const BackendCall& call) {
  if (!team_.owns(call)) return std::nullopt;
  if (auto refusal = team_.refuse(call)) return refusal;
  if (call.match("POST", "groups")) return store_.once(call, [&] { return create(call); });
  if (call.match("GET", "groups/attendance/pending")) return pending(call);
  if (auto a = call.match("PATCH", "groups/#")) return update(call, a->id(0));
  if (auto a = call.match("POST", "groups/#/pin")) return pin(call, a->id(0), true);
  if (auto a = call.match("DELETE", "groups/#/pin")) return pin(call, a->id(0), false);
  if (auto a = call.match("GET", "groups/#/meetings/#")) return meeting(call, a->id(0), a->id(1));
  if (auto a = call.match("POST", "groups/#/meetings"))
    return store_.once(call, [&] { return createMeeting(call, a->id(0)); });
  if (auto a = call.match("DELETE", "groups/#/meetings/#")) return deleteMeeting(call, a->id(0), a->id(1));
  if (auto a = call.match("POST", "groups/#/meetings/#/survey"))
    return store_.once(call, [&] { return survey(call, a->id(0), a->id(1)); });
  if (auto a = call.match("GET", "groups/#/attendance/summary")) return summary(call, a->id(0));
  if (auto a = call.match("GET", "groups/#/attendance/me")) return mine(call, a->id(0));
  return team_.route(call);
}

bool GroupTeam::managesRoster(const GroupsStore& store, const BackendGroup& group, const BackendCall& call) {
  const QStringList codes = store.permissions(call.userId(), call.workspaceId());
  if (!codes.contains(u"groups:member:manage"_s)) return false;
  if (codes.contains(u"groups:group:manage"_s)) return true;
  return group.leaderUserIds.contains(call.userId()) || group.responsibleUserIds.contains(call.userId());
}

// --- Groups ---------------------------------------------------------------------------------------------

void GroupsRoutes::applyFields(BackendGroup& g, const Json& body) {
  setText(g.description, body, "description");
  setText(g.address, body, "address");
  setText(g.nearestMetro, body, "nearestMetro");
  if (const auto day = jsonInt(body, "dayOfWeek")) g.dayOfWeek = static_cast<int>(*day);
  if (const auto time = trimmedText(body, "meetingTime")) g.meetingTime = *time;
  if (const auto value = jsonBool(body, "attendanceEnabled")) g.attendanceEnabled = *value;
  if (const auto value = jsonBool(body, "showInShowcase")) g.showInShowcase = *value;
  if (const auto value = jsonBool(body, "listedInDirectory")) g.listedInDirectory = *value;
  if (const auto value = jsonInt(body, "reminderOffsetMinutes")) g.reminderOffsetMinutes = *value;
  if (const auto value = jsonBool(body, "reminderEnabled")) g.reminderEnabled = *value;
  if (const auto day = jsonInt(body, "reminderDayOfWeek")) g.reminderDayOfWeek = static_cast<int>(*day);
  if (const auto time = trimmedText(body, "reminderTime")) g.reminderTime = *time;
  if (const auto district = jsonInt(body, "districtId")) g.districtId = *district;
}

namespace {

// The refusal of a body whose schedule or reminder cannot be kept, or none.
std::optional<QString> invalidSchedule(const Json& body) {
  for (const char* key : {"dayOfWeek", "reminderDayOfWeek"}) {
    const std::optional<qint64> day = jsonInt(body, key);
    if (day && (*day < 1 || *day > 7)) return QString::fromLatin1(key) + u" must be 1 to 7"_s;
  }
  for (const char* key : {"meetingTime", "reminderTime"}) {
    const std::optional<QString> time = trimmedText(body, key);
    if (time && !isTime(*time)) return QString::fromLatin1(key) + u" must be HH:MM"_s;
  }
  return std::nullopt;
}

}  // namespace

BackendReply GroupsRoutes::create(const BackendCall& call) {
  if (!store_.isManager(call.userId(), call.workspaceId()))
    return state_.fail(403, u"GROUP.ACCESS_DENIED"_s, u"You may not create groups"_s);
  const Json body = call.body().value_or(Json::object());
  const QString name = trimmedText(body, "name").value_or(QString());
  if (name.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"name is required"_s);
  if (const auto why = invalidSchedule(body)) return state_.fail(400, u"REQUEST.INVALID"_s, *why);
  BackendGroup group;
  group.id = store_.nextGroupId++;
  group.workspaceId = call.workspaceId();
  group.name = name;
  group.createdAt = state_.clock.now();
  applyFields(group, body);
  return team_.add(call, body, std::move(group));
}

BackendReply GroupsRoutes::update(const BackendCall& call, qint64 groupId) {
  BackendReply refusal;
  BackendGroup* group = team_.editable(call, groupId, refusal);
  if (!group) return refusal;
  const Json body = call.body().value_or(Json::object());
  if (auto refused = team_.rename(*group, body)) return *refused;
  if (const auto why = invalidSchedule(body)) return state_.fail(400, u"REQUEST.INVALID"_s, *why);
  applyFields(*group, body);
  if (store_.meetingsChanged) store_.meetingsChanged();
  return state_.ok(store_.groupJson(*group, call.userId(), call.workspaceId()));
}

BackendReply GroupsRoutes::pin(const BackendCall& call, qint64 groupId, bool pinned) {
  BackendReply refusal;
  BackendGroup* group = team_.visible(call, groupId, refusal);
  if (!group) return refusal;
  return TeamRoutes<GroupTeam>::setPinned(state_, *group, call.userId(), pinned);
}

// --- Meetings and attendance ----------------------------------------------------------------------------

BackendReply GroupsRoutes::pending(const BackendCall& call) {
  const QDate today = state_.clock.now().toQDateTime().toLocalTime().date();
  Json items = Json::array();
  for (const auto& [id, group] : store_.groups) {
    if (!group.attendanceEnabled || group.archivedAt || group.workspaceId != call.workspaceId()) continue;
    if (!group.leaderUserIds.contains(call.userId())) continue;
    for (const BackendGroupMeeting& m : group.meetings) {
      if (m.status == u"SUBMITTED" || m.date > today) continue;
      items.push_back(Json{{"groupId", group.id},
                           {"groupName", wireText(group.name)},
                           {"meetingId", m.id},
                           {"scheduledDate", wireText(GroupsStore::wireDate(m.date))}});
    }
  }
  return state_.ok(items);
}

BackendReply GroupsRoutes::meeting(const BackendCall& call, qint64 groupId, qint64 meetingId) {
  BackendReply refusal;
  const BackendGroup* group = team_.editable(call, groupId, refusal);
  if (!group) return refusal;
  for (const BackendGroupMeeting& m : group->meetings) {
    if (m.id != meetingId) continue;
    Json roster = Json::array();
    for (qint64 userId : group->memberUserIds) {
      Json entry = store_.personJson(userId);
      entry["isLeader"] = group->leaderUserIds.contains(userId);
      for (const auto& [markedId, status] : m.marks) {
        if (markedId == userId) entry["status"] = wireText(status);
      }
      roster.push_back(entry);
    }
    return state_.ok(Json{{"meeting", store_.meetingJson(*group, m)}, {"roster", roster}});
  }
  return state_.fail(404, u"GROUP.MEETING_NOT_FOUND"_s, u"Meeting not found"_s);
}

BackendReply GroupsRoutes::createMeeting(const BackendCall& call, qint64 groupId) {
  BackendReply refusal;
  BackendGroup* group = team_.editable(call, groupId, refusal);
  if (!group) return refusal;
  const QDate date = QDate::fromString(call.query(u"date"_s).value_or(QString()), u"yyyy-MM-dd");
  if (!date.isValid()) return state_.fail(400, u"REQUEST.INVALID"_s, u"date must be YYYY-MM-DD"_s);
  if (!group->attendanceEnabled)
    return state_.fail(409, u"GROUP.ATTENDANCE_DISABLED"_s, u"Attendance is turned off for this group"_s);
  // One meeting a day: asking again answers the one there is.
  for (const BackendGroupMeeting& m : group->meetings) {
    if (m.date == date) return state_.ok(store_.meetingJson(*group, m));
  }
  BackendGroupMeeting added{.id = store_.nextMeetingId++, .date = date};
  const auto at = std::find_if(group->meetings.begin(), group->meetings.end(),
                               [&](const BackendGroupMeeting& m) { return m.date > date; });
  BackendGroupMeeting& stored = *group->meetings.insert(at, added);
  // A meeting of today or before can be surveyed at once; a later one is announced when it falls due.
  if (date <= state_.clock.now().toQDateTime().toLocalTime().date())
    store_.announceSurvey(*group, stored, u"CREATED"_s);
  const Json reply = store_.meetingJson(*group, stored);
  if (store_.meetingsChanged) store_.meetingsChanged();
  return state_.ok(reply);
}

BackendReply GroupsRoutes::deleteMeeting(const BackendCall& call, qint64 groupId, qint64 meetingId) {
  BackendReply refusal;
  BackendGroup* group = team_.editable(call, groupId, refusal);
  if (!group) return refusal;
  if (!group->meetings.removeIf([meetingId](const BackendGroupMeeting& m) { return m.id == meetingId; }))
    return state_.fail(404, u"GROUP.MEETING_NOT_FOUND"_s, u"Meeting not found"_s);
  if (store_.meetingsChanged) store_.meetingsChanged();
  return state_.ok(Json::object());
}

BackendReply GroupsRoutes::survey(const BackendCall& call, qint64 groupId, qint64 meetingId) {
  BackendReply refusal;
  BackendGroup* group = team_.editable(call, groupId, refusal);
  if (!group) return refusal;
  if (!group->attendanceEnabled)
    return state_.fail(409, u"GROUP.ATTENDANCE_DISABLED"_s, u"Attendance is turned off for this group"_s);
  BackendGroupMeeting* meeting = nullptr;
  for (BackendGroupMeeting& m : group->meetings) {
    if (m.id == meetingId) meeting = &m;
  }
  if (!meeting) return state_.fail(404, u"GROUP.MEETING_NOT_FOUND"_s, u"Meeting not found"_s);
  const Json body = call.body().value_or(Json::object());
  const std::optional<bool> didMeet = jsonBool(body, "didMeet");
  if (!didMeet) return state_.fail(400, u"REQUEST.INVALID"_s, u"didMeet is required"_s);
  QList<std::pair<qint64, QString>> marks;
  for (const Json& entry : body.value("attendance", Json::array())) {
    const std::optional<qint64> userId = entry.is_object() ? jsonInt(entry, "userId") : std::nullopt;
    const QString status = entry.is_object() ? jsonText(entry, "status").value_or(QString()) : QString();
    if (!userId || !group->memberUserIds.contains(*userId) || !kMarks.contains(status))
      return state_.fail(400, u"GROUP.ATTENDANCE_INVALID_MEMBER"_s, u"Marks are for the group's members"_s);
    marks.append({*userId, status});
  }
  meeting->didMeet = *didMeet;
  meeting->studyNote = jsonText(body, "studyNote");
  meeting->guestCount = std::max<qint64>(0, jsonInt(body, "guestCount").value_or(0));
  meeting->marks = *didMeet ? marks : QList<std::pair<qint64, QString>>();
  meeting->status = u"SUBMITTED"_s;
  meeting->submittedBy = call.userId();
  meeting->submittedAt = state_.clock.now();
  return state_.ok(store_.meetingJson(*group, *meeting));
}

QString GroupsRoutes::markState(const BackendGroup& group, const BackendGroupMeeting& meeting,
                                qint64 userId) {
  if (const auto joined = group.joinedAt.constFind(userId);
      joined != group.joinedAt.constEnd() && joined->toQDateTime().toLocalTime().date() > meeting.date)
    return u"NOT_IN_GROUP"_s;
  if (meeting.status == u"SUBMITTED" && meeting.didMeet == false) return u"NOT_HELD"_s;
  for (const auto& [markedId, status] : meeting.marks) {
    if (markedId == userId) return status;
  }
  return u"NOT_MARKED"_s;
}

namespace {

struct Rate {
  qint64 eligible = 0;
  qint64 attended = 0;
  qint64 excused = 0;
  Json json(Json out) const {
    out["eligibleCount"] = eligible;
    out["attendedCount"] = attended;
    out["excusedCount"] = excused;
    if (eligible > 0) out["attendanceRate"] = double(attended) / double(eligible);
    return out;
  }
  void count(const QString& state) {
    if (state == u"NOT_IN_GROUP" || state == u"NOT_HELD" || state == u"NOT_MARKED") return;
    ++eligible;
    if (state == u"PRESENT" || state == u"LATE") ++attended;
    if (state == u"EXCUSED") ++excused;
  }
};

}  // namespace

BackendReply GroupsRoutes::summary(const BackendCall& call, qint64 groupId) {
  BackendReply refusal;
  const BackendGroup* group = team_.editable(call, groupId, refusal);
  if (!group) return refusal;
  const QDate from = QDate::fromString(call.query(u"from"_s).value_or(QString()), u"yyyy-MM-dd");
  if (!from.isValid()) return state_.fail(400, u"REQUEST.INVALID"_s, u"from must be YYYY-MM-DD"_s);
  const QDate today = state_.clock.now().toQDateTime().toLocalTime().date();
  QList<const BackendGroupMeeting*> inPeriod;
  for (const BackendGroupMeeting& m : group->meetings) {
    if (m.date >= from && m.date <= today) inPeriod.append(&m);
  }
  Json meetings = Json::array();
  qint64 held = 0;
  qint64 waiting = 0;
  for (const BackendGroupMeeting* m : inPeriod) {
    const bool submitted = m->status == u"SUBMITTED";
    if (submitted && m->didMeet == true) ++held;
    if (!submitted) ++waiting;
    qint64 counts[4] = {0, 0, 0, 0};
    for (const auto& [userId, status] : m->marks) {
      const qsizetype at = QStringList{u"PRESENT"_s, u"LATE"_s, u"EXCUSED"_s, u"ABSENT"_s}.indexOf(status);
      if (at >= 0) ++counts[at];
    }
    Json item{{"id", m->id}, {"scheduledDate", wireText(GroupsStore::wireDate(m->date))}};
    if (m->didMeet) item["didMeet"] = *m->didMeet;
    item["status"] = wireText(m->status);
    if (m->studyNote) item["studyNote"] = wireText(*m->studyNote);
    item["guestCount"] = m->guestCount;
    item["presentCount"] = counts[0];
    item["lateCount"] = counts[1];
    item["excusedCount"] = counts[2];
    item["absentCount"] = counts[3];
    meetings.push_back(item);
  }
  Json people = Json::array();
  double rateSum = 0;
  int rated = 0;
  for (qint64 userId : group->memberUserIds) {
    Rate rate;
    Json marks = Json::array();
    for (const BackendGroupMeeting* m : inPeriod) {
      const QString state = markState(*group, *m, userId);
      rate.count(state);
      marks.push_back(Json{{"meetingId", m->id}, {"state", wireText(state)}});
    }
    Json person = store_.personJson(userId);
    person["isLeader"] = group->leaderUserIds.contains(userId);
    if (const auto joined = group->joinedAt.constFind(userId); joined != group->joinedAt.constEnd())
      person["joinedAt"] = wireTime(*joined);
    person = rate.json(person);
    person["marks"] = marks;
    if (rate.eligible > 0) {
      rateSum += double(rate.attended) / double(rate.eligible);
      ++rated;
    }
    people.push_back(person);
  }
  Json totals{{"heldCount", held}, {"pendingCount", waiting}, {"peopleCount", group->memberUserIds.size()}};
  if (rated > 0) totals["averageRate"] = rateSum / rated;
  return state_.ok(Json{{"groupId", group->id},
                        {"from", wireText(GroupsStore::wireDate(from))},
                        {"to", wireText(GroupsStore::wireDate(today))},
                        {"meetings", meetings},
                        {"people", people},
                        {"totals", totals}});
}

BackendReply GroupsRoutes::mine(const BackendCall& call, qint64 groupId) {
  BackendReply refusal;
  const BackendGroup* group = team_.visible(call, groupId, refusal);
  if (!group) return refusal;
  const QDate from = QDate::fromString(call.query(u"from"_s).value_or(QString()), u"yyyy-MM-dd");
  if (!from.isValid()) return state_.fail(400, u"REQUEST.INVALID"_s, u"from must be YYYY-MM-DD"_s);
  const QDate today = state_.clock.now().toQDateTime().toLocalTime().date();
  Rate rate;
  Json entries = Json::array();
  for (const BackendGroupMeeting& m : group->meetings) {
    if (m.date < from || m.date > today) continue;
    const QString state = markState(*group, m, call.userId());
    rate.count(state);
    entries.push_back(Json{{"meetingId", m.id},
                           {"scheduledDate", wireText(GroupsStore::wireDate(m.date))},
                           {"state", wireText(state)}});
  }
  Json out{{"groupId", group->id},
           {"from", wireText(GroupsStore::wireDate(from))},
           {"to", wireText(GroupsStore::wireDate(today))}};
  if (const auto joined = group->joinedAt.constFind(call.userId()); joined != group->joinedAt.constEnd())
    out["joinedAt"] = wireTime(*joined);
  out = rate.json(out);
  out["entries"] = entries;
  return state_.ok(out);
}

}  // namespace halvoren::testing
