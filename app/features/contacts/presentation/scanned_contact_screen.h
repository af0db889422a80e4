// ScannedContactScreen: "/contacts/scan-join/:token", where a scanned or linked scan token leads. It resolves
// the token to a person and offers the one action that fits: message a person who shares a workspace with
// the user, connect with a guest of the user's own church (its consent line shown beside the button), or
// join the person's church as a guest after ticking its documents. Every road ends in a chat id: popped to
// the scanner as the result when there is one below, else the chat is opened by navigation. A signed-out
// visitor is asked to sign in and comes back here.
//
//   auto* screen = new ScannedContactScreen(container, token);
//
// Keys: "scan-contact-loading", "scan-contact-resolve-error", "scan-contact-scan-again", "scan-contact-name",
// "scan-contact-username", "scan-contact-guest-line", "scan-contact-connect-consent", "scan-join-cta-hint",
// "scan-contact-primary", "scan-contact-no-church", "scan-contact-error-banner", "scan-join-preview-retry",
// "scan-join-consent-<kind>", "scan-contact-message-field", "scan-join-submit", "scan-join-open-chat",
// "scan-join-later", "scan-join-sign-in". UI thread only; the container outlives the screen.
#pragma once

#include "app/features/contacts/data/scan_token_exception.h"
#include "app/features/contacts/domain/scan_token_records.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class RebuiltScrollPage;
class TextEditingController;

class ScannedContactScreen : public QWidget {
  Q_OBJECT

 public:
  enum class Step { resolving, card, consent, joined };

  ScannedContactScreen(foundation::ProviderContainer& container, QString token, QWidget* parent = nullptr);
  ~ScannedContactScreen() override;

  Step step() const { return step_; }
  bool busy() const { return busy_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  const QSet<QString>& tickedKinds() const { return ticked_; }
  // The consent text shown beside the connect button; none when the card offers no connect.
  std::optional<QString> connectConsentText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QCoro::Task<> resolve();
  void render();
  void buildCard(QVBoxLayout* column);
  void buildConsent(QVBoxLayout* column);
  void addConsentDocuments(QVBoxLayout* column, const ScanJoinPreview& preview);
  void addJoinForm(QVBoxLayout* column, const ScanResolution& resolution, const ScanJoinPreview& preview);
  void buildJoined(QVBoxLayout* column);
  void buildSignIn(QVBoxLayout* column);
  void buildResolveError(QVBoxLayout* column);
  void addErrorBanner(QVBoxLayout* column);
  void onPrimary();
  void toggle(const QString& kind, bool value);
  bool canSubmit(const ScanJoinPreview& preview) const;
  QList<ScanJoinDoc> consentsToSubmit(const ScanJoinPreview& preview) const;
  QCoro::Task<> join(ScanResolution resolution, ScanJoinPreview preview);
  QCoro::Task<> connectToMyGuest(ScanResolution resolution);
  QCoro::Task<> openSharedChat(qint64 userId);
  QCoro::Task<> openChat(qint64 chatId);
  void signIn();
  QString displayName() const;
  std::optional<ScanJoinPreviewKey> previewKey() const;

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  QString token_;
  Step step_ = Step::resolving;
  std::optional<ScanResolution> resolution_;
  std::optional<ScanTokenException> resolveFailure_;
  QSet<QString> ticked_;
  TextEditingController* message_ = nullptr;
  bool busy_ = false;
  std::optional<QString> errorText_;
  std::optional<qint64> joinedChatId_;
  bool resolveStarted_ = false;
  std::optional<ScanJoinPreviewKey> watchedPreview_;
  RebuiltScrollPage* body_ = nullptr;
};

}  // namespace halvoren
