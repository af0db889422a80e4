// PasswordLoginArgs: the route argument of "/auth/password-login".
//
//   router->go(u"/auth/password-login"_s, std::make_shared<const PasswordLoginArgs>(PasswordLoginArgs{phone,
//   false}));
//
// Header-only so that the phone entry, the code step and the reset confirmation can open the password login
// without linking its module. A value type.
#pragma once

#include <QtCore/QString>

namespace halvoren {

struct PasswordLoginArgs {
  QString phoneE164;
  bool sessionExpired = false;  // back after a code step that did not end in a sign-in: shows a hint

  bool operator==(const PasswordLoginArgs&) const = default;
};

}  // namespace halvoren
