// SettingsScreen: the root of the settings area: a search row, the user's header, the cards of rows that
// open every other settings screen, and the version footer, under a top bar with the QR and Edit controls
// that turns into the search field while the user searches.
//
//   auto* list = new SettingsScreen(container, this);
//   list->setOnSelectSection([pane](SettingsSection s) { pane->select(s); });   // two-pane layout only
//   list->setSelectedSection(SettingsSection::privacy);
//   list->setActive(false);                               // leaving the tab closes the search
//
// In the single-pane layout (no section callback) a section row pushes its route; otherwise it asks the pane
// and its row is highlighted. Keys: "settings-screen", "settings-card-N", "settings-row-…",
// "settings-version-footer", "settings-search-empty", "settings-qr", "settings-edit".
// UI thread only; the container outlives the screen.
#pragma once

#include "app/features/settings/domain/settings_section.h"
#include "app/features/settings/presentation/settings_rows.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class ListSearchController;
class RebuiltScrollPage;
class ScrollToTopBinding;

class SettingsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void setActive(bool active);
  void setOnSelectSection(std::function<void(SettingsSection)> onSelectSection);
  void setSelectedSection(std::optional<SettingsSection> section);

  ListSearchController* search() const { return search_; }
  // The cards shown now, after the search.
  const QList<SettingsCardSpec>& shownCards() const { return shown_; }
  // The footer's text, none while it is hidden.
  std::optional<QString> footerText() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void rebuildTopBar();
  QWidget* buildRow(const SettingsRowEntry& entry, QWidget* parent);
  QWidget* buildHeader(QWidget* parent);
  void openRow(const SettingsRowEntry& entry);
  void openPush(const QString& location);
  void openSupportLink(const QString& url);
  QCoro::Task<> confirmAndLogout();
  void copyVersion();
  SettingsListInputs inputs() const;

  foundation::ConsumerScope scope_;
  ListSearchController* search_ = nullptr;
  RebuiltScrollPage* body_ = nullptr;
  ScrollToTopBinding* binding_ = nullptr;
  QWidget* idleControls_ = nullptr;
  QWidget* bar_ = nullptr;
  QVBoxLayout* contentLayout_ = nullptr;
  bool active_ = false;
  std::function<void(SettingsSection)> onSelectSection_;
  std::optional<SettingsSection> selected_;
  QList<SettingsCardSpec> shown_;
};

}  // namespace halvoren
