// TeamMasterDetailPane: the frame of a team module in the home shell's module slot (groups, ministries). On a
// narrow window, and on a wide one while the feature's list has nothing to show, it is the module screen
// alone (narrow: centred, at most `moduleMaxWidth` wide). Otherwise the list is the master on the left and
// the detail beside it shows, with a navigator of its own, what the feature puts there under a slot key. The
// master stays collapsed only while a listed item is shown; otherwise it is expanded right after the change.
// An item open in the detail follows the window across the two-pane width (PaneWidthHandover). The feature's
// pane derives from it: it keeps its own selection, builds the detail's root and names the item's page.
//
//   class MinistriesMasterDetailPane : public TeamMasterDetailPane, public HomePane { … };
//   setScreens(module, master);                     // in the feature's constructor
//   showDetailRoot(u"ministries-pane-42"_s, root, /*collapsible=*/true);
//   startHandover();                                // once the first detail is shown
//
// UI thread only; the container outlives the pane.
#pragma once

#include "app/core/navigation/panes/module_pane_pages.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/route.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

struct PaneItemPage;

struct TeamPaneLayout {
  // The prefix of the frame's keys ("groups-pane").
  QString key;
  // The slot key of the placeholder ("groups-pane-empty").
  QString emptyKey;
  int masterWidth = 360;
  int moduleMaxWidth = 880;
};

class TeamMasterDetailPane : public QWidget {
  Q_OBJECT

 public:
  ~TeamMasterDetailPane() override;

  void setOnCollapsedChanged(std::function<void(bool)> onCollapsedChanged) {
    pages_.setOnCollapsedChanged(std::move(onCollapsedChanged));
  }
  void toggleCollapsed();
  // Shows the placeholder and the master.
  virtual void clear() = 0;

  bool collapsed() const { return pages_.collapsed(); }
  // Whether the master-detail layout is shown (else the module screen alone).
  bool showsPanes() const { return twoPane_.value_or(false) && hasList_; }
  PaneNavigatorHost* detailHost() const { return pages_.frame().host(); }
  AdaptiveTwoPane* panes() const { return pages_.frame().panes(); }

 protected:
  TeamMasterDetailPane(foundation::ProviderContainer& container, TeamPaneLayout layout, QWidget* parent);

  // `module` on the narrow page (made a child of narrowPage()), `master` beside the detail (a child of
  // framePage()).
  void setScreens(QWidget* module, QWidget* master);
  void startHandover();
  // The pane's part of the shell's inputs: the handover and the detail's back go with the pane on show.
  void setPaneActive(bool active);
  bool paneActive() const { return pages_.active(); }
  // Whether the feature's list has an item to show (the two panes need one).
  void setHasList(bool hasList) { hasList_ = hasList; }
  bool hasList() const { return hasList_; }

  // A new navigator around `root` under `key`; the placeholder's key gives a detail without an item.
  void showDetailRoot(const QString& key, QWidget* root, bool collapsible);
  const QString& hostKey() const { return hostKey_; }
  void expandIfNothingSelected();
  void applyLayout();

  ModulePanePages& pages() { return pages_; }
  foundation::ConsumerScope& scope() { return scope_; }
  const TeamPaneLayout& paneLayout() const { return layout_; }

  // A listed item is shown in the detail.
  virtual bool showsListedItem() const = 0;
  virtual std::optional<PaneItemPage> openItemPage() const = 0;
  virtual bool adoptPage(const foundation::RouteState& page) = 0;

  void resizeEvent(QResizeEvent* event) override;

 private:
  void closeDetail() { clear(); }

  foundation::ConsumerScope scope_;
  TeamPaneLayout layout_;
  ModulePanePages pages_;
  QWidget* module_ = nullptr;
  bool hasList_ = false;
  std::optional<bool> twoPane_;
  QString hostKey_;
};

}  // namespace halvoren
