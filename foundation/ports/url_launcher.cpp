#include "foundation/ports/url_launcher.h"

namespace halvoren::foundation {

bool isAllowedExternalScheme(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

bool UrlLauncher::launch(const QUrl& url) {
  if (!url.isValid() || !isAllowedExternalScheme(url)) return false;
  try {
    return openAllowed(url);
  } catch (...) {
    return false;
  }
}

}  // namespace halvoren::foundation
