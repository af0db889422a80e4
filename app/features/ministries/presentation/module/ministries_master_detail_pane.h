// MinistriesMasterDetailPane: the ministries tab of the home shell. On a narrow window it is the module screen
// alone (centred, at most 880 px wide); on a wide one too while the list has no value yet or is empty.
// Otherwise the ministries list is the 360 px master and the detail pane beside it shows, with a navigator of
// its own, the selected ministry's page, an open directory card (the ministry's page for a member's card, else
// its public page), the create form, or the "Select a ministry" placeholder. The detail screens come from the
// ministries pane route table ("/ministries/<id>" with the Ministry or the card, "/ministries/create"), so what
// a location opens in the pane is decided in one place. registerMinistriesHomePane puts it in the home shell's
// pane registry under the ministries module.
//
//   registerMinistriesHomePane(*registry);    // start-up, with the other panes
//   pane->select(42);                         // what a tapped ministry does in the two-pane layout
//
// At most one of selection, create form and card is shown; a new slot key ("ministries-pane-<id>",
// "ministries-pane-card-<id>", "ministries-pane-create", "ministries-pane-empty") starts a fresh detail
// navigator, the same key keeps what was pushed inside the pane. The selection is by id: a ministry that
// leaves the list gives the placeholder, and newer fields of the open one (a sync, an edit) rebuild the
// detail's root page from them under the pages pushed over it. The master stays collapsed only while a listed
// ministry is shown. An open ministry follows the window across the two-pane width (PaneWidthHandover):
// narrowing puts it on its own page, widening takes that page back into the detail. UI thread only.
#pragma once

#include "app/core/teams/panes/team_master_detail_pane.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/features/ministries/domain/ministry.h"

#include "foundation/reactive/async_value.h"
#include "halvoren_api/model/ministries_models.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class MinistriesListScreen;
class MinistriesModuleScreen;

class MinistriesMasterDetailPane : public TeamMasterDetailPane, public HomePane {
  Q_OBJECT

 public:
  explicit MinistriesMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~MinistriesMasterDetailPane() override;

  void applyInputs(const HomePaneInputs& inputs) override;

  void select(qint64 ministryId);
  void compose();
  void openCard(std::shared_ptr<const api::MinistryDirectoryCard> card);
  void clear() override;

  std::optional<qint64> selectedId() const { return selected_; }
  // The selected ministry when it is in the current list.
  std::optional<qint64> matchedId() const;
  bool composing() const { return composing_; }
  // The detail's slot key.
  QString paneKey() const;
  MinistriesModuleScreen* moduleScreen() const { return module_; }
  MinistriesListScreen* master() const { return master_; }

 protected:
  bool showsListedItem() const override { return matched() != nullptr; }
  std::optional<PaneItemPage> openItemPage() const override;
  bool adoptPage(const foundation::RouteState& page) override;

 private:
  void onMinistries(const foundation::AsyncValue<QList<Ministry>>& value);
  void rebuildDetail();
  QWidget* buildRoot();
  const Ministry* matched() const;

  QList<Ministry> ministries_;
  std::optional<qint64> selected_;
  bool composing_ = false;
  std::shared_ptr<const api::MinistryDirectoryCard> card_;
  MinistriesModuleScreen* module_ = nullptr;
  MinistriesListScreen* master_ = nullptr;
  // The ministry the detail's root was built from.
  std::optional<Ministry> shown_;
};

void registerMinistriesHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
