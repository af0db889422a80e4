#include "app/features/groups/application/directory/groups_directory_query.h"

namespace halvoren {

using namespace Qt::StringLiterals;

GroupsDirectoryQuery::GroupsDirectoryQuery()
    : StateNotifier(GroupsDirectoryQueryState{}, foundation::NotifyPolicy::Always) {}

void GroupsDirectoryQuery::selectDistrict(std::optional<qint64> districtId) {
  if (districtId)
    setState(state().copyWith({.districtId = districtId}));
  else
    setState(state().copyWith({.clearDistrict = true}));
}

void GroupsDirectoryQuery::selectMetro(std::optional<qint64> metroStationId) {
  if (metroStationId)
    setState(state().copyWith({.metroStationId = metroStationId}));
  else
    setState(state().copyWith({.clearMetro = true}));
}

const foundation::NotifierProvider<GroupsDirectoryQuery> groupsDirectoryQueryProvider =
    foundation::NotifierProvider<GroupsDirectoryQuery>::autoDispose(u"groupsDirectoryQueryProvider"_s)
        .alwaysNotify();

}  // namespace halvoren
