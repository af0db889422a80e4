// The directory's pages and the loaded directory.
// - GroupsDirectoryPage: one page as the server sent it (cards in server order, the next cursor, more pages).
// - GroupsDirectoryData: the controller's value: the cards in display order, with the cursor and flags of
//   the next page. Its cards never hold one group twice (their ids key the rows of the lists).
//
//   data.cards.first().id;   // the first row
//   data.withLoadingMore(true);
//
// Value types; any thread.
#pragma once

#include "app/core/teams/panes/team_directory_data.h"

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct GroupsDirectoryPage {
  QList<api::GroupPublicCard> items;
  std::optional<QString> nextCursor;
  bool hasMore = false;

  bool operator==(const GroupsDirectoryPage&) const = default;
};

using GroupsDirectoryData = TeamDirectoryData<api::GroupPublicCard>;

}  // namespace halvoren
