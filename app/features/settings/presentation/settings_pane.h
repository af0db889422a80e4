// SettingsMasterDetailPane: the settings module of the home shell. In a narrow window it is the settings list
// alone; in the two-pane layout the list (360 px) sits on the left and the right side shows the selected
// section, and every settings screen opened from the list, on a navigator of its own, or "Select a section".
//
//   registerSettingsHomePane(*registry);       // start-up, with the other panes
//   pane->select(SettingsSection::privacy);    // what a section row does in the two-pane layout
//
// Each selection gets a fresh detail navigator (keyed "settings-pane-<section>", "settings-pane-empty"), so
// the screens pushed above the previous section are gone; the section's screen is keyed
// "settings-section-<section>" and closes the section on its back. Back pops the detail's pages first, then
// clears the selection; clearing unfolds the list and tells the shell. A pane built while another is still
// in the shell (the window's texts built again in another language) opens the section that one had open.
// UI thread only.
#pragma once

#include "app/core/navigation/panes/module_pane_pages.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/features/settings/domain/settings_section.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class SettingsScreen;

class SettingsMasterDetailPane : public QWidget, public HomePane {
  Q_OBJECT

 public:
  explicit SettingsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~SettingsMasterDetailPane() override;

  void applyInputs(const HomePaneInputs& inputs) override;
  void setOnCollapsedChanged(std::function<void(bool)> onCollapsedChanged) {
    pages_.setOnCollapsedChanged(std::move(onCollapsedChanged));
  }

  void select(SettingsSection section);
  void clear();
  void toggleCollapsed();

  std::optional<SettingsSection> selected() const { return selected_; }
  // What the panes in the shell share of the selection.
  struct Selection;
  bool collapsed() const { return pages_.collapsed(); }
  SettingsScreen* list() const { return list_; }
  PaneNavigatorController* paneNavigator() const { return pages_.frame().pane(); }
  PaneBackHandler* backHandler() const { return pages_.frame().back(); }
  // "settings-pane-<section>" or "settings-pane-empty".
  QString paneKey() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyLayout();
  void rebuildDetail();
  QWidget* buildRoot();

  foundation::ConsumerScope scope_;
  std::shared_ptr<Selection> selection_;
  std::optional<SettingsSection> selected_;
  bool active_ = false;
  std::optional<bool> twoPane_;
  QString shownKey_;

  SettingsScreen* list_ = nullptr;
  // The list beside the detail; the frame shows the detail alone on a narrow window itself, so the
  // pages stay on the two-pane one.
  ModulePanePages pages_{this};
};

void registerSettingsHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
