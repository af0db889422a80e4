// ProfileSetupArgs: the route argument of "/profile-setup", the registration form.
//
//   router->go(u"/profile-setup"_s, std::make_shared<const ProfileSetupArgs>(ProfileSetupArgs{phone,
//   token}));
//
// The code step makes it from an answer that asks for registration. Header-only so that the steps that open
// the form need not link its module. A value type.
#pragma once

#include <QtCore/QString>

namespace halvoren {

struct ProfileSetupArgs {
  QString phoneE164;
  QString registrationToken;
  bool operator==(const ProfileSetupArgs&) const = default;
};

}  // namespace halvoren
