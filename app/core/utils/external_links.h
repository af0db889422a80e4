// ExternalLinks: opens links outside the client (message links, settings links, legal pages, join documents).
//
// Everything goes through the UrlLauncher port, which hands only http, https, mailto and tel URLs to the
// system; a file:, javascript: or custom-scheme link from a message is refused and answers false, and the
// caller shows its own notice. The product's web origin is a configuration value; its pages open like any
// other web page.
//
//   ExternalLinks links(launcher, QUrl(u"https://halvoren.app"_s));
//   if (!links.openExternalLink(url)) showCannotOpenNotice();
//   links.openLegalDocument(legalLangCode(locale.name()), u"privacy"_s);
//
// UI thread only.
#pragma once
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <memory>
#include "foundation/ports/url_launcher.h"

namespace halvoren {

// "en" for an English interface language code, "ru" for every other.
QString legalLangCode(const QString& languageCode);
// The web origin + "/legal/eula", "/legal/privacy", "/legal/dpa" or "/legal", with the query "lang=…".
QUrl legalDocumentUri(const QUrl& webOrigin, const QString& documentName, const QString& languageCode);
// The web origin + `renderPath` (which may carry a query), with "lang" set to `languageCode`.
QUrl joinDocumentUri(const QUrl& webOrigin, const QString& renderPath, const QString& languageCode);

// Whether `uri` is an absolute http or https address with a host: the only links from a server's data (a
// banner's pay, admin or support link, a donation link) that may leave the client.
bool isWebLink(const QUrl& uri);

class ExternalLinks {
 public:
  ExternalLinks(std::shared_ptr<foundation::UrlLauncher> launcher, QUrl webOrigin);

  // True when the system opened it.
  bool openExternalLink(const QUrl& uri);
  // A link that came from a server's data: opened like openExternalLink, but only when isWebLink; a mailto:,
  // tel: or any other scheme from such data is refused (false) without reaching the system.
  bool openServerLink(const QUrl& uri);
  // With `allowSystemHandler` false nothing is opened (the deep-link controller hands back a product link it
  // cannot handle this way) and the answer is false.
  bool openWebPage(const QUrl& uri, bool allowSystemHandler = true);
  void openLegalDocument(const QString& legalLanguage, const QString& documentName);
  void openJoinDocument(const QString& legalLanguage, const QString& renderPath);

  bool isProductWebUrl(const QUrl& uri) const;

 private:
  std::shared_ptr<foundation::UrlLauncher> launcher_;
  QUrl webOrigin_;
};

}  // namespace halvoren
