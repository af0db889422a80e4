// PhoneEntryController: asks the server to send a sign-in code for the typed phone number and keeps the
// outcome in PhoneEntryState. It never navigates and never throws: the screen passes the texts of its
// language and a callback that routes by the sign-in method of the answer.
//
//   auto controller = container.read(phoneEntryControllerProvider.notifier());
//   PhoneEntryTexts texts(l10n.signInPhoneInvalid(), …);
//   co_await controller->submit(phone_.text(), texts, [](QString e164, std::optional<QString> method) { … });
//
// phoneEntryControllerProvider is auto-disposed, so each visit of the phone entry starts afresh. UI thread
// only; a request still running when the controller is disposed changes nothing and calls nothing.
#pragma once

#include "app/features/auth/application/phone_entry_state.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <functional>

namespace halvoren {

// The failure texts of a code request, in the UI language.
struct PhoneEntryTexts {
  PhoneEntryTexts(QString invalidNumber, QString network, QString unreachable, QString rateLimit,
                  QString sendFailure)
      : invalidNumber(std::move(invalidNumber)),
        network(std::move(network)),
        unreachable(std::move(unreachable)),
        rateLimit(std::move(rateLimit)),
        sendFailure(std::move(sendFailure)) {}
  QString invalidNumber;
  QString network;
  QString unreachable;
  QString rateLimit;
  QString sendFailure;
};

class PhoneEntryController : public foundation::StateNotifier<PhoneEntryState> {
 public:
  // The number in E.164 form and the sign-in method the server chose (none for an empty reply).
  using SuccessCallback = std::function<void(QString e164, std::optional<QString> method)>;

  explicit PhoneEntryController(foundation::Ref& ref);

  // Does nothing unless state().canSubmit(phoneText).
  QCoro::Task<> submit(QString phoneText, PhoneEntryTexts texts, SuccessCallback onSuccess);
  void toggleConsent(int index, bool value);
  void setCountry(const Country& country);
  void clearInlineError();
  void consumeUnexpectedError();

 private:
  void applyError(const std::exception_ptr& error, const PhoneEntryTexts& texts);

  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierProvider<PhoneEntryController> phoneEntryControllerProvider;

}  // namespace halvoren
