#include "app/features/auth/presentation/otp/sign_in_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/route_table/route_arguments.h"
#include "app/features/auth/presentation/otp/otp_screen.h"
#include "app/features/auth/presentation/password/password_login_screen.h"
#include "app/features/auth/presentation/phone/legal_document_opener.h"
#include "app/features/auth/presentation/phone/phone_entry_screen.h"
#include "app/features/auth/presentation/service_login/service_login_screen.h"
#include "app/l10n/texts_locale.h"

#include <QtCore/QPointer>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::ProviderContainer;
using foundation::RouteState;

void registerSignInScreens(AppScreenRegistry& registry) {
  registry.addExtraType<OtpScreenArgs>(QString::fromLatin1(RouteExtraTypes::kOtpScreenArgs));
  registry.addExtraType<PasswordLoginArgs>(QString::fromLatin1(RouteExtraTypes::kPasswordLoginArgs));

  registry.add(u"/auth/phone"_s, [](ProviderContainer& c, const RouteState&) -> QWidget* {
    auto* screen = new PhoneEntryScreen(c, nullptr);
    ProviderContainer* container = &c;
    QPointer<PhoneEntryScreen> weak(screen);
    screen->setDocumentOpener([container, weak](const QString& kind) {
      if (!weak) return;
      container->read(legalDocumentOpenerProvider)(kind, textsLocaleName(weak));
    });
    return screen;
  });
  registry.add(u"/auth/otp"_s, [](ProviderContainer& c, const RouteState& s) -> QWidget* {
    if (const auto args = RouteArguments::extraOf<OtpScreenArgs>(s)) return new OtpScreen(c, *args);
    if (const auto phone = RouteArguments::textExtra(s)) {
      return new OtpScreen(c, OtpScreenArgs{*phone, false, false, std::nullopt});
    }
    return nullptr;
  });
  registry.add(u"/auth/service-login"_s, [](ProviderContainer& c, const RouteState& s) -> QWidget* {
    const auto phone = RouteArguments::textExtra(s);
    return phone ? new ServiceLoginScreen(c, *phone) : nullptr;
  });
  registry.add(u"/auth/password-login"_s, [](ProviderContainer& c, const RouteState& s) -> QWidget* {
    const auto args = RouteArguments::extraOf<PasswordLoginArgs>(s);
    return args ? new PasswordLoginScreen(c, *args) : nullptr;
  });
}

}  // namespace halvoren
