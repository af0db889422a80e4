// ServiceLoginState: what the service account sign-in shows — the attempt in flight and its failures. An
// immutable value: ServiceLoginController publishes changed copies.
//
//   ServiceLoginState s = ServiceLoginState::initial(u"+79990000000"_s);
//
// A value type; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ServiceLoginState {
  QString phoneE164;
  bool isSubmitting = false;
  std::optional<QString> inlineError;
  bool networkError = false;
  std::optional<QString> networkErrorMessage;

  static ServiceLoginState initial(QString phoneE164) {
    ServiceLoginState state;
    state.phoneE164 = std::move(phoneE164);
    return state;
  }

  bool operator==(const ServiceLoginState&) const = default;
};

}  // namespace halvoren
