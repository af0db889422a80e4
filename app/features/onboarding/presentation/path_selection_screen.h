// PathSelectionScreen: the "/onboarding/path" location, where a signed-in user without a workspace chooses
// how to join a community: the pending invitations ("onboarding-path-invitations", only while some are
// pending), a church link ("onboarding-path-church-link") or, for pastors, how to create a space
// ("onboarding-path-create-link"). "Log out" ("onboarding-path-logout") asks for confirmation first.
// Opened as "/onboarding/path?registered=1" right after registration, it first congratulates the user.
//
//   auto* screen = new PathSelectionScreen(container, /*registered=*/true);
//
// UI thread only. Destroying the screen drops a church link sheet's late answer; a sign-out already running
// goes on (the router then leaves onboarding).
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/di/consumer_scope.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class ActionCard;
class AuthTopBarIconButton;
class OnboardingFrame;

class PathSelectionScreen : public QWidget {
  Q_OBJECT

 public:
  PathSelectionScreen(foundation::ProviderContainer& container, bool registered, QWidget* parent = nullptr);
  ~PathSelectionScreen() override;

  bool registered() const { return registered_; }
  int invitationCount() const { return invitationCount_; }
  bool isLoggingOut() const { return loggingOut_; }
  OnboardingFrame* frame() const { return frame_; }

  // "Log out": the confirmation, then the sign-out when confirmed.
  void confirmLogout();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* buildBody();
  AuthTopBarIconButton* makeLogoutButton();
  void refreshLogoutButton();
  void rebuildCards();
  void retranslate();
  QCoro::Task<> runLogout();
  QCoro::Task<> runChurchLinkSheet();
  void push(const QString& location);

  foundation::ConsumerScope scope_;
  bool registered_;
  int invitationCount_ = 0;
  bool loggingOut_ = false;
  foundation::Lifetime lifetime_;

  OnboardingFrame* frame_;
  QPointer<AuthTopBarIconButton> logout_;
  QWidget* cardsBox_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
};

}  // namespace halvoren
