// UrlLauncher: hands a URL to the operating system (browser, mail client, dialer), never opening it inside
// the client.
//
// Only http, https, mailto and tel URLs are ever handed over: links come from messages, servers and other
// users, and a file:, javascript: or custom-scheme URL could start a local program. launch() checks the
// scheme before any implementation sees the URL, so no subclass can forget it; a mailto URL keeps only its
// address, subject and body (withMailFieldsOnly), since mail clients act on fields like attach=.
//
//   bool opened = launcher->launch(QUrl(u"https://example.com"_s));
//
// DesktopUrlLauncher is the real one (QDesktopServices); FakeUrlLauncher records what would be opened.
// UI thread only.
#pragma once
#include <QtCore/QUrl>

namespace halvoren::foundation {

// True for the schemes an external link may use: http, https, mailto and tel (letter case ignored).
bool isAllowedExternalScheme(const QUrl& url);

// A mailto URL reduced to its address, subject and body (the first of each field, names in any case);
// any other URL unchanged. launch() hands only such a mailto URL to the system.
QUrl withMailFieldsOnly(const QUrl& url);

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // Opens `url` outside the client; false when its scheme is not allowed, it is invalid, or the system
  // could not open it.
  bool launch(const QUrl& url);

 protected:
  virtual bool openAllowed(const QUrl& url) = 0;
};

}  // namespace halvoren::foundation
