// readTeamModuleFailure: what a team module's error state (groups, ministries) says about a failed read of
// its list: whether the module is switched off for the workspace, and the server's message when it gave one
// that is not blank. Any other failure reads as neither.
//
//   const TeamModuleFailure failure = readTeamModuleFailure<GroupsException>(groups_.error());
//   text->setText(failure.moduleDisabled ? s.disabledText() : failure.message.value_or(s.checkConnection()));
//
// Exception is the feature's exception: its reason() has a `moduleDisabled` enumerator and its message() is
// an optional text. Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren {

struct TeamModuleFailure {
  bool moduleDisabled = false;
  std::optional<QString> message;
};

template <typename Exception>
TeamModuleFailure readTeamModuleFailure(const std::exception_ptr& error) {
  TeamModuleFailure failure;
  try {
    if (error) std::rethrow_exception(error);
  } catch (const Exception& e) {
    using Reason = decltype(e.reason());
    failure.moduleDisabled = e.reason() == Reason::moduleDisabled;
    if (e.message() && !e.message()->trimmed().isEmpty()) failure.message = e.message();
  } catch (...) {
  }
  return failure;
}

}  // namespace halvoren
