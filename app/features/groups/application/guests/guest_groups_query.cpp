#include "app/features/groups/application/guests/guest_groups_query.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kSearchRadiusKm = 50;
}

std::optional<qint64> GuestGroupsQueryState::radiusKm() const {
  if (latitude && longitude) return kSearchRadiusKm;
  return std::nullopt;
}

bool GuestGroupsQueryState::isFiltered() const {
  return districtId || metroStationId || (latitude && longitude);
}

GuestGroupsQueryState GuestGroupsQueryState::copyWith(const Changes& changes) const {
  GuestGroupsQueryState next = *this;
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

GuestGroupsQuery::GuestGroupsQuery(foundation::Ref& ref, const QString&)
    : StateNotifier(GuestGroupsQueryState{}), container_(&ref.container()) {}

void GuestGroupsQuery::selectDistrict(std::optional<qint64> districtId) {
  if (districtId)
    setState(state().copyWith({.districtId = districtId}));
  else
    setState(state().copyWith({.clearDistrict = true}));
}

void GuestGroupsQuery::selectMetro(std::optional<qint64> metroStationId) {
  if (metroStationId)
    setState(state().copyWith({.metroStationId = metroStationId}));
  else
    setState(state().copyWith({.clearMetro = true}));
}

QCoro::Task<> GuestGroupsQuery::useMyLocation() {
  auto alive = lifetimeToken();
  setState(state().copyWith({.resolvingLocation = true}));
  const std::shared_ptr<const LocationService> service = container_->read(locationServiceProvider);
  LocationFix fix{.outcome = LocationOutcome::error};
  try {
    if (service) fix = co_await service->currentPosition();
  } catch (...) {
    fix = LocationFix{.outcome = LocationOutcome::error};
  }
  if (!alive) co_return;
  if (fix.outcome == LocationOutcome::granted && fix.latitude && fix.longitude) {
    setState(state().copyWith({.latitude = fix.latitude,
                               .locationOutcome = fix.outcome,
                               .longitude = fix.longitude,
                               .resolvingLocation = false}));
  } else {
    setState(state().copyWith(
        {.clearLocation = true, .locationOutcome = fix.outcome, .resolvingLocation = false}));
  }
}

void GuestGroupsQuery::clearLocation() {
  setState(state().copyWith({.clearLocation = true, .resolvingLocation = false}));
}

const foundation::NotifierFamily<GuestGroupsQuery, QString> guestGroupsQueryProvider =
    foundation::NotifierFamily<GuestGroupsQuery, QString>::autoDispose(u"guestGroupsQueryProvider"_s);

}  // namespace halvoren
