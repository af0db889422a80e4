// readTeamsHttpFailure and mapTeamsHttpFailure: the reason and message a failed REST exchange of a group or
// ministry operation stands for, by the one rule both team features follow. A feature passes the prefix of its
// error codes and a table of the reasons of its own.
//
//   constexpr TeamsOwnReason<GroupsErrorReason> kOwn[] = {
//       {u"GROUP.MEETING_NOT_FOUND", GroupsErrorReason::meetingNotFound, u"meetingNotFound"}};
//   TeamsFailure<GroupsErrorReason> f = mapTeamsHttpFailure<GroupsErrorReason>(e, u"GROUP", kOwn);
//
// No reply at all gives `unknown` with what an interceptor kept of a server's message (never the HTTP
// client's own words). Otherwise status 401 first (`unauthorized`), then the envelope's error code compared
// exactly (a shared one or one of the feature's own), then the status 403, 404 or 429; anything else is
// `unknown`; the message is then the envelope's error message (absent without one). Never throws. Pure; any
// thread.
#pragma once

#include "app/core/teams/form/teams_error_reason.h"

#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>
#include <span>

namespace halvoren {

// One reason a feature adds to the shared ones: its error code and its enumerator's name.
template <typename Reason>
struct TeamsOwnReason {
  const char16_t* code;
  Reason reason;
  const char16_t* name;
};

struct TeamsHttpReading {
  TeamsErrorReason reason = TeamsErrorReason::unknown;
  // The envelope's code when it names no shared reason; `reason` then comes from the status.
  std::optional<QString> otherCode;
  std::optional<QString> message;
};

TeamsHttpReading readTeamsHttpFailure(const foundation::HttpException& failure, QStringView codePrefix);

template <typename Reason>
struct TeamsFailure {
  Reason reason;
  std::optional<QString> message;
};

template <typename Reason>
TeamsFailure<Reason> mapTeamsHttpFailure(const foundation::HttpException& failure, QStringView codePrefix,
                                         std::span<const TeamsOwnReason<Reason>> own) {
  TeamsHttpReading reading = readTeamsHttpFailure(failure, codePrefix);
  if (reading.otherCode) {
    for (const TeamsOwnReason<Reason>& known : own) {
      if (*reading.otherCode == QStringView(known.code)) return {known.reason, std::move(reading.message)};
    }
  }
  return {teamsReasonAs<Reason>(reading.reason), std::move(reading.message)};
}

// The enumerator's name of a feature's reason, shared or its own ("lastLeader", "parentCycle").
template <typename Reason>
QString teamsReasonText(Reason reason, std::span<const TeamsOwnReason<Reason>> own) {
  if (const std::optional<TeamsErrorReason> shared = sharedTeamsReason(reason))
    return teamsReasonName(*shared);
  for (const TeamsOwnReason<Reason>& known : own) {
    if (known.reason == reason) return QString::fromUtf16(known.name);
  }
  return teamsReasonName(TeamsErrorReason::unknown);
}

}  // namespace halvoren
