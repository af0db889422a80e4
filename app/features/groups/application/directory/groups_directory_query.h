// GroupsDirectoryQuery: the server-side filter of the groups directory (district, metro station and, where a
// position is known, the position with its radius), shared by the groups list, the directory and its map.
// The search text of the list is not part of it: text search runs over the loaded cards only.
//
//   auto query = scope_.read(groupsDirectoryQueryProvider.notifier());
//   query->selectDistrict(4);               // the directory reloads its first page for district 4
//   query->selectMetro(std::nullopt);       // any metro station
//
// Every replacement of the state counts as a change for its watchers (choosing the same district again
// reloads). The state starts empty whenever the provider is made, so leaving the groups screens drops the
// filters. On this build nothing sets the position: the location service is inert. UI thread only.
#pragma once

#include "app/features/groups/application/guests/guest_groups_query.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QtGlobal>

#include <optional>

namespace halvoren {

// The member directory's filters have the shape of a church's guest filters: one state for both.
using GroupsDirectoryQueryState = GuestGroupsQueryState;

class GroupsDirectoryQuery : public foundation::StateNotifier<GroupsDirectoryQueryState> {
 public:
  GroupsDirectoryQuery();

  // Sets the district, or clears it with none; the other fields stay.
  void selectDistrict(std::optional<qint64> districtId);
  // Sets the metro station, or clears it with none; the other fields stay.
  void selectMetro(std::optional<qint64> metroStationId);
};

extern const foundation::NotifierProvider<GroupsDirectoryQuery> groupsDirectoryQueryProvider;

}  // namespace halvoren
