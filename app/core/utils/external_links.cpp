#include "app/core/utils/external_links.h"

#include <QtCore/QUrlQuery>

namespace halvoren {

QString legalLangCode(const QString& languageCode) {
  return languageCode == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("ru");
}

QUrl legalDocumentUri(const QUrl& webOrigin, const QString& documentName, const QString& languageCode) {
  QString path = QStringLiteral("/legal");
  if (documentName == QLatin1String("eula") || documentName == QLatin1String("privacy") ||
      documentName == QLatin1String("dpa")) {
    path += u'/' + documentName;
  }
  QUrl url = webOrigin;
  url.setPath(path);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("lang"), languageCode);
  url.setQuery(query);
  url.setFragment({});
  return url;
}

QUrl joinDocumentUri(const QUrl& webOrigin, const QString& renderPath, const QString& languageCode) {
  const QUrl relative(renderPath);
  QUrl url = webOrigin;
  url.setPath(relative.path());
  QUrlQuery query(relative);
  query.removeAllQueryItems(QStringLiteral("lang"));
  query.addQueryItem(QStringLiteral("lang"), languageCode);
  url.setQuery(query);
  url.setFragment({});
  return url;
}

bool isWebLink(const QUrl& uri) {
  const QString scheme = uri.scheme().toLower();
  return uri.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !uri.host().isEmpty();
}

ExternalLinks::ExternalLinks(std::shared_ptr<foundation::UrlLauncher> launcher, QUrl webOrigin)
    : launcher_(std::move(launcher)), webOrigin_(std::move(webOrigin)) {}

bool ExternalLinks::isProductWebUrl(const QUrl& uri) const {
  return uri.scheme() == QLatin1String("https") && !webOrigin_.host().isEmpty() &&
         uri.host().compare(webOrigin_.host(), Qt::CaseInsensitive) == 0;
}

bool ExternalLinks::openExternalLink(const QUrl& uri) {
  if (isProductWebUrl(uri)) return openWebPage(uri);
  return launcher_->launch(uri);
}

bool ExternalLinks::openServerLink(const QUrl& uri) {
  if (!isWebLink(uri)) return false;
  return openExternalLink(uri);
}

bool ExternalLinks::openWebPage(const QUrl& uri, bool allowSystemHandler) {
  if (!allowSystemHandler) return false;
  return launcher_->launch(uri);
}

void ExternalLinks::openLegalDocument(const QString& legalLanguage, const QString& documentName) {
  openWebPage(legalDocumentUri(webOrigin_, documentName, legalLanguage));
}

void ExternalLinks::openJoinDocument(const QString& legalLanguage, const QString& renderPath) {
  openWebPage(joinDocumentUri(webOrigin_, renderPath, legalLanguage));
}

}  // namespace halvoren
