// GroupsDirectoryController: the groups directory as the lists show it: the first page for the current query
// and catalogue source, then more pages on request. groupDirectoryCardProvider: one group's directory card.
//
//   scope_.watch(groupsDirectoryControllerProvider, [this](const AsyncValue<GroupsDirectoryData>& v) { … });
//   foundation::spawn(scope_.read(groupsDirectoryControllerProvider.notifier())->loadMore(), "[Groups]");
//   scope_.watch(groupDirectoryCardProvider(42), …);                 // AsyncValue<api::GroupPublicCard>
//
// A change of the query or of the catalogue source drops the loaded pages and reads the first page again; a
// retry invalidates the provider. Cards are kept in sortGroupCards order and each group is held once: a card
// that a later page repeats replaces the earlier one. A failed next page is swallowed (the same page is asked
// for again next time); a failed first page is the error state. UI thread only; auto-disposed with the last
// screen that watches it.
#pragma once

#include "app/core/teams/panes/team_directory_controller.h"
#include "app/features/groups/application/directory/groups_catalog_source.h"
#include "app/features/groups/application/directory/groups_directory_query.h"
#include "app/features/groups/data/groups_directory_repository.h"
#include "app/features/groups/domain/groups_directory_page.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"

#include <memory>

namespace halvoren {

class GroupsDirectoryController : public TeamDirectoryController<api::GroupPublicCard> {
 public:
  explicit GroupsDirectoryController(foundation::Ref& ref);

 protected:
  // The first page with the watched query and the catalogue source; a next page with the current ones.
  QCoro::Task<GroupsDirectoryData> fetch(std::optional<QString> cursor) override;
  QList<api::GroupPublicCard> sorted(QList<api::GroupPublicCard> cards) const override;

 private:
  GroupsDirectoryQueryState query_;
  std::shared_ptr<GroupsDirectoryRepository> repository_;
};

extern const foundation::AsyncNotifierProvider<GroupsDirectoryController> groupsDirectoryControllerProvider;

// Reads the page `request` from the catalogue `source` with the query's filters (the member directory with its
// 50 km radius when a position is known, or the church's public groups).
QCoro::Task<GroupsDirectoryPage> fetchGroupsCatalogPage(std::shared_ptr<GroupsDirectoryRepository> repository,
                                                        GroupsDirectoryQueryState query,
                                                        GroupsCatalogSource source,
                                                        std::optional<QString> cursor);

// Cards of the next page appended to the loaded ones, one card per group id (the later card wins), in display
// order.
QList<api::GroupPublicCard> mergeGroupCards(const QList<api::GroupPublicCard>& loaded,
                                            const QList<api::GroupPublicCard>& next);

// One group's card, read again when the query changes; the detail entry screen invalidates it on retry.
extern const foundation::FutureFamily<api::GroupPublicCard, qint64> groupDirectoryCardProvider;

}  // namespace halvoren
