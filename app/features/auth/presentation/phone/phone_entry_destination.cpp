#include "app/features/auth/presentation/phone/phone_entry_destination.h"

#include "app/features/auth/domain/args/otp_screen_args.h"
#include "app/features/auth/domain/args/password_login_args.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

PhoneEntryDestination phoneEntryDestination(const QString& e164, const std::optional<QString>& method) {
  if (method == u"PASSWORD"_s) return {u"/auth/service-login"_s, std::any(e164)};
  if (method == u"CLOUD_PASSWORD"_s || method == u"CLOUD_PASSWORD_OTP"_s) {
    return {u"/auth/password-login"_s,
            std::make_shared<const PasswordLoginArgs>(PasswordLoginArgs{e164, false})};
  }
  return {u"/auth/otp"_s, std::make_shared<const OtpScreenArgs>(
                              OtpScreenArgs{e164, method == u"PUSH"_s, false, std::nullopt})};
}

}  // namespace halvoren
