// PasswordMutationState: where the password wizard's one request stands: running or not, and the kind of the
// last failure (with the server's own message for a refusal the wizard has no words for).
//
//   if (state.error == PasswordMutationError::currentPasswordInvalid) showWrongPassword();
//
// A value, compared and hashed over its three fields; any thread.
#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

#include <optional>
#include <ostream>

namespace halvoren {

enum class PasswordMutationError {
  currentPasswordInvalid,  // the current password or the confirmation code was refused
  rateLimited,
  network,  // no connection, a time-out, or a failure outside the HTTP client
  generic,  // any other refusal; serverMessage carries the server's words when it sent any
};

QString passwordMutationErrorName(PasswordMutationError error);

struct PasswordMutationState {
  bool isSubmitting = false;
  std::optional<PasswordMutationError> error;
  std::optional<QString> serverMessage;  // only with `generic`

  bool operator==(const PasswordMutationState&) const = default;

  // "PasswordMutationState(isSubmitting: false, error: generic, serverMessage: Nope)"; none reads "null".
  QString toString() const;
};

size_t qHash(const PasswordMutationState& state, size_t seed = 0);
std::ostream& operator<<(std::ostream& out, const PasswordMutationState& state);

}  // namespace halvoren
