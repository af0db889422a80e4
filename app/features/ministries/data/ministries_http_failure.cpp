#include "app/features/ministries/data/ministries_http_failure.h"

#include "app/features/ministries/domain/ministries_own_reasons.h"

#include <utility>

namespace halvoren {

MinistriesException mapMinistriesHttpFailure(const foundation::HttpException& failure) {
  TeamsFailure<MinistriesErrorReason> mapped =
      mapTeamsHttpFailure<MinistriesErrorReason>(failure, u"MINISTRY", kMinistriesOwnReasons);
  return MinistriesException(mapped.reason, std::move(mapped.message));
}

}  // namespace halvoren
