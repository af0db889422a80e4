#include "foundation/http/transport_url_rule.h"

#include <QtCore/QStringList>

namespace halvoren::foundation {

QString refusedTransportUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
    return QStringLiteral("refused to send a request with the scheme \"%1\"").arg(scheme);
  }
  // "https:/etc/passwd" and "https:x" name no server: what one would reach is up to whatever resolves them.
  if (url.host().isEmpty()) return QStringLiteral("refused to send a request without a host");
  // Encoded, so that an escaped "/" stays inside its segment; QUrl keeps no escaped dot ("%2E" reads ".").
  for (const QString& segment : url.path(QUrl::FullyEncoded).split(QLatin1Char('/'))) {
    if (segment == QLatin1String(".") || segment == QLatin1String("..")) {
      return QStringLiteral("refused to send a request whose path has a dot segment: ") +
             url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    }
  }
  return {};
}

}  // namespace halvoren::foundation
