// ChurchJoinErrorReason: why joining a church as a guest was refused. Other screens order their messages by
// the first five values, so their order is part of the contract: notPublic, notFound, staleVersion,
// setIncomplete, rateLimited, then unauthorized and unknown.
//
//   if (reason == ChurchJoinErrorReason::staleVersion) …   // the documents changed since they were shown
//
// Plain values; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class ChurchJoinErrorReason {
  notPublic,
  notFound,
  staleVersion,
  setIncomplete,
  rateLimited,
  unauthorized,
  unknown
};

// "ChurchJoinErrorReason.notPublic".
QString churchJoinErrorReasonName(ChurchJoinErrorReason reason);

}  // namespace halvoren
