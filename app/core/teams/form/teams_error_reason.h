// TeamsErrorReason: the reasons of a refused group or ministry operation that both team features know, with
// the error codes that name them. A feature's own reason enum repeats these enumerators by name and adds its
// own; teamsReasonAs and sharedTeamsReason carry a reason across by name, so the order of a feature's enum is
// its own affair.
//
//   enum class GroupsErrorReason { unknown, unauthorized, …, rateLimited, attendanceDisabled };
//   GroupsErrorReason r = teamsReasonAs<GroupsErrorReason>(TeamsErrorReason::lastLeader);
//   if (auto shared = sharedTeamsReason(r)) name = teamsReasonName(*shared);    // "lastLeader"
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

namespace halvoren {

enum class TeamsErrorReason {
  unknown,
  unauthorized,
  moduleDisabled,
  notFound,
  lastLeader,
  chatNoOwner,
  memberNotInWorkspace,
  chatAlreadyBound,
  chatBindForbidden,
  chatBindOutsider,
  chatNotFound,
  chatNotReady,
  noChat,
  memberIsLeader,
  lastOwner,
  participantNotEligible,
  forbidden,
  rateLimited,
};

inline constexpr std::array kTeamsErrorReasons = {
    TeamsErrorReason::unknown,
    TeamsErrorReason::unauthorized,
    TeamsErrorReason::moduleDisabled,
    TeamsErrorReason::notFound,
    TeamsErrorReason::lastLeader,
    TeamsErrorReason::chatNoOwner,
    TeamsErrorReason::memberNotInWorkspace,
    TeamsErrorReason::chatAlreadyBound,
    TeamsErrorReason::chatBindForbidden,
    TeamsErrorReason::chatBindOutsider,
    TeamsErrorReason::chatNotFound,
    TeamsErrorReason::chatNotReady,
    TeamsErrorReason::noChat,
    TeamsErrorReason::memberIsLeader,
    TeamsErrorReason::lastOwner,
    TeamsErrorReason::participantNotEligible,
    TeamsErrorReason::forbidden,
    TeamsErrorReason::rateLimited,
};

// "lastLeader", …: the enumerator's own name.
QString teamsReasonName(TeamsErrorReason reason);

// The error code that names `reason` for a feature whose codes start with `prefix` ("GROUP" gives
// "GROUP.LAST_LEADER"; a few codes belong to the chats and are the same for every feature); none for the
// reasons that come from the status alone.
std::optional<QString> teamsReasonCode(TeamsErrorReason reason, QStringView prefix);

// The feature's enumerator of the same name.
template <typename Reason>
constexpr Reason teamsReasonAs(TeamsErrorReason reason) {
  switch (reason) {
    case TeamsErrorReason::unauthorized:
      return Reason::unauthorized;
    case TeamsErrorReason::moduleDisabled:
      return Reason::moduleDisabled;
    case TeamsErrorReason::notFound:
      return Reason::notFound;
    case TeamsErrorReason::lastLeader:
      return Reason::lastLeader;
    case TeamsErrorReason::chatNoOwner:
      return Reason::chatNoOwner;
    case TeamsErrorReason::memberNotInWorkspace:
      return Reason::memberNotInWorkspace;
    case TeamsErrorReason::chatAlreadyBound:
      return Reason::chatAlreadyBound;
    case TeamsErrorReason::chatBindForbidden:
      return Reason::chatBindForbidden;
    case TeamsErrorReason::chatBindOutsider:
      return Reason::chatBindOutsider;
    case TeamsErrorReason::chatNotFound:
      return Reason::chatNotFound;
    case TeamsErrorReason::chatNotReady:
      return Reason::chatNotReady;
    case TeamsErrorReason::noChat:
      return Reason::noChat;
    case TeamsErrorReason::memberIsLeader:
      return Reason::memberIsLeader;
    case TeamsErrorReason::lastOwner:
      return Reason::lastOwner;
    case TeamsErrorReason::participantNotEligible:
      return Reason::participantNotEligible;
    case TeamsErrorReason::forbidden:
      return Reason::forbidden;
    case TeamsErrorReason::rateLimited:
      return Reason::rateLimited;
    case TeamsErrorReason::unknown:
      break;
  }
  return Reason::unknown;
}

// The shared reason a feature's reason stands for; none for a reason of the feature's own.
template <typename Reason>
constexpr std::optional<TeamsErrorReason> sharedTeamsReason(Reason reason) {
  for (const TeamsErrorReason shared : kTeamsErrorReasons) {
    if (teamsReasonAs<Reason>(shared) == reason) return shared;
  }
  return std::nullopt;
}

}  // namespace halvoren
