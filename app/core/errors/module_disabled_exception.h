// ModuleDisabledException: a 403 whose code ends in ".MODULE_DISABLED" — a module of the workspace is
// switched off. Screens show the module as off instead of an error; test with isModuleDisabledError.
//
//   if (isModuleDisabledError(caught)) showModuleOff();
//   ModuleDisabledException::moduleOf(u"TASKS.MODULE_DISABLED"_s);   // "TASKS"
//
// Immutable value. Any thread.
#pragma once

#include "foundation/async/error.h"

#include <exception>
#include <optional>

namespace halvoren {

class ModuleDisabledException final : public Error {
 public:
  ModuleDisabledException(QString code, std::optional<QString> message);

  // The whole code, e.g. "TASKS.MODULE_DISABLED".
  const QString& code() const { return code_; }
  // The server's own message; hides Error::message(), which holds toString().
  const std::optional<QString>& message() const { return serverMessage_; }
  QString toString() const { return Error::message(); }

  // The code without its ".MODULE_DISABLED" suffix (case-sensitive) when something is left; else none.
  static std::optional<QString> moduleOf(const std::optional<QString>& code);

 private:
  QString code_;
  std::optional<QString> serverMessage_;
};

// True for a ModuleDisabledException, or an HttpException whose inner error (followed through nested
// HttpExceptions) is one.
bool isModuleDisabledError(const std::exception_ptr& error);
bool isModuleDisabledError(const std::exception& error);

}  // namespace halvoren
