// The decisions of the guest groups screens, apart from their widgets:
// - guestGroupsEmptyText: the empty list's text, filtered or not;
// - guestGroupsErrorText: the failed list's text ("…aren't public" only for the notPublic refusal);
// - guestGroupsLocationHint: the hint under the near-me row for the last location outcome, none when granted
//   or never asked;
// - guestGroupsDistrictOptions / guestGroupsMetroOptions: the filter sheet's facets over the loaded cards;
// - guestGroupsFilterSelection: the query's district and metro as the sheet's selection;
// - showcaseGroupLocation: where a tapped card leads — the member's own group page for a full member of the
//   church, else the group's public page (which then gets the card as the route's extra);
// - guestGroupCardById: the first card with the id.
//
//   const ShowcaseGroupLocation to = showcaseGroupLocation(isFullMember, slug, card.id);
//   router->push(to.location, to.passCard ? std::any(card) : std::any());
//
// Pure; any thread.
#pragma once

#include "app/core/platform/platform_services.h"
#include "app/features/groups/application/guests/guest_groups_query.h"
#include "app/features/groups/presentation/list/groups_facets.h"

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren {

class GroupsShowcaseStrings;

// Whether this build offers the near-me row in the filter sheet: only where the device can tell its position,
// which no desktop build can (its location service answers unsupported).
inline constexpr bool kGuestGroupsOffersNearMe = false;

QString guestGroupsEmptyText(const GroupsShowcaseStrings& s, bool filtered);
QString guestGroupsErrorText(const GroupsShowcaseStrings& s, const std::exception_ptr& error);
std::optional<QString> guestGroupsLocationHint(const GroupsShowcaseStrings& s,
                                               std::optional<LocationOutcome> outcome);

QList<GroupsFacetOption> guestGroupsDistrictOptions(const QList<api::GroupPublicCard>& cards);
QList<GroupsFacetOption> guestGroupsMetroOptions(const QList<api::GroupPublicCard>& cards);
GroupsFilterSelection guestGroupsFilterSelection(const GuestGroupsQueryState& state);
// The filter badge's count: the chosen facets, and 1 more while a position is set.
int guestGroupsFilterCount(const GuestGroupsQueryState& state);

struct ShowcaseGroupLocation {
  QString location;
  bool passCard = false;
  bool operator==(const ShowcaseGroupLocation&) const = default;
};
ShowcaseGroupLocation showcaseGroupLocation(bool isFullMember, const QString& slug, qint64 groupId);

std::optional<api::GroupPublicCard> guestGroupCardById(const QList<api::GroupPublicCard>& cards, qint64 id);

}  // namespace halvoren
