// Where the phone entry goes after a sent code, by the sign-in method of the answer: "PASSWORD" to the
// service login (the number as a text extra), "CLOUD_PASSWORD" and "CLOUD_PASSWORD_OTP" to the password
// login, anything else (or none) to the code step, whose code went to the app exactly for "PUSH".
//
//   auto to = phoneEntryDestination(u"+79991234567"_s, u"SMS"_s);
//   router->go(to.location, to.extra);        // "/auth/otp" with OtpScreenArgs
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <any>
#include <optional>

namespace halvoren {

struct PhoneEntryDestination {
  QString location;
  std::any
      extra;  // QString, std::shared_ptr<const PasswordLoginArgs> or std::shared_ptr<const OtpScreenArgs>
};

PhoneEntryDestination phoneEntryDestination(const QString& e164, const std::optional<QString>& method);

}  // namespace halvoren
