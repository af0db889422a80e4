#include "app/features/settings/application/password_mutation_state.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString passwordMutationErrorName(PasswordMutationError error) {
  switch (error) {
    case PasswordMutationError::currentPasswordInvalid:
      return u"currentPasswordInvalid"_s;
    case PasswordMutationError::rateLimited:
      return u"rateLimited"_s;
    case PasswordMutationError::network:
      return u"network"_s;
    case PasswordMutationError::generic:
      return u"generic"_s;
  }
  return {};
}

QString PasswordMutationState::toString() const {
  return u"PasswordMutationState(isSubmitting: %1, error: %2, serverMessage: %3)"_s.arg(
      isSubmitting ? u"true"_s : u"false"_s, error ? passwordMutationErrorName(*error) : u"null"_s,
      serverMessage.value_or(u"null"_s));
}

size_t qHash(const PasswordMutationState& state, size_t seed) {
  return qHashMulti(seed, state.isSubmitting, state.error ? int(*state.error) + 1 : 0,
                    state.serverMessage.value_or(QString()), state.serverMessage.has_value());
}

std::ostream& operator<<(std::ostream& out, const PasswordMutationState& state) {
  return out << state.toString().toStdString();
}

}  // namespace halvoren
