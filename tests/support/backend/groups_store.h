// GroupsStore: the small groups of the local test backend: each group's schedule, place and reminder, its
// meetings with their attendance marks, and the districts and metro stations the directory filters by, beside
// what every team has (people, pins and bound chats: TeamStore); with the JSON forms the group routes answer
// with.
//
//   GroupsStore groups(core, chats, members);
//   BackendGroup* group = groups.find(7);
//   Json reply = groups.groupJson(*group, call.userId());     // GroupResponse as that user sees it
//   groups.readChats(*group);                                 // a chat still being made gets a step nearer
//
// "groups:group:manage" makes the viewer an ADMIN of every group of the workspace. Test equipment; UI thread
// only; the state, chats and member routes outlive it.
#pragma once

#include "tests/support/backend/team_store.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>
#include <map>
#include <optional>

namespace halvoren::testing {

struct BackendGroupMeeting {
  qint64 id = 0;
  QDate date;
  QString status = QStringLiteral("SCHEDULED");  // SUBMITTED once the survey is in
  std::optional<bool> didMeet;
  std::optional<QString> studyNote;
  qint64 guestCount = 0;
  std::optional<qint64> submittedBy;
  std::optional<foundation::DateTime> submittedAt;
  // user id → PRESENT, LATE, EXCUSED or ABSENT, in the order given
  QList<std::pair<qint64, QString>> marks;
  // Whether the group's people were told that its survey can be filled in.
  bool announced = false;
};

struct BackendGroup : BackendTeam {
  std::optional<QString> address;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<QString> nearestMetro;
  std::optional<qint64> stationId;
  std::optional<qint64> districtId;
  std::optional<int> dayOfWeek;
  std::optional<QString> meetingTime;
  bool attendanceEnabled = true;
  bool showInShowcase = false;
  qint64 reminderOffsetMinutes = 90;
  bool reminderEnabled = false;
  std::optional<int> reminderDayOfWeek;
  std::optional<QString> reminderTime;
  QList<BackendGroupMeeting> meetings;  // by date, oldest first
};

struct BackendDistrict {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString name;
};

class GroupsStore : public TeamStore {
 public:
  GroupsStore(BackendState& state, ChatStore& chats, WorkspaceMemberRoutes& members)
      : TeamStore(state, chats, members, QStringLiteral("groups:group:manage")) {}

  std::map<qint64, BackendGroup> groups;
  QList<BackendDistrict> districts;
  QHash<qint64, QString> stations;
  // Workspaces whose small-groups module is off: every group route answers GROUP.MODULE_DISABLED there.
  QSet<qint64> disabledWorkspaces;
  // Workspaces that keep their groups off their public page: the public list answers WORKSPACE.NOT_PUBLIC.
  QSet<qint64> privateShowcases;
  qint64 nextGroupId = 1;
  qint64 nextMeetingId = 1;

  BackendGroup* find(qint64 groupId);
  // A live group of the user's workspace that the user belongs to, leads, answers for or manages.
  bool sees(const BackendGroup& group, qint64 userId, qint64 workspaceId) const;
  // Leaders, responsibles and managers change a group.
  bool edits(const BackendGroup& group, qint64 userId, qint64 workspaceId) const;
  QString viewerRole(const BackendGroup& group, qint64 userId, qint64 workspaceId) const;

  // The chat that carries `senderId`'s messages to the group's leaders, made (and announced) when there is
  // none: the personal chat with a group's only leader, else the team's leaders' chat of that sender.
  BackendChat& leaderChat(const BackendGroup& group, qint64 senderId);

  // Tells each of the group's people on their user channel that the meeting's survey can be filled in
  // ("group.survey_available"); `reason` says why: CREATED or DUE.
  void announceSurvey(BackendGroup& group, BackendGroupMeeting& meeting, const QString& reason);
  // Called after a meeting was made or removed, or a group's schedule changed (the meeting schedule
  // listens here); may be empty.
  std::function<void()> meetingsChanged;

  // --- JSON as the wire models have it ------------------------------------------------------------------
  foundation::Json groupJson(const BackendGroup& group, qint64 viewer, qint64 workspaceId) const;
  foundation::Json memberJson(const BackendGroup& group, qint64 userId) const;  // GroupMemberResponse
  foundation::Json chatLinkJson(const BackendGroup& group, const BackendTeamChat& link, qint64 viewer) const;
  foundation::Json meetingJson(const BackendGroup& group, const BackendGroupMeeting& meeting) const;
  foundation::Json cardJson(const BackendGroup& group, qint64 viewer,
                            std::optional<std::pair<double, double>> from) const;  // GroupPublicCard

  // Every group as the tests look at it: district, schedule, reminder, people, its chat links (the link's
  // id and its chat's) and its meetings (id, date, status, didMeet and the marks by user id).
  foundation::Json inspect() const;

  static QString wireDate(const QDate& date) { return date.toString(u"yyyy-MM-dd"); }
  static double distanceKm(double lat1, double lng1, double lat2, double lng2);
};

}  // namespace halvoren::testing
