// clientIdentityHeaders: the headers both API clients send with every request so that the server can tell
// version, platform and installation apart.
//
//   BaseOptions base;
//   base.headers = clientIdentityHeaders(version ? std::optional(version->header()) : std::nullopt,
//   installId);
//   // "X-App-Version: 1.4.2+87", "X-App-Platform: DESKTOP", "X-Device-Id: abc" — in this order
//
// Pure; any thread.
#pragma once

#include "foundation/http/http_headers.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

// "X-App-Version" when a version is known (even empty), "X-App-Platform" always, "X-Device-Id" when the
// install id is known and not empty.
foundation::HttpHeaders clientIdentityHeaders(const std::optional<QString>& appVersion,
                                              const std::optional<QString>& deviceId);

// Every header name clientIdentityHeaders may ever set, whether or not it is known yet.
QStringList clientIdentityHeaderNames();

}  // namespace halvoren
