// AppStoreLauncher: the product's public download page, and opening it outside the client. In this build the
// "store" is that same page.
//
//   AppStoreLauncher launcher(QUrl(env.webBaseUrl()), [links](const QUrl& u) { return links->openWebPage(u);
//   }); launcher.launchAppStore();
//
// UI thread only.
#pragma once

#include <QtCore/QUrl>

#include <functional>

namespace halvoren {

class AppStoreLauncher {
 public:
  // Opens a URL in the system browser; true when it was opened.
  using Opener = std::function<bool(const QUrl&)>;

  AppStoreLauncher(QUrl webOrigin, Opener open);

  // The web origin + "/download".
  QUrl downloadPageUri() const;
  QUrl storeUri() const { return downloadPageUri(); }
  // Opens the store page when the system can; does nothing otherwise.
  void launchAppStore() const;
  // Opens the download page in the browser; whether it was opened.
  bool openDownloadPage() const;

 private:
  QUrl webOrigin_;
  Opener open_;
};

}  // namespace halvoren
