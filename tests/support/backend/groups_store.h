// GroupsStore: the small groups of the local test backend: each group's schedule, place, leaders,
// responsibles, members and pins, the chats bound to it (real chats of the chat store), its meetings with
// their attendance marks, and the districts and metro stations the directory filters by; with the JSON
// forms the group routes answer with.
//
//   GroupsStore groups(core, chats, members);
//   BackendGroup* group = groups.find(7);
//   Json reply = groups.groupJson(*group, call.userId());     // GroupResponse as that user sees it
//   groups.readChats(*group);                                 // a chat still being made gets a step nearer
//
// A chat link made at run time stays without its chat for `notReadyReads` reads of the group's chats, as a
// server that makes the chat in the background would; then the chat is created in the chat store with the
// group's members (leaders as admins) and announced to them. Viewer roles follow the workspace permissions:
// "groups:group:manage" makes the viewer an ADMIN of every group of the workspace. Test equipment; UI thread
// only; the state, chats and member routes outlive it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/chat_store.h"
#include "tests/support/backend/idempotent_replies.h"
#include "tests/support/backend/workspace_member_routes.h"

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

struct BackendGroupChat {
  qint64 id = 0;  // the link's id
  std::optional<qint64> chatId;
  QString title;
  bool isDefault = false;
  foundation::DateTime createdAt;
  // Reads of the group's chats still answered without the chat.
  int notReadyReads = 0;
  // Who the chat is made with once it is ready (the group's members when empty).
  QList<qint64> participants;
};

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

struct BackendGroup {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString name;
  std::optional<QString> description;
  std::optional<QString> address;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<QString> nearestMetro;
  std::optional<qint64> stationId;
  std::optional<qint64> districtId;
  std::optional<int> dayOfWeek;
  std::optional<QString> meetingTime;
  bool attendanceEnabled = true;
  bool listedInDirectory = true;
  bool showInShowcase = false;
  qint64 reminderOffsetMinutes = 90;
  bool reminderEnabled = false;
  std::optional<int> reminderDayOfWeek;
  std::optional<QString> reminderTime;
  foundation::DateTime createdAt;
  std::optional<foundation::DateTime> archivedAt;
  QList<qint64> leaderUserIds;
  QList<qint64> responsibleUserIds;
  QList<qint64> memberUserIds;  // leaders included
  QHash<qint64, foundation::DateTime> joinedAt;
  QSet<qint64> pinnedBy;
  QList<BackendGroupChat> chats;
  QList<BackendGroupMeeting> meetings;  // by date, oldest first
};

struct BackendDistrict {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString name;
};

class GroupsStore {
 public:
  static constexpr int notReadyReads = 2;

  GroupsStore(BackendState& state, ChatStore& chats, WorkspaceMemberRoutes& members)
      : state_(state), chats_(chats), members_(members) {}

  BackendState& state() { return state_; }
  ChatStore& chats() { return chats_; }

  std::map<qint64, BackendGroup> groups;
  QList<BackendDistrict> districts;
  QHash<qint64, QString> stations;
  // Workspaces whose small-groups module is off: every group route answers GROUP.MODULE_DISABLED there.
  QSet<qint64> disabledWorkspaces;
  // Workspaces that keep their groups off their public page: the public list answers WORKSPACE.NOT_PUBLIC.
  QSet<qint64> privateShowcases;
  // (group, sender) → the chat that carries the sender's messages to the group's leaders
  QHash<std::pair<qint64, qint64>, qint64> leaderChats;
  IdempotentReplies idempotent;
  qint64 nextGroupId = 1;
  qint64 nextLinkId = 1;
  qint64 nextMeetingId = 1;

  BackendGroup* find(qint64 groupId);
  // A change sent again with the Idempotency-Key of an earlier one gets the first reply and changes
  // nothing; `change` runs only for a new key (or none), and a success is kept under the key.
  BackendReply once(const BackendCall& call, const std::function<BackendReply()>& change);
  QStringList permissions(qint64 userId, qint64 workspaceId) const {
    return members_.permissionsOf(userId, workspaceId);
  }
  bool isManager(qint64 userId, qint64 workspaceId) const;
  // A live group of the user's workspace that the user belongs to, leads, answers for or manages.
  bool sees(const BackendGroup& group, qint64 userId, qint64 workspaceId) const;
  // Leaders, responsibles and managers change a group.
  bool edits(const BackendGroup& group, qint64 userId, qint64 workspaceId) const;
  QString viewerRole(const BackendGroup& group, qint64 userId, qint64 workspaceId) const;

  // Adds people to the group and to its ready chats; returns those who were not in it yet.
  QList<qint64> addMembers(BackendGroup& group, const QList<qint64>& userIds);
  void removeMember(BackendGroup& group, qint64 userId);
  // Brings every link that waits for its chat one read nearer, making the chat of those whose wait is over.
  void readChats(BackendGroup& group);
  // Makes the chat of a link now, with the group's members or the link's participants.
  void makeChat(BackendGroup& group, BackendGroupChat& link);
  // The chat that carries `senderId`'s messages to the group's leaders, made (and announced) when there is
  // none: the personal chat with a group's only leader, else one chat per sender and group with all of them.
  BackendChat& leaderChat(const BackendGroup& group, qint64 senderId);

  // Tells each of the group's people on their user channel that the meeting's survey can be filled in
  // ("group.survey_available"); `reason` says why: CREATED or DUE.
  void announceSurvey(BackendGroup& group, BackendGroupMeeting& meeting, const QString& reason);
  // Called after a meeting was made or removed, or a group's schedule changed (the meeting schedule
  // listens here); may be empty.
  std::function<void()> meetingsChanged;

  // --- JSON as the wire models have it ------------------------------------------------------------------
  foundation::Json groupJson(const BackendGroup& group, qint64 viewer, qint64 workspaceId) const;
  foundation::Json personJson(qint64 userId) const;                             // GroupPersonSummary
  foundation::Json memberJson(const BackendGroup& group, qint64 userId) const;  // GroupMemberResponse
  foundation::Json chatLinkJson(const BackendGroup& group, const BackendGroupChat& link, qint64 viewer) const;
  foundation::Json meetingJson(const BackendGroup& group, const BackendGroupMeeting& meeting) const;
  foundation::Json cardJson(const BackendGroup& group, qint64 viewer,
                            std::optional<std::pair<double, double>> from) const;  // GroupPublicCard

  // Every group as the tests look at it: district, schedule, reminder, people, its chat links (the link's
  // id and its chat's) and its meetings (id, date, status, didMeet and the marks by user id).
  foundation::Json inspect() const;

  static QString wireDate(const QDate& date) { return date.toString(u"yyyy-MM-dd"); }
  static double distanceKm(double lat1, double lng1, double lat2, double lng2);

 private:
  BackendState& state_;
  ChatStore& chats_;
  WorkspaceMemberRoutes& members_;
};

}  // namespace halvoren::testing
