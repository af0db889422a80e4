// AcceptInviteScreen: "/i/:token", a chat invite link. It loads the invite's preview and shows, by its state
// and the session: a spinner, a terminal text (unknown, expired, used up or revoked link), a retry view, a
// sign-in invitation for a signed-out visitor, or the accept form — with the consent document and its two
// boxes when the invite asks for consent. Joining opens the chat in place of this screen.
//
//   auto* screen = new AcceptInviteScreen(container, token, this);
//
// Keys: "invite-loading", "invite-terminal", "invite-retry", "invite-sign-in", "invite-consent-document",
// "invite-consent-ordinary", "invite-consent-special", "invite-error-banner", "invite-accept-button". UI
// thread only; the container outlives the screen.
#pragma once

#include "app/features/chat/data/chat_error_reason.h"
#include "app/features/chat/domain/chat_invite_preview.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class ErrorBannerBox;
class RebuiltScrollPage;

class DocumentConsent;
class KitLabel;
class PrimaryButton;

class AcceptInviteScreen : public QWidget {
  Q_OBJECT

 public:
  AcceptInviteScreen(foundation::ProviderContainer& container, QString token, QWidget* parent = nullptr);
  ~AcceptInviteScreen() override;

  bool ordinaryConsent() const { return ordinary_; }
  bool specialConsent() const { return special_; }
  const std::optional<ChatErrorReason>& acceptError() const { return acceptError_; }
  void setConsent(bool ordinary, bool special);
  QCoro::Task<> accept();
  QCoro::Task<> back();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class View { loading, terminal, retry, signIn, form };

  void render();
  void rebuild(View view, const QString& text);
  void buildHeading(QVBoxLayout* column, const ChatInvitePreview& preview);
  void buildForm(QVBoxLayout* column, const ChatInvitePreview& preview);
  void updateForm();
  bool accepting() const;
  void signIn();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  QString token_;
  bool ordinary_ = false;
  bool special_ = false;
  std::optional<ChatErrorReason> acceptError_;
  std::optional<ChatInvitePreview> preview_;

  std::optional<View> shownView_;
  QString shownText_;
  std::optional<ChatInvitePreview> shownPreview_;
  RebuiltScrollPage* body_ = nullptr;
  DocumentConsent* ordinaryBox_ = nullptr;
  DocumentConsent* specialBox_ = nullptr;
  ErrorBannerBox* banner_ = nullptr;
  PrimaryButton* acceptButton_ = nullptr;
};

}  // namespace halvoren
