// WorkspaceInviteAcceptScreen: "/invite/:token", a workspace invite link (also reached from the home banner).
// It loads the invite's public preview and shows, by its state and the session: a spinner, the reason an
// invite can no longer be used, a retry view, a sign-in invitation for a signed-out visitor (who comes back
// here after signing in), "already a member", or the workspace's join documents with the Join actions (the
// button under the documents and the check at the end of the top bar). Accepting sends the accepted documents
// as consents, resolves the session's workspace again and ends on the registration outcome.
//
//   auto* screen = new WorkspaceInviteAcceptScreen(container, token);
//
// Keys: "ws-invite-loading", "ws-invite-terminal", "ws-invite-terminal-exit", "ws-invite-retry",
// "ws-invite-sign-in", "ws-invite-already-member", "ws-invite-docs-loading", "ws-invite-consent-<kind>",
// "ws-invite-error-banner", "ws-invite-accept-button", "ws-invite-accept-check". UI thread only; the
// container outlives the screen.
#pragma once

#include "app/features/membership/domain/join_document.h"
#include "app/features/membership/domain/workspace_invite_preview.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class ErrorBannerBox;
class RebuiltScrollPage;

class AuthTopBar;
class AuthTopBarCheckButton;
class DocumentsCard;
class KitLabel;
class PrimaryButton;

class WorkspaceInviteAcceptScreen : public QWidget {
  Q_OBJECT

 public:
  WorkspaceInviteAcceptScreen(foundation::ProviderContainer& container, QString token,
                              QWidget* parent = nullptr);
  ~WorkspaceInviteAcceptScreen() override;

  const QSet<QString>& acceptedKinds() const { return accepted_; }
  const std::optional<WorkspaceInviteErrorReason>& acceptError() const { return error_; }
  bool submitting() const { return submitting_; }
  void toggle(const QString& kind, bool value);
  QCoro::Task<> accept();
  QCoro::Task<> back();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class View { loading, terminal, retry, signIn, alreadyMember, documentsLoading, form };
  enum class RetryTarget { preview, documents };

  void render();
  void rebuild(View view, const QString& text);
  void buildTerminal(QVBoxLayout* column, const QString& text);
  void buildRetry(QVBoxLayout* column, const QString& text);
  void buildHeading(QVBoxLayout* column);
  void buildForm(QVBoxLayout* column);
  void updateForm();
  void updateTrailing();
  void signIn();
  bool canAccept() const;
  QString workspaceName() const;

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  QString token_;
  QSet<QString> accepted_;
  bool submitting_ = false;
  std::optional<WorkspaceInviteErrorReason> error_;
  std::optional<WorkspaceInvitePreview> preview_;
  std::optional<QList<JoinDocument>> documents_;
  RetryTarget retryTarget_ = RetryTarget::preview;
  QString watchedSlug_;

  std::optional<View> shownView_;
  QString shownText_;
  std::optional<WorkspaceInvitePreview> shownPreview_;
  AuthTopBar* topBar_ = nullptr;
  AuthTopBarCheckButton* check_ = nullptr;
  RebuiltScrollPage* body_ = nullptr;
  QVBoxLayout* formColumn_ = nullptr;
  QWidget* cardSlot_ = nullptr;
  DocumentsCard* card_ = nullptr;
  ErrorBannerBox* banner_ = nullptr;
  PrimaryButton* acceptButton_ = nullptr;
};

// The banner text of a failed accept.
QString workspaceInviteAcceptErrorText(WorkspaceInviteErrorReason reason, const QWidget* context);

}  // namespace halvoren
