// GroupDetailEntryScreen: the screen of "/groups/:groupId" when no SmallGroup travels with the location. It
// decides from the group id and an optional directory card whether the viewer gets the group's page or the
// public page of a group they do not belong to:
//   - a card whose viewerIsMember is not true: the card's public page at once, without a request;
//   - otherwise the group by id: while it loads a centred progress indicator ("group-detail-loading"), then
//     GroupDetailScreen; when it cannot be loaded and a card was given, the error page; without a card the
//     group's directory card, shown as its public page, and when that fails too the error page.
// The error page offers "Retry" ("group-detail-retry") while the groups list is idle, and says it retries
// while the list is syncing or offline.
//
//   auto* entry = new GroupDetailEntryScreen(container, 42, card);   // card may be null
//
// It keeps no state of its own: invalidating the providers it watches replaces what it shows in place. Keys:
// "group-detail-entry", "group-detail-loading", "group-detail-error", "group-detail-retry",
// "group-public-detail-<id>". UI thread only.
#pragma once

#include "app/core/teams/panes/team_states_view.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

namespace api {
struct GroupPublicCard;
}

class GroupDetailEntryScreen : public TeamStatesView {
  Q_OBJECT

 public:
  GroupDetailEntryScreen(foundation::ProviderContainer& container, qint64 groupId,
                         std::shared_ptr<const api::GroupPublicCard> card, QWidget* parent = nullptr);
  ~GroupDetailEntryScreen() override;

  enum class Shown { loading, group, publicCard, error };
  // What is shown now; with the directory card standing in for the group, what the card's part shows.
  Shown shown() const { return Shown(shownState()); }
  QWidget* content() const { return shownContent(); }

 private:
  foundation::ConsumerScope scope_;
  qint64 groupId_;
  std::shared_ptr<const api::GroupPublicCard> card_;
};

}  // namespace halvoren
