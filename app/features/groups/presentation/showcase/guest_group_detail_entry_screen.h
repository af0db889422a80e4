// GuestGroupDetailEntryScreen: one public group of a church at "/c/<slug>/groups/<id>".
// - With the card the location brought: the card's public page at once; the list is not read.
// - Otherwise the slug's guest list: a spinner while it loads ("guest-group-detail-loading"); when it fails a
//   bare top bar, "Couldn't load groups" ("guest-group-detail-error") and "Retry"
//   ("guest-group-detail-retry", which reads the list again); when it has loaded the first card with the id
//   as its public page, else "This group is no longer available" ("guest-group-detail-not-found") with
//   "Small groups" ("guest-group-detail-back"), which goes to the church's groups in place of the stack.
// The public page's back pops, else goes to "/c/<slug>/groups"; its "Message the leader" opens the join
// request "/c/<slug>/groups/<id>/join" with the card — for a guest, writing to the leader is asking to join.
//
//   auto* screen = new GuestGroupDetailEntryScreen(container, u"grace"_s, 12, card);   // card may be null
//
// UI thread only.
#pragma once

#include "app/core/teams/panes/team_states_view.h"
#include "app/features/groups/presentation/detail/group_public_detail_screen.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include "halvoren_api/model/groups_models.h"

#include <memory>

namespace halvoren {

class GuestGroupDetailEntryScreen : public TeamStatesView {
  Q_OBJECT

 public:
  GuestGroupDetailEntryScreen(foundation::ProviderContainer& container, QString slug, qint64 groupId,
                              std::shared_ptr<const api::GroupPublicCard> card, QWidget* parent = nullptr);

  enum class Shown { loading, card, notFound, error };
  Shown shown() const { return Shown(shownState()); }
  QWidget* content() const { return shownContent(); }

 private:
  void showPage(Shown shown, QWidget* content) { showState(int(shown), content); }
  QWidget* cardPage(std::shared_ptr<const api::GroupPublicCard> card);
  QWidget* notFoundPage();
  QWidget* errorPage();
  void back();

  foundation::ConsumerScope scope_;
  QString slug_;
  qint64 groupId_;
};

}  // namespace halvoren
