#include "app/core/update/self_update/app_store_launcher.h"

namespace halvoren {

AppStoreLauncher::AppStoreLauncher(QUrl webOrigin, Opener open)
    : webOrigin_(std::move(webOrigin)), open_(std::move(open)) {}

QUrl AppStoreLauncher::downloadPageUri() const {
  QUrl url = webOrigin_;
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  url.setPath(path + QStringLiteral("/download"));
  url.setQuery(QString());
  url.setFragment(QString());
  return url;
}

void AppStoreLauncher::launchAppStore() const { openDownloadPage(); }

bool AppStoreLauncher::openDownloadPage() const {
  if (!open_) return false;
  try {
    return open_(downloadPageUri());
  } catch (...) {
    return false;
  }
}

}  // namespace halvoren
