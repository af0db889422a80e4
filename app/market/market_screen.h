// MarketScreen: the "/market" location, where a signed-out user arrives (after the splash, after signing out,
// when the session was ended by the server, or when a signed-out user asks for a screen that needs a
// session).
//
// It shows the brand and four ways on: "Sign in" ("welcome-sign-in"), "Enter a church link"
// ("welcome-church-link"), "Return to <church>" ("welcome-return-church", only when a church page was opened
// before) and the pastor's "Create a space" ("welcome-create-space"). Signing in from here remembers the last
// church, so the user lands on its page once signed in. When the session was ended for the user, a warning
// toast ("session-end-notice") says why, once, after the first frame; otherwise, when the system's credential
// store cannot be used, a warning toast ("sign-in-not-remembered-notice") says once that the sign-in will not
// be remembered.
//
// Two looks: on windows in the tablet layout (the desktop's usual case) the night backdrop with light brand
// texts; below it the app's page background with the kit's text colours.
//
//   auto* landing = new MarketScreen(container);     // the "/market" row
//
// UI thread only. Destroying the screen cancels the pending toast and a church link sheet's late answer.
#pragma once

#include "app/core/preferences/last_vitrine_store.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class KitLabel;
class KitTextButton;
class PrimaryButton;
class SecondaryDoorButton;

class MarketScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnMaxWidth = 480;

  explicit MarketScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~MarketScreen() override;

  bool usesTabletLook() const { return tabletLook_; }
  const std::optional<VitrineMemory>& lastChurch() const { return lastChurch_; }

  void signIn();
  void openChurchLink();
  void returnToChurch();
  void createSpace();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildTexts(QWidget* columnBox, QVBoxLayout* column);
  void buildDoors(QWidget* columnBox, QVBoxLayout* column);
  QCoro::Task<> runChurchLinkSheet();
  void push(const QString& location);
  void applyLook();
  void retranslate();

  foundation::ConsumerScope scope_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer firstFrame_;
  std::optional<VitrineMemory> lastChurch_;
  bool tabletLook_ = false;
  foundation::Lifetime lifetime_;

  KitLabel* title_;
  KitLabel* tagline_;
  PrimaryButton* signIn_;
  SecondaryDoorButton* churchLink_;
  QWidget* returnGap_;
  SecondaryDoorButton* returnChurch_;
  KitTextButton* createSpace_;
};

}  // namespace halvoren
