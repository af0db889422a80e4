#include "app/features/groups/presentation/showcase/guest_groups_rules.h"

#include "app/core/navigation/app_routes.h"
#include "app/features/groups/domain/guest_groups_exception.h"
#include "app/l10n/groups_showcase_strings.h"

namespace halvoren {

QString guestGroupsEmptyText(const GroupsShowcaseStrings& s, bool filtered) {
  return filtered ? s.groupsShowcaseEmptyFiltered() : s.groupsShowcaseEmpty();
}

QString guestGroupsErrorText(const GroupsShowcaseStrings& s, const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const GuestGroupsException& e) {
    if (e.reason() == GuestGroupsErrorReason::notPublic) return s.groupsShowcaseNotPublic();
  } catch (...) {
  }
  return s.groupsShowcaseLoadFailed();
}

std::optional<QString> guestGroupsLocationHint(const GroupsShowcaseStrings& s,
                                               std::optional<LocationOutcome> outcome) {
  if (!outcome) return std::nullopt;
  switch (*outcome) {
    case LocationOutcome::granted:
      return std::nullopt;
    case LocationOutcome::denied:
      return s.groupsShowcaseLocationDenied();
    case LocationOutcome::serviceDisabled:
      return s.groupsShowcaseLocationDisabled();
    case LocationOutcome::unsupported:
    case LocationOutcome::error:
      return s.groupsShowcaseLocationFailed();
  }
  return std::nullopt;
}

QList<GroupsFacetOption> guestGroupsDistrictOptions(const QList<api::GroupPublicCard>& cards) {
  return groupsFacetOptions(
      cards, [](const api::GroupPublicCard& c) { return c.districtId; },
      [](const api::GroupPublicCard& c) { return c.districtName; });
}

QList<GroupsFacetOption> guestGroupsMetroOptions(const QList<api::GroupPublicCard>& cards) {
  return groupsFacetOptions(
      cards, [](const api::GroupPublicCard& c) { return c.nearestStationId; },
      [](const api::GroupPublicCard& c) { return c.nearestStationName; });
}

GroupsFilterSelection guestGroupsFilterSelection(const GuestGroupsQueryState& state) {
  return {.districtId = state.districtId, .metroStationId = state.metroStationId};
}

int guestGroupsFilterCount(const GuestGroupsQueryState& state) {
  const bool located = state.latitude && state.longitude;
  return guestGroupsFilterSelection(state).activeCount() + (located ? 1 : 0);
}

ShowcaseGroupLocation showcaseGroupLocation(bool isFullMember, const QString& slug, qint64 groupId) {
  if (isFullMember) return {AppRoutes::groupDetailPath(groupId), false};
  return {AppRoutes::groupShowcaseDetailPath(slug, groupId), true};
}

std::optional<api::GroupPublicCard> guestGroupCardById(const QList<api::GroupPublicCard>& cards, qint64 id) {
  for (const api::GroupPublicCard& card : cards) {
    if (card.id == id) return card;
  }
  return std::nullopt;
}

}  // namespace halvoren
