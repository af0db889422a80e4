// GroupTileData: what one row of any groups list shows, made from one of the user's groups or from a directory
// card; GroupListTile draws it and nothing else.
//
//   GroupTileData::fromGroup(group, /*hasPendingAttendance=*/true, /*canManage=*/canManage);
//   GroupTileData::fromPublicCard(card, /*isMine=*/true, ownById.value(card.id).get());  // own: its leaders,
//                                                                                        // count and pin
//   groupTileScheduleLabel(data, strings);        // "Wed · 19:00", or none without a known weekday
//   facepileNamesLine(data.leaders);              // "Anna, Boris +1", beside their faces
//
// Value type and pure functions; any thread (the texts: the strings given).
#pragma once

#include "app/core/ui/avatar/leader_facepile.h"
#include "app/features/groups/domain/small_group.h"

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class GroupsStrings;

struct GroupTileData {
  qint64 id = 0;
  QString name;
  QList<FacepileMember> leaders;
  bool isCrossChurch = false;
  std::optional<QString> address;
  std::optional<qint64> dayOfWeek;  // 1 = Monday … 7 = Sunday
  std::optional<QString> meetingTime;
  std::optional<qint64> memberCount;
  bool isPinned = false;
  bool isMine = false;
  bool hasPendingAttendance = false;

  bool operator==(const GroupTileData&) const = default;

  // `canManage`: the viewer may manage groups; only then does a group the viewer is in show the "mine" pill.
  static GroupTileData fromGroup(const SmallGroup& group, bool hasPendingAttendance, bool canManage);
  // `own`: the viewer's own record of the same group, when the viewer is in it and the list has it.
  static GroupTileData fromPublicCard(const api::GroupPublicCard& card, bool isMine = false,
                                      const SmallGroup* own = nullptr);
};

// The faces of a group's leaders: "first last" trimmed, else the username; a leader without either is left out.
QList<FacepileMember> groupLeaderFaces(const QList<GroupLeaderProfile>& leaders);

// The short weekday, then " · " and the meeting time when there is one; none without a weekday 1 … 7.
std::optional<QString> groupTileScheduleLabel(const GroupTileData& data, const GroupsStrings& strings);

}  // namespace halvoren
