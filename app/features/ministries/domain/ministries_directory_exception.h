// MinistriesDirectoryException: the one failure of the ministries directory's reads and of a message to a
// directory ministry's leaders. The directory repository turns every failure of the HTTP client into one;
// other failures pass through unchanged.
//
//   try {
//     auto card = co_await repository->fetchCard(12);
//   } catch (const MinistriesDirectoryException& e) {
//     if (e.reason() == MinistriesDirectoryErrorReason::notInDirectory) …
//   }
//
// The reasons are the directory's kinds of failure, with no reason of the ministries' own. message() is the
// server's wording (the error envelope's message), else the interceptor's or the HTTP client's; the contact
// screen shows it for a refusal it has no text of its own for. toString():
// "MinistriesDirectoryException(MinistriesDirectoryErrorReason.<reason>, <message or null>)". A value type;
// any thread.
#pragma once

#include "app/core/teams/panes/team_directory_exception.h"

#include <QtCore/QString>

namespace halvoren::foundation {
class HttpException;
}

namespace halvoren {

using MinistriesDirectoryErrorReason = TeamDirectoryFailureKind;

struct MinistriesDirectoryNames {
  static constexpr QStringView type = u"MinistriesDirectoryException";
  static constexpr QStringView reasonType = u"MinistriesDirectoryErrorReason";
  static constexpr QStringView codePrefix = u"MINISTRY";
};

using MinistriesDirectoryException =
    TeamDirectoryException<MinistriesDirectoryErrorReason, MinistriesDirectoryNames>;

// The failure of a directory request, read with the ministries' code prefix (TeamDirectoryException::fromHttp).
inline MinistriesDirectoryException mapMinistriesDirectoryHttpException(
    const foundation::HttpException& failure) {
  return MinistriesDirectoryException::fromHttp(failure);
}

}  // namespace halvoren
