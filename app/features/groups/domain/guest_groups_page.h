// GuestGroupsPage: one page of a church's public groups as the server sent it (cards in server order, the
// cursor of the next page, whether there is one), and PublicGroupsPageRequest, the filters of one page read
// (each sent only when present).
//
//   GuestGroupsPage page = co_await repository->fetchPage(u"grace"_s, {.districtId = 3});
//   if (page.hasMore && page.nextCursor) …
//
// Value types; any thread.
#pragma once

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct GuestGroupsPage {
  QList<api::GroupPublicCard> items;
  std::optional<QString> nextCursor;
  bool hasMore = false;

  bool operator==(const GuestGroupsPage&) const = default;
};

struct PublicGroupsPageRequest {
  std::optional<QString> cursor;
  std::optional<qint64> districtId;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<qint64> metroStationId;
  std::optional<qint64> radiusKm;

  bool operator==(const PublicGroupsPageRequest&) const = default;
};

}  // namespace halvoren
