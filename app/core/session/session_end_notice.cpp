#include "app/core/session/session_end_notice.h"

namespace halvoren {

QString toString(SessionEndReason reason) {
  switch (reason) {
    case SessionEndReason::expired:
      return QStringLiteral("SessionEndReason.expired");
    case SessionEndReason::security:
      return QStringLiteral("SessionEndReason.security");
  }
  return {};
}

const foundation::NotifierProvider<SessionEndNotice> sessionEndNoticeProvider =
    foundation::NotifierProvider<SessionEndNotice>::keepAlive(QStringLiteral("sessionEndNoticeProvider"));

}  // namespace halvoren
