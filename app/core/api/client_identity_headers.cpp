#include "app/core/api/client_identity_headers.h"

namespace halvoren {

QStringList clientIdentityHeaderNames() {
  return {QStringLiteral("X-App-Version"), QStringLiteral("X-App-Platform"), QStringLiteral("X-Device-Id")};
}

foundation::HttpHeaders clientIdentityHeaders(const std::optional<QString>& appVersion,
                                              const std::optional<QString>& deviceId) {
  foundation::HttpHeaders headers;
  if (appVersion) headers.set(QStringLiteral("X-App-Version"), *appVersion);
  headers.set(QStringLiteral("X-App-Platform"), QStringLiteral("DESKTOP"));
  if (deviceId && !deviceId->isEmpty()) headers.set(QStringLiteral("X-Device-Id"), *deviceId);
  return headers;
}

}  // namespace halvoren
