#include "app/features/groups/presentation/list/group_tile_data.h"

#include "app/features/groups/presentation/detail/group_public_card_labels.h"

#include "app/l10n/groups_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

template <typename T>
std::optional<qint64> wideOptional(const std::optional<T>& value) {
  return value ? std::optional<qint64>(qint64(*value)) : std::nullopt;
}

}  // namespace

QList<FacepileMember> groupLeaderFaces(const QList<GroupLeaderProfile>& leaders) {
  QList<FacepileMember> faces;
  for (const GroupLeaderProfile& leader : leaders) {
    QString name =
        (leader.firstName.value_or(QString()) + u' ' + leader.lastName.value_or(QString())).trimmed();
    if (name.isEmpty()) name = leader.username.value_or(QString());
    if (name.isEmpty()) continue;
    faces.append({.userId = leader.userId, .name = name, .avatarUrl = leader.avatarUrl});
  }
  return faces;
}

GroupTileData GroupTileData::fromGroup(const SmallGroup& group, bool hasPendingAttendance, bool canManage) {
  GroupTileData data;
  data.id = group.id;
  data.name = group.name;
  data.leaders = groupLeaderFaces(group.leaders);
  data.isCrossChurch = group.isCrossChurch;
  data.address = group.address;
  data.dayOfWeek = wideOptional(group.dayOfWeek);
  data.meetingTime = group.meetingTime;
  data.memberCount = qint64(group.memberCount);
  data.isPinned = group.isPinned;
  data.isMine = canManage && group.viewerIsMember.value_or(false);
  data.hasPendingAttendance = hasPendingAttendance;
  return data;
}

GroupTileData GroupTileData::fromPublicCard(const api::GroupPublicCard& card, bool isMine,
                                            const SmallGroup* own) {
  GroupTileData data;
  data.id = card.id;
  data.name = card.name;
  if (card.address && !card.address->isEmpty()) data.address = card.address;
  data.dayOfWeek = card.dayOfWeek;
  data.meetingTime = card.meetingTime;
  data.isMine = isMine;
  if (own) {
    data.isCrossChurch = own->isCrossChurch;
    data.memberCount = qint64(own->memberCount);
    data.isPinned = own->isPinned;
    data.leaders = groupLeaderFaces(own->leaders);
    return data;
  }
  const bool hasLeaderRecords = card.leaders && !card.leaders->isEmpty();
  if (hasLeaderRecords) {
    for (const api::GroupDirectoryLeader& leader : *card.leaders) {
      if (leader.firstName.isEmpty()) continue;
      data.leaders.append({.userId = leader.userId,
                           .name = (leader.firstName + u' ' + leader.lastName.value_or(QString())).trimmed(),
                           .avatarUrl = leader.avatarUrl});
    }
  }
  if (!hasLeaderRecords) {
    // Without leader records the faces need ids of their own: the card's id, then one more per shown name.
    qint64 next = card.id;
    for (const QString& name : card.leaderFirstNames) {
      if (name.isEmpty()) continue;
      data.leaders.append({.userId = next++, .name = name, .avatarUrl = std::nullopt});
    }
  }
  return data;
}

std::optional<QString> groupTileScheduleLabel(const GroupTileData& data, const GroupsStrings& strings) {
  return groupScheduleLabel(data.dayOfWeek, data.meetingTime, strings);
}

}  // namespace halvoren
