// CalendarMasterDetailPane: the calendar tab of the home shell. On a narrow window it is the calendar module
// screen alone (centred, at most 600 px wide), where a tile opens the event's page over the window. In the
// two-pane layout the module screen is the 360 px master and the detail pane beside it, with a navigator of
// its own, shows the agenda of the week from the selected day or, once an occurrence is selected, its event
// page; the event form and the sync screen opened from there stay in the pane (the calendar pane route table).
// registerCalendarHomePane puts it in the home shell's pane registry under the calendar module.
//
//   registerCalendarHomePane(*registry);   // start-up, with the other panes
//   pane->select(occurrence);              // what a tapped tile does in the two-pane layout
//
// Each selection starts the detail with a fresh navigator ("calendar-pane-<occurrenceId>", or
// "calendar-pane-agenda" without one: the pages of ModulePanePages, keyed by the occurrence); back pops the
// pane's pages, then clears the selection, then passes to the shell. The selection and the collapsed master
// live as long as the pane; the open event follows the window across the two-pane width (PaneWidthHandover):
// narrowing puts it on its own page, as a narrow window's tile opens it, widening takes that page back into
// the detail. UI thread only.
#pragma once

#include "app/core/navigation/panes/module_pane_pages.h"
#include "app/features/calendar/domain/calendar_occurrence.h"
#include "app/features/home/application/home_pane_registry.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/route.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

struct PaneItemPage;

class CalendarModuleScreen;

class CalendarMasterDetailPane : public QWidget, public HomePane {
  Q_OBJECT

 public:
  static constexpr int kMasterWidth = 360;
  static constexpr int kModuleMaxWidth = 600;

  explicit CalendarMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~CalendarMasterDetailPane() override;

  void applyInputs(const HomePaneInputs& inputs) override;
  void setOnCollapsedChanged(std::function<void(bool)> onCollapsedChanged) {
    pages_.setOnCollapsedChanged(std::move(onCollapsedChanged));
  }

  void select(const CalendarOccurrence& occurrence);
  void clear();
  void toggleCollapsed();

  const std::optional<CalendarOccurrence>& selected() const { return selected_; }
  bool collapsed() const { return pages_.collapsed(); }
  QString paneKey() const;
  bool showsPanes() const { return pages_.twoPane(); }
  CalendarModuleScreen* narrowScreen() const { return single_; }
  CalendarModuleScreen* master() const { return master_; }
  PaneNavigatorHost* detailHost() const { return pages_.frame().host(); }
  PaneNavigatorController* paneController() const { return pages_.frame().pane(); }
  AdaptiveTwoPane* panes() const { return pages_.frame().panes(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildDetail();
  QWidget* buildRoot();
  std::optional<PaneItemPage> openItemPage() const;
  bool adoptPage(const foundation::RouteState& page);

  foundation::ConsumerScope scope_;
  std::optional<CalendarOccurrence> selected_;
  CalendarModuleScreen* single_ = nullptr;
  CalendarModuleScreen* master_ = nullptr;
  ModulePanePages pages_;
};

void registerCalendarHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
