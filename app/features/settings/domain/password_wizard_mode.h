// PasswordWizardMode: what the password wizard ("/settings/security/password") is opened to do. It travels as
// the route's extra value, a plain PasswordWizardMode in the std::any; any other extra opens it to create.
//
//   co_await adaptivePush(container, this, u"/settings/security/password"_s, PasswordWizardMode::change);
//   const PasswordWizardMode mode = passwordWizardModeFromExtra(state.extra);
//
// Values; any thread.
#pragma once

#include <any>

namespace halvoren {

// `remove` deletes the password (`delete` is taken by the language).
enum class PasswordWizardMode { create, change, remove };

inline PasswordWizardMode passwordWizardModeFromExtra(const std::any& extra) {
  if (const auto* mode = std::any_cast<PasswordWizardMode>(&extra)) return *mode;
  return PasswordWizardMode::create;
}

}  // namespace halvoren
