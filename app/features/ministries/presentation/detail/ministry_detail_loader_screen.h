// MinistryDetailLoaderScreen: the screen of "/ministries/:ministryId" when no Ministry travels with the
// location: it reads the ministry by id and shows
//   - while it loads: a centred progress indicator ("ministry-detail-loading"), no top bar;
//   - once read: MinistryDetailScreen;
//   - when the server says the ministry is not found or not permitted: the ministry's directory card as its
//     public page (loading and failing in its own right; its "Retry" reads both the ministry and the card
//     again);
//   - on any other failure (no connection and a switched-off module included): "Couldn't load ministries"
//     with "Retry" ("ministry-detail-retry"), which reads the ministry again.
//
//   auto* loader = new MinistryDetailLoaderScreen(container, 42);
//
// Holds no state of its own: what it shows follows the providers it watches, which are released with it.
// Keys: "ministry-detail-loader", "ministry-detail-loading", "ministry-detail-error",
// "ministry-detail-retry", "ministry-detail-directory-fallback". UI thread only.
#pragma once

#include "app/core/teams/panes/team_states_view.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <exception>

namespace halvoren {

// Whether a failure to read a ministry by id leads to its directory card: a MinistriesException of reason
// notFound or forbidden.
bool ministryFailureFallsBackToDirectory(const std::exception_ptr& failure);

class MinistryDetailLoaderScreen : public TeamStatesView {
  Q_OBJECT

 public:
  MinistryDetailLoaderScreen(foundation::ProviderContainer& container, qint64 ministryId,
                             QWidget* parent = nullptr);
  ~MinistryDetailLoaderScreen() override;

  enum class Shown { loading, ministry, publicCard, error };
  // What is shown now; with the directory fallback in place, what the fallback shows.
  Shown shown() const { return Shown(shownState()); }
  QWidget* content() const { return shownContent(); }

 private:
  foundation::ConsumerScope scope_;
  qint64 ministryId_;
};

}  // namespace halvoren
