// MyProfileScreen: "/settings/profile" and the my-profile section of the settings pane: the signed-in user's
// own profile as others see it: photo, name, bio, then phone, username and birthday with copy actions, and
// an "Edit" pill that opens the profile editor ("/settings/edit") beside it in the pane.
//
//   auto* screen = new MyProfileScreen(container, onClose);   // onClose: the pane's close; empty: a route
//
// Reads only; it redraws whenever the own profile changes, so a saved edit shows at once. Keys:
// "my-profile-screen", "my-profile-edit", "my-profile-avatar", "my-profile-name", "my-profile-bio",
// "my-profile-phone", "my-profile-username", "my-profile-username-copy", "my-profile-birthday". UI thread
// only; the container outlives the screen.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "halvoren_api/model/users_models.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class AuthTopBar;
class RebuiltScrollPage;
struct ScrollPage;

// The first name, then the trimmed last name when there is one.
QString myProfileDisplayName(const api::UserProfileResponse& profile);
// With `showMiddleName` and a middle name: first, middle and last name; otherwise the display name.
QString myProfileHeadlineName(const api::UserProfileResponse& profile, bool showMiddleName);

class MyProfileScreen : public QWidget {
  Q_OBJECT

 public:
  MyProfileScreen(foundation::ProviderContainer& container, std::function<void()> onClose = {},
                  QWidget* parent = nullptr);

 private:
  void render();
  void addProfileHead(const ScrollPage& page, const api::UserProfileResponse& profile);
  void addProfileRows(const ScrollPage& page, const api::UserProfileResponse& profile);
  void copy(const QString& text);

  foundation::ConsumerScope scope_;
  std::function<void()> onClose_;
  AuthTopBar* topBar_ = nullptr;
  RebuiltScrollPage* body_ = nullptr;
  std::optional<api::UserProfileResponse> shown_;
  int shownState_ = -1;
};

}  // namespace halvoren
