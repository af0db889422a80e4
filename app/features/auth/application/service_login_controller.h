// ServiceLoginController: signs a service account (an app reviewer's) in with its phone and password, with
// no code step. Failures become ServiceLoginState fields; it never navigates and never throws.
//
//   auto controller = container.read(serviceLoginControllerProvider(phone).notifier());
//   ServiceLoginTexts texts(l10n.signInServiceTooMany(), l10n.signInServiceWrongPassword(),
//   l10n.signInNetwork()); co_await controller->submit(password, texts, [this] { router->go(u"/home"_s); });
//
// One member per phone, auto-disposed. A request still running when the member is disposed changes nothing
// and calls nothing, though tokens already received are still saved. UI thread only.
#pragma once

#include "app/features/auth/application/service_login_state.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <functional>

namespace halvoren {

namespace foundation {
class HttpException;
}

// The texts of a service sign-in's failures, in the UI language.
struct ServiceLoginTexts {
  ServiceLoginTexts(QString tooManyAttempts, QString wrongPassword, QString network)
      : tooManyAttempts(std::move(tooManyAttempts)),
        wrongPassword(std::move(wrongPassword)),
        network(std::move(network)) {}
  QString tooManyAttempts;
  QString wrongPassword;
  QString network;
};

class ServiceLoginController : public foundation::StateNotifier<ServiceLoginState> {
 public:
  ServiceLoginController(foundation::Ref& ref, const QString& phoneE164);

  // Does nothing while an attempt runs or for an empty password.
  QCoro::Task<> submit(QString password, ServiceLoginTexts texts, std::function<void()> onSuccess);
  void clearInlineError();

 private:
  void mapError(const foundation::HttpException& error, const ServiceLoginTexts& texts);

  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierFamily<ServiceLoginController, QString> serviceLoginControllerProvider;

}  // namespace halvoren
