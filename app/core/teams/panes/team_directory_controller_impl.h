// The members of TeamDirectoryController, for the one source of each feature's controller, which instantiates
// the template for its card:
//
//   #include "app/core/teams/panes/team_directory_controller_impl.h"
//   template class TeamDirectoryController<api::GroupPublicCard>;
//
// UI thread only.
#pragma once

#include "app/core/teams/panes/team_directory_controller.h"

namespace halvoren {

template <typename Card>
TeamDirectoryData<Card> TeamDirectoryController<Card>::merged(const QList<Card>& loaded, Data page) const {
  page.cards = mergeTeamDirectoryCards(loaded, page.cards, [this](QList<Card> all) { return sorted(all); });
  page.isLoadingMore = false;
  return page;
}

template <typename Card>
QCoro::Task<TeamDirectoryData<Card>> TeamDirectoryController<Card>::build() {
  // The first page may repeat a card too; the rows it keys must stay unique.
  auto alive = this->lifetime().token();
  // Started and awaited in statements of their own: no temporary spans the suspension.
  auto first = fetch(std::nullopt);
  Data page = co_await std::move(first);
  if (!alive) co_return Data{};
  co_return merged({}, std::move(page));
}

template <typename Card>
QCoro::Task<> TeamDirectoryController<Card>::loadMore() {
  const Data* current = this->state().valueOrNull();
  if (!current || !current->hasMore || current->isLoadingMore || !current->nextCursor) co_return;
  const Data before = *current;
  auto alive = this->lifetime().token();
  this->setState(foundation::AsyncValue<Data>::data(before.withLoadingMore(true)));
  std::optional<Data> page;
  try {
    auto next = fetch(before.nextCursor);
    page = co_await std::move(next);
  } catch (...) {
    // Left as it was: the next request for more asks for the same cursor again.
  }
  if (!alive) co_return;
  if (!page) {
    this->setState(foundation::AsyncValue<Data>::data(before.withLoadingMore(false)));
    co_return;
  }
  this->setState(foundation::AsyncValue<Data>::data(merged(before.cards, std::move(*page))));
}

}  // namespace halvoren
