#include "app/features/membership/domain/church_join_error_reason.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString churchJoinErrorReasonName(ChurchJoinErrorReason reason) {
  QString name;
  switch (reason) {
    case ChurchJoinErrorReason::notPublic:
      name = u"notPublic"_s;
      break;
    case ChurchJoinErrorReason::notFound:
      name = u"notFound"_s;
      break;
    case ChurchJoinErrorReason::staleVersion:
      name = u"staleVersion"_s;
      break;
    case ChurchJoinErrorReason::setIncomplete:
      name = u"setIncomplete"_s;
      break;
    case ChurchJoinErrorReason::rateLimited:
      name = u"rateLimited"_s;
      break;
    case ChurchJoinErrorReason::unauthorized:
      name = u"unauthorized"_s;
      break;
    case ChurchJoinErrorReason::unknown:
      name = u"unknown"_s;
      break;
  }
  return u"ChurchJoinErrorReason."_s + name;
}

}  // namespace halvoren
