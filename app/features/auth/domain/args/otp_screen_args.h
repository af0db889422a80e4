// OtpScreenArgs: the route argument of "/auth/otp", the one-time code step.
//
//   router->go(u"/auth/otp"_s, std::make_shared<const OtpScreenArgs>(OtpScreenArgs{phone, pushDelivery}));
//
// The phone entry makes it with both flags from its answer; the password login pushes it with afterPassword
// and the typed password, so that the code screen can finish that login. Header-only so that the screens
// that open the code step need not link its module. A value type.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct OtpScreenArgs {
  QString phone;                    // E.164
  bool pushDelivery = false;        // the code went to the app on the user's other devices
  bool afterPassword = false;       // asked after a password on a new device: shows the new-device note
  std::optional<QString> password;  // the password typed on the password login, when that screen opened this

  bool operator==(const OtpScreenArgs&) const = default;
};

}  // namespace halvoren
