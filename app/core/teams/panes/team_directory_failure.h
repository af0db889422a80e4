// TeamDirectoryFailure: how a failed request of a team directory (groups, ministries) reads: the kind of
// refusal from the reply's error code or status, the server's message and the HTTP failure it came from.
// TeamDirectoryError is the base of each feature's directory exception: it holds that message and cause and
// the exception's text form, while the feature's class adds its own reason enum, whose enumerators carry the
// kinds' names (teamDirectoryReason converts).
//
//   } catch (const foundation::HttpException& e) {
//     const TeamDirectoryFailure f = readTeamDirectoryFailure(e, u"GROUP");
//     throw GroupsDirectoryException(teamDirectoryReason<GroupsDirectoryErrorReason>(f.kind), f.message, f.cause);
//   }
//
// Pure functions and value types; any thread.
#pragma once

#include "foundation/async/error.h"

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren::foundation {
class HttpException;
}

namespace halvoren {

enum class TeamDirectoryFailureKind {
  noWorkspace,
  moduleDisabled,
  notInDirectory,
  noLeader,
  selfLeader,
  messageTooShort,
  unknown,
};

// "noWorkspace", "moduleDisabled", …: the kind's name.
QString toString(TeamDirectoryFailureKind kind);

struct TeamDirectoryFailure {
  TeamDirectoryFailureKind kind = TeamDirectoryFailureKind::unknown;
  // The error envelope's message, else the interceptor's or the HTTP client's.
  std::optional<QString> message;
  // The HTTP failure the kind was read from (the one a permission refusal wraps).
  std::exception_ptr cause;
};

// A permission refusal of the interceptors is read through the failure it wraps, with the refusal's message as
// fallback; then by the reply's error code ("<codePrefix>.MODULE_DISABLED", "USER.NO_WORKSPACE", …), else by
// its status (400: the message is too short, 404: not in the directory).
TeamDirectoryFailure readTeamDirectoryFailure(const foundation::HttpException& failure,
                                              QStringView codePrefix);

// The feature's reason of the same name as `kind`.
template <typename Reason>
Reason teamDirectoryReason(TeamDirectoryFailureKind kind) {
  switch (kind) {
    case TeamDirectoryFailureKind::noWorkspace:
      return Reason::noWorkspace;
    case TeamDirectoryFailureKind::moduleDisabled:
      return Reason::moduleDisabled;
    case TeamDirectoryFailureKind::notInDirectory:
      return Reason::notInDirectory;
    case TeamDirectoryFailureKind::noLeader:
      return Reason::noLeader;
    case TeamDirectoryFailureKind::selfLeader:
      return Reason::selfLeader;
    case TeamDirectoryFailureKind::messageTooShort:
      return Reason::messageTooShort;
    case TeamDirectoryFailureKind::unknown:
      break;
  }
  return Reason::unknown;
}

// The kind of the same name as the feature's `reason`; none for a reason of the feature's own.
template <typename Reason>
std::optional<TeamDirectoryFailureKind> teamDirectoryKindOf(Reason reason) {
  for (int k = 0; k <= int(TeamDirectoryFailureKind::unknown); ++k) {
    const auto kind = TeamDirectoryFailureKind(k);
    if (teamDirectoryReason<Reason>(kind) == reason &&
        (kind == TeamDirectoryFailureKind::unknown || reason != Reason::unknown))
      return kind;
  }
  return std::nullopt;
}

class TeamDirectoryError : public Error {
 public:
  // `type` and `reasonType` name the feature's classes in the text form:
  // "<type>(<reasonType>.<reason>, <message or null>)".
  TeamDirectoryError(QStringView type, QStringView reasonType, const QString& reason,
                     std::optional<QString> message, std::exception_ptr cause);

  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return detail_; }
  const std::exception_ptr& cause() const { return cause_; }
  QString toString() const { return Error::message(); }

 private:
  std::optional<QString> detail_;
  std::exception_ptr cause_;
};

}  // namespace halvoren
