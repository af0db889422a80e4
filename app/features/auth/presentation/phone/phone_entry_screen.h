// PhoneEntryScreen: "/auth/phone", where signing in and registering begin. It takes the phone number with its
// country and the user's agreement to three documents, asks for a sign-in code (PhoneEntryController) and
// then replaces itself by the step the answer's sign-in method names (phoneEntryDestination).
//
//   auto* screen = new PhoneEntryScreen(container, [](const QString& kind) { openLegalDocument(kind); });
//
// Keys: "phone-entry-field" (the PhoneField), "phone-entry-documents", "phone-entry-submit",
// "phone-entry-check", "phone-entry-banner", "phone-entry-note". The phone field takes the keyboard focus
// when shown; Enter submits when allowed. UI thread only; a reply arriving after the screen has gone
// navigates nowhere.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/auth/application/phone_entry_state.h"
#include "foundation/async/lifetime.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class AuthTopBarCheckButton;
class DocumentsCard;
class KitLabel;
class NetworkErrorBanner;
class PhoneField;
class PhoneEntryController;
class PrimaryButton;
class SignInPage;

class PhoneEntryScreen : public QWidget {
  Q_OBJECT

 public:
  using DocumentOpener = std::function<void(const QString& kind)>;

  PhoneEntryScreen(foundation::ProviderContainer& container, DocumentOpener openDocument,
                   QWidget* parent = nullptr);

  // Replaces the document opener (the route table sets one that knows the screen's language).
  void setDocumentOpener(DocumentOpener openDocument) { openDocument_ = std::move(openDocument); }
  PhoneField* phoneField() const { return phoneField_; }
  TextEditingController& phoneText() { return phone_; }
  // What the primary button, the check button, Enter and the banner's retry run.
  void submit();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<PhoneEntryController> controller() const;
  void apply(const PhoneEntryState& state);
  void refreshSubmitEnabled();
  QCoro::Task<> runSubmit();
  QCoro::Task<> pickCountry();
  void back();

  foundation::ProviderContainer& container_;
  DocumentOpener openDocument_;
  TextEditingController phone_;
  foundation::ConsumerScope scope_;
  SignInPage* page_;
  KitLabel* title_;
  PhoneField* phoneField_;
  DocumentsCard* documents_;
  NetworkErrorBanner* banner_;
  KitLabel* note_;
  PrimaryButton* submit_;
  AuthTopBarCheckButton* check_;
  QString lastPhone_;  // the text the last change reaction saw: caret moves alone change nothing
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
