// SettingsUpdatesScreen: which build runs and how this copy is updated.
// - Without an update channel (every Windows install, a Linux install that is no AppImage) no update is ever
//   offered here: the build card names "Download page" as the channel, and the store-only card's button
//   opens the product's download page in the browser.
// - With a channel (an AppImage) the build card names it, and a card between the two says what the update
//   check found: "Checking for updates…", "Version X is available" with "Update", the newest version, or that
//   the check failed; "Check now" checks again at once (and the folder's write check with it). Opening the
//   screen checks unless a recent result is known. "Update" is offered only where the driver's write check
//   lets it work; otherwise what it refused (no AppImage file, a folder that takes no file) shows in its
//   place with the download page. "Update" hands over to self-update, whose state shows below it; its
//   download's progress moves in place. The store card's caption says the page is the other way to new
//   versions, and its button stands only while the update's status does not offer the page itself.
//
//   adaptivePush(container, this, u"/settings/updates"_s);
//
// Keys: "settings-updates-version", "settings-updates-channel", "settings-updates-check-card",
// "settings-updates-status", "settings-updates-update", "settings-updates-check", the status view's
// "self-update-…", "settings-updates-store-card", "settings-updates-open". UI thread only.
#pragma once

#include "app/core/update/self_update/install_result.h"
#include "app/core/update/self_update/self_update_state.h"
#include "app/core/update/update_channel.h"
#include "app/core/update/update_check_controller.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class RebuiltScrollPage;
class SelfUpdateStatusView;

class SettingsUpdatesScreen : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsUpdatesScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~SettingsUpdatesScreen() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void buildCheckCard(QWidget* column, QVBoxLayout* layout);
  void check(bool force);
  QCoro::Task<> runUpdate();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  std::optional<UpdateChannel> channel_;
  UpdateCheckState check_;
  SelfUpdateState selfUpdate_;
  // What the driver's write check refuses before any download (no AppImage, a folder that takes no file).
  std::optional<InstallResult> preflight_;
  bool updating_ = false;
  bool built_ = false;
  RebuiltScrollPage* body_ = nullptr;
  // Of the page shown: the update's status view, and whether it offers the download page itself.
  QPointer<SelfUpdateStatusView> statusView_;
  bool offersDownloadPage_ = false;
};

}  // namespace halvoren
