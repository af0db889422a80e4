#include "app/core/errors/module_disabled_exception.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

ModuleDisabledException::ModuleDisabledException(QString code, std::optional<QString> message)
    : Error(u"ModuleDisabledException("_s + code + u"): "_s + message.value_or(u"module disabled"_s)),
      code_(std::move(code)),
      serverMessage_(std::move(message)) {}

std::optional<QString> ModuleDisabledException::moduleOf(const std::optional<QString>& code) {
  static const QString suffix = u".MODULE_DISABLED"_s;
  if (!code || !code->endsWith(suffix, Qt::CaseSensitive)) return std::nullopt;
  QString module = code->left(code->size() - suffix.size());
  if (module.isEmpty()) return std::nullopt;
  return module;
}

bool isModuleDisabledError(const std::exception& error) {
  if (dynamic_cast<const ModuleDisabledException*>(&error)) return true;
  if (auto http = dynamic_cast<const foundation::HttpException*>(&error)) {
    return isModuleDisabledError(http->error());
  }
  return false;
}

bool isModuleDisabledError(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return isModuleDisabledError(e);
  } catch (...) {
  }
  return false;
}

}  // namespace halvoren
