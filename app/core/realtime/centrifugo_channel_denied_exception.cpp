#include "app/core/realtime/centrifugo_channel_denied_exception.h"

#include "app/core/realtime/realtime_trace.h"

namespace halvoren {

namespace {
QString deniedText(const QString& channel) {
  return QStringLiteral("access denied for channel \"") + sanitizeChannel(channel) + QLatin1Char('"');
}
}  // namespace

CentrifugoChannelDeniedException::CentrifugoChannelDeniedException(QString channel)
    : Error(deniedText(channel)), channel_(std::move(channel)) {}

QString CentrifugoChannelDeniedException::toString() const {
  return QStringLiteral("CentrifugoChannelDeniedException: ") + message();
}

}  // namespace halvoren
