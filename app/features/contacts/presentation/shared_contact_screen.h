// SharedContactScreen: "/contact-intro", opened from a contact card that somebody shared in a chat. It shows
// the person and asks to be introduced: the server opens the chat the two already share (in place of this
// screen), asks for the cross-church consent first (the consent step: the consent, an optional message and
// "Send request", which sends the version and hash of the exact consent sentence shown), or records a request
// the person has to confirm (the pending step). Every refusal shows in the banner of the current step; a
// stale consent also unticks it.
//
//   auto* screen = new SharedContactScreen(container, sharedContent);
//
// Keys: "shared-contact-card", "shared-contact-name", "shared-contact-send", "shared-contact-consent-step",
// "shared-contact-message-field", "shared-contact-send-request", "shared-contact-pending",
// "shared-contact-done", "shared-contact-error-banner". UI thread only; the container outlives the screen.
#pragma once

#include "app/core/people/contact_shared_content.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class ContactIntroException;
class ErrorBannerBox;
class HalvorenTextField;
class PrimaryButton;
class RebuiltScrollPage;

// The banner text of a refused introduction.
QString sharedContactErrorText(const ContactIntroException& failure, const QWidget* context);

class SharedContactScreen : public QWidget {
  Q_OBJECT

 public:
  enum class Step { card, consent, pending };

  SharedContactScreen(foundation::ProviderContainer& container, ContactSharedContent content,
                      QWidget* parent = nullptr);
  ~SharedContactScreen() override;

  QCoro::Task<> initiate(bool withConsent = false);
  void setConsentAccepted(bool accepted);

  Step step() const { return step_; }
  bool busy() const { return busy_; }
  bool consentAccepted() const { return accepted_; }
  const std::optional<QString>& errorText() const { return error_; }
  const std::optional<QString>& consentWorkspaceName() const { return consentWorkspace_; }
  QString displayName() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void update();
  void buildCardStep(QWidget* column, QVBoxLayout* layout);
  void buildConsentStep(QWidget* column, QVBoxLayout* layout);
  void buildPendingStep(QWidget* column, QVBoxLayout* layout);
  ErrorBannerBox* addBanner(QWidget* column, QVBoxLayout* layout);

  foundation::ProviderContainer& container_;
  ContactSharedContent content_;
  foundation::Lifetime lifetime_;
  RebuiltScrollPage* body_ = nullptr;
  TextEditingController message_;
  Step step_ = Step::card;
  bool busy_ = false;
  bool accepted_ = false;
  std::optional<QString> error_;
  std::optional<QString> consentWorkspace_;
  // The widgets of the step on show.
  ErrorBannerBox* banner_ = nullptr;
  PrimaryButton* button_ = nullptr;
  QWidget* consentView_ = nullptr;
  HalvorenTextField* messageField_ = nullptr;
};

}  // namespace halvoren
