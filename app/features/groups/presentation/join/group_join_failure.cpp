#include "app/features/groups/presentation/join/group_join_failure.h"

#include "app/features/groups/domain/guest_groups_exception.h"
#include "app/l10n/groups_join_strings.h"

namespace halvoren {

namespace {

GroupJoinFailureEffect refusalEffect(const GroupsJoinStrings& s, const GuestGroupsException& e) {
  switch (e.reason()) {
    case GuestGroupsErrorReason::notPublic:
    case GuestGroupsErrorReason::groupNotFound:
      return {.text = s.groupJoinErrorUnavailable()};
    case GuestGroupsErrorReason::noLeader:
      return {.text = s.groupJoinErrorNoLeader()};
    case GuestGroupsErrorReason::selfLeader:
      return {.text = s.groupJoinErrorSelfLeader()};
    case GuestGroupsErrorReason::staleVersion:
      return {.text = s.groupJoinErrorStaleVersion(), .reloadDocuments = true};
    case GuestGroupsErrorReason::setIncomplete:
      return {.text = s.groupJoinErrorSetIncomplete(), .reloadDocuments = true};
    case GuestGroupsErrorReason::rateLimitedPair:
      return {.showAlreadySent = true};
    case GuestGroupsErrorReason::rateLimitedCaller:
      return {.text = s.groupJoinErrorTooManyRequests()};
    case GuestGroupsErrorReason::rateLimitedIp:
    case GuestGroupsErrorReason::rateLimited:
      return {.text = s.groupJoinErrorTooManyCalls()};
    case GuestGroupsErrorReason::unauthorized:
      return {.text = s.groupJoinErrorSignIn(), .needsSignIn = true};
    case GuestGroupsErrorReason::unknown:
      break;
  }
  const std::optional<QString>& message = e.message();
  if (message && !message->trimmed().isEmpty()) return {.text = *message};
  return {.text = s.groupJoinErrorFailed()};
}

}  // namespace

GroupJoinFailureEffect groupJoinFailureEffect(const GroupsJoinStrings& texts,
                                              const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const GuestGroupsException& e) {
    return refusalEffect(texts, e);
  } catch (...) {
  }
  return {.text = texts.groupJoinErrorFailed()};
}

}  // namespace halvoren
