#include "foundation/http/url_origin.h"

#include <QtNetwork/QHostAddress>

namespace halvoren::foundation {

bool isLoopbackUrl(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString host = url.host();
  if (host.isEmpty()) return false;
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  // Only a literal address counts: a name that merely resolves to this machine today may not tomorrow.
  QHostAddress address;
  return address.setAddress(host) && address.isLoopback();
}

bool isSecureOrLoopback(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https") || scheme == QLatin1String("wss")) return true;
  if (scheme == QLatin1String("http") || scheme == QLatin1String("ws")) return isLoopbackUrl(url);
  return false;
}

QString originOf(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return {};
  return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') +
         QString::number(effectivePort(url));
}

}  // namespace halvoren::foundation
