// PasswordLoginState: what the password login shows — the attempt in flight, why the last one failed, and
// where a required code goes. PasswordLoginOutcome is the result of one attempt. Immutable values:
// PasswordLoginController publishes changed copies.
//
//   PasswordLoginState s = PasswordLoginState::initial(u"+79991234567"_s);
//   if (s.error == PasswordLoginError::blocked) minutes = s.blockedMinutes.value_or(5);
//
// Value types; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class PasswordLoginError { invalid, blocked, tokenExpired, network, generic };
enum class PasswordLoginOutcome { loggedIn, codeRequired, failed };

struct PasswordLoginState {
  QString phoneE164;
  bool isSubmitting = false;
  bool codePushDelivery = false;
  std::optional<PasswordLoginError> error;
  std::optional<QString> serverMessage;
  std::optional<int> blockedMinutes;

  static PasswordLoginState initial(QString phoneE164) {
    PasswordLoginState state;
    state.phoneE164 = std::move(phoneE164);
    return state;
  }

  bool operator==(const PasswordLoginState&) const = default;
};

}  // namespace halvoren
