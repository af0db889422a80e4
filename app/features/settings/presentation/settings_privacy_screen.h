// SettingsPrivacyScreen: "/settings/privacy", the privacy section: who sees the user's online status (three
// options, the chosen one checked) and three switches for what others see of the user. Each tap changes the
// setting at once through userPrivacyControllerProvider; a failure says so in a toast and the screen follows
// the settings as they are read again.
//
//   auto* screen = new SettingsPrivacyScreen(container, [pane] { pane->clearSelection(); });
//
// With onClose the back action runs it (the settings pane's detail); without, it leaves by popOrHome.
// Keys: "settings-privacy-screen", "settings-privacy-loading", "settings-privacy-error",
// "settings-privacy-retry", "settings-privacy-presence-<all|contacts|nobody>" (its check mark: the same key
// with "-check"), "settings-privacy-birth-year", "settings-privacy-patronymic", "settings-privacy-phone"
// (their switches: the same key with "-switch"). UI thread only; the container outlives the screen.
#pragma once

#include "app/features/settings/domain/presence_visibility.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <array>
#include <functional>

class QVBoxLayout;

namespace halvoren {

class HalvorenSwitch;
class PrivacyGlyphView;
class RebuiltScrollPage;

namespace api {
struct UserPrivacyResponse;
}

class SettingsPrivacyScreen : public QWidget {
  Q_OBJECT

 public:
  SettingsPrivacyScreen(foundation::ProviderContainer& container, std::function<void()> onClose = {},
                        QWidget* parent = nullptr);

 private:
  enum Toggle { birthYear, patronymic, phone, toggleCount };

  void render();
  void buildBody(QVBoxLayout* column);
  void buildError(QVBoxLayout* column);
  void showSettings(const api::UserPrivacyResponse& settings);
  void select(PresenceVisibility visibility);
  void toggle(Toggle which, bool on);

  foundation::ConsumerScope scope_;
  std::function<void()> onClose_;
  RebuiltScrollPage* body_ = nullptr;
  // The widgets of the settings page while it is on screen, updated in place so that the page keeps its
  // scroll position as settings change.
  bool settingsShown_ = false;
  std::array<PrivacyGlyphView*, 3> checks_{};
  std::array<HalvorenSwitch*, toggleCount> switches_{};
};

}  // namespace halvoren
