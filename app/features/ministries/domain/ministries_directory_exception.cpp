#include "app/features/ministries/domain/ministries_directory_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(MinistriesDirectoryErrorReason reason) {
  return toString(teamDirectoryKindOf(reason).value_or(TeamDirectoryFailureKind::unknown));
}

MinistriesDirectoryException::MinistriesDirectoryException(MinistriesDirectoryErrorReason reason,
                                                           std::optional<QString> message,
                                                           std::exception_ptr cause)
    : TeamDirectoryError(u"MinistriesDirectoryException", u"MinistriesDirectoryErrorReason",
                         halvoren::toString(reason), std::move(message), std::move(cause)),
      reason_(reason) {}

MinistriesDirectoryException mapMinistriesDirectoryHttpException(const foundation::HttpException& failure) {
  TeamDirectoryFailure read = readTeamDirectoryFailure(failure, u"MINISTRY");
  return MinistriesDirectoryException(teamDirectoryReason<MinistriesDirectoryErrorReason>(read.kind),
                                      std::move(read.message), read.cause);
}

}  // namespace halvoren
