// MyQrScreen: "/settings/qr", the user's own QR card with a live scan token, so that someone who scans it
// with the client opens the scanned-contact flow; the share button (in the top bar once the profile is
// loaded, and under the card) opens the share-contact sheet. While the screen is shown the token is minted
// again shortly before it expires and the code follows; leaving drops the token and its timer. Without a
// token (still minting, or minting failed) the card holds the plain profile link.
//
//   auto* screen = new MyQrScreen(container);
//
// Keys: "my-qr-loading", "my-qr-error", "my-qr-share", "my-qr-share-link". UI thread only; the container
// outlives the screen.
#pragma once

#include "halvoren_api/model/users_models.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class AuthTopBar;
class ProfileQrCard;
class RebuiltScrollPage;

// The card's side for the width available inside the screen's padding: that width less 40, kept between
// 0 and 280.
int myQrCardSize(double availableWidth);

class MyQrScreen : public QWidget {
  Q_OBJECT

 public:
  explicit MyQrScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  ProfileQrCard* card() const { return card_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();
  void updateToken();
  void openShareSheet();

  foundation::ConsumerScope scope_;
  AuthTopBar* topBar_ = nullptr;
  RebuiltScrollPage* body_ = nullptr;
  ProfileQrCard* card_ = nullptr;
  std::optional<api::UserProfileResponse> profile_;
  std::optional<api::UserProfileResponse> shownProfile_;
  bool shownError_ = false;
  int shownSize_ = -1;
};

}  // namespace halvoren
