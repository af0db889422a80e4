// InvitationInboxScreen: the "/onboarding/invitations" location, the workspace invitations waiting for a
// signed-in user without a workspace. Each invitation is a card ("invitation-inbox-item-<workspace id>") that
// opens its acceptance page "/invite/<token>"; "Continue without joining" ("invitation-inbox-continue") goes
// to the path selection. With exactly one invitation the screen goes straight to its acceptance page, once
// per visit; with none, or when the request fails, it shows "No pending invitations"
// ("invitation-inbox-empty").
//
//   auto* inbox = new InvitationInboxScreen(container);
//
// UI thread only. Destroying the screen cancels a pending automatic opening.
#pragma once

#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtWidgets/QWidget>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class OnboardingFrame;

class InvitationInboxScreen : public QWidget {
  Q_OBJECT

 public:
  using Invites = QList<api::MyWorkspaceInviteResponse>;

  explicit InvitationInboxScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~InvitationInboxScreen() override;

  bool autoRouted() const { return autoRouted_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void render();
  QWidget* buildList(const Invites& invites);
  QWidget* buildEmpty();
  QWidget* buildProgress(const QString& key);
  QWidget* continueLink(QWidget* parent);
  void autoRoute(const QString& token);

  foundation::ConsumerScope scope_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::AsyncValue<Invites> invites_;
  bool autoRouted_ = false;
  foundation::Timer autoRoute_;

  OnboardingFrame* frame_;
  QWidget* body_;
  QWidget* content_ = nullptr;
};

}  // namespace halvoren
