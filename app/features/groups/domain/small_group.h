// SmallGroup: one small group as the viewer sees it, built from the server's group reply. The groups list,
// the group page, the form and the routes between them all work on it; a group travels between screens as
// SmallGroupPtr (the router's extra, the form's key, where the identity of the object is what counts).
//
//   SmallGroupPtr group = std::make_shared<const SmallGroup>(SmallGroup::fromResponse(reply));
//   if (group->canEdit()) showEditButton();
//
// Only the reply fields the feature reads are carried; the cache keeps the whole reply. Equality is by value
// (an identity key compares the pointers). A value; any thread.
#pragma once

#include "app/features/groups/domain/group_leader_profile.h"
#include "app/features/groups/domain/group_viewer_role.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace api {
struct GroupResponse;
}  // namespace api

struct SmallGroup {
  qint64 id = 0;
  QString name;
  GroupViewerRole viewerRole = GroupViewerRole::unknown;
  bool attendanceEnabled = false;
  bool isCrossChurch = false;
  bool isPinned = false;
  qint64 memberCount = 0;
  qint64 reminderOffsetMinutes = 0;
  bool reminderEnabled = false;
  QList<qint64> leaderUserIds;
  QList<qint64> responsibleUserIds;
  QList<GroupLeaderProfile> leaders;
  std::optional<bool> viewerIsMember;
  std::optional<qint64> districtId;
  std::optional<QString> districtName;
  std::optional<QString> nearestMetro;
  std::optional<qint64> nearestStationId;
  std::optional<QString> nearestStationName;
  std::optional<QString> description;
  std::optional<QString> address;
  std::optional<double> latitude;
  std::optional<double> longitude;
  // 1 = Monday … 7 = Sunday.
  std::optional<qint64> dayOfWeek;
  // "HH:MM".
  std::optional<QString> meetingTime;
  std::optional<qint64> reminderDayOfWeek;
  std::optional<QString> reminderTime;
  std::optional<foundation::DateTime> archivedAt;

  static SmallGroup fromResponse(const api::GroupResponse& reply);

  // An admin, a responsible or a leader of the group may edit it.
  bool canEdit() const;

  bool operator==(const SmallGroup&) const = default;
};

using SmallGroupPtr = std::shared_ptr<const SmallGroup>;

}  // namespace halvoren
