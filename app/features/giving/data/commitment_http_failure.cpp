#include "app/features/giving/data/commitment_http_failure.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"

#include <utility>

namespace halvoren {

namespace {

struct CommitmentCodeReason {
  const char16_t* code;
  CommitmentErrorReason reason;
};

// Tried in this order, after the 401 rule and before the 403 one.
constexpr CommitmentCodeReason kCommitmentCodeReasons[] = {
    {u"USER.NO_WORKSPACE", CommitmentErrorReason::noWorkspace},
    {u"COMMITMENT.NOT_PARTICIPANT", CommitmentErrorReason::notParticipant},
    {u"COMMITMENT.CAMPAIGN_CLOSED", CommitmentErrorReason::campaignClosed},
    {u"COMMITMENT.ITEM_NOT_FOUND", CommitmentErrorReason::itemNotFound},
    {u"COMMITMENT.QUESTION_PENDING", CommitmentErrorReason::questionPending},
    {u"COMMITMENT.PARTICIPANT_STATE_INVALID", CommitmentErrorReason::participantStateInvalid},
    {u"QUESTIONS.NOT_ENABLED", CommitmentErrorReason::questionsNotEnabled},
    {u"VALIDATION.FAILED", CommitmentErrorReason::validation},
    {u"COMMITMENT.INVALID", CommitmentErrorReason::validation},
};

CommitmentErrorReason commitmentReasonOf(int status, const std::optional<QString>& code) {
  if (status == 401) return CommitmentErrorReason::unauthorized;
  if (code) {
    for (const CommitmentCodeReason& known : kCommitmentCodeReasons) {
      if (*code == QStringView(known.code)) return known.reason;
    }
  }
  if (status == 403) return CommitmentErrorReason::noWorkspace;
  return CommitmentErrorReason::unknown;
}

}  // namespace

CommitmentException mapCommitmentHttpFailure(const foundation::HttpException& error) {
  const InterceptorFailure unwrapped =
      unwrapInterceptorFailure(error, {.rateLimit = false, .permissionDenied = true});
  const foundation::HttpException& failure = unwrapped.failure;
  const std::optional<QString>& fallback = unwrapped.wrapperMessage;
  if (!failure.response()) {
    return CommitmentException(CommitmentErrorReason::unknown, noReplyMessage(unwrapped));
  }
  const foundation::HttpResponse& reply = *failure.response();
  std::optional<QString> message = extractErrorMessage(reply);
  if (!message) message = fallback;
  return CommitmentException(commitmentReasonOf(reply.statusCode.value_or(0), extractErrorCode(reply)),
                             std::move(message));
}

}  // namespace halvoren
