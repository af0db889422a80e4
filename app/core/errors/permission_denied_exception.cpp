#include "app/core/errors/permission_denied_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

PermissionDeniedException::PermissionDeniedException(std::optional<QString> code,
                                                     std::optional<QString> message,
                                                     foundation::HttpException cause)
    : Error(u"PermissionDeniedException: "_s + message.value_or(u"permission denied"_s)),
      code_(std::move(code)),
      serverMessage_(std::move(message)),
      cause_(std::move(cause)) {}

}  // namespace halvoren
