// EventsMasterDetailPane: the events module of the home shell. On a narrow window it is the events list alone
// (centred, at most 600 px wide), where a row pushes the event's page over the window. In the two-pane layout
// the list is the 360 px master and, beside it, the detail pane with a navigator of its own shows "Select an
// event" or the selected event's page; a session opened from that page stays in the pane (the events pane
// route table). registerEventsHomePane puts it in the home shell's pane registry under the events module.
//
//   registerEventsHomePane(*registry);   // start-up, with the other panes
//   pane->select(event);                 // what a row does in the two-pane layout
//
// Each selection starts the detail with a fresh navigator ("events-pane-<id>", "events-pane-empty" without
// one); back pops the pane's pages, then clears the selection (which also un-collapses the list), then passes
// to the shell. A lone published event is opened once for the pane's life. The open event follows the window
// across the two-pane width (PaneWidthHandover): narrowing puts it on its own page, as a narrow window's row
// opens it, widening takes that page back into the detail. UI thread only.
#pragma once

#include "app/core/navigation/panes/module_pane_pages.h"
#include "app/features/events/domain/event.h"
#include "app/features/home/application/home_pane_registry.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/route.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

struct PaneItemPage;

class EventsModuleScreen;

class EventsMasterDetailPane : public QWidget, public HomePane {
  Q_OBJECT

 public:
  static constexpr int kMasterWidth = 360;
  static constexpr int kModuleMaxWidth = 600;

  explicit EventsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~EventsMasterDetailPane() override;

  void applyInputs(const HomePaneInputs& inputs) override;
  void setOnCollapsedChanged(std::function<void(bool)> onCollapsedChanged) {
    pages_.setOnCollapsedChanged(std::move(onCollapsedChanged));
  }

  void select(const Event& event);
  void clear();
  void toggleCollapsed();

  const std::optional<Event>& selected() const { return selected_; }
  bool collapsed() const { return pages_.collapsed(); }
  QString paneKey() const { return pages_.itemKey(selectedId()); }
  bool showsPanes() const { return pages_.twoPane(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::optional<qint64> selectedId() const;
  void rebuildDetail();
  void updateLists();
  QWidget* buildRoot();
  std::optional<PaneItemPage> openItemPage() const;
  bool adoptPage(const foundation::RouteState& page);

  foundation::ConsumerScope scope_;
  std::optional<Event> selected_;
  bool autoOpenConsumed_ = false;
  EventsModuleScreen* single_ = nullptr;
  EventsModuleScreen* master_ = nullptr;
  ModulePanePages pages_;
};

void registerEventsHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
