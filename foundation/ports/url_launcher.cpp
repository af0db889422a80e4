#include "foundation/ports/url_launcher.h"

#include <QtCore/QUrlQuery>

namespace halvoren::foundation {

bool isAllowedExternalScheme(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

QUrl withMailFieldsOnly(const QUrl& url) {
  if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0) return url;
  // Mail clients honour fields such as attach= (a local file sent along), cc= or bcc= without showing
  // them: only the first subject and body go with the address.
  const QUrlQuery query(url);
  QUrlQuery kept;
  for (const char* field : {"subject", "body"}) {
    for (const auto& [key, value] : query.queryItems(QUrl::FullyEncoded)) {
      if (key.compare(QLatin1String(field), Qt::CaseInsensitive) != 0) continue;
      kept.addQueryItem(QLatin1String(field), value);
      break;
    }
  }
  QUrl result;
  result.setScheme(QStringLiteral("mailto"));
  result.setPath(url.path(QUrl::FullyEncoded), QUrl::TolerantMode);
  if (!kept.isEmpty()) result.setQuery(kept.query(QUrl::FullyEncoded), QUrl::TolerantMode);
  return result;
}

bool UrlLauncher::launch(const QUrl& given) {
  if (!given.isValid() || !isAllowedExternalScheme(given)) return false;
  const QUrl url = withMailFieldsOnly(given);
  try {
    return openAllowed(url);
  } catch (...) {
    return false;
  }
}

}  // namespace halvoren::foundation
