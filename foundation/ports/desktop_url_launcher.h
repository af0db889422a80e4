// DesktopUrlLauncher: the UrlLauncher of the desktop, through QDesktopServices::openUrl.
//
//   auto launcher = std::make_shared<DesktopUrlLauncher>();
//
// UI thread only (QDesktopServices needs the GUI application).
#pragma once
#include "foundation/ports/url_launcher.h"

namespace halvoren::foundation {

class DesktopUrlLauncher : public UrlLauncher {
 protected:
  bool openAllowed(const QUrl& url) override;
};

}  // namespace halvoren::foundation
