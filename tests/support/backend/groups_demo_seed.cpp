#include "tests/support/backend/groups_demo_seed.h"

#include "tests/support/backend/team_demo_seed.h"

#include "foundation/async/clock.h"
#include "tests/support/backend/backend_call.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>

#include <algorithm>
#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

constexpr int seededMeetings = 6;
constexpr qint64 seedChatIdBase = 1001;
const QStringList kMarkCycle{u"PRESENT"_s, u"PRESENT"_s, u"PRESENT"_s, u"PRESENT"_s, u"LATE"_s,
                             u"PRESENT"_s, u"EXCUSED"_s, u"ABSENT"_s,  u"PRESENT"_s, QString()};

// The weekly meetings before today on the group's day, oldest first; the newest waits for its survey in
// every other group, and one meeting in five did not take place.
void seedMeetings(GroupsStore& store, BackendGroup& group, const QDate& today) {
  if (!group.attendanceEnabled || !group.dayOfWeek) return;
  QDate last = today.addDays(-1);
  while (last.dayOfWeek() != *group.dayOfWeek) last = last.addDays(-1);
  for (int week = seededMeetings - 1; week >= 0; --week) {
    BackendGroupMeeting meeting{
        .id = store.nextMeetingId++, .date = last.addDays(-7 * week), .announced = true};
    const bool open = week == 0 && (group.id % 2 == 1);
    if (!open) {
      meeting.status = u"SUBMITTED"_s;
      meeting.didMeet = (group.id + week) % 5 != 0;
      meeting.submittedBy = group.leaderUserIds.value(0);
      meeting.submittedAt = DateTime::fromQDateTime(meeting.date.addDays(1).startOfDay(Qt::UTC));
      if (*meeting.didMeet) {
        meeting.guestCount = (group.id + week) % 3;
        for (qsizetype k = 0; k < group.memberUserIds.size(); ++k) {
          const QString mark = kMarkCycle[(k * 3 + week * 5 + group.id) % kMarkCycle.size()];
          if (!mark.isEmpty()) meeting.marks.append({group.memberUserIds[k], mark});
        }
      }
    }
    group.meetings.append(meeting);
  }
}

}  // namespace

bool loadGroupsDemoSeed(GroupsStore& store, WorkspaceMemberRoutes& members, TaskStore& tasks) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_groups.json"));
  Json data;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    data = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_groups.json: %s\n", e.what());
    return false;
  }
  BackendState& state = store.state();
  ChatStore& chats = store.chats();
  for (const Json& d : data.value("districts", Json::array())) {
    store.districts.append(BackendDistrict{jsonInt(d, "id").value_or(0),
                                           jsonInt(d, "workspaceId").value_or(0),
                                           jsonText(d, "name").value_or(QString())});
  }
  for (const Json& s : data.value("stations", Json::array()))
    store.stations.insert(jsonInt(s, "id").value_or(0), jsonText(s, "name").value_or(QString()));
  seedTeamManagers(data.value("managers", Json::object()), members);

  // The groups' chats take ids of their own, far from those the chat seed and later chats get, so that the
  // chats made at run time keep the small ids they had before the groups came.
  const qint64 runtimeChatId = chats.nextChatId;
  chats.nextChatId = std::max(chats.nextChatId, seedChatIdBase);
  const DateTime now = state.clock.now();
  const QDate today = now.toQDateTime().toLocalTime().date();
  for (const Json& seed : data.value("groups", Json::array())) {
    BackendGroup g;
    seedTeamFields(g, seed, state);
    g.address = jsonText(seed, "address");
    if (const auto it = seed.find("latitude"); it != seed.end() && it->is_number())
      g.latitude = it->get<double>();
    if (const auto it = seed.find("longitude"); it != seed.end() && it->is_number())
      g.longitude = it->get<double>();
    g.nearestMetro = jsonText(seed, "nearestMetro");
    g.stationId = jsonInt(seed, "stationId");
    g.districtId = jsonInt(seed, "districtId");
    if (const auto day = jsonInt(seed, "dayOfWeek")) g.dayOfWeek = static_cast<int>(*day);
    g.meetingTime = jsonText(seed, "meetingTime");
    g.attendanceEnabled = jsonBool(seed, "attendanceEnabled").value_or(true);
    g.showInShowcase = jsonBool(seed, "showInShowcase").value_or(false);
    g.reminderOffsetMinutes = jsonInt(seed, "reminderOffsetMinutes").value_or(90);
    g.reminderEnabled = jsonBool(seed, "reminderEnabled").value_or(false);
    if (const auto day = jsonInt(seed, "reminderDayOfWeek")) g.reminderDayOfWeek = static_cast<int>(*day);
    g.reminderTime = jsonText(seed, "reminderTime");
    // A group may start without a history, so that every date its leaders are offered makes a new meeting.
    if (jsonBool(seed, "meetingHistory").value_or(true)) seedMeetings(store, g, today);
    for (const Json& t : seed.value("tasks", Json::array())) {
      BackendTask task;
      task.workspaceId = g.workspaceId;
      task.title = jsonText(t, "title").value_or(QString());
      task.creatorId = jsonInt(t, "creator").value_or(0);
      task.assigneeId = jsonInt(t, "assignee");
      task.scopeType = u"GROUP"_s;
      task.scopeId = g.id;
      if (const auto days = jsonInt(t, "dueInDays"))
        task.dueAt = DateTime::fromQDateTime(QDateTime(today.addDays(*days), QTime(18, 0)));
      tasks.addTask(std::move(task));
    }

    addSeededTeam(store, store.groups, store.nextGroupId, std::move(g), seed.value("chat", Json::object()),
                  now, std::chrono::minutes(20));
  }
  chats.nextChatId = runtimeChatId;
  return !store.groups.empty();
}

}  // namespace halvoren::testing
