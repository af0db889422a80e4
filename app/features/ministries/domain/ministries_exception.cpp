#include "app/features/ministries/domain/ministries_exception.h"

#include "app/features/ministries/domain/ministries_own_reasons.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(MinistriesErrorReason reason) {
  return u"MinistriesErrorReason."_s + teamsReasonText<MinistriesErrorReason>(reason, kMinistriesOwnReasons);
}

MinistriesException::MinistriesException(MinistriesErrorReason reason, std::optional<QString> message)
    : TeamsException(u"MinistriesException", halvoren::toString(reason), std::move(message), std::nullopt),
      reason_(reason) {}

}  // namespace halvoren
