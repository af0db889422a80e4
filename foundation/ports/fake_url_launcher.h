// FakeUrlLauncher: a UrlLauncher for tests that records the URLs it was allowed to open.
//
//   FakeUrlLauncher launcher;
//   launcher.launch(QUrl(u"file:///etc/passwd"_s));   // false; `opened` stays empty
//   launcher.result = false;                          // the system "could not open" the next ones
//
// UI thread only.
#pragma once
#include <QtCore/QList>
#include "foundation/ports/url_launcher.h"

namespace halvoren::foundation {

class FakeUrlLauncher : public UrlLauncher {
 public:
  QList<QUrl> opened;
  bool result = true;

 protected:
  bool openAllowed(const QUrl& url) override {
    opened.append(url);
    return result;
  }
};

}  // namespace halvoren::foundation
