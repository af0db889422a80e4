// URL origins: whether two URLs share scheme, host and port (default ports filled in), whether a URL names
// this machine, and whether a URL's transport is fit for credentials.
//
// The checks behind every rule that keeps credentials on their own hosts: redirects drop Authorization when
// they leave the origin, the API and media clients attach the bearer token only to the configured hosts, and
// stored tokens belong to the origin that issued them.
//
//   isSameOrigin(QUrl("https://api.example.org/a"), QUrl("https://API.example.org:443/b"));   // true
//   isLoopbackUrl(QUrl("http://127.0.0.1:4010"));                                            // true
//   isSecureOrLoopback(QUrl("http://api.example.org"));                                     // false
//   originOf(QUrl("https://API.example.org/a?b"));                         // "https://api.example.org:443"
//
// Pure; any thread. A URL without a host never matches and is never loopback.
#pragma once

#include <QtCore/QString>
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

// The host is "localhost", an address in 127.0.0.0/8 or ::1.
bool isLoopbackUrl(const QUrl& url);

// https or wss to any host, http or ws only to a loopback host; any other scheme is neither.
bool isSecureOrLoopback(const QUrl& url);

// "scheme://host:port" in lower case with the default port filled in; empty for a URL without a host.
QString originOf(const QUrl& url);

}  // namespace halvoren::foundation
