#include "app/features/groups/directory/groups_directory_query.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kSearchRadiusKm = 50;
}

std::optional<qint64> GroupsDirectoryQueryState::radiusKm() const {
  if (latitude && longitude) return kSearchRadiusKm;
  return std::nullopt;
}

GroupsDirectoryQueryState GroupsDirectoryQueryState::copyWith(const Changes& changes) const {
  GroupsDirectoryQueryState next = *this;
  if (changes.clearLocation) {
    next.latitude.reset();
    next.longitude.reset();
  } else {
    if (changes.latitude) next.latitude = changes.latitude;
    if (changes.longitude) next.longitude = changes.longitude;
  }
  if (changes.clearDistrict)
    next.districtId.reset();
  else if (changes.districtId)
    next.districtId = changes.districtId;
  if (changes.clearMetro)
    next.metroStationId.reset();
  else if (changes.metroStationId)
    next.metroStationId = changes.metroStationId;
  if (changes.locationOutcome) next.locationOutcome = changes.locationOutcome;
  if (changes.resolvingLocation) next.resolvingLocation = *changes.resolvingLocation;
  return next;
}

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
