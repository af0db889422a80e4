// isSameOrigin: whether two URLs share scheme, host and port (default ports filled in).
//
// The one check behind every rule that keeps credentials on their own hosts: redirects drop Authorization when
// they leave the origin, and the API and media clients attach the bearer token only to the configured hosts.
//
//   isSameOrigin(QUrl("https://api.example.org/a"), QUrl("https://API.example.org:443/b"));   // true
//
// Pure; any thread. A URL without a host never matches.
#pragma once

#include <QtCore/QUrl>

namespace halvoren::foundation {

inline int effectivePort(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  const bool secure = scheme == QLatin1String("https") || scheme == QLatin1String("wss");
  const bool plain = scheme == QLatin1String("http") || scheme == QLatin1String("ws");
  return url.port(secure ? 443 : plain ? 80 : -1);
}

inline bool isSameOrigin(const QUrl& a, const QUrl& b) {
  if (!a.isValid() || !b.isValid() || a.host().isEmpty() || b.host().isEmpty()) return false;
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && effectivePort(a) == effectivePort(b);
}

}  // namespace halvoren::foundation
