#include "app/core/realtime/centrifugo_token_exception.h"

namespace halvoren {

CentrifugoTokenException::CentrifugoTokenException(QString message) : Error(std::move(message)) {}

QString CentrifugoTokenException::toString() const {
  return QStringLiteral("CentrifugoTokenException: ") + message();
}

}  // namespace halvoren
