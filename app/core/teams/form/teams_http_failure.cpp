#include "app/core/teams/form/teams_http_failure.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"

#include <utility>

namespace halvoren {

TeamsHttpReading readTeamsHttpFailure(const foundation::HttpException& failure, QStringView codePrefix) {
  TeamsHttpReading reading;
  if (!failure.response()) {
    reading.message = noReplyMessage(unwrapInterceptorFailure(failure));
    return reading;
  }
  const foundation::HttpResponse& reply = *failure.response();
  reading.message = extractErrorMessage(reply);
  const int status = reply.statusCode.value_or(0);
  if (status == 401) {
    reading.reason = TeamsErrorReason::unauthorized;
    return reading;
  }
  if (std::optional<QString> code = extractErrorCode(reply)) {
    for (const TeamsErrorReason shared : kTeamsErrorReasons) {
      if (teamsReasonCode(shared, codePrefix) == code) {
        reading.reason = shared;
        return reading;
      }
    }
    reading.otherCode = std::move(code);
  }
  if (status == 403)
    reading.reason = TeamsErrorReason::forbidden;
  else if (status == 404)
    reading.reason = TeamsErrorReason::notFound;
  else if (status == 429)
    reading.reason = TeamsErrorReason::rateLimited;
  return reading;
}

}  // namespace halvoren
