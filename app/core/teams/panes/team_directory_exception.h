// TeamDirectoryException<Reason, Names>: a team feature's directory exception, the reason of the feature's
// enum beside what TeamDirectoryError holds. Names says what the text form calls the types and which code
// prefix is the feature's own; fromHttp reads a failed request through readTeamDirectoryFailure.
//
//   struct CrewDirectoryNames {
//     static constexpr QStringView type = u"CrewDirectoryException";
//     static constexpr QStringView reasonType = u"CrewDirectoryErrorReason";
//     static constexpr QStringView codePrefix = u"CREW";
//   };
//   using CrewDirectoryException = TeamDirectoryException<CrewDirectoryErrorReason, CrewDirectoryNames>;
//   throw CrewDirectoryException::fromHttp(failure);
//
// Reason lists the kinds' enumerators by name (teamDirectoryReason) and has a `toString` beside it. A value
// type; any thread.
#pragma once

#include "app/core/teams/panes/team_directory_failure.h"

#include <QtCore/QString>

#include <exception>
#include <optional>
#include <utility>

namespace halvoren {

// The reason's own `toString`, found beside the feature's enum (the exception's toString() would hide it).
template <typename Reason>
QString teamDirectoryReasonText(Reason reason) {
  return toString(reason);
}

template <typename Reason, typename Names>
class TeamDirectoryException : public TeamDirectoryError {
 public:
  TeamDirectoryException(Reason reason, std::optional<QString> message, std::exception_ptr cause = nullptr)
      : TeamDirectoryError(Names::type, Names::reasonType, teamDirectoryReasonText(reason),
                           std::move(message), std::move(cause)),
        reason_(reason) {}

  // A permission refusal of the interceptors is read through the failure it wraps (with its message as
  // fallback); then by the reply's error code, else by its status.
  static TeamDirectoryException fromHttp(const foundation::HttpException& failure) {
    TeamDirectoryFailure read = readTeamDirectoryFailure(failure, Names::codePrefix);
    return TeamDirectoryException(teamDirectoryReason<Reason>(read.kind), std::move(read.message),
                                  read.cause);
  }

  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

}  // namespace halvoren
