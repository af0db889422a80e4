#include "app/core/errors/token_reuse_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

TokenReuseException::TokenReuseException(std::optional<QString> message)
    : Error(u"TokenReuseException: "_s + message.value_or(u"refresh token reuse detected"_s)),
      serverMessage_(std::move(message)) {}

}  // namespace halvoren
