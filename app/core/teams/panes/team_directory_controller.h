// TeamDirectoryController: the paging of a team directory (groups, ministries): the first page when built,
// then the next pages on request, every loaded card merged by id in the feature's display order. A feature's
// controller derives from it and reads a page from its own repository and sources.
//
//   class GroupsDirectoryController : public TeamDirectoryController<api::GroupPublicCard> {
//     QCoro::Task<TeamDirectoryData<api::GroupPublicCard>> fetch(std::optional<QString> cursor) override;
//     QList<api::GroupPublicCard> sorted(QList<api::GroupPublicCard> cards) const override;
//   };
//
// A failed first page is the error state; a failed next page is swallowed (the same cursor is asked for
// again next time). The template's members are defined in team_directory_controller_impl.h, which only the
// feature's controller source includes, with an explicit instantiation. UI thread only; owned by its provider.
#pragma once

#include "app/core/teams/panes/team_directory_data.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"

#include <optional>

namespace halvoren {

template <typename Card>
class TeamDirectoryController : public foundation::AsyncNotifier<TeamDirectoryData<Card>> {
 public:
  using Data = TeamDirectoryData<Card>;

  QCoro::Task<Data> build() override;

  // Appends the next page. Returns at once without loaded data, without more pages or a cursor, or while
  // another next page is being read; never fails.
  QCoro::Task<> loadMore();

 protected:
  // One page as the server sent it (cards in its order): the first without a cursor. May throw.
  virtual QCoro::Task<Data> fetch(std::optional<QString> cursor) = 0;
  // The cards in display order.
  virtual QList<Card> sorted(QList<Card> cards) const = 0;

 private:
  Data merged(const QList<Card>& loaded, Data page) const;
};

}  // namespace halvoren
